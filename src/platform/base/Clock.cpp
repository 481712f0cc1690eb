#include "platform/base/Clock.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <utility>

namespace {

/// How soon a wait notices what another thread has done without posting an event.
constexpr auto kPollInterval = 5ms;

std::atomic<Clock*> installed = nullptr;
/// What stops the waits of this thread, if anything.
thread_local const std::atomic<bool>* t_stop = nullptr;

} // namespace

Clock& Clock::instance()
{
    static Clock system;
    Clock* clock = installed;
    return clock ? *clock : system;
}

void Clock::install(Clock* clock)
{
    installed = clock;
}

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

Clock::Duration Clock::elapsed() const
{
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

bool Clock::waitUntil(const std::function<bool()>& done, Duration timeout)
{
    const Duration deadline = elapsed() + timeout;
    QEventLoop loop;
    QTimer poll;
    poll.start(kPollInterval);
    while (!done()) {
        if (elapsed() >= deadline || stopped()) {
            // What arrived while this thread was held up still counts.
            loop.processEvents();
            return done();
        }
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void Clock::pause(Duration duration, const std::function<bool()>& interrupted)
{
    waitUntil([&] { return interrupted && interrupted(); }, duration);
}

Clock::StopWhen::StopWhen(const std::atomic<bool>& stop) : m_outer(std::exchange(t_stop, &stop)) {}

Clock::StopWhen::~StopWhen()
{
    t_stop = m_outer;
}

bool Clock::stopped()
{
    return t_stop && t_stop->load();
}
