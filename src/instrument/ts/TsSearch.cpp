/*
 * Finds the prism and leaves the instrument locked on to it. run stops a continuous measure
 * program around the search; search first tries the cheaper ways, an existing lock, tracking or
 * the instrument's own lock-in, and then falls back on searchAnew. That asks plan for the commands
 * that suit the model family and search mode, and carryOut sends them. The status cycle is paused
 * meanwhile, and a failed search is stopped before the outcome is returned.
 */
#include "instrument/ts/TsSearch.h"

#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/GeoCom.h"
#include "instrument/ts/TsMenus.h"
#include "instrument/ts/TsParts.h"
#include "instrument/ts/texts.h"
#include "platform/geometry/Angles.h"
#include "ui/dialogs/CPrompt.h"

namespace {

constexpr double kLongestPowerSearchMetres = 400;
constexpr double kBackOffDegrees = 10;
constexpr int kRadioBaud = 4800;

constexpr char kEtxLockRequest[] = "C56064\003";
constexpr char kRadioStateRequest[] = "\002I1072\003";
constexpr char kEtxStopLock[] = "T30087\003";

} // namespace

// In tape mode there is nothing to search for, which counts as success. The status cycle and a
// continuous program are resumed whatever the outcome.
bool TsSearch::run(SearchStart start)
{
    if (row().isTapeMode(driver().GetEdmModeIndex()))
        return true;
    const bool wasContinuous = state().continuous;
    if (wasContinuous)
        parts().modes.SetMeasureProgram(false);
    const TsOutcome outcome = search(start);
    parts().statusCycle.setPaused(false);
    if (wasContinuous)
        parts().modes.SetMeasureProgram(true);
    return report(outcome);
}

TsOutcome TsSearch::search(SearchStart start)
{
    // A power search also serves to leave one prism for the next.
    if (state().isLocked() ? !driver().IsPowerSearch() : start == SearchStart::TryTracking && tryTracking())
        return {};
    int lockRefusal = 0;
    if (isGeoComRobot(row().code()) && start != SearchStart::SkipLockIn) {
        // Success ends the search here, and so does a cancel, which must not lead on to a longer
        // search.
        const TsOutcome lock = parts().modes.StartLock(m_progress);
        if (lock.isOk() || lock.status == TsStatus::Cancelled)
            return lock;
        lockRefusal = lock.code;
    }
    TsOutcome outcome = searchAnew();
    // Why the instrument would not lock on may be what the user needs to know.
    if (!outcome.isOk() && outcome.status != TsStatus::Cancelled)
        outcome.lockRefusal = lockRefusal;
    return outcome;
}

TsOutcome TsSearch::searchAnew()
{
    if (!driver().CanSearch())
        return {TsStatus::SearchFailed};

    parts().statusCycle.setPaused(true);
    // Planning is more than a lookup: for ETX models it can store a new stop command and already
    // start the radio, so it belongs directly before the search it is for.
    const auto commands = plan();
    if (!isFamily(ReplyFamily::St))
        parts().modes.SetAtr(false, m_progress);
    // No plan means that the search mode does not suit this model. The status cycle resumes before
    // the user is asked, so it does not stand still while the question is open.
    if (!commands) {
        parts().statusCycle.setPaused(false);
        offerSettings();
        return {TsStatus::Cancelled};
    }

    const TsOutcome outcome = carryOut(*commands);
    // ATR or tracking is switched on only after success, to hold the prism that was found.
    if (!outcome.isOk())
        stop();
    else if (isFamily(ReplyFamily::GsiOnline))
        parts().modes.SetAtr(true, m_progress);
    else
        parts().modes.SetTracking(true, m_progress);
    return outcome;
}

// VR1 gets up to three status polls a second apart and other models with a tracking command get
// one. The "*ST" family and models without the command get none, so only the present state counts.
bool TsSearch::tryTracking()
{
    int polls = 0;
    if (row().code() == TsModel::VarnetVR1) {
        send("T34083\003");
        polls = 3;
    } else if (!isFamily(ReplyFamily::St) && row()[Slot::TrackingStart].isStored()) {
        parts().modes.SetTracking(true, m_progress);
        polls = 1;
    }
    for (; polls > 0 && !state().isLocked(); --polls) {
        pause(1s);
        send(Slot::StatusPoll, m_progress, Text::TsSearching);
    }
    return state().isLocked();
}

TsOutcome TsSearch::carryOut(const Plan& plan)
{
    // An empty search command is radioPlan's sign that no port is set for the radio, unlike a
    // missing plan, which means an unsuitable mode.
    if (plan.search.isEmpty())
        return {TsStatus::SearchFailed, kNoRadioPort};
    state().searchRunning = true;
    // The reply to the set-up is not checked; the search command alone decides the outcome.
    if (!plan.setUp.isEmpty())
        send(plan.setUp, m_progress, Text::TsPreparingSearch);
    const TsReply reply = channel().send({
        .command = plan.search,
        .timeoutSec = row().values().searchTimeoutSec,
        .progress = m_progress,
        .text = Text::TsSearching,
        .resendEvery = plan.polled ? 2s : 0s,
    });
    state().searchRunning = false;
    return reply.outcome;
}

void TsSearch::stop()
{
    // A stop that is not answered is tried once more.
    if (!StopSearch())
        StopSearch();
    // Backing off lets the next power search sweep over the direction in which this one ended.
    if (isGeoComRobot(row().code()) && driver().IsPowerSearch()) {
        // In PowerRight mode a circle reading of 50 degrees leads to a turn to 40; the other power
        // modes add the 10 degrees.
        const bool right = profile().search.Mode == SearchMode::PowerRight;
        parts().motion.TurnRelative({.hz = right ? -kBackOffDegrees : kBackOffDegrees}, false, nullptr);
    }
}

bool TsSearch::StopSearch()
{
    // The secondary link is stopped as well, but only the answer on the primary one is returned.
    if (row()[Slot::SecondarySearchStop].isStored())
        sendSecondary(row()[Slot::SecondarySearchStop].text);
    return send(Slot::SearchStop).answered;
}

void TsSearch::offerSettings()
{
    const ProgressAside aside(m_progress);
    if (Prompt::yesNo(Text::TsMessageTitle, Text::TsSearchModeQuestion))
        runProfileDialog(driver(), TsDialog::Search);
}

std::optional<TsSearch::Plan> TsSearch::plan()
{
    const SearchWindow& window = profile().search;
    switch (row().entry().family) {
    case ReplyFamily::GeoCom: return geoComPlan();
    case ReplyFamily::EtxRobotic: return etxPlan();
    case ReplyFamily::St: return stPlan();
    default: break;
    }
    // What is left here is the GSI family, which can search a window only.
    if (window.Mode != SearchMode::Window)
        return std::nullopt;
    return Plan{QByteArray("SET/158/1\r\n") + kGsiExtendedCommands,
                formatCommand("POSIT/S/%f/%f\r\n", window.RangeHorz, window.RangeVert)};
}

std::optional<TsSearch::Plan> TsSearch::etxPlan()
{
    const SearchWindow& window = profile().search;
    const bool hasRadio = row().code() == TsModel::VarnetVR1;
    if (hasRadio && (window.Mode == SearchMode::RadioOnce || window.Mode == SearchMode::RadioPolled))
        return radioPlan();
    if (window.Mode != SearchMode::Window)
        return std::nullopt;

    // A radio search may have left its own stop command in this slot, so the one for a window
    // search is stored again.
    if (hasRadio)
        row()[Slot::SearchStop].store("T1C+000+000038\003");
    state().searchStartedMs = Clock::instance().elapsed().count();
    // The command takes half of each range, vertical first: 20 by 30 gives "ZC400100015d0" before
    // AppendXor.
    const QByteArray area =
        AppendXor(formatCommand("ZC4%04.0f%04.0fd0", window.RangeVert / 2, window.RangeHorz / 2));
    // The search is started by the set-up part. What carryOut treats as the search is the state
    // request, repeated until its outcome is known.
    return Plan{area + (hasRadio ? "T34083\003" : "T31086\003"), kEtxSearchStateRequest, true};
}

// Each kind of radio stores the stop command that matches it, for StopSearch to send later. For a
// modem or a separate radio the search is started here, and the plan holds only the request that
// follows.
TsSearch::Plan TsSearch::radioPlan()
{
    TsCommand& stop = row()[Slot::SearchStop];
    const RadioKind radio = profile().radio.GetConnection();
    if (radio == RadioKind::RemoteControl) {
        stop.store("\003");
        return {"\002Kt93\003", "\002O81\003", true};
    }
    if (radio == RadioKind::Modem) {
        send(Slot::SecondarySearch);
        pause(1s);
        send(kRadioStateRequest);
        stop.store(QByteArray("\002Kn87\003") + kEtxStopLock);
        return {{}, kEtxLockRequest, true};
    }
    if (profile().GetPortSetting(LinkIndex::Secondary).Port == kNoPort)
        return {};

    startRadioSearch();
    stop.store(kEtxStopLock);
    // This mode sends a single request without repeating it, while the polled mode below keeps
    // asking for the lock.
    if (profile().search.Mode == SearchMode::RadioOnce)
        return {{}, "ZRC000000075\003"};
    sendSecondary(kRadioStateRequest);
    return {{}, kEtxLockRequest, true};
}

/// A radio that shares the instrument's port listens at a speed of its own.
void TsSearch::startRadioSearch()
{
    const COMSetting primary = profile().GetPortSetting(LinkIndex::Primary);
    // Commands under way must finish first, since changing the port's speed would garble them. The
    // silence watch is off until the radio is done, because the instrument may not be heard
    // meanwhile.
    channel().waitUntilIdle();
    channel().watchSilence(false);
    if (primary.Port != kBluetoothPort &&
        primary.Port == profile().GetPortSetting(LinkIndex::Secondary).Port) {
        CGPSSerial& port = channel().port(LinkIndex::Primary);
        port.Reconfigure(kRadioBaud, primary.DataBits, primary.StopBits, primary.Parity);
        send(Slot::SecondarySearch);
        // The port has to return to the instrument's speed before anything else is sent to it.
        port.Reconfigure(primary.Baud, primary.DataBits, primary.StopBits, primary.Parity);
    } else {
        sendSecondary(row()[Slot::SecondarySearch].text);
    }
    pause(1s);
    channel().watchSilence(true);
}

std::optional<TsSearch::Plan> TsSearch::stPlan() const
{
    const SearchWindow& window = profile().search;
    if (window.Mode == SearchMode::Remote)
        return Plan{"*ST0\r\n*/PA 2,1,6.0000,6.0000\r\n", "*SJ101000\r\n"};
    if (window.Mode != SearchMode::Window)
        return std::nullopt;
    const QByteArray pattern = row().code() == TsModel::PellamPR1 ? "1,0," : "1,1,";
    return Plan{"*ST0\r\n*/PA " + pattern + dmsExtent(window.RangeHorz) + ',' + dmsExtent(window.RangeVert) +
                    "\r\n",
                "*SJ000000\r\n"};
}

std::optional<TsSearch::Plan> TsSearch::geoComPlan() const
{
    using namespace GeoCom;
    const SearchWindow& window = profile().search;
    const QByteArray& id = parts().modes.lockTargetId;
    const QByteArray named = ",\"" + id + '"';
    // The series is told by its stored tracking stop: if that is the old lock request, the old
    // form is needed for locking on too.
    const bool olderSeries = row()[Slot::TrackingStop].text == geoComRequest(OldSetLock, "0");
    const QByteArray lockOn = geoComRequest(olderSeries ? OldSetLock : SetLock, "1");
    const QByteArray extent =
        formatCommand("%f,%f", toRadians(window.RangeHorz), toRadians(window.RangeVert));
    // Limits the power search to 0 to 400 metres: a minimum of -1 and a maximum of 1000 are sent
    // as "0,400".
    const QByteArray limits = formatCommand("%.0f,%.0f", std::max(profile().edmMinimum, 0.0),
                                            std::min(profile().edmMaximum, kLongestPowerSearchMetres));
    const QByteArray powerSetUp =
        lockOn + geoComRequest(SetPowerSearchRange, limits) + geoComRequest(EnablePowerSearchRange, "1");

    switch (window.Mode) {
    case SearchMode::Window:
        return Plan{lockOn, id.isEmpty() ? geoComRequest(GeoCom::Search, extent + ",0")
                                         : geoComRequest(SearchNamed, extent + ",0" + named)};
    case SearchMode::PowerRight:
    case SearchMode::PowerLeft: {
        // The request with a name counts its direction the other way round.
        const bool right = (window.Mode == SearchMode::PowerRight) != m_reverse;
        // With no id, right gives "1,1" and left "-1,1"; with an id the two swap. m_reverse has
        // already turned the direction round above.
        const QByteArray sweep = right == id.isEmpty() ? "1,1" : "-1,1";
        return Plan{powerSetUp, id.isEmpty() ? geoComRequest(PowerSearchNext, sweep)
                                             : geoComRequest(PowerSearchNamed, sweep + named)};
    }
    case SearchMode::PowerWindow: {
        const QByteArray centre =
            formatCommand("%f,%f,", toRadians(window.CenterHorz), toRadians(window.CenterVert));
        // The area is sent as centre and then extent, horizontal before vertical in both and all
        // in radians, ahead of the search that uses it.
        return Plan{powerSetUp + geoComRequest(SetSearchArea, centre + extent + ",1"),
                    geoComRequest(PowerSearchWindow)};
    }
    default: return std::nullopt;
    }
}
