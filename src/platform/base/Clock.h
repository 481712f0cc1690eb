#pragma once

#include <QDateTime>

#include <atomic>
#include <chrono>
#include <functional>

using namespace std::chrono_literals;

/// The program's time and its waiting. Tests install their own, so that they need not sleep.
/// Usable from any thread.
class Clock {
public:
    using Duration = std::chrono::milliseconds;

    virtual ~Clock() = default;

    static Clock& instance();
    /// Makes `clock` the one in use; null brings back the system's.
    static void install(Clock* clock);

    /// Local date and time.
    virtual QDateTime now() const;
    QDateTime nowUtc() const { return now().toUTC(); }
    /// Time since an arbitrary start. It never jumps back, so use it for every time-out.
    virtual Duration elapsed() const;

    /// Waits until `done` holds, and returns false when `timeout` passes first. The calling thread's events
    /// run meanwhile, so the screen and Cancel stay alive: guard against re-entry.
    virtual bool waitUntil(const std::function<bool()>& done, Duration timeout);
    /// Lets `duration` pass, with events running as in waitUntil. `interrupted` ends it early.
    virtual void pause(Duration duration, const std::function<bool()>& interrupted = {});

    /// While it lives, every wait and pause of the thread that made it ends as soon as `stop` is set, as
    /// if its time had run out: for a worker whose task the user can cancel. The innermost scope counts.
    class StopWhen {
    public:
        explicit StopWhen(const std::atomic<bool>& stop);
        ~StopWhen();
        StopWhen(const StopWhen&) = delete;
        StopWhen& operator=(const StopWhen&) = delete;

    private:
        const std::atomic<bool>* m_outer;
    };
    /// Whether the calling thread's waits have been told to stop.
    [[nodiscard]] static bool stopped();
};
