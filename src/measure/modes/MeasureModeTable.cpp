/*
 * Defines what each measurement mode does when it is chosen and when a shot arrives, as one
 * constant table of function pointers. A caller looks up the row with findMeasureMode, runs its
 * start function, and later hands it each shot; a row with a complete function has the shot
 * finished by it first. The small functions ahead of the table adapt the traverse control's
 * storing and setup calls to the signatures the rows need, while larger tools supply functions of
 * their own. The rows keep no state, so anything a mode has to remember lives in the traverse
 * control or in the tool itself.
 */
#include "measure/modes/MeasureModeTable.h"

#include "measure/angleoffset/AngleOffsetModes.h"
#include "measure/benchmark/BenchmarkMode.h"
#include "measure/checks/CheckModes.h"
#include "measure/lines/LineToolModes.h"
#include "measure/manual/CManualDistanceDlg.h"
#include "measure/manual/texts.h"
#include "measure/move/MoveInstrumentMode.h"
#include "measure/multibacksight/MultiBacksightWorkflow.h"
#include "measure/multiset/MultiSetMode.h"
#include "measure/planar/PlanarProjectionMode.h"
#include "measure/refline/ReferenceLineMode.h"
#include "measure/resection/ResectionMode.h"
#include "measure/room/OccupyRoomMode.h"
#include "measure/setup/TraverseCtrl.h"
#include "measure/trilateration/TrilaterationMode.h"
#include "platform/geometry/Angles.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/PointStoreBase.h"
#include "services/ToolbarMode.h"
#include "ui/dialogs/CPrompt.h"

#include <cmath>

#include <algorithm>

namespace {

// Used by the automatic modes, in contrast to storeWithDialog, which goes through StoreShot with a
// measure code.
bool storeAtOnce(TraverseCtrl& traverse, const Shot& shot)
{
    return traverse.StoreSideshot(shot);
}

bool storeWithDialog(TraverseCtrl& traverse, const Shot& shot)
{
    return traverse.StoreShot(shot, MeasureCode::Plain);
}

/// The angles were measured; the distance is typed or sent by a distance meter.
std::optional<Shot> withTypedDistance(const Shot& angles)
{
    // The dialog is built with its defaults: slope distance chosen, and the choice between slope
    // and horizontal offered.
    CManualDistanceDlg dialog;
    // An empty result means the user cancelled, and the shot is then neither shown nor stored.
    if (!dialog.confirmed())
        return std::nullopt;
    Shot shot = angles;
    if (dialog.isSlope()) {
        shot.slope = dialog.distance();
        return shot;
    }
    // A horizontal distance along a vertical sight reaches no point.
    const double sine = std::abs(sinDeg(angles.zenith));
    // The sine is the divisor below and comes close to 0 at zenith angles of 0 and 180 degrees.
    // The absolute value lets a second-face reading through: 300 degrees gives 0.866, just as 60
    // does.
    if (sine < 1e-9) {
        CPrompt(Text::ManualDistanceTitle).ShowMessage(Text::ManualVerticalSight);
        return std::nullopt;
    }
    // The horizontal distance is the slope distance times the sine of the zenith angle, so it is
    // divided back: 10 typed at a zenith of 60 degrees gives 10 / 0.866 = 11.547.
    shot.slope = dialog.distance() / sine;
    return shot;
}

// The slope distance is already in the shot here, because this mode's row names withTypedDistance
// as its complete function.
bool storeManualDistance(TraverseCtrl& traverse, const Shot& shot)
{
    return traverse.StoreShot(shot, MeasureCode::ManualDistance);
}

/// The strip has moved the shot to the point from the prism by the offsets the user gave.
bool storeDistanceOffset(TraverseCtrl& traverse, const Shot& shot)
{
    return traverse.StoreShot(shot, MeasureCode::DistanceOffset);
}

/// Stakeout stores the staked point with its stake records.
/// Code groups are chosen on their own strip, beside the instrument's.
bool openGroupCodeStrip(TraverseCtrl&)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    // A strip that is already open counts as success and is not opened again. Without a main frame
    // the result is false, which leaves the strip in its former mode.
    return frame &&
           (frame->GetToolbarMode() == ToolbarMode::GroupCodes || frame->OpenStrip(ToolbarMode::GroupCodes));
}

/// A project without points has no station to set up on: its point is keyed in first, and `tool` goes on to
/// the setup. Returns false when there are points.
bool storeStationFirst(Tool tool)
{
    const PointStoreBase* points = PointStoreBase::find();
    CTYBaseApp* app = CTYBaseApp::find();
    // Also false when there is no point store, no application or no such tool: the caller then
    // opens the setup directly.
    if (!points || points->GetPointCount() > 0 || !app || !app->HasTool(tool))
        return false;
    (void)app->RunTool(tool);
    // True however the tool ended, since the tool itself goes on to the setup; a false here would
    // make the caller open it a second time.
    return true;
}

// True on both paths, so the mode is taken up whether the setup was opened here or through the
// tool that first stores the station.
bool openSetup(TraverseCtrl& traverse)
{
    if (!storeStationFirst(Tool::StoreStationAndSetup))
        traverse.ObserveBacksight(SetupStep::Open);
    return true;
}

bool openQuickSetup(TraverseCtrl& traverse)
{
    if (!storeStationFirst(Tool::StoreStationAndQuickSetup))
        traverse.ObserveBacksight(SetupStep::QuickSetup);
    return true;
}

// Belongs to the BacksightRepeat row; the QuickSetup row only opens the setup and has no shot
// function.
bool takeQuickSetupShot(TraverseCtrl& traverse, const Shot& shot)
{
    traverse.SuspendTracking();
    // The setup receives the address of the caller's shot, which is good only while that shot
    // exists.
    traverse.ObserveBacksight(SetupStep::QuickSetupShot, nullptr, &shot);
    return true;
}

// The result is true whatever the setup makes of the shot, as ObserveBacksight's outcome is not
// looked at here.
bool takeBacksight(TraverseCtrl& traverse, const Shot& shot)
{
    traverse.SuspendTracking();
    traverse.ObserveBacksight(SetupStep::BacksightShot, nullptr, &shot);
    return true;
}

// Members a row leaves out keep the defaults of MeasureModeRow: angles and distance, a station
// required, and null functions. Those it names must follow the order of their declaration in the
// struct, or the row does not compile; nextKind, for example, comes after needsSetup and before
// noShot.
constexpr MeasureModeRow kModes[] = {
    // A reading only shown needs no station.
    {.mode = MeasureMode::MeasureOnly, .needsSetup = false},
    {.mode = MeasureMode::SideshotAuto, .shot = storeAtOnce},
    {.mode = MeasureMode::Sideshot, .shot = storeWithDialog},
    {.mode = MeasureMode::GroupCode, .start = openGroupCodeStrip, .shot = storeWithDialog},
    {.mode = MeasureMode::ManualShot, .shot = storeWithDialog},
    {.mode = MeasureMode::ManualDistance,
     .kind = ShotKind::Angles,
     .shot = storeManualDistance,
     .complete = withTypedDistance},
    {.mode = MeasureMode::GroupCodeAuto, .start = openGroupCodeStrip, .shot = storeAtOnce},
    // The stake strip takes each staking shot as it is shown, and stores the point from its own Store.
    {.mode = MeasureMode::Stakeout},
    {.mode = MeasureMode::OccupyPoint, .start = openSetup, .shot = takeBacksight, .needsSetup = false},
    {.mode = MeasureMode::QuickSetup, .start = openQuickSetup, .needsSetup = false},
    {.mode = MeasureMode::BacksightRepeat, .shot = takeQuickSetupShot, .needsSetup = false},
    {.mode = MeasureMode::OccupyRoom,
     .start = OccupyRoomMode::start,
     .shot = OccupyRoomMode::takeShot,
     .needsSetup = false},
    {.mode = MeasureMode::CheckBacksight,
     .start = CheckModes::SearchBacksightTarget,
     .shot = CheckModes::ProcessCheckBacksightShot},
    {.mode = MeasureMode::CheckPoint,
     .start = CheckModes::StartPointPrompt,
     .shot = CheckModes::ProcessCheckShot},
    {.mode = MeasureMode::DistanceOffset, .shot = storeDistanceOffset},
    {.mode = MeasureMode::HorizontalAngleOffset,
     .start = AngleOffsetModes::start<AngleOffsetKind::Horizontal>,
     .shot = AngleOffsetModes::takeShot<AngleOffsetKind::Horizontal>,
     .nextKind = AngleOffsetModes::nextKind},
    {.mode = MeasureMode::VerticalAngleOffset,
     .start = AngleOffsetModes::start<AngleOffsetKind::Vertical>,
     .shot = AngleOffsetModes::takeShot<AngleOffsetKind::Vertical>,
     .nextKind = AngleOffsetModes::nextKind},
    {.mode = MeasureMode::VerticalPlane,
     .kind = ShotKind::Angles,
     .start = PlanarProjectionMode::start,
     .shot = PlanarProjectionMode::storeProjected},
    {.mode = MeasureMode::LineIntersection,
     .start = LineToolModes::startIntersection,
     .shot = LineToolModes::intersectionShot,
     .noShot = LineToolModes::intersectionNoShot},
    {.mode = MeasureMode::LineAngleOffset,
     .start = LineToolModes::startAngleOffset,
     .shot = LineToolModes::angleOffsetShot,
     .nextKind = LineToolModes::angleOffsetKind,
     .noShot = LineToolModes::angleOffsetNoShot},
    {.mode = MeasureMode::LineDistanceOffset,
     .start = LineToolModes::startDistanceOffset,
     .shot = LineToolModes::distanceOffsetShot,
     .noShot = LineToolModes::distanceOffsetNoShot},
    {.mode = MeasureMode::PerpendicularPoint,
     .start = LineToolModes::startPerpendicular,
     .shot = LineToolModes::perpendicularShot,
     .noShot = LineToolModes::perpendicularNoShot},
    {.mode = MeasureMode::OccupyMultiBacksight,
     .start = MultiBacksightWorkflow::start,
     .shot = MultiBacksightWorkflow::shot,
     .needsSetup = false},
    {.mode = MeasureMode::ReferenceLine,
     .start = ReferenceLineMode::Start,
     .shot = ReferenceLineMode::TakeShot,
     .needsSetup = false},
    {.mode = MeasureMode::Benchmark, .start = BenchmarkMode::Start, .shot = BenchmarkMode::TakeShot},
    {.mode = MeasureMode::Trilateration, .start = TrilaterationMode::Start, .needsSetup = false},
    {.mode = MeasureMode::MoveInstrument,
     .start = MoveInstrumentMode::Start,
     .shot = MoveInstrumentMode::TakeShot},
    // Multi-set may measure its sets from a setup that is not yet in force.
    {.mode = MeasureMode::MultiSet,
     .start = MultiSetMode::Start,
     .shot = MultiSetMode::TakeShot,
     .needsSetup = false},
    {.mode = MeasureMode::Resection,
     .start = ResectionMode::Start,
     .shot = ResectionMode::TakeShot,
     .needsSetup = false,
     .ready = ResectionMode::Ready},
};

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// deleted.
const MeasureModeRow* findMeasureMode(MeasureMode mode)
{
    // Searches from the top by the mode member, so if a mode had two rows the first would win.
    const auto* row = std::ranges::find(kModes, mode, &MeasureModeRow::mode);
    return row == std::end(kModes) ? nullptr : row;
}
