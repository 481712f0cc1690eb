/*
 * Runs the strip's instrument buttons and keys against the driver that the strip hands out. Most
 * commands follow one path: check the link and that the model has the function, show the driver's
 * progress window, send the command, hide the window, then have the strip refresh its controls.
 * Searching differs, since its faces depend on m_searching as well as on the driver's tracking
 * state, so it refreshes them itself before and after the sweep. A tap that stops tracking also
 * leaves a flag behind which changes how the next search starts.
 */
#include "tsui/strip/InstrumentCommands.h"

#include "instrument/ts/T2.h"
#include "instrument/ts/texts.h"
#include "platform/base/Clock.h"
#include "services/CTYBaseApp.h"
#include "services/KRVUpdateLock.h"
#include "services/TraverseCtrlBase.h"
#include "tsui/strip/CT2DialogBar.h"
#include "tsui/strip/icons.h"
#include "tsui/strip/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/texts.h"

#include <QApplication>
#include <QScopedValueRollback>

void InstrumentCommands::search(std::optional<bool> right)
{
    // A second tap arrives as a nested call while the first one waits below. It leaves only a mark
    // and returns, so two searches never run inside each other. The guard holds until the first
    // call ends, so taps during its prompts and sweep are swallowed too.
    if (m_inSearchCommand) {
        m_secondTap = true;
        return;
    }
    const QScopedValueRollback inCommand(m_inSearchCommand, true);
    const KRVUpdateLock stillMap;
    T2& station = m_strip.driver();

    // Cleared before the wait, because a tap swallowed during an earlier command may have left the
    // mark set and would make this single tap count as double.
    m_secondTap = false;
    Clock::instance().pause(std::chrono::milliseconds(QApplication::doubleClickInterval()),
                            [this] { return m_secondTap; });
    // Copied at once: m_secondTap can still change while a prompt or a search below lets further
    // taps in.
    const bool doubleTap = m_secondTap;
    const TrackingState tracking = station.GetTrackingMode();

    // Answering no here leaves the lock as it is. A double tap on a locked instrument without
    // power search reaches none of the branches and changes nothing, as the last one needs a
    // single tap.
    if (tracking == TrackingState::Locked && doubleTap && station.IsPowerSearch()) {
        if (Prompt::yesNo(Text::TsMessageTitle, Text::SearchPowerQuestion))
            runPowerSearch();
    } else if (tracking == TrackingState::Off || (tracking == TrackingState::Predicting && !m_searching)) {
        // The exchange uses the flag up, so only one search after a stop starts with TryTracking.
        // For example, a tap while locked stops tracking and sets the flag, the next tap searches
        // with TryTracking, and one after that with Plain. The flag is gone even if runSearch
        // refuses reflectorless mode.
        runSearch(std::exchange(m_checkTrackingFirst, false), right);
    } else if (!doubleTap) {
        station.SetTracking(false);
        m_checkTrackingFirst = true;
    }
    refreshSearchFaces();
}

void InstrumentCommands::runSearch(bool afterTracking, std::optional<bool> right)
{
    T2& station = m_strip.driver();
    CProgressWnd* progress = station.ShowProgress(Text::SearchTitle, Text::PleaseWait, true);
    // Comes before the reflectorless test, since applying the target can change the EDM mode that
    // the test reads.
    m_strip.ApplyTargetForMode(true, progress);
    if (station.IsReflectorlessMode(station.GetEdmModeIndex())) {
        station.HideProgress();
        Prompt::message(Text::TsMessageTitle, Text::SearchReflectorless);
        return;
    }
    // Set only once the search will really start, so the early return above leaves no searching
    // face behind. The refresh must follow it, as it reads the flag.
    m_searching = true;
    refreshSearchFaces();
    // The driver turns the profile's own way unless reversed; a side button sweeps its own side whichever
    // way the profile turns first.
    const bool profileTurnsRight = station.GetTsProfile().search.Mode == SearchMode::PowerRight;
    // With a profile of PowerRight, the left button gives right = false, which differs from true,
    // so the sweep is reversed; the right button gives no reversal. Without a direction the result
    // is false and the profile's own way stands.
    const bool reverse = right && *right != profileTurnsRight;
    const bool found =
        station.Search(afterTracking ? SearchStart::TryTracking : SearchStart::Plain, progress, reverse);
    station.HideProgress();
    m_searching = false;
    // ShowOperationError is asked only after a failed search, and the general message follows only
    // when it returns false, so the user doesn't get two messages for one failure.
    if (!found && !station.ShowOperationError())
        Prompt::message(Text::TsMessageTitle, Text::SearchFailed);
}

// Unlike runSearch, applies no target and passes no direction. It is called from a locked state,
// hence SkipLockIn: the search goes past the prism lock-in and sweeps. The caller refreshes the
// faces after it returns.
void InstrumentCommands::runPowerSearch()
{
    T2& station = m_strip.driver();
    m_searching = true;
    refreshSearchFaces();
    CProgressWnd* progress = station.ShowProgress(Text::SearchTitle, Text::PleaseWait, true);
    const bool found = station.Search(SearchStart::SkipLockIn, progress);
    station.HideProgress();
    m_searching = false;
    // The power search was the search that a tap stopping tracking left to come.
    m_checkTrackingFirst = false;
    if (!found && !station.ShowOperationError())
        Prompt::message(Text::TsMessageTitle, Text::PowerSearchFailed);
}

void InstrumentCommands::toggleTracking()
{
    T2& station = m_strip.driver();
    // Reads the state the button has already taken from the tap. Without a tracking button this is
    // false, so the call switches off.
    const bool on = m_strip.m_tracking && m_strip.m_tracking->GetCheck();
    if (station.HasMeasureProgramCommands()) {
        station.SetMeasureProgram(on, station.ShowProgress(Text::PleaseWait, Text::TsCommunicating));
        station.HideProgress();
    } else {
        station.setFollowsPrism(on);
    }
    m_strip.refreshControls();
}

void InstrumentCommands::switchTrackingProgram()
{
    T2& station = m_strip.driver();
    if (!station.CheckLink() || !station.HasMeasureProgramCommands() || !station.IsStationSetUp())
        return;
    // A key has no check state to read, so the new value is the opposite of what the station
    // reports, not of what the button shows.
    station.SetMeasureProgram(!station.state().continuous,
                              station.ShowProgress(Text::PleaseWait, Text::TsCommunicating));
    station.HideProgress();
    m_strip.refreshControls();
}

void InstrumentCommands::chooseTarget()
{
    const KRVUpdateLock stillMap;
    T2& station = m_strip.driver();
    if (m_strip.m_target)
        m_strip.m_target->SetCheck(false);
    // The button's check is taken back above before any of the returns, so it doesn't stay pressed
    // when automatic location or a cancelled dialog ends the command here.
    if (station.IsAutoLocationOn())
        return;
    if (!m_strip.runDialog(TsDialog::Targets))
        return;
    CProgressWnd* progress = station.ShowProgress(Text::SettingTarget, Text::PleaseWait, true);
    m_strip.ApplyTargetForMode(true, progress);
    // A pointer that was on is switched off after the target change and comes back only if the EDM
    // mode now in force is reflectorless. With a prism target it stays off.
    if (station.GetLaserPointerState()) {
        station.SetLaserPointer(false, progress);
        if (station.IsReflectorlessMode(station.GetEdmModeIndex()))
            station.SetLaserPointer(true, progress);
    }
    station.HideProgress();
    m_strip.refreshControls();
}

bool InstrumentCommands::selectTarget(int n)
{
    T2& station = m_strip.driver();
    // A working copy: the station's own targets stay untouched until replaceTargets, so the
    // returns below leave nothing half changed.
    CTargetCollection edited = station.targets();
    const std::optional<int> index = edited.GetVisibleTargetIndex(n, station.GetTargetFamily());
    if (!index)
        return false;
    // During a setup or a backsight check the key changes the backsight's prism, not the foresight's.
    const TargetSide side = m_strip.targetSideOfMode();
    // Already the current target counts as success, and nothing is sent to the instrument.
    if (edited.currentIndex(side) == *index)
        return true;
    edited.setCurrentIndex(side, *index);
    // The station must hold the new collection first, because ApplyTargetsToInstrument takes no
    // argument and works from the station's own state.
    station.replaceTargets(edited);
    station.ApplyTargetsToInstrument();
    station.SetPrismOffset(edited.GetCurrentTarget(side).PrismConstant / 1000, side);
    m_strip.refreshControls();
    return true;
}

void InstrumentCommands::toggleLaserPointer()
{
    T2& station = m_strip.driver();
    // The link and the model are tested before ShowProgress, so a refused key press opens no
    // window that would then need hiding.
    if (!station.CheckLink() || !station.HasLaserPointer())
        return;
    station.SetLaserPointer(!station.GetLaserPointerState(),
                            station.ShowProgress(Text::PleaseWait, Text::TsCommunicating));
    station.HideProgress();
    m_strip.refreshControls();
}

void InstrumentCommands::toggleAtr()
{
    T2& station = m_strip.driver();
    if (!station.CheckLink() || !station.HasAtr())
        return;
    station.SetAtr(!station.state().atrOn, station.ShowProgress(Text::PleaseWait, Text::TsCommunicating));
    station.HideProgress();
    m_strip.refreshControls();
}

void InstrumentCommands::toggleGuideLight()
{
    T2& station = m_strip.driver();
    if (!station.CheckLink() || !station.HasGuideLight())
        return;
    station.SetGuideLight(!station.state().guideLightOn,
                          station.ShowProgress(Text::PleaseWait, Text::TsCommunicating));
    station.HideProgress();
    m_strip.refreshControls();
}

void InstrumentCommands::openLevel()
{
    T2& station = m_strip.driver();
    if (station.CheckLink() && station.IsAngleReadReady())
        m_strip.runDialog(TsDialog::Level);
}

void InstrumentCommands::openJoystick()
{
    T2& station = m_strip.driver();
    if (station.CheckLink() && station.IsMotorised())
        m_strip.runDialog(TsDialog::Joystick);
}

void InstrumentCommands::showSettings()
{
    m_strip.driver().ShowSettingsMenu();
    m_strip.refreshControls();
}

void InstrumentCommands::connectInstrument()
{
    CTYBaseApp& app = CTYBaseApp::instance();
    if (!app.ConnectInstrument())
        return;
    app.LogInstrumentSelected();
    // The setup is redrawn only where a traverse control exists; connecting works without one.
    if (auto* traverse = TraverseCtrlBase::find())
        traverse->DrawSetup();
}

void InstrumentCommands::reset()
{
    m_searching = false;
}

void InstrumentCommands::refreshSearchFaces()
{
    // One button stands for all three here: with m_search set, the side buttons are used without a
    // test of their own, so the strip must create them together.
    if (!m_strip.m_search)
        return;
    T2& station = m_strip.driver();
    const bool enabled = station.CheckLink() && station.CanSearch();
    const bool prismMode = !station.IsReflectorlessMode(station.GetEdmModeIndex());
    m_strip.m_search->setEnabled(enabled);
    m_strip.m_searchLeft->setEnabled(enabled && prismMode);
    m_strip.m_searchRight->setEnabled(enabled && prismMode);

    // The command's own flag outranks the driver's state, so the searching face shows from the
    // moment a search starts, whatever the driver still reports.
    const TrackingState state = m_searching ? TrackingState::Predicting : station.GetTrackingMode();
    const bool searching = state == TrackingState::Predicting;
    m_strip.m_search->setVisible(searching);
    m_strip.m_searchLeft->setVisible(!searching);
    m_strip.m_searchRight->setVisible(!searching);
    // m_facedButton is a QPointer and turns null when its button is destroyed, so a new button
    // never passes for the old one, even at the same address. On the first call it is null as
    // well, so the face is painted although m_searchFace already says Off.
    const bool sameButtons = m_facedButton == m_strip.m_searchLeft;
    // Enabling and visibility were set above on each call; only the tips, pictures and sound wait
    // for a change. Without this test each refresh would play the sound again.
    if (sameButtons && state == m_searchFace)
        return;
    m_facedButton = m_strip.m_searchLeft;
    m_searchFace = state;

    // Each face has a sound of its own, so that the surveyor at the pole hears the lock come and go.
    struct Face {
        TextId leftTip, rightTip;
        IconId left, right;
        AppSound sound;
    };
    static constexpr Face kIdle{.leftTip = Text::SearchTipLeft,
                                .rightTip = Text::SearchTipRight,
                                .left = Icon::StripSearchLeft,
                                .right = Icon::StripSearchRight,
                                .sound = AppSound::ChangeFace};
    static constexpr Face kLocked{.leftTip = Text::SearchTipLocked,
                                  .rightTip = Text::SearchTipLocked,
                                  .left = Icon::StripSearchLeftLocked,
                                  .right = Icon::StripSearchRightLocked,
                                  .sound = AppSound::SolutionChanged};
    AppSound sound = AppSound::InTolerance;
    if (searching) {
        m_strip.m_search->SetTooltipText(Text::SearchTipSearching);
    } else {
        // Predicting was handled above, so each state other than Locked takes the idle face. The
        // side buttons get no new picture while hidden, but leaving the search is itself a change
        // of state and repaints them.
        const Face& face = state == TrackingState::Locked ? kLocked : kIdle;
        m_strip.m_searchLeft->SetTooltipText(face.leftTip);
        m_strip.m_searchRight->SetTooltipText(face.rightTip);
        m_strip.m_searchLeft->SetIcon(face.left);
        m_strip.m_searchRight->SetIcon(face.right);
        sound = face.sound;
    }
    if (CTYBaseApp* app = CTYBaseApp::find(); app && sameButtons)
        app->PlayAppSound(sound);
}
