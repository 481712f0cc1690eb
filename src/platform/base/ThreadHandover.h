#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <memory>
#include <utility>

// What one thread hands to another through Qt: a task posted to another thread's event loop, or the end of a
// thread that its owner waits for. Qt, built without the thread sanitizer, orders these under locks of its
// own that the sanitizer cannot see, so in that build each of them looks raced. There they are marked at
// their real ends: the handing thread publishes once Qt holds the task whole (or the thread's work is done),
// just before Qt hands it over, and the receiving thread takes it before it reads any of it. That is no
// more ordering than Qt's own, so what the handing thread does afterwards is still seen as unordered.
// Elsewhere the marks compile to nothing.

#if defined(__SANITIZE_THREAD__)
#define TESSALY_THREAD_SANITIZER
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TESSALY_THREAD_SANITIZER
#endif
#endif

#ifdef TESSALY_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace Handover {

/// All that this thread did so far comes before whatever follows a later `take` of `at`, on any thread.
inline void publish([[maybe_unused]] const void* at)
{
#ifdef TESSALY_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(at));
#endif
}

/// What was published at `at` so far comes before all that this thread does next.
inline void take([[maybe_unused]] const void* at)
{
#ifdef TESSALY_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(at));
#endif
}

} // namespace Handover

/// The last member of something that another thread reads: constructing it as a copy publishes all that
/// the copying thread did before, the copy of the members in front of it included. Assigning publishes
/// nothing.
class HandoverMark {
public:
    HandoverMark() = default;
    HandoverMark(const HandoverMark& /*other*/) noexcept { publish(); }
    HandoverMark(HandoverMark&& /*other*/) noexcept { publish(); }
    HandoverMark& operator=(const HandoverMark& /*other*/) noexcept { return *this; }
    HandoverMark& operator=(HandoverMark&& /*other*/) noexcept { return *this; }
    ~HandoverMark() = default;

    void publish() const { Handover::publish(this); }
    void take() const { Handover::take(this); }
};

/// A task on its way to another thread's event loop.
template <typename Task>
class HandedOverTask {
public:
    explicit HandedOverTask(Task task) : m_task(std::move(task)) {}
    HandedOverTask(HandedOverTask&&) noexcept = default;
    HandedOverTask(const HandedOverTask&) = default;
    HandedOverTask& operator=(HandedOverTask&&) = delete;
    HandedOverTask& operator=(const HandedOverTask&) = delete;
    // Qt destroys it on whichever thread lets go of it last, the posting one included, or unrun on the
    // receiving one when the receiver goes first: each time after Qt's own hand-over.
    ~HandedOverTask() { m_mark.take(); }

    void operator()()
    {
        m_mark.take();
        m_task();
        m_mark.publish();
    }

private:
    Task m_task;
    HandoverMark m_mark; ///< last: its copy ends the task's
};

/// Runs `task` on the thread of `receiver` from its event loop, after everything posted to `receiver`
/// before. Nothing runs when `receiver` is destroyed first.
template <typename Task>
void postTask(QObject* receiver, Task task)
{
    QMetaObject::invokeMethod(receiver, HandedOverTask<Task>(std::move(task)), Qt::QueuedConnection);
}

/// QThread::create for a thread that its owner waits for with `joinThread`.
template <typename Function>
[[nodiscard]] std::unique_ptr<QThread> createThread(Function function)
{
    return std::unique_ptr<QThread>(QThread::create([function = std::move(function)]() mutable {
        function();
        Handover::publish(QThread::currentThread());
    }));
}

/// QThread::wait for a thread of `createThread`: true once it has ended, and then all it did comes before
/// what follows.
inline bool joinThread(QThread& thread, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever))
{
    if (!thread.wait(deadline))
        return false;
    Handover::take(&thread);
    return true;
}
