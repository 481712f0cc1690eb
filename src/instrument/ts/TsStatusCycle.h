#pragma once

#include "instrument/ts/TsPart.h"
#include "platform/geometry/Pnt.h"

#include <QTimer>

/// What the driver does by itself twice a second while connected: it keeps the link alive, fetches tracking
/// and live readings and hands them on, serves the level, and carries out held turns.
///
/// A poll never waits: each step starts the next when its reply is in, and gives way when somebody else has
/// a request for the instrument.
class TsStatusCycle : public TsPart {
public:
    explicit TsStatusCycle(TsParts& parts);

    bool followsPrism = false;

    void start();
    void stop();
    void setPaused(bool paused) { m_paused = paused; }
    /// Keeps the poll for the live display from running. Calls nest.
    void holdReadings(bool hold) { m_holds += hold ? 1 : -1; }

private:
    using Next = std::function<void(bool answered)>;

    void cycle();
    void poll(Slot slot, Next next);
    void FetchTrackingShot();
    bool UpdateTrackingPosition();
    void PollBasicMeasurement();
    void PublishShot(const TsReading& reading, bool keep);
    void showOnMap(const Pnt& point);
    void turn();
    [[nodiscard]] bool wantsReadings() const { return state().basicMeasure && m_holds == 0; }

    struct TrackedPoint {
        Pnt point;
        Clock::Duration time;
    };

    QTimer m_timer;
    bool m_paused = false;
    bool m_turning = false;
    int m_holds = 0;
    std::optional<TsReading> m_kept;
    std::optional<TrackedPoint> m_lastTracked;
};
