#pragma once

#include <QObject>

#include <utility>

// A task that one thread hands to another through Qt's event queue. Qt, built without the thread sanitizer,
// orders the hand-over under locks of its own that the sanitizer cannot see, so in that build every closure
// handed over looks raced. There the hand-over is marked at its two real ends: the posting thread publishes
// the closure once Qt holds it whole, just before Qt queues it, and the receiving thread takes it before it
// reads any of it. That is no more ordering than Qt's own, so what the posting thread does after the post
// is still seen as unordered. Elsewhere the marks compile to nothing.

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

/// The last member of something another thread reads: constructing it as a copy publishes all that the
/// copying thread did before, the copy of the members in front of it included; `take` on the reading
/// thread receives that. Assigning publishes nothing.
class HandoverMark {
public:
    HandoverMark() = default;
#ifdef TESSALY_THREAD_SANITIZER
    HandoverMark(const HandoverMark&) noexcept
    {
        __tsan_release(this);
    }
    HandoverMark(HandoverMark&&) noexcept
    {
        __tsan_release(this);
    }
    HandoverMark& operator=(const HandoverMark&) noexcept
    {
        return *this;
    }
    HandoverMark& operator=(HandoverMark&&) noexcept
    {
        return *this;
    }
    ~HandoverMark() = default;
    void take() const
    {
        __tsan_acquire(const_cast<HandoverMark*>(this));
    }
#else
    void take() const {}
#endif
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
    // Whoever destroys it without running it, when its receiver goes first, has it from Qt's queue too.
    ~HandedOverTask() { m_mark.take(); }

    void operator()()
    {
        m_mark.take();
        m_task();
    }

private:
    Task m_task;
    HandoverMark m_mark; ///< last: its copy is the end of the task's
};

/// Runs `task` on the thread of `receiver` from its event loop, after everything posted to `receiver`
/// before. Nothing runs when `receiver` is destroyed first.
template <typename Task>
void postTask(QObject* receiver, Task task)
{
    QMetaObject::invokeMethod(receiver, HandedOverTask<Task>(std::move(task)), Qt::QueuedConnection);
}
