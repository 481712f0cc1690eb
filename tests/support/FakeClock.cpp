#include "support/FakeClock.h"

#include <QEventLoop>

#include <algorithm>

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
}
