/*
 * Switches the instrument's EDM mode, target type, tracking, ATR and measure program, and keeps
 * the program's record of them. The commands come from the slots of the model's row, some of which
 * are rewritten here as modes change. Choosing a mode and sending it are separate: SetTargetType
 * records the index and sends it if asked, while SetEdmMode sends it before a measurement when
 * needed. Tracking and ATR exclude each other, so switching one on first switches the other off.
 */
#include "instrument/ts/TsModes.h"

#include "instrument/link/Ascii.h"
#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/GeoCom.h"
#include "instrument/ts/TsParts.h"
#include "instrument/ts/TsScreens.h"
#include "instrument/ts/texts.h"
#include "platform/base/Strings.h"
#include "services/JournalBase.h"

#include <algorithm>

namespace {

constexpr int kFineAdjustTimeoutSec = 10;
constexpr int kEtxFineAdjustTimeoutSec = 5;
// Much longer than the time above, as this wait lasts until the aiming has finished and not just
// until the command is acknowledged.
constexpr int kEtxAimingTimeoutSec = 40;

/// Each loop or track mode of the streaming models, and the single mode that matches it.
struct StreamingMode {
    int streaming;
    int single;
};
constexpr StreamingMode kStreamingModes[] = {{3, 0}, {4, 2}, {8, 5}, {9, 7}, {13, 10}, {14, 12}};

// Also serves as a test for streaming modes: 8 gives 5, but 5 itself gives none.
std::optional<int> singleModeFor(int index)
{
    const auto* mode = std::ranges::find(kStreamingModes, index, &StreamingMode::streaming);
    return mode == std::end(kStreamingModes) ? std::nullopt : std::optional(mode->single);
}

/// The commands of the "*ST" family that end by restarting its status lines.
constexpr Slot kClosedCommands[] = {
    Slot::LevelOff,     Slot::GuideLightOff, Slot::GuideLightHigh,      Slot::Info,      Slot::TrackingStart,
    Slot::TrackingStop, Slot::PrismConstant, Slot::PostDistance,        Slot::AtrOn,     Slot::AtrOff,
    Slot::SearchStop,   Slot::PrismTarget,   Slot::ReflectorlessTarget, Slot::AngleRead,
};

} // namespace

bool TsModes::IsRestrictedEdmMode() const
{
    if (row().code() == TsModel::NorvikN20)
        return m_edmIndex == 3 || m_edmIndex == 7;
    // A streaming model is restricted by the chosen mode or by already pushing data, so a single
    // mode alone does not lift the restriction.
    return isStreamingModel(row().code()) && (singleModeFor(m_edmIndex) || pushesData());
}

void TsModes::restart()
{
    forgetSentMode();
    // A model that pushes data has to be given its mode again even if the index stays the same. A
    // change that was still waiting is kept.
    m_edmChanged = m_edmChanged || pushesData();
}

bool TsModes::SetTargetType(int index, bool apply, CProgressWnd* progress)
{
    // A mode that was recorded but not sent still counts as changed, so choosing the same index
    // again with apply set does send it.
    const bool changed = m_edmChanged || index != m_edmIndex;
    // Refused before anything is stored, so the former mode stays in force. A missing command
    // matters only when it would have to be sent now.
    if (!ModelRow::isEdmIndex(index) || (apply && changed && !row().edmMode(index).command.isPresent()))
        return false;
    m_edmIndex = index;
    m_edmChanged = changed;
    // Without a link the choice is accepted, and m_edmChanged stays set for a later call.
    if (!apply || !changed || !driver().CheckLink())
        return true;

    m_edmChanged = false;
    // Tracking, the continuous program and ATR are ended before a reflectorless mode is sent,
    // since all of them work with a prism.
    if (row().edmMode(index).reflectorless && driver().HasMeasureProgramCommands()) {
        SetTracking(false, progress);
        if (state().continuous)
            SetMeasureProgram(false, progress);
        SetAtr(false, progress);
    }
    sendTargetType(progress);
    if (row().code() == TsModel::NorvikN20)
        row()[Slot::BasicPoll].store("e");
    if (isStreamingModel(row().code()))
        switchStream();
    // A model that pushes data goes into the continuous program straight away, but only once the
    // station has been set up.
    if (pushesData() && driver().IsStationSetUp())
        SetMeasureProgram(true);
    return true;
}

void TsModes::sendTargetType(CProgressWnd* progress)
{
    const bool reflectorless = row().edmMode(m_edmIndex).reflectorless;
    const Slot slot = reflectorless ? Slot::ReflectorlessTarget : Slot::PrismTarget;
    // One model takes a numeric target type, others have a command for each kind of target, and
    // the rest are switched by the mode's own command.
    if (row().code() == TsModel::Tps1100)
        send(geoComRequest(GeoCom::SetTargetType, reflectorless ? "1" : "0"), progress,
             Text::TsSettingTargetType);
    else if (row()[slot].isStored())
        send(slot, progress, Text::TsSettingTargetType);
    else
        SendEdmModeCommand(progress);
}

void TsModes::switchStream()
{
    const QByteArray command = row().edmMode(m_edmIndex).command.text;
    // The text of the mode's command tells the two kinds apart. With this ending the poll's slot
    // is marked as run-time and the state as locked; otherwise the poll is enabled again and the
    // lock is cleared.
    if (command.contains("Ef\r\n")) {
        row()[Slot::BasicPoll].availability = Availability::RunTime;
        send(command);
        state().setTracking(TrackingState::Locked);
        state().basicMeasure = true;
    } else {
        send(QByteArray(1, Ascii::Dc2));
        SendEdmModeCommand();
        row()[Slot::BasicPoll].enable();
        state().setTracking(TrackingState::Off);
    }
    parts().connection.announceChanges();
}

TsOutcome TsModes::SetEdmMode(CProgressWnd* progress)
{
    // A mode that has been sent already is not repeated, unless the model wants it before every
    // measurement.
    if (row().values().alwaysSendEdmMode || m_sentEdmIndex != m_edmIndex) {
        SendPrismConstant(false, progress);
        const TsReply reply = SendEdmModeCommand(progress);
        if (reply.cancelled())
            return reply.outcome;
        // Without an answer it is unknown which mode the instrument is in, so none is recorded and
        // the next measurement sends it again.
        m_sentEdmIndex = reply.answered ? std::optional(m_edmIndex) : std::nullopt;
        if (const auto* screens = TsScreens::find())
            parts().targets.side = screens->targetSideOfMode();
        if (const TsOutcome pushed = parts().targets.push(progress); !pushed.isOk())
            return pushed;
    }
    noteEdmMode();
    return {};
}

void TsModes::noteEdmMode()
{
    const QString name = row().edmModeName(m_edmIndex);
    auto* journal = JournalBase::find();
    // The name is exchanged only if there is a journal, so a mode used before one exists is still
    // noted later. Repeated measurements in one mode give a single note.
    if (journal && std::exchange(m_journalledMode, name) != name)
        journal->WriteNote(u"EDM Mode: "_s + name);
}

TsReply TsModes::SendEdmModeCommand(CProgressWnd* progress)
{
    const TsCommand& command = row().edmMode(m_edmIndex).command;
    // A mode without a stored command counts as answered; otherwise SetEdmMode would never record
    // it as sent.
    return command.isStored() ? send(command.text, progress, Text::TsSettingTargetType)
                              : TsReply{.answered = true};
}

void TsModes::SendPrismConstant(bool requested, CProgressWnd* progress)
{
    // Some models want the constant only on request, which the flag tells apart from the routine
    // call before a measurement.
    if (!row()[Slot::PrismConstant].isStored() || !profile().applyPrismOffsets ||
        (!requested && row().values().prismOnRequestOnly))
        return;
    send(Slot::PrismConstant, progress, Text::TsSettingPrismConstant);
    pauseSeconds(row().values().prismPauseSec);
}

bool TsModes::RemapTargetEdmMode()
{
    if (!isNorvikStreamingModel(row().code()) || !driver().CheckLink())
        return false;
    CTarget& target = parts().targets.current(parts().targets.side);
    if (const auto single = singleModeFor(target.EdmMode)) {
        target.EdmMode = *single;
        SetTargetType(*single, true, driver().ShowProgress());
        driver().HideProgress();
    }
    // True means that the model is of this kind and linked, even if the target's mode needed no
    // change.
    return true;
}

void TsModes::SetTracking(bool on, CProgressWnd* progress)
{
    state().trackingRequested = on;
    if (!on) {
        send(Slot::TrackingStop, progress, Text::TsStoppingLock);
        return;
    }
    // Only the switching off of ATR is called from here, and that does not call back into
    // SetTracking, so the two cannot go round in circles.
    SetAtr(false, progress);
    if (row()[Slot::TrackingStart].isStored())
        StartLock(progress);
}

TsOutcome TsModes::StartLock(CProgressWnd* progress)
{
    using namespace GeoCom;
    TsRequest request{row()[Slot::TrackingStart].text, row().values().trackingStartTimeoutSec, progress,
                      Text::TsStartingLock};
    if (!isGeoComRobot(row().code()))
        return channel().send(request).outcome;

    // The steps share one request, so each has the timeout, progress window and text of the whole
    // start.
    const auto ask = [&](const QByteArray& command) {
        request.command = command;
        return channel().send(request).outcome;
    };
    ask(geoComRequest(SetLock, "1"));
    // Only the answer that there is no target ends the start here. After any other result the lock
    // is still attempted, and its outcome is the one returned.
    if (const TsOutcome aimed = ask(geoComRequest(GeoCom::FineAdjust, "0.00,0.00,0")); aimed.code == NoTarget)
        return aimed;
    // With an identifier set, the lock is asked for that target by name, in quotes; without one,
    // any target will do.
    return ask(lockTargetId.isEmpty() ? geoComRequest(LockIn)
                                      : geoComRequest(LockInNamed, '"' + lockTargetId + '"'));
}

void TsModes::SetAtr(bool on, CProgressWnd* progress)
{
    const bool autoPointing = row().code() == TsModel::PellamPR1;
    if (on) {
        SetTracking(false, progress);
        send(Slot::AtrOn, progress, autoPointing ? Text::TsAutoPointingSwitchingOn : Text::TsAtrSwitchingOn);
    } else {
        send(Slot::AtrOff, progress,
             autoPointing ? Text::TsAutoPointingSwitchingOff : Text::TsAtrSwitchingOff);
    }
    state().atrOn = on;
}

TsOutcome TsModes::FineAdjust(CProgressWnd* progress)
{
    // A model without the command has nothing to adjust, which counts as a success so that
    // measuring can go on.
    if (!row()[Slot::FineAdjust].isStored())
        return {};
    TsRequest request{row()[Slot::FineAdjust].text, kFineAdjustTimeoutSec, progress, Text::TsFineAdjusting};
    if (row().code() != TsModel::VarnetVR1)
        return channel().send(request).outcome;

    // This model only acknowledges the command; its search state tells when it has finished.
    state().searchStartedMs = Clock::instance().elapsed().count();
    request.timeoutSec = kEtxFineAdjustTimeoutSec;
    channel().send(request);
    request.command = kEtxSearchStateRequest;
    request.timeoutSec = kEtxAimingTimeoutSec;
    // The search state is asked for again every 2 seconds until the aiming ends or the 40 seconds
    // are over.
    request.resendEvery = 2s;
    return channel().send(request).outcome;
}

bool TsModes::SetMeasureProgram(bool continuous, CProgressWnd* progress)
{
    // The flag changes before any command goes out, and the former value is returned so that a
    // caller can restore it.
    const bool former = std::exchange(state().continuous, continuous);
    if (row().code() == TsModel::IconRobot60)
        switchNamedProgram(continuous, progress);
    if (continuous) {
        send(Slot::ContinuousProgram, progress, Text::TsStartingContinuous);
    } else if (row()[Slot::SingleProgram].isPresent()) {
        send(Slot::SingleProgram, progress, Text::TsStartingSingle);
        clearPositionArrow();
    }
    if (isFamily(ReplyFamily::St))
        rewriteClosingCommands(continuous);
    return former;
}

/// This model tracks in a measure program of its own; the user's is put back afterwards.
void TsModes::switchNamedProgram(bool continuous, CProgressWnd* progress)
{
    constexpr int kTrackingProgram = 4;
    std::optional<int>& saved = state().savedMeasureProgram;
    // Asked only while nothing is saved; otherwise a second switch to continuous could take the
    // tracking program for the user's own.
    if (continuous && !saved)
        send(geoComRequest(GeoCom::GetMeasureProgram), progress, Text::TsCheckingMeasureMode);
    // Switching on sends 4. Switching off takes the saved number out and sends it, or sends
    // nothing if none was saved.
    if (const auto program = continuous ? kTrackingProgram : std::exchange(saved, std::nullopt))
        send(geoComRequest(GeoCom::SetMeasureProgram, QByteArray::number(*program)), progress,
             Text::TsSettingMeasureMode);
}

void TsModes::rewriteClosingCommands(bool continuous)
{
    // These commands restart the status lines themselves, so their ending has to match the
    // program: going continuous turns "*ST1" into "*ST3", and going back reverses it. Repeating a
    // call changes nothing more.
    for (const Slot slot : kClosedCommands)
        row()[slot].text.replace(continuous ? "*ST1" : "*ST3", continuous ? "*ST3" : "*ST1");
}
