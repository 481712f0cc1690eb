#pragma once

#include "platform/base/Clock.h"

#include <atomic>
#include <functional>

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
    /// From now on a wait also jumps to its time-out as soon as `silent` says that no answer will come: for a
    /// scripted peer that knows it left the command unanswered, so that no wait depends on how fast the
    /// machine is. Set it before the waits begin.
    void expireWaitsWhen(std::function<bool()> silent) { m_silent = std::move(silent); }

    QDateTime now() const override;
    Duration elapsed() const override { return Clock::elapsed() + Duration(m_skipped); }
    bool waitUntil(const std::function<bool()>& done, Duration timeout) override;
    void pause(Duration duration, const std::function<bool()>& interrupted = {}) override;

private:
    std::atomic<qint64> m_skipped = 0;
    std::atomic<qint64> m_stoppedAt = 0; ///< ms since 1970, less m_skipped; 0 while the calendar runs
    std::atomic<Duration> m_patience = Duration::max();
    std::function<bool()> m_silent;
};
