#pragma once

#include "platform/base/Clock.h"

#include <atomic>

/// The program's clock while this object lives. It runs like the real one, so that simulated peers have time
/// to answer, but skips every pause and can be moved ahead.
class FakeClock : public Clock {
public:
    FakeClock() { install(this); }
    ~FakeClock() override { install(nullptr); }

    /// Stops the calendar at `time`; from there only advance() and pauses move it.
    void setNow(const QDateTime& time);
    void advance(Duration duration) { m_skipped += duration.count(); }
    /// From now on a wait that is not over after `patience` of real time jumps to its time-out.
    /// For a peer that is known to stay silent.
    void expireWaitsAfter(Duration patience) { m_patience = patience; }
    void keepWaits() { m_patience = Duration::max(); }

    QDateTime now() const override;
    Duration elapsed() const override { return Clock::elapsed() + Duration(m_skipped); }
    bool waitUntil(const std::function<bool()>& done, Duration timeout) override;
    void pause(Duration duration, const std::function<bool()>& interrupted = {}) override;

private:
    std::atomic<qint64> m_skipped = 0;
    std::atomic<qint64> m_stoppedAt = 0; ///< ms since 1970, less m_skipped; 0 while the calendar runs
    std::atomic<Duration> m_patience = Duration::max();
};
