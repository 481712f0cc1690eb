/*
 * Runs the driver's background work from a timer. A tick does one of three things: it reads the
 * tilt in level mode, carries out a held turn, or sends the status poll and then goes on to
 * tracking and basic readings. The steps are chained through reply callbacks, and the readings
 * they use are taken from state().pushed. The results leave as the signals tiltUpdated and
 * shotPublished and as a position on the map.
 */
#include "instrument/ts/TsStatusCycle.h"

#include "instrument/ts/TsParts.h"
#include "instrument/ts/texts.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "services/MapViewBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr auto kCycleTime = 500ms;

} // namespace

TsStatusCycle::TsStatusCycle(TsParts& parts) : TsPart(parts)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { cycle(); });
}

void TsStatusCycle::start()
{
    m_paused = false;
    // Forgetting both readings keeps a new session from showing an old distance or working out a
    // speed from an old point. m_holds is left alone, as its callers must balance their own calls.
    m_kept.reset();
    m_lastTracked.reset();
    m_timer.start(kCycleTime);
}

void TsStatusCycle::stop()
{
    // This also ends a chain that is under way, because poll() sends nothing once the timer is
    // inactive.
    m_timer.stop();
}

void TsStatusCycle::cycle()
{
    // A tick that comes at a bad moment is dropped, not queued; the next one tries again.
    if (m_paused || m_turning || !channel().isIdle())
        return;
    if (parts().accessories.isInLevelMode()) {
        return poll(Slot::TiltRead, [this](bool answered) {
            if (answered)
                emit driver().tiltUpdated();
        });
    }
    // Only these two models fall silent after a refusal; others are polled all the same.
    if (state().pollingRefused && isModelOneOf(row().code(), TsModel::IconRobot50, TsModel::Brisko90))
        return;
    if (parts().rotator.IsActive() || parts().motion.pendingTurn())
        return turn();
    // The answer is ignored here: a failed poll has already made the pushed distance undefined,
    // and the next step copes with that.
    poll(Slot::StatusPoll, [this](bool) {
        if (!driver().IsAutoLocationOn())
            FetchTrackingShot();
    });
}

/// A slot without a stored command goes straight on, as answered.
void TsStatusCycle::poll(Slot slot, Next next)
{
    if (!row()[slot].isStored())
        return next(true);
    // Checked again because a chained step starts later than its tick, when the cycle may have
    // been stopped or paused or the channel taken. The chain then ends without calling next.
    if (!m_timer.isActive() || m_paused || !channel().isIdle())
        return;
    channel().post({row()[slot].text}, [this, next = std::move(next)](const TsReply& reply) {
        // Without an answer nothing is known about the prism any more.
        if (!reply.answered)
            state().pushed.distance = kUndefined;
        next(reply.answered);
    });
}

void TsStatusCycle::FetchTrackingShot()
{
    const auto handOn = [this](bool fetched) {
        if (!fetched || !UpdateTrackingPosition())
            PollBasicMeasurement();
    };
    // Nothing is requested here; in a restricted EDM mode the reading already pushed is used as it
    // stands.
    if (!row()[Slot::QuickDistance].isPresent() || !state().continuous)
        return handOn(parts().modes.IsRestrictedEdmMode());
    if (state().tracking != TrackingState::Off)
        return poll(Slot::QuickDistance, handOn);
    clearPositionArrow();
    // With tracking off, an earlier distance must not pass for a current one.
    state().pushed.distance = state().shot.distance = kUndefined;
    handOn(false);
}

bool TsStatusCycle::UpdateTrackingPosition()
{
    if (!driver().IsStationSetUp())
        return false;
    const TsReading reading = state().pushed;
    // The shot is in the project's unit throughout, so the height is converted from metres as the
    // distance is.
    const Shot shot{reading.hz, reading.zenith, parts().targets.correctedDistance(reading.distance),
                    GetUtility().fromMetres(driver().GetTargetHeight())};
    const auto point = driver().ReduceShot(shot);
    if (point) {
        TraverseCtrlBase::instance().GetTscStat().trackingShot = shot;
        showOnMap(*point);
    }
    if (wantsReadings())
        PublishShot(reading, true);
    return point.has_value();
}

void TsStatusCycle::showOnMap(const Pnt& point)
{
    const Clock::Duration now = Clock::instance().elapsed();
    // Stores the new point and takes out the previous one in one step, so the first point after a
    // start is kept too.
    const auto last = std::exchange(m_lastTracked, TrackedPoint{point, now});
    MapPosition position{point};
    // Without a previous point, or with no time passed, there is no speed or heading; this also
    // prevents a division by zero.
    if (last && now > last->time) {
        const double rise = defined(point.elev, last->point.elev) ? point.elev - last->point.elev : 0;
        // Speed is along the slope: 3 m across and 4 m up in 0.5 s give 5 m and 10 m/s. Without
        // both elevations the rise counts as 0.
        const double metres = GetUtility().toMetres(std::hypot(dist(last->point, point), rise));
        position.speed = metres / std::chrono::duration<double>(now - last->time).count();
        position.heading = azm(last->point, point);
    }
    auto* map = MapViewBase::find();
    if (map)
        map->UpdatePositionArrow(position);
    if (map && followsPrism)
        map->RecenterOnPoint(point);
}

void TsStatusCycle::PollBasicMeasurement()
{
    if (!wantsReadings() || !driver().HasBasicPoll())
        return;
    poll(Slot::BasicPoll, [this](bool answered) {
        // Clearing newData as it is read means that one distance is kept only once, however many
        // polls follow.
        if (answered)
            PublishShot(state().pushed, std::exchange(state().newData, false));
    });
}

void TsStatusCycle::PublishShot(const TsReading& reading, bool keep)
{
    // The first reading is kept even without a new distance, so that m_kept has a value below.
    // Later, a reading with new angles only changes current, while display stays at the last kept
    // one.
    if (keep || !m_kept)
        m_kept = reading;
    emit driver().shotPublished({
        .current = {reading.hz, reading.zenith, reading.distance},
        .display = {m_kept->hz, m_kept->zenith, parts().targets.correctedDistance(m_kept->distance)},
        .tiltText =
            state().outcome.status == TsStatus::TiltOutOfRange ? CLoadStr(Text::TsNotLevel) : QString(),
        .note = parts().measurer.isStreamStale() ? u"!!! "_s : QString(),
    });
}

/// These steps wait for the instrument, so the next cycle must not start inside them.
void TsStatusCycle::turn()
{
    m_turning = true;
    if (parts().rotator.IsActive())
        parts().rotator.Service();
    if (const auto step = parts().motion.pendingTurn())
        parts().motion.TurnRelative(*step, true, nullptr);
    m_turning = false;
}
