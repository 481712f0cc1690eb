#include "platform/base/Clock.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>

namespace {

/// How soon a wait notices what another thread has done without posting an event.
constexpr auto kPollInterval = 5ms;

std::atomic<Clock*> installed = nullptr;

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
        if (elapsed() >= deadline) {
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
