#include "support/FakeClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <thread>

void FakeClock::setNow(const QDateTime& time)
{
    m_stoppedAt = time.toMSecsSinceEpoch() - m_skipped;
}

QDateTime FakeClock::now() const
{
    const QDateTime base = m_stoppedAt != 0 ? QDateTime::fromMSecsSinceEpoch(m_stoppedAt) : Clock::now();
    return base.addMSecs(m_skipped);
}

bool FakeClock::waitUntil(const std::function<bool()>& done, Duration timeout)
{
    const Duration realStart = Clock::elapsed();
    const Duration deadline = elapsed() + timeout;
    return Clock::waitUntil(
        [&] {
            if (done())
                return true;
            if (Clock::elapsed() - realStart >= m_patience.load() || (m_silent && m_silent()))
                advance(std::max(deadline - elapsed(), 0ms));
            return false;
        },
        timeout);
}

void FakeClock::pause(Duration duration, const std::function<bool()>& interrupted)
{
    QEventLoop().processEvents();
    if (!interrupted || !interrupted())
        advance(duration);
    // A thread that repeats a command between pauses would, with no pause at all, take back the line's lock
    // the moment it let it go, and a command from another thread would wait for it in vain. A real moment
    // lets the waiting thread in, as the real pause would.
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
