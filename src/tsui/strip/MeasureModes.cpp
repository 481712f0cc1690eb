/*
 * Holds what the strip shows and does for each measurement mode, and sorts the modes into groups.
 * The table kModes ties a mode to its name, icon and measuring step, and where needed to a
 * function that selects it and one that opens its options menu. findModeRow gives callers the row,
 * and they reach the functions above the table through its pointers. Those functions act on the
 * strip they are handed or on the tool's own class, and keep no state here. The functions after
 * the table answer yes-or-no and target-side questions from the mode alone, or with one extra
 * argument.
 */
#include "tsui/strip/MeasureModes.h"

#include "coord/dialogs/texts.h"
#include "gnssui/profiles/GnssPages.h"
#include "instrument/ts/T2.h"
#include "measure/angleoffset/AngleOffsetModes.h"
#include "measure/benchmark/BenchmarkMode.h"
#include "measure/checks/CheckModes.h"
#include "measure/lines/LineToolModes.h"
#include "measure/modes/MeasureModeTable.h"
#include "measure/move/MoveInstrumentMode.h"
#include "measure/multiset/MultiSetMode.h"
#include "measure/refline/ReferenceLineMode.h"
#include "measure/resection/CResectionToolbar.h"
#include "measure/room/OccupyRoomMode.h"
#include "measure/setup/TraverseCtrl.h"
#include "measure/setup/texts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "tsui/scan/CT2ScanDlg.h"
#include "tsui/scan/texts.h"
#include "tsui/strip/CT2DialogBar.h"
#include "tsui/strip/icons.h"
#include "tsui/strip/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/menus/CMenu1Dlg.h"

#include <algorithm>

namespace {

using enum MeasureMode;

// Serves three rows of the table: OccupyPoint, OccupyMultiBacksight and BacksightRepeat. The
// numbers given to AddItem are what choose returns, so they must match the cases of the switch.
void backsightOptions(CT2DialogBar& strip)
{
    CMenu1Dlg menu(Text::OptionsBacksight);
    menu.AddItem(Text::OptionAnglesAndDistance, 0);
    menu.AddItem(Text::OptionAnglesOnly, 1);
    menu.AddItem(Text::OptionCancelSetup, 2);
    // Closing the menu without a choice gives an empty result, which becomes kNoSelection and
    // falls to the default, so nothing changes.
    switch (menu.choose().value_or(CMenu1Dlg::kNoSelection)) {
    case 0: strip.setBacksightKind(ShotKind::Distance); break;
    case 1: strip.setBacksightKind(ShotKind::Angles); break;
    case 2:
        // The setup is told to end before the strip leaves the mode, so the mode is restored with
        // the observation already closed.
        TraverseCtrl::instance().ObserveBacksight(SetupStep::End);
        strip.RestoreMeasureMode();
        break;
    default: break;
    }
}

/// The GNSS modes measure through the GNSS manager.
void selectGnssMode(CT2DialogBar& strip, MeasureMode mode)
{
    strip.SetMeasureMode(mode);
}

// The table stores plain function pointers that take only the strip, so the mode can't be passed
// at run time. As a template argument it yields a separate function for each mode, such as
// gnssMode<GnssTilt>.
template <MeasureMode mode>
void gnssMode(CT2DialogBar& strip)
{
    selectGnssMode(strip, mode);
}

/// A calculation tool of the map, which measures nothing itself.
template <Tool tool>
void runTool(CT2DialogBar&)
{
    // Without an application object the choice does nothing. The strip parameter is unnamed
    // because the tool leaves the strip's mode as it was; it is there only to fit the table's
    // pointer type.
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->RunTool(tool);
}

/// The first time, the automatic recording page, so that continuous storing records as the user wants.
void selectContinuous(CT2DialogBar& strip)
{
    // The mode is set before the page opens, so it is in force whatever the user does on the page.
    selectGnssMode(strip, GnssAutoRecord);
    if (strip.firstContinuousMode())
        GnssProfilePages::ShowAutoRecordPage();
}

void selectReferencePoint(CT2DialogBar& strip)
{
    // The mode is already set while the question is on screen. That is why a refusal has to go
    // back through RestoreMeasureMode instead of just returning.
    selectGnssMode(strip, GnssReferencePoint);
    CPrompt question(Text::ReferencePointTitle);
    question.SetHelpPage(u"measurement-mode-gps-reference-point.htm"_s);
    if (!question.ShowOkCancel(Text::GnssReferencePointQuestion))
        strip.RestoreMeasureMode();
}

/// Opens the scan, which sets no mode of its own.
void runScan(CT2DialogBar&)
{
    // The model is tested before the dialog is built, so a refused scan ends with the message
    // alone.
    if (T2::instance().GetModelCode() == TsModel::Nova)
        return Prompt::message({}, Text::ScanRefused);
    CT2ScanDlg().DoModal();
}

// Sets the kind of shot for Resection by name, not for the mode the strip is in. The row's step is
// MeasureStep::Chosen, as it is for MultiSet, the other mode with a kind of its own.
void resectionOptions(CT2DialogBar& strip)
{
    CMenu1Dlg menu(Text::OptionsResection);
    menu.SetHelpPage(u"measurement_mode_resection.htm"_s);
    menu.AddItem(Text::OptionAnglesAndDistance, 0);
    menu.AddItem(Text::OptionSetAnglesOnly, 1);
    menu.AddItem(Text::OptionEndResection, 2);
    switch (menu.choose().value_or(CMenu1Dlg::kNoSelection)) {
    case 0: strip.setChosenKind(Resection, ShotKind::Distance); break;
    case 1: strip.setChosenKind(Resection, ShotKind::Angles); break;
    case 2:
        // An open resection toolbar is ended through its own cancel, so that it can close what it
        // has begun. Only without one does the strip go back by itself.
        if (CResectionToolbar* resection = CResectionToolbar::find())
            resection->OnCancel();
        else
            strip.RestoreMeasureMode();
        break;
    default: break;
    }
}

// Has the same two shot kinds as the resection menu but stores them under MultiSet, so a choice in
// one mode leaves the other's alone. The third item opens the target list and does not end the
// mode.
void multiSetOptions(CT2DialogBar& strip)
{
    CMenu1Dlg menu(Text::OptionsMultiSet);
    menu.SetHelpPage(u"measurement_mode_muti_set.htm"_s);
    menu.AddItem(Text::OptionAnglesAndDistance, 0);
    menu.AddItem(Text::OptionSetAnglesOnly, 1);
    menu.AddItem(Text::OptionTargetList, 2);
    switch (menu.choose().value_or(CMenu1Dlg::kNoSelection)) {
    case 0: strip.setChosenKind(MultiSet, ShotKind::Distance); break;
    case 1: strip.setChosenKind(MultiSet, ShotKind::Angles); break;
    case 2: MultiSetMode::ShowTargetList(); break;
    default: break;
    }
}

// Sets the same backsight kind as backsightOptions, so a choice made here also holds for a setup,
// and the other way round. Ending goes through CheckModes, with no call to restore the strip's
// mode from here.
void checkBacksightOptions(CT2DialogBar& strip)
{
    CMenu1Dlg menu(Text::OptionsCheckBacksight);
    menu.AddItem(Text::OptionAnglesAndDistance, 0);
    menu.AddItem(Text::OptionAnglesOnly, 1);
    menu.AddItem(Text::OptionEndCheckBacksight, 2);
    switch (menu.choose().value_or(CMenu1Dlg::kNoSelection)) {
    case 0: strip.setBacksightKind(ShotKind::Distance); break;
    case 1: strip.setBacksightKind(ShotKind::Angles); break;
    case 2: CheckModes::EndCheckBacksight(); break;
    default: break;
    }
}

void checkShotOptions(CT2DialogBar& strip)
{
    CMenu1Dlg menu(Text::OptionsCheckShot);
    menu.SetHelpPage(u"Check_Shot.htm"_s);
    menu.AddItem(Text::OptionAnglesAndDistance, 0);
    menu.AddItem(Text::OptionCancelCheckShot, 1);
    // The first item only names what the shot measures, so choosing it does the same as closing
    // the menu. An empty result never equals 1, so it needs no test of its own.
    if (menu.choose() == 1) {
        // The point prompt is cancelled while the check shot is still the current mode; only then
        // does the strip restore its mode.
        CheckModes::CancelPointPrompt(TraverseCtrl::instance());
        strip.RestoreMeasureMode();
    }
}

/// A tool whose dialog closes for each shot: the first item names what the next shot measures, the second
/// opens the tool's dialog afresh. A cancelled dialog ends the tool, as when it was chosen.
void toolOptions(CT2DialogBar& strip, const Caption& title, bool (*again)(TraverseCtrl&),
                 const Caption& againText = Text::OptionToolAgain)
{
    TraverseCtrl& traverse = TraverseCtrl::instance();
    // The tool is looked up from the strip's current mode, so one function can serve the options
    // of seven tools. The row may be null for a mode that the measuring tools' table doesn't hold.
    const MeasureModeRow* tool = findToolRow(strip.GetMeasureMode());
    // The kind is asked afresh each time the menu opens, since it can depend on how far the tool
    // has got with the traverse. With no row, the item reads angles and distance.
    const bool angles = tool && tool->shotKind(traverse) == ShotKind::Angles;
    CMenu1Dlg menu(title);
    menu.AddItem(angles ? Text::OptionAnglesOnly : Text::OptionAnglesAndDistance, 0);
    menu.AddItem(againText, 1);
    // The start function's result is dropped on purpose: there is nothing left to do here, whether
    // the dialog was accepted or not.
    if (menu.choose() == 1)
        (void)again(traverse);
}

// This and the wrappers below give toolOptions a title and a start function, because the table's
// pointer type has room for the strip only. The start function must be the one belonging to the
// row's mode, or the second item would open another tool.
void horizontalOffsetOptions(CT2DialogBar& strip)
{
    toolOptions(strip, Text::ModeHorizontalAngleOffset, AngleOffsetModes::start<AngleOffsetKind::Horizontal>);
}

void verticalOffsetOptions(CT2DialogBar& strip)
{
    toolOptions(strip, Text::ModeVerticalAngleOffset, AngleOffsetModes::start<AngleOffsetKind::Vertical>);
}

void lineIntersectionOptions(CT2DialogBar& strip)
{
    toolOptions(strip, Text::ModeLineIntersection, LineToolModes::startIntersection);
}

void lineAngleOffsetOptions(CT2DialogBar& strip)
{
    toolOptions(strip, Text::ModeLineAngleOffset, LineToolModes::startAngleOffset);
}

void lineDistanceOffsetOptions(CT2DialogBar& strip)
{
    toolOptions(strip, Text::OptionsLineDistanceOffset, LineToolModes::startDistanceOffset);
}

void perpendicularPointOptions(CT2DialogBar& strip)
{
    toolOptions(strip, Text::ModePerpendicularPoint, LineToolModes::startPerpendicular);
}

void occupyRoomOptions(CT2DialogBar& strip)
{
    // The only tool here that replaces the default text of the second item.
    toolOptions(strip, Text::ModeOccupyRoom, OccupyRoomMode::start, Text::OptionRoomAgain);
}

// The first item states the kind of shot and has no action. Ending is left to BenchmarkMode, which
// is why the strip isn't used.
void benchmarkOptions(CT2DialogBar&)
{
    CMenu1Dlg menu(Text::OptionsBenchmark);
    menu.AddItem(Text::OptionAnglesAndDistance, 0);
    menu.AddItem(Text::OptionEndBenchmark, 1);
    if (menu.choose() == 1)
        BenchmarkMode::End();
}

void moveInstrumentOptions(CT2DialogBar&)
{
    CMenu1Dlg menu(Text::OptionsMoveInstrument);
    menu.AddItem(Text::OptionMeasureNewStation, 0);
    menu.AddItem(Text::OptionEndMove, 1);
    // Only the second item acts; the first tells the user what the next shot is for.
    if (menu.choose() == 1)
        MoveInstrumentMode::End();
}

void referenceLineOptions(CT2DialogBar&)
{
    CMenu1Dlg menu(Text::OptionsReferenceLine);
    menu.AddItem(Text::OptionEndReferenceLine, 0);
    // The only item has number 0, so the result must be compared with 0 and not tested for truth.
    // A closed menu gives an empty result, which is not equal to 0, and the reference line goes
    // on.
    if (menu.choose() == 0)
        ReferenceLineMode::End();
}

// The faces of the modes. The tools of the others add their rows here and in the measuring tools' table.
constexpr ModeRow kModes[] = {
    {.mode = MeasureOnly, .name = Text::ModeMeasureOnly, .icon = Icon::ModeMeasureOnly},
    {.mode = SideshotAuto, .name = Text::ModeSideshotAuto, .icon = Icon::ModeSideshotAuto},
    {.mode = Sideshot, .name = Text::ModeSideshot, .icon = Icon::ModeSideshot},
    {.mode = AnglesOnly, .name = Text::OptionAnglesOnly, .icon = Icon::ModeAnglesOnly},
    {.mode = OccupyPoint,
     .name = Text::ModeBacksight,
     .icon = Icon::ModeBacksight,
     .step = MeasureStep::Backsight,
     .options = backsightOptions},
    {.mode = OccupyMultiBacksight,
     .name = Text::ModeBacksight,
     .icon = Icon::ModeBacksight,
     .step = MeasureStep::Backsight,
     .options = backsightOptions},
    {.mode = GroupCode, .name = Text::ModeGroupCode, .icon = Icon::ModeGroupCode},
    {.mode = GroupCodeAuto, .name = Text::ModeGroupCodeAuto, .icon = Icon::ModeGroupCodeAuto},
    {.mode = Stakeout,
     .name = Text::ModeStakeout,
     .icon = Icon::ModeStakeout,
     .step = MeasureStep::StakeShot},
    {.mode = Scan, .name = {}, .icon = {}, .step = MeasureStep::None, .select = runScan},
    {.mode = InverseTool,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .select = runTool<Tool::VerticalOffset>},
    {.mode = BaselineTool,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .select = runTool<Tool::Baseline>},
    {.mode = GnssStandard,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .select = gnssMode<GnssStandard>},
    {.mode = GnssAutoRecord, .name = {}, .icon = {}, .step = MeasureStep::None, .select = selectContinuous},
    {.mode = GnssTilt, .name = {}, .icon = {}, .step = MeasureStep::None, .select = gnssMode<GnssTilt>},
    {.mode = GnssReferencePoint,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .select = selectReferencePoint},
    {.mode = GnssRawLogging,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .select = gnssMode<GnssRawLogging>},
    {.mode = GnssTiltOffset,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .select = gnssMode<GnssTiltOffset>},
    {.mode = GnssLocalise,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .select = gnssMode<GnssLocalise>},
    {.mode = BaseKnownPosition,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .select = gnssMode<BaseKnownPosition>},
    {.mode = BaseAveragedPosition,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .select = gnssMode<BaseAveragedPosition>},
    {.mode = BaseLocalPoint,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .select = gnssMode<BaseLocalPoint>},
    {.mode = NotSetUp, .name = Text::ModeNotSetUp, .icon = Icon::ModeNotSetUp, .step = MeasureStep::None},
    {.mode = QuickSetup,
     .name = Text::QuickSetupTitle,
     .icon = Icon::ModeBacksight,
     .step = MeasureStep::None},
    {.mode = BacksightRepeat,
     .name = Text::ModeBacksight,
     .icon = Icon::ModeBacksight,
     .step = MeasureStep::Backsight,
     .options = backsightOptions},
    {.mode = ManualShot,
     .name = Text::ModeManualShot,
     .icon = Icon::ModeManualShot,
     .step = MeasureStep::ManualShot},
    {.mode = ManualDistance, .name = Text::ModeManualDistance, .icon = Icon::ModeManualDistance},
    {.mode = CheckBacksight,
     .name = Text::ModeCheckBacksight,
     .icon = Icon::ModeCheckBacksight,
     .step = MeasureStep::Backsight,
     .options = checkBacksightOptions},
    {.mode = CheckPoint,
     .name = Text::ModeCheckShot,
     .icon = Icon::ModeCheckShot,
     .options = checkShotOptions},

    {.mode = DistanceOffset, .name = Text::ModeDistanceOffset, .icon = Icon::ModeDistanceOffset},
    {.mode = HorizontalAngleOffset,
     .name = Text::ModeHorizontalAngleOffset,
     .icon = Icon::ModeHorizontalAngleOffset,
     .options = horizontalOffsetOptions},
    {.mode = VerticalAngleOffset,
     .name = Text::ModeVerticalAngleOffset,
     .icon = Icon::ModeVerticalAngleOffset,
     .options = verticalOffsetOptions},
    {.mode = OccupyRoom,
     .name = Text::ModeOccupyRoom,
     .icon = Icon::ModeOccupyRoom,
     .options = occupyRoomOptions},
    {.mode = VerticalPlane, .name = Text::ModeVerticalPlane, .icon = Icon::ModeVerticalPlane},
    {.mode = LineIntersection,
     .name = Text::ModeLineIntersection,
     .icon = Icon::ModeLineIntersection,
     .options = lineIntersectionOptions},
    {.mode = LineAngleOffset,
     .name = Text::ModeLineAngleOffset,
     .icon = Icon::ModeLineAngleOffset,
     .options = lineAngleOffsetOptions},
    {.mode = LineDistanceOffset,
     .name = Text::ModeLineDistanceOffset,
     .icon = Icon::ModeLineDistanceOffset,
     .options = lineDistanceOffsetOptions},
    {.mode = PerpendicularPoint,
     .name = Text::ModePerpendicularPoint,
     .icon = Icon::ModePerpendicularPoint,
     .options = perpendicularPointOptions},

    {.mode = Resection,
     .name = Text::ModeResection,
     .icon = Icon::ModeResection,
     .step = MeasureStep::Chosen,
     .options = resectionOptions},
    {.mode = MultiSet,
     .name = Text::ModeMultiSet,
     .icon = Icon::ModeMultiSet,
     .step = MeasureStep::Chosen,
     .options = multiSetOptions},
    {.mode = ReferenceLine,
     .name = Text::ModeReferenceLine,
     .icon = Icon::ModeReferenceLine,
     .options = referenceLineOptions},
    {.mode = Benchmark,
     .name = Text::ModeBenchmark,
     .icon = Icon::ModeBenchmark,
     .options = benchmarkOptions},
    {.mode = MoveInstrument,
     .name = Text::ModeMoveInstrument,
     .icon = Icon::ModeMoveInstrument,
     .options = moveInstrumentOptions},
    {.mode = Trilateration,
     .name = Text::ModeTrilateration,
     .icon = Icon::ModeTrilateration,
     .step = MeasureStep::None},

};

} // namespace

// Searches the table from the top, so a mode must have one row only: a second would never be
// found. The row returned is a constant that lives as long as the program, so callers may keep the
// pointer. A mode without a row gives null, which callers must expect.
const ModeRow* findModeRow(MeasureMode mode)
{
    const ModeRow* row = std::ranges::find(kModes, mode, &ModeRow::mode);
    return row == std::end(kModes) ? nullptr : row;
}

// Looks in the measuring tools' table, not in kModes. A mode can have a row in one and not in the
// other, so a hit in findModeRow says nothing about the result here.
const MeasureModeRow* findToolRow(MeasureMode mode)
{
    return findMeasureMode(mode);
}

// Tells which side's target a mode measures, or nothing where no target applies. lastSelected
// matters for MultiSet only, which has no fixed side and keeps the one last chosen.
std::optional<TargetSide> GetTargetSideForMode(MeasureMode mode, TargetSide lastSelected)
{
    // The named modes are settled first, so the number ranges below never apply to them, whatever
    // their values are.
    switch (mode) {
    case OccupyPoint:
    case OccupyMultiBacksight:
    case CheckBacksight: return TargetSide::Backsight;
    case MultiSet: return lastSelected;
    default: break;
    }
    const int number = static_cast<int>(mode);
    // Works on the enumerators' numeric values, so inserting or renumbering a mode can change its
    // side without any compiler message. For a mode not named above, 31, 44, 45 and 47 give
    // Foresight, while 32, 43 and 46 give nothing, as does a value outside 0 to 47.
    if ((number >= 32 && number <= 43) || number == 46 || number < 0 || number > 47)
        return std::nullopt;
    return TargetSide::Foresight;
}

// A mode that isn't listed gives false, so a new mode must be added here by hand if it is to end
// the point prompt.
bool endsPointPrompt(MeasureMode mode)
{
    switch (mode) {
    case GnssStandard:
    case GnssAutoRecord:
    case GnssRawLogging:
    case GnssTiltOffset:
    case GnssLocalise:
    case GnssReferencePoint:
    case BaseKnownPosition:
    case BaseAveragedPosition:
    case BaseLocalPoint:
    case GroupCode:
    case GroupCodeAuto: return true;
    default: return false;
    }
}

// Contains each mode that keepsModeWhenCancelled lists, and none from isPlainMode. The two groups
// don't cover everything: ReferenceLine, VerticalPlane and AnglesOnly, for example, are in
// neither, so a mode that isn't plain can't be taken for a tool.
bool IsToolMode(MeasureMode mode)
{
    switch (mode) {
    case MultiSet:
    case Resection:
    case HorizontalAngleOffset:
    case VerticalAngleOffset:
    case LineIntersection:
    case LineAngleOffset:
    case LineDistanceOffset:
    case PerpendicularPoint:
    case Trilateration:
    case Stakeout:
    case OccupyPoint:
    case OccupyMultiBacksight:
    case OccupyRoom:
    case Benchmark:
    case CheckBacksight:
    case CheckPoint:
    case MoveInstrument: return true;
    default: return false;
    }
}

// A narrower group within IsToolMode. Tools such as Resection, MultiSet and OccupyRoom count as
// tools there but give false here, so the two tests can't stand in for each other.
bool keepsModeWhenCancelled(MeasureMode mode)
{
    switch (mode) {
    case HorizontalAngleOffset:
    case VerticalAngleOffset:
    case LineIntersection:
    case LineAngleOffset:
    case LineDistanceOffset:
    case PerpendicularPoint:
    case Trilateration: return true;
    default: return false;
    }
}

// DistanceOffset and NotSetUp count as plain here, although one is an offset and the other
// measures nothing. AnglesOnly and the group code modes do not, so callers can't read a false
// result as meaning that a tool is running.
bool isPlainMode(MeasureMode mode)
{
    return mode == MeasureOnly || mode == SideshotAuto || mode == Sideshot || mode == DistanceOffset ||
           mode == ManualDistance || mode == ManualShot || mode == NotSetUp;
}
