/*
 * Runs the instrument strip, which wears one of three faces: total station, GNSS or not connected.
 * A change of the link goes through Initialize, which picks a starting mode and has CreateButtons
 * build the face anew. m_mode governs the rest: its rows in the mode and tool tables decide
 * whether Measure is possible, what kind of shot is taken and who receives it. A shot travels from
 * OnMeasure through measureByMode to ProcessShot, which corrects it, shows it and hands it to the
 * tool. While m_measuring is set, a rebuild waits.
 */
#include "tsui/strip/CT2DialogBar.h"

#include "gnss/G2.h"
#include "gnssui/profiles/GnssPages.h"
#include "instrument/targets/icons.h"
#include "instrument/ts/CLevelBubbleLogic.h"
#include "instrument/ts/T2.h"
#include "instrument/ts/texts.h"
#include "measure/checks/CheckModes.h"
#include "measure/manual/CDlgManualShot.h"
#include "measure/offsets/CDistOffsetDlg.h"
#include "measure/offsets/COffsets.h"
#include "measure/offsets/texts.h"
#include "measure/readout/CObservationToolbar.h"
#include "measure/setup/TraverseCtrl.h"
#include "platform/base/Clock.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/GnssBase.h"
#include "services/KRVUpdateLock.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "services/StkManagerBase.h"
#include "services/TraverseCtrlBase.h"
#include "tsui/dialogs/InstrumentDialogs.h"
#include "tsui/strip/GnssFace.h"
#include "tsui/strip/InstrumentCommands.h"
#include "tsui/strip/ShotOffsets.h"
#include "tsui/strip/StripButton.h"
#include "tsui/strip/icons.h"
#include "tsui/strip/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/texts.h"
#include "ui/theme/CHiDpi.h"
#include "ui/units/CSurveyUtility.h"

#include <QBoxLayout>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

constexpr int kWidth = 60; ///< design units
const QString kTrackingProgramCaption = u"Trk"_s;
constexpr std::chrono::milliseconds kRefreshInterval{500};

InstrumentType instrumentType()
{
    return ProgramSettings::instance().instrumentType;
}

/// A half-width button: too narrow for a caption.
CBtn* halfButton(QWidget* parent, const Caption& name, IconId icon)
{
    CBtn* button = CBtn::iconOnly(name, icon, parent);
    // An ignored width leaves the sharing of the row to the stretch factors, so that the icon's
    // size does not push one button wider than its neighbour.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return button;
}

// Adds a row of two widgets with equal stretch and returns it, so that a caller can append a third
// with a stretch of its own.
QHBoxLayout* pair(QVBoxLayout* column, QWidget* left, QWidget* right)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    column->addLayout(row);
    return row;
}

} // namespace

CT2DialogBar::CT2DialogBar() : m_driver(T2::find()), m_commands(std::make_unique<InstrumentCommands>(*this))
{
    if (m_driver) {
        // Queued: the driver reports from within its own operations, and a rebuilt face must not pull the
        // buttons from under a command that is still running.
        connect(m_driver, &T2::statusChanged, this, &CT2DialogBar::OnLinkChanged, Qt::QueuedConnection);
        connect(m_driver, &T2::measureKeyPressed, this, &CT2DialogBar::OnMeasure, Qt::QueuedConnection);
    }
    if (G2* gnss = G2::find()) {
        connect(gnss, &G2::receiverStateChanged, this, &CT2DialogBar::OnLinkChanged, Qt::QueuedConnection);
        // m_gnss is null while another face is shown, and an epoch then changes nothing on the
        // strip.
        connect(gnss, &G2::epochArrived, this, [this] {
            if (m_gnss)
                m_gnss->refresh(m_mode);
        });
    }
    // Heights and targets also change in dialogs that know nothing of the strip.
    auto* refresher = new QTimer(this);
    connect(refresher, &QTimer::timeout, this, [this] {
        if (isVisible())
            refreshControls();
    });
    refresher->start(kRefreshInterval);
    setFixedWidth(CHiDpi::ScaleX(kWidth));
    CreateButtons();
}

CT2DialogBar::~CT2DialogBar() = default;

// Falls back on instance() while m_driver is null, so that callers always get a reference. Code
// that must not act without a driver already found tests m_driver first.
T2& CT2DialogBar::driver() const
{
    return m_driver ? *m_driver : T2::instance();
}

// TsScreens

bool CT2DialogBar::hasDialog(TsDialog dialog) const
{
    return hasInstrumentDialog(dialog);
}

bool CT2DialogBar::runDialog(TsDialog dialog)
{
    const KRVUpdateLock stillMap;
    const bool confirmed = runInstrumentDialog(dialog);
    refreshControls();
    return confirmed;
}

std::optional<Shot> CT2DialogBar::enterManualShot(MeasureKind kind, const std::optional<Shot>& offered)
{
    // Remembered before the dialog is built, so that it can open with the offered values.
    if (offered)
        (void)CDlgManualShot::RememberValues(offered->horizontal, offered->zenith, offered->slope);
    CDlgManualShot dialog(kind == MeasureKind::Angles ? CDlgManualShot::Entry::AnglesOnly
                                                      : CDlgManualShot::Entry::AnglesAndDistance);
    if (!dialog.confirmed())
        return std::nullopt;
    return dialog.shot();
}

// Puts the strip into its starting mode and rebuilds the face. During a measurement it only sets
// m_rebuildPending, and OnMeasure calls it again at the end, because CreateButtons deletes the
// buttons that the running command still uses. A total station without a setup starts as NotSetUp;
// with one, staking marked by m_keepStaking goes before the default mode of the settings.
void CT2DialogBar::Initialize()
{
    m_driver = T2::find();
    if (m_measuring) {
        m_rebuildPending = true;
        return;
    }
    m_rebuildPending = false;
    m_commands->reset();

    MeasureMode start = MeasureMode::NotSetUp;
    const InstrumentType type = instrumentType();
    if (IsTotalStation(type)) {
        if (!driver().IsStationSetUp())
            start = MeasureMode::NotSetUp;
        else if (m_keepStaking)
            start = MeasureMode::Stakeout;
        else
            start = ProgramSettings::instance().defaultMeasureMode;
    } else if (IsRover(type)) {
        start = m_keepStaking ? MeasureMode::Stakeout : MeasureMode::GnssStandard;
    } else if (type == InstrumentType::GnssReference) {
        start = MeasureMode::BaseKnownPosition;
    }
    SetMeasureMode(start);
    CreateButtons();
    m_linkState = GetLinkState();
}

// A mode that fixes no side counts as backsight here, whereas ApplyTargetForMode leaves the target
// alone in that case.
TargetSide CT2DialogBar::targetSideOfMode() const
{
    return GetTargetSideForMode(m_mode, driver().targetSide()).value_or(TargetSide::Backsight);
}

// Gives the driver the EDM mode and the target height source of the current mode's side, and with
// `select` selects that side as well. A temporary target on the foresight stays in force: the
// early return comes before SetTargetSource, which would replace it.
void CT2DialogBar::ApplyTargetForMode(bool select, CProgressWnd* progress)
{
    if (!IsTotalStation(instrumentType()))
        return;
    const std::optional<TargetSide> side = GetTargetSideForMode(m_mode, driver().targetSide());
    if (!side)
        return;
    T2& station = driver();
    station.SetTargetType(station.GetCurrentTarget(*side).EdmMode, select, progress);
    if (*side == TargetSide::Foresight && station.targetSource() == TargetSource::Temporary)
        return;
    station.SetTargetSource(*side == TargetSide::Foresight ? TargetSource::Foresight
                                                           : TargetSource::Backsight);
    if (select)
        station.SelectTarget(*side, true, progress);
}

// Takes one shot in MeasureOnly and returns to the mode that was running. SetMeasureMode records
// every plain mode it is given, so the calls here can overwrite m_plainMode; putting it back last
// keeps RestoreMeasureMode returning to the mode the surveyor had chosen.
void CT2DialogBar::measureOnly()
{
    const MeasureMode saved = m_mode;
    const MeasureMode savedPlain = m_plainMode;
    SetMeasureMode(MeasureMode::MeasureOnly);
    OnMeasure();
    SetMeasureMode(saved);
    m_plainMode = savedPlain;
}

// The measurement mode

void CT2DialogBar::SetMeasureMode(MeasureMode mode)
{
    // The group code strip closes unless the new mode is one of the two that use it.
    const bool groupCodes = mode == MeasureMode::GroupCode || mode == MeasureMode::GroupCodeAuto;
    if (auto* frame = CTYBaseMainFrame::find();
        frame && !groupCodes && frame->GetToolbarMode() == ToolbarMode::GroupCodes)
        frame->CloseStrip(ToolbarMode::GroupCodes, false);

    if (isPlainMode(mode))
        m_plainMode = mode;
    // Set before the two calls below, as both read m_mode. m_plainMode above keeps the last plain
    // mode, to which RestoreMeasureMode returns.
    m_mode = mode;
    pushTargetOfMode();
    refreshControls();
}

void CT2DialogBar::RestoreMeasureMode()
{
    // Without a total station the mode becomes GnssStandard, whatever plain mode was remembered.
    if (!IsTotalStation(instrumentType())) {
        m_mode = MeasureMode::GnssStandard;
        refreshControls();
        return;
    }
    m_mode = m_plainMode;
    pushTargetOfMode();
    refreshControls();
}

void CT2DialogBar::pushTargetOfMode()
{
    if (!IsTotalStation(instrumentType()) || !m_driver)
        return;
    T2& station = driver();
    const std::optional<TargetSide> ofMode = GetTargetSideForMode(m_mode, station.targetSide());
    const TargetSide side = ofMode.value_or(TargetSide::Backsight);
    station.SetTargetSource(side == TargetSide::Foresight ? TargetSource::Foresight
                                                          : TargetSource::Backsight);
    // The instrument holds the prism of the side selected last. An instrument that applies the constant
    // itself, and is not told the EDM mode before each distance, would measure the new side's prism with
    // the old one's constant: a change of side sends the new side's target, and its EDM mode follows with
    // the next distance.
    const bool changed = ofMode && side != station.targetSide();
    // Going from a foresight to a backsight mode comes through here. A mode with no side of its
    // own never counts as changed, so its target type is not set again.
    if (changed)
        (void)station.SetTargetType(station.GetCurrentTarget(side).EdmMode, false);
    station.SelectTarget(side, changed && station.CheckLink());
}

void CT2DialogBar::OnMeasureMode(MeasureMode mode, const QString&)
{
    // A check shot's point, picked before, must not be measured against by a later check without asking.
    // The GNSS modes also end continuous storing, which runs only until another mode is chosen. A plain
    // mode chosen while a tool waits for its shot ends the tool too, so that the map no longer tells the
    // surveyor to sight what the tool wanted; staking has its own strip and its own way out.
    const bool leavesTool = isPlainMode(mode) && IsToolMode(m_mode) && m_mode != MeasureMode::Stakeout;
    if (endsPointPrompt(mode) || leavesTool)
        CheckModes::CancelPointPrompt(TraverseCtrl::instance());
    if (endsPointPrompt(mode)) {
        if (GnssBase* gnss = GnssBase::find())
            gnss->EndContinuousStoring();
    }
    // A row with its own `select` makes the whole change itself, so neither SetMeasureMode nor the
    // start of a tool follows.
    if (const ModeRow* own = findModeRow(mode); own && own->select) {
        own->select(*this);
        return refreshControls();
    }
    const MeasureModeRow* tool = findToolRow(mode);
    if (!findModeRow(mode) || !tool)
        return;
    // Saved before the switch, because the tool's start can change m_mode itself. When start fails
    // and has left the strip in some third mode, that mode stays; the way back is taken only from
    // the new mode, or from the plain mode where the table function asks for it.
    const MeasureMode previous = m_mode;
    SetMeasureMode(mode);
    // A tool dialog cancelled as it opens puts the strip back to its plain mode; the mode that ran before it,
    // a resection say, goes on instead.
    if (tool->start && !tool->start(TraverseCtrl::instance()) &&
        (m_mode == mode || (keepsModeWhenCancelled(mode) && m_mode == m_plainMode)))
        SetMeasureMode(previous);
    // Done last, when the mode is settled: after a cancelled start it may be the previous one,
    // with another target side.
    ApplyTargetForMode(false, nullptr);
}

bool CT2DialogBar::hasMeasureMode(MeasureMode mode)
{
    const ModeRow* row = findModeRow(mode);
    return row && (row->select || findToolRow(mode));
}

void CT2DialogBar::OnModeOptions()
{
    const KRVUpdateLock stillMap;
    const ModeRow* row = findModeRow(m_mode);
    if (row && row->options)
        row->options(*this);
    else
        OpenModeMenu();
    refreshControls();
}

void CT2DialogBar::OpenModeMenu()
{
    CTYBaseApp::instance().RunTool(Tool::MeasureModes);
}

void CT2DialogBar::setBacksightKind(ShotKind kind)
{
    m_backsightKind = kind;
    refreshControls();
}

void CT2DialogBar::setChosenKind(MeasureMode mode, ShotKind kind)
{
    (mode == MeasureMode::Resection ? m_resectionKind : m_multiSetKind) = kind;
    refreshControls();
}

// Measuring

bool CT2DialogBar::canMeasure() const
{
    if (!m_driver || !IsTotalStation(instrumentType()) || !driver().CheckLink())
        return false;
    // The mode needs a row in both tables and a step that measures. A tool without a `ready` test
    // counts as ready, and one that needs no setup can measure before the station has one.
    const ModeRow* row = findModeRow(m_mode);
    const MeasureModeRow* tool = findToolRow(m_mode);
    if (!row || !tool || row->step == MeasureStep::None || (tool->ready && !tool->ready()))
        return false;
    return !tool->needsSetup || driver().IsStationSetUp();
}

// Carries one measurement from start to end. m_measuring turns away a second request while the
// first still runs, for instance from the instrument's own key, and makes Initialize wait. The
// progress window closes before ProcessShot, which can open messages and dialogs of its own.
void CT2DialogBar::OnMeasure()
{
    if (m_measuring || !canMeasure())
        return;
    {
        const QScopedValueRollback measuring(m_measuring, true);
        const KRVUpdateLock stillMap;
        if (m_measure)
            m_measure->SetCheck(true);

        CProgressWnd* progress = driver().ShowProgress(Text::StripMeasuring, {});
        checkLevelBeforeMeasuring(progress);
        const std::optional<Shot> shot = measureByMode(progress);
        driver().HideProgress();
        ProcessShot(shot);
        // The shot has handed the driver back to the foresight; a mode still measuring the backsight takes
        // its own target again, so that the next shot in it, after a failed one too, has the backsight's
        // height.
        ApplyTargetForMode(false, nullptr);
    }
    // This stands after the block because the rollback must have reset m_measuring first; inside
    // it, Initialize would only put the rebuild off again.
    if (m_rebuildPending)
        Initialize();
    refreshControls();
}

// Asks only when the profile wants the check and the check finds a fault. The progress window
// makes way for the question and comes back whatever the answer, since the shot follows either
// way.
void CT2DialogBar::checkLevelBeforeMeasuring(CProgressWnd* progress)
{
    T2& station = driver();
    if (!station.GetTsProfile().checkLevel || CheckInstrumentLevel(progress))
        return;
    station.HideProgress();
    CPrompt question(Text::TsMessageTitle, AppSound::Prompt);
    if (question.ShowYesNo(Text::StripNotLevel, CPrompt::Focus::First, {}, {}, Text::Proceed))
        openLevelDialog();
    station.ShowProgress(Text::StripMeasuring, {});
}

// True means that no fault was found, or that angles cannot be read and there is nothing to judge.
// A continuous measure program is stopped for the single tilt reading and started again before the
// result is returned, so the caller finds the instrument as it was.
bool CT2DialogBar::CheckInstrumentLevel(CProgressWnd* progress)
{
    T2& station = driver();
    if (!station.IsAngleReadReady())
        return true;
    const bool wasContinuous = station.state().continuous;
    if (wasContinuous)
        station.SetMeasureProgram(false, progress);
    station.ReadTiltOnce(progress);
    const std::optional<QString> fault = CLevelBubbleLogic().CheckLevel();
    if (wasContinuous)
        station.SetMeasureProgram(true, progress);
    return !fault;
}

// Chooses the shot by the step in the mode's row. An empty result covers a cancelled entry as well
// as a failed measurement, and ProcessShot treats both alike.
std::optional<Shot> CT2DialogBar::measureByMode(CProgressWnd* progress)
{
    if (progress)
        progress->SetText(QString());
    const ModeRow* row = findModeRow(m_mode);
    if (!row)
        return std::nullopt;
    // A check shot needs its known point first: Measure asks for it, and shows the last shot again.
    if (m_mode == MeasureMode::CheckPoint && !TraverseCtrl::instance().GetPendingPoint()) {
        (void)CheckModes::StartPointPrompt(TraverseCtrl::instance());
        return m_shot;
    }
    const MeasureModeRow* tool = findToolRow(m_mode);
    const auto anglesOrDistance = [&](ShotKind kind) {
        if (kind == ShotKind::Distance)
            return measure(MeasureKind::Distance, progress);
        driver().SelectTarget(TargetSide::Foresight, true, progress);
        return measure(MeasureKind::Angles, progress);
    };
    switch (row->step) {
    case MeasureStep::None: return std::nullopt;
    case MeasureStep::ByMode:
        return anglesOrDistance(tool ? tool->shotKind(TraverseCtrl::instance()) : ShotKind::Distance);
    case MeasureStep::Backsight: return anglesOrDistance(m_backsightKind);
    case MeasureStep::Chosen: return anglesOrDistance(chosenKind(m_mode));
    case MeasureStep::ManualShot: {
        const std::optional<Shot> typed = enterManualShot(MeasureKind::Distance);
        // A typed slope distance of 0 counts like a cancelled dialog: there is no shot, and m_shot
        // keeps the earlier one.
        if (!typed || typed->slope == 0)
            return std::nullopt;
        m_shot = *typed;
        m_shot.targetHeight = GetUtility().fromMetres(driver().GetTargetHeight());
        return m_shot;
    }
    case MeasureStep::StakeShot: return MeasureStakeShot(progress);
    }
    return std::nullopt;
}

std::optional<Shot> CT2DialogBar::MeasureStakeShot(CProgressWnd* progress)
{
    T2& station = driver();
    // A tracking EDM mode measures on and on, a single one once: the program follows it, and the instrument
    // is given a second to settle into it.
    constexpr std::chrono::milliseconds kProgramSettles{1000};
    // A tracking mode with the program stopped, or a single mode with it running, switches the
    // program and waits a second. When the two already agree, the shot starts at once.
    const bool tracking = station.IsContinuousEdmMode(station.GetEdmModeIndex());
    if (tracking != station.state().continuous) {
        station.SetMeasureProgram(tracking, progress);
        Clock::instance().pause(kProgramSettles);
    }
    std::optional<Shot> shot = measure(MeasureKind::Distance, progress);
    // A failed shot leaves no staking shot behind, so that nothing is stored from an older one.
    Shot& kept = TraverseCtrl::instance().GetTscStat().stakeShot;
    kept = shot ? *shot : Shot{};
    if (shot && station.IsAutoLocationOn()) {
        m_shot.targetHeight = 0;
        shot->targetHeight = 0;
    }
    return shot;
}

std::optional<Shot> CT2DialogBar::measure(MeasureKind kind, CProgressWnd* progress)
{
    std::optional<Shot> shot = driver().Measure(kind, progress);
    // m_shot changes only on success, so after a failure it still holds the last shot taken.
    if (shot) {
        m_shot = *shot;
        // Offered by the next manual shot, in this project only.
        (void)CDlgManualShot::RememberValues(m_shot.horizontal, m_shot.zenith, m_shot.slope);
    }
    return shot;
}

// Corrects the shot, shows it and passes it to the tool of the mode. completeShot can turn a good
// measurement into none, for instance when the offsets dialog is not confirmed; the tool then gets
// `noShot`, just as after a failed measurement.
void CT2DialogBar::ProcessShot(const std::optional<Shot>& measured)
{
    // The offsets and a typed distance come first, so that the read-out and the map show the point stored.
    const std::optional<Shot> shot = measured ? completeShot(*measured) : std::nullopt;
    ShowShotResult(shot);
    if (m_measure)
        m_measure->SetCheck(false);
    if (const MeasureModeRow* tool = findToolRow(m_mode); tool && shot && tool->shot)
        tool->shot(TraverseCtrl::instance(), *shot);
    else if (tool && !shot && tool->noShot)
        tool->noShot(TraverseCtrl::instance());
    // applyCodeGroupOffsets sets this flag, and it is cleared once the tool has had the shot, also
    // when a later correction gave the shot up. Cleared any earlier, it would already be gone when
    // the tool runs.
    if (measured)
        TraverseCtrl::instance().GetTscStat().offsets.pendingForStore = false;
    // A temporary target height lasts one shot.
    if (m_driver)
        driver().SetTargetSource(TargetSource::Foresight);
}

// Each correction works on the result of the one before, and the first to return nothing ends the
// chain. m_shot takes the corrected shot only at the end, so it keeps the uncorrected one when a
// step gives up.
std::optional<Shot> CT2DialogBar::completeShot(const Shot& measured)
{
    std::optional<Shot> shot = applyCodeGroupOffsets(measured);
    if (shot)
        shot = applyDistanceOffsets(*shot);
    if (const MeasureModeRow* tool = findToolRow(m_mode); shot && tool && tool->complete)
        shot = tool->complete(*shot);
    if (shot)
        m_shot = *shot;
    return shot;
}

std::optional<Shot> CT2DialogBar::applyCodeGroupOffsets(const Shot& shot) const
{
    const COffsets* offsets = COffsets::find();
    // Outside the two group code modes, or with no offsets entered for a total station, the shot
    // passes through unchanged.
    const bool codeGroupMode = m_mode == MeasureMode::GroupCode || m_mode == MeasureMode::GroupCodeAuto;
    if (!codeGroupMode || !offsets || !offsets->HasOffsets(OffsetKind::TotalStation))
        return shot;
    const std::optional<Shot> corrected =
        offsetShot(shot, {.forward = offsets->FwdBack, .right = offsets->RightLeft, .up = offsets->UpDown});
    if (!corrected) {
        CPrompt(Text::OffsetsTitle).ShowMessage(Text::DistOffsetOnInstrument);
        return std::nullopt;
    }
    ShotOffsets& kept = TraverseCtrl::instance().GetTscStat().offsets;
    // The uncorrected shot is kept beside its offsets, so that the measurement and the shift
    // remain separate values.
    kept = {.shot = shot,
            .forward = offsets->FwdBack,
            .right = offsets->RightLeft,
            .up = offsets->UpDown,
            .pendingForStore = true};
    return corrected;
}

std::optional<Shot> CT2DialogBar::applyDistanceOffsets(const Shot& shot)
{
    if (m_mode != MeasureMode::DistanceOffset)
        return shot;
    // Made for the first shot that needs it and then reused, so that later shots in this mode meet
    // the same dialog object.
    if (!m_distanceOffsets)
        m_distanceOffsets = std::make_unique<CDistOffsetDlg>();
    if (!m_distanceOffsets->confirmed())
        return std::nullopt;
    const OffsetDistances offsets{.forward = m_distanceOffsets->along(),
                                  .right = m_distanceOffsets->across(),
                                  .up = m_distanceOffsets->height()};
    // When all three distances are zero the shot is taken as it is, without calling offsetShot,
    // and so cannot be refused.
    const std::optional<Shot> corrected = offsets.isZero() ? shot : offsetShot(shot, offsets);
    if (!corrected) {
        CPrompt(Text::DistOffsetTitle).ShowMessage(Text::DistOffsetOnInstrument);
        return std::nullopt;
    }
    // The store path journals the prism shot and the offsets with the point.
    TraverseCtrl::instance().GetTscStat().offsets = {
        .shot = shot, .forward = offsets.forward, .right = offsets.right, .up = offsets.up};
    return corrected;
}

// Reports how a measurement ended. A shot is shown with a sound. Without one the driver's last
// error is shown, then cleared so that it is not reported a second time, and the position arrow
// leaves the map, where it would still mark an earlier shot.
void CT2DialogBar::ShowShotResult(const std::optional<Shot>& shot)
{
    if (shot) {
        ShowShot(*shot);
        if (auto* app = CTYBaseApp::find())
            app->PlayAppSound(AppSound::Measured);
        return;
    }
    T2& station = driver();
    const TsOutcome outcome = station.GetLastStatus();
    // Only the locating instrument itself takes its own caption; a robot that can join it stays a total
    // station.
    station.ShowOperationError(station.SupportsAutoLocation(true) ? CLoadStr(Text::Ts3DDistoTitle)
                                                                  : QString());
    // The level dialog opens by itself only when the profile leaves out the check before
    // measuring; with that check on, checkLevelBeforeMeasuring has already dealt with the level.
    if (outcome.status == TsStatus::TiltOutOfRange && station.IsAngleReadReady() &&
        !station.GetTsProfile().checkLevel)
        openLevelDialog();
    station.SetLastStatus({});
    if (MapViewBase* map = MapViewBase::find())
        map->ClearPositionArrow();
}

void CT2DialogBar::ShowShot(const Shot& shot)
{
    emit shotShown(shot);
    if (const CTYBaseMainFrame* frame = CTYBaseMainFrame::find()) {
        if (auto* readout = frame->findStrip<CObservationToolbar>())
            readout->UpdateFromTotalStation(shot, shot);
    }
    // A shot of angles only has no slope distance and so no position, and without a setup there is
    // nothing to reduce it with. The read-out above has been updated in both cases.
    if (!defined(shot.slope) || !driver().IsStationSetUp())
        return;
    const std::optional<Pnt> point = driver().ReduceShot(shot);
    MapViewBase* map = MapViewBase::find();
    if (!point || !map)
        return;
    map->UpdatePositionArrow({.point = point->coords()});
    if (driver().followsPrism())
        map->RecenterOnPoint(point->coords());
}

void CT2DialogBar::openLevelDialog()
{
    runDialog(TsDialog::Level);
}

// The link and the faces

LinkState CT2DialogBar::GetLinkState() const
{
    // The chosen instrument type decides which link counts: an active receiver gives NoLink while
    // a total station is chosen, and a connected total station gives NoLink while a GNSS type is.
    const InstrumentType type = instrumentType();
    if (IsGnss(type))
        return GnssBase::find() && GnssBase::instance().IsReceiverActive() ? LinkState::Gnss
                                                                           : LinkState::NoLink;
    return m_driver && IsTotalStation(type) && driver().CheckLink() ? LinkState::TotalStation
                                                                    : LinkState::NoLink;
}

void CT2DialogBar::OnLinkChanged()
{
    // Only a change of state rebuilds the face; other reports from the driver or receiver just
    // refresh it. m_keepStaking is worked out before Initialize, which reads it and then replaces
    // m_mode.
    const LinkState now = GetLinkState();
    if (now != m_linkState) {
        m_keepStaking = now == LinkState::NoLink && m_mode == MeasureMode::Stakeout;
        Initialize();
    } else {
        refreshControls();
    }
}

void CT2DialogBar::showEvent(QShowEvent* event)
{
    CZVToolbar::showEvent(event);
    refreshControls();
}

// Builds the face that fits the present link. Deleting m_face destroys the buttons on it, so the
// pointers to them are cleared at once. Other methods read a null pointer as "not on this face",
// which is why a new button needs its pointer cleared here too.
void CT2DialogBar::CreateButtons()
{
    delete m_face;
    m_gnss = nullptr;
    m_measure = m_modeButton = m_storePosition = m_target = m_tracking = m_settings = nullptr;
    m_search = m_searchLeft = m_searchRight = m_connect = nullptr;
    m_face = new QWidget(this);
    auto* column = new QVBoxLayout(m_face);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(1);
    rows().addWidget(m_face, 1);

    if (IsGnss(instrumentType()) && GetLinkState() == LinkState::Gnss) {
        createGnssFace();
    } else if (m_driver && IsTotalStation(instrumentType()) && driver().CheckLink()) {
        createTotalStationFace();
    } else {
        createNotConnectedFace();
        // With the link down the station's markers leave the map.
        if (auto* traverse = TraverseCtrlBase::find(); traverse && IsTotalStation(instrumentType()))
            traverse->DrawSetup();
    }
    refreshControls();
}

void CT2DialogBar::createTotalStationFace()
{
    // CreateButtons has just given the face a QVBoxLayout, which is what makes this cast valid.
    auto* column = static_cast<QVBoxLayout*>(m_face->layout());
    if (driver().CanSearch() && !driver().IsAutoLocationOn()) {
        m_search = stripButton(m_face, Text::StripSearch, Icon::StripSearch, Text::SearchTipSearching);
        m_searchLeft = halfButton(m_face, Text::SearchTipLeft, Icon::StripSearchLeft);
        m_searchRight = halfButton(m_face, Text::SearchTipRight, Icon::StripSearchRight);
        auto* row = pair(column, m_searchLeft, m_searchRight);
        // Stretch 2 beside two of 1 gives the search button half of the row.
        row->addWidget(m_search, 2);
        m_search->onTap([this] { m_commands->search(std::nullopt); });
        m_searchLeft->onTap([this] { m_commands->search(false); });
        m_searchRight->onTap([this] { m_commands->search(true); });
    }
    m_tracking = halfButton(m_face, Text::StripTracking, Icon::StripTracking);
    if (driver().HasMeasureProgramCommands()) {
        // This tracking runs the instrument's own measure program: the word tells it from the icon's.
        m_tracking->SetIcon({});
        m_tracking->setCaption(kTrackingProgramCaption);
    }
    m_tracking->setCheckable(true);
    m_tracking->onTap([this] { m_commands->toggleTracking(); });
    m_settings = halfButton(m_face, Text::StripSettings, Icon::StripSettings);
    m_settings->onTap([this] { m_commands->showSettings(); });
    pair(column, m_tracking, m_settings);

    // The picture goes above, so that the height and the EDM mode each keep a line of the strip's width.
    m_target = stripButton(m_face, Text::StripTarget, {});
    m_target->SetAlign(CBtn::Align::IconAbove);
    m_target->onTap([this] { m_commands->chooseTarget(); });
    column->addWidget(m_target, 2);

    m_modeButton = stripButton(m_face, Text::StripMode, {});
    m_modeButton->SetAlign(CBtn::Align::Centre);
    m_modeButton->onTap([this] { OnModeOptions(); });
    column->addWidget(m_modeButton, 1);

    // While staking, the store takes half of what the Measure button would have.
    m_storePosition = stripButton(m_face, Text::Store, Icon::StripStore, Text::StripStoreStakedTip);
    m_storePosition->onTap([] {
        if (StkManagerBase* stake = StkManagerBase::find())
            stake->StoreCurrentPosition();
    });
    column->addWidget(m_storePosition, 3);

    m_measure = stripButton(m_face, Text::StripMeasure, Icon::StripMeasure, Text::StripMeasureTip);
    m_measure->setLook(CBtn::Look::Primary);
    m_measure->EnableLargeFont();
    m_measure->setCheckable(true);
    m_measure->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_measure->onTap([this] {
        // The tap has already flipped this checkable button. Setting it from m_measuring keeps it
        // down during a running measurement, and up when OnMeasure then finds that it cannot
        // measure.
        m_measure->SetCheck(m_measuring);
        OnMeasure();
    });
    column->addWidget(m_measure, 3);
}

void CT2DialogBar::createNotConnectedFace()
{
    auto* column = static_cast<QVBoxLayout*>(m_face->layout());
    m_settings = stripButton(m_face, Text::StripInstrument, Icon::StripInstrument);
    m_settings->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_settings->onTap([this] { m_commands->showSettings(); });
    column->addWidget(m_settings, 1);
    m_connect = stripButton(m_face, Text::StripConnect, Icon::StripConnect);
    m_connect->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_connect->onTap([this] { m_commands->connectInstrument(); });
    column->addWidget(m_connect, 1);
}

void CT2DialogBar::createGnssFace()
{
    auto* column = static_cast<QVBoxLayout*>(m_face->layout());
    m_gnss = new GnssFace(m_face, *column, instrumentType() == InstrumentType::GnssReference);
    connect(m_gnss, &GnssFace::measureRequested, this, &CT2DialogBar::OnGnssMeasure);
    connect(m_gnss, &GnssFace::modeRequested, this, [this] {
        // While staking the request is dropped, in line with the total station face, which hides
        // its mode button then.
        if (m_mode == MeasureMode::Stakeout)
            return;
        const KRVUpdateLock stillMap;
        OpenModeMenu();
    });
}

// Leaves the message under the lock and has OnG2Message show it later on the strip's own thread.
// Only one message waits: if a second call comes before the handler runs, the first turn shows the
// second message and the next turn finds none.
void CT2DialogBar::SetStatusText(const QString& title, const QString& text, bool openCoordinateSystem,
                                 bool openLinkPage)
{
    {
        const QMutexLocker lock(&m_statusLock);
        m_pendingStatus = StatusMessage{title, text, openCoordinateSystem, openLinkPage};
    }
    QMetaObject::invokeMethod(this, &CT2DialogBar::OnG2Message, Qt::QueuedConnection);
}

void CT2DialogBar::OnG2Message()
{
    std::optional<StatusMessage> message;
    {
        const QMutexLocker lock(&m_statusLock);
        // Taken out under the lock, which is released before the prompt opens; otherwise
        // SetStatusText would wait for as long as the message stays on the screen.
        message = std::exchange(m_pendingStatus, std::nullopt);
    }
    // A later call has been shown already by an earlier turn of this handler.
    if (!message)
        return;
    CPrompt(message->title, AppSound::Prompt).ShowMessage(message->text);
    if (message->openCoordinateSystem)
        CTYBaseApp::instance().RunTool(Tool::CoordinateSystem);
    if (message->openLinkPage)
        GnssProfilePages::ShowLinkPage(false);
}

void CT2DialogBar::OnGnssMeasure()
{
    GnssBase* gnss = GnssBase::find();
    if (m_gnssMeasuring || !gnss)
        return;
    // Turns away a second request while the command below still runs, and is reset however the
    // method is left.
    const QScopedValueRollback measuring(m_gnssMeasuring, true);
    // The number of the mode is passed on as the command, so MeasureMode and GnssCommand have to
    // keep matching values for the modes used here.
    gnss->OnGNSSCommand(static_cast<GnssCommand>(m_mode));
    if (auto* app = CTYBaseApp::find())
        app->PlayAppSound(AppSound::Measured);
    refreshControls();
}

// Runs on the timer as well as after changes, so it only sets the state of buttons that exist.
// m_measure stands for the whole total station face: the other buttons touched here are made
// together with it, except for the search buttons, which a face can lack and which m_commands
// refreshes.
void CT2DialogBar::refreshControls()
{
    if (m_gnss)
        return m_gnss->refresh(m_mode);
    if (!m_measure)
        return;
    const bool linked = driver().CheckLink();
    m_measure->setEnabled(canMeasure());
    const bool pointing = driver().state().atrOn;
    m_measure->setBadge(!pointing                                       ? QString()
                        : driver().GetModelCode() == TsModel::PellamPR1 ? u"AP"_s
                                                                        : u"ATR"_s);
    m_modeButton->setEnabled(linked);
    const bool staking = m_mode == MeasureMode::Stakeout;
    m_modeButton->setVisible(!staking);
    m_storePosition->setVisible(staking);
    m_storePosition->setEnabled(linked);
    const StkManagerBase* stake = StkManagerBase::find();
    m_storePosition->SetTooltipText(stake && stake->IsRoboticStaking() ? Text::StripStoreRoboticTip
                                                                       : Text::StripStoreStakedTip);
    m_target->setEnabled(linked);
    m_tracking->setEnabled(linked && driver().IsStationSetUp());
    // Shows the state of what the button controls: the measure program where the instrument has
    // those commands, otherwise whether the prism is followed.
    m_tracking->SetCheck(driver().HasMeasureProgramCommands() ? driver().state().continuous
                                                              : driver().followsPrism());
    refreshModeFace();
    refreshTargetFace();
    m_commands->refreshSearchFaces();
}

void CT2DialogBar::refreshModeFace()
{
    const ModeRow* row = findModeRow(m_mode);
    QString name = row && !row->name.isNull() ? CLoadStr(row->name) : QString();
    // These two steps let the kind of shot be chosen, so the caption adds the present choice to
    // the mode's name.
    if (row && (row->step == MeasureStep::Backsight || row->step == MeasureStep::Chosen)) {
        const ShotKind kind = row->step == MeasureStep::Backsight ? m_backsightKind : chosenKind(m_mode);
        name += CLoadStr(kind == ShotKind::Angles ? Text::ModeAnglesOnlySuffix : Text::ModeDistanceSuffix);
    }
    m_modeButton->setCaption(name.isEmpty() ? CLoadStr(Text::StripMode) : name);
    // Compared first, since this runs twice a second and the icon seldom changes.
    if (const IconId icon = row && !row->icon.isNull() ? row->icon : Icon::StripMeasure;
        m_measure->iconId() != icon)
        m_measure->SetIcon(icon);
}

void CT2DialogBar::refreshTargetFace()
{
    T2& station = driver();
    if (station.IsAutoLocationOn()) {
        // The locator's height in use, or whether it locates at all when none is chosen.
        const CTH_Data& locator = station.GetCurrentProfile().locator;
        m_target->setCaption(locator.GetHeightText(locator.GetMode()));
        m_target->SetCheck(false);
        return;
    }
    const TargetSide side = targetSideOfMode();
    // A backsight mode shows the backsight height whatever source the driver holds; a temporary
    // height appears only on the foresight side.
    const TargetSource source = side == TargetSide::Backsight                       ? TargetSource::Backsight
                                : station.targetSource() == TargetSource::Temporary ? TargetSource::Temporary
                                                                                    : TargetSource::Foresight;
    // The label is held to its value, so that the line never breaks between them.
    const QString height =
        CLoadStr(Text::StripTargetHeight).trimmed() + QChar::Nbsp +
        GetUtility().FormatLength(GetUtility().fromMetres(station.GetTargetHeight(source)));
    // Here the driver's own source decides the side, and a temporary height counts as foresight.
    const TargetSide edmSide =
        station.targetSource() == TargetSource::Backsight ? TargetSide::Backsight : TargetSide::Foresight;
    const CTarget& target = station.targets().GetCurrentTarget(edmSide);
    m_target->setCaption(height + u'\n' + station.GetEdmModeShortName(target.EdmMode));
    if (const IconId icon = GetTargetIcons(); m_target->iconId() != icon)
        m_target->SetIcon(icon);
}

// Picks the side by the same rule as the EDM line in refreshTargetFace, so that the picture and
// the EDM mode belong to one target.
IconId CT2DialogBar::GetTargetIcons() const
{
    T2& station = driver();
    const TargetSide side =
        station.targetSource() == TargetSource::Backsight ? TargetSide::Backsight : TargetSide::Foresight;
    return GetTargetIconId(station.targets().GetCurrentTarget(side).Icon);
}
