/*
 * Turns a key press or the strip's user button into a command and runs it if the moment allows.
 * Both entry points meet in ExecuteCommand, which finds the command's row in one constant table,
 * tests the strip mode and then the instrument, and hands the row to perform. Nothing is kept here
 * between calls: the instrument type, the link and the measuring mode are asked for anew at each
 * key. False means that the key was not taken, so a refusal must come before anything is started.
 */
#include "app/tools/KeyCommands.h"

#include "app/link/InstrumentLink.h"
#include "app/link/InstrumentStrip.h"
#include "instrument/targets/CTargetCollection.h"
#include "instrument/ts/T2.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "ui/keymap/CKeyMapDlg.h"

#include <algorithm>
#include <optional>
#include <variant>

namespace {

/// The strip modes in which a command is allowed.
enum class Where {
    Topo,
    TopoOrStaking,
    History, ///< see allowsHistory
    Anywhere,
};

/// What a command needs besides.
enum Needs : unsigned {
    // Single bits, so that a row can combine them: TotalStation | Link is 1 + 2 = 3. A new need
    // takes the next free power of two and, if it is a condition, a test in areMet.
    Nothing = 0,
    TotalStation = 1,
    // Asks for a live link to a total station, whereas TotalStation looks only at the instrument
    // type in the settings.
    Link = 2,
    Rover = 4,
    NoWorkflow = 8, ///< no measuring workflow is under way
    /// The tool answers whether it could start (the strip there, a receiver with a tilt sensor): a refusal
    /// leaves the key to the window. The other tools' answer is whether their task was completed, and their
    /// key is taken either way.
    MayRefuse = 16,
};

/// Only changes what the Measure button does, where a plain MeasureMode opens the mode's workflow.
struct SetMode {
    // The wrapper gives the Action variant a second alternative that holds a MeasureMode, so the
    // type alone tells setting a mode from opening its workflow.
    MeasureMode mode;
};

using Action = std::variant<Tool, MeasureMode, SetMode>;

// A row that names only a command and an action, such as Calculator's, works with every instrument
// but only in the topography modes.
struct CommandRow {
    KeyCommand command;
    Action action;
    Where where = Where::Topo;
    unsigned needs = Nothing;
};

// The keypad key and the OK and Cancel keys have no row: the dialogs and strips look for those themselves.
constexpr CommandRow kCommands[] = {
    {KeyCommand::MeasPnt, Tool::Measure, Where::TopoOrStaking, MayRefuse},
    {KeyCommand::SideshotAuto, SetMode{MeasureMode::SideshotAuto}, Where::Topo, TotalStation | NoWorkflow},
    {KeyCommand::Sideshot, SetMode{MeasureMode::Sideshot}, Where::Topo, TotalStation | NoWorkflow},
    {KeyCommand::TempObs, SetMode{MeasureMode::MeasureOnly}, Where::Topo, TotalStation | NoWorkflow},
    {KeyCommand::DistOffset, MeasureMode::DistanceOffset, Where::Topo, TotalStation | NoWorkflow},
    {KeyCommand::HorzAngOffset, MeasureMode::HorizontalAngleOffset, Where::Topo, TotalStation | NoWorkflow},
    {KeyCommand::MultiSet, MeasureMode::MultiSet, Where::Topo, TotalStation | NoWorkflow},
    {KeyCommand::Resection, MeasureMode::Resection, Where::Topo, TotalStation | NoWorkflow},
    {KeyCommand::OccupyPnt, MeasureMode::OccupyPoint, Where::Topo, TotalStation | NoWorkflow},
    {KeyCommand::ChkBacksight, MeasureMode::CheckBacksight, Where::Topo, TotalStation | NoWorkflow},
    {KeyCommand::ChkPnt, MeasureMode::CheckPoint, Where::Topo, NoWorkflow},
    {KeyCommand::StakePnt, Tool::StakePoint, Where::Topo, NoWorkflow},
    {KeyCommand::StakeList, Tool::StakeList, Where::Topo, NoWorkflow},
    {KeyCommand::Inverse, Tool::Inverse, Where::Topo, NoWorkflow},
    {KeyCommand::TravInter, Tool::TraverseIntersect, Where::Topo, NoWorkflow},
    {KeyCommand::StnOffset, Tool::Offset, Where::Topo, NoWorkflow},
    {KeyCommand::Calculator, Tool::Calculator},
    {KeyCommand::AutomapLib, Tool::ChooseCode},
    {KeyCommand::FigureList, Tool::ChooseFigure},
    {KeyCommand::StorePnt, Tool::KeyInPoints},
    {KeyCommand::DeletePnt, Tool::UndoLastPoint},
    {KeyCommand::CoordDB, Tool::PointDatabase},
    {KeyCommand::AddComment, Tool::AddComment},
    {KeyCommand::RawFileView, Tool::RawEditor},
    {KeyCommand::COGOHistory, Tool::CogoHistory, Where::History},
    {KeyCommand::MenuHome, Tool::MainMenu},
    {KeyCommand::MapLayers, Tool::BackgroundLayers},
    {KeyCommand::Target1, Tool::SelectTarget, Where::TopoOrStaking, TotalStation | Link}, // and Target2 to 12
    {KeyCommand::PrismSrch, Tool::PrismSearch, Where::TopoOrStaking, MayRefuse},
    {KeyCommand::PrismATR, Tool::ToggleTargetRecognition, Where::TopoOrStaking, MayRefuse},
    {KeyCommand::Laser, Tool::ToggleLaser, Where::TopoOrStaking, MayRefuse},
    {KeyCommand::EGL, Tool::ToggleGuideLight, Where::TopoOrStaking, MayRefuse},
    {KeyCommand::Joystick, Tool::Joystick, Where::TopoOrStaking, MayRefuse},
    {KeyCommand::PrismTrk, Tool::ToggleTracking, Where::TopoOrStaking, MayRefuse},
    {KeyCommand::Level, Tool::Level, Where::TopoOrStaking, MayRefuse},
    {KeyCommand::TargetMgr, Tool::TargetManager, Where::TopoOrStaking, Link | MayRefuse},
    {KeyCommand::MeasMode, Tool::MeasureModes, Where::TopoOrStaking, Link},
    {KeyCommand::EleBubble, Tool::GnssBubble, Where::Anywhere, Rover | MayRefuse},
};

/// The instrument's switches: without a link their key is taken, and nothing happens.
constexpr KeyCommand kIdleWithoutLink[] = {KeyCommand::PrismATR, KeyCommand::Laser,    KeyCommand::EGL,
                                           KeyCommand::Joystick, KeyCommand::PrismTrk, KeyCommand::Level};

// A mode missing here, such as Sideshot or MeasureOnly, does not hold back the commands marked
// NoWorkflow.
constexpr MeasureMode kWorkflowModes[] = {
    MeasureMode::MultiSet,
    MeasureMode::Resection,
    MeasureMode::HorizontalAngleOffset,
    MeasureMode::VerticalAngleOffset,
    MeasureMode::LineIntersection,
    MeasureMode::LineAngleOffset,
    MeasureMode::LineDistanceOffset,
    MeasureMode::PerpendicularPoint,
    MeasureMode::Trilateration,
    MeasureMode::Stakeout,
    MeasureMode::OccupyPoint,
    MeasureMode::OccupyMultiBacksight,
    MeasureMode::OccupyRoom,
    MeasureMode::Benchmark,
    MeasureMode::CheckBacksight,
    MeasureMode::CheckPoint,
    MeasureMode::MoveInstrument,
};

/// The inverse and traverse strips have fields, which need the characters of numbers and bearings.
bool allowsHistory(ToolbarMode mode, int keyCode)
{
    // In those two strips a key with code 78, the letter N, is left for the field, while 67, the
    // letter C, may still run the command.
    constexpr QStringView kTypedInFields = u"0123456789.-NnSsEeWw";
    if (mode == ToolbarMode::Inverse || mode == ToolbarMode::TraverseIntersect)
        return !kTypedInFields.contains(QChar(keyCode));
    return mode == ToolbarMode::Topo || mode == ToolbarMode::MiniTopo;
}

// The key code matters only to Where::History; the other cases go by the mode alone.
bool isAllowedIn(Where where, ToolbarMode mode, int keyCode)
{
    switch (where) {
    case Where::Topo: return IsTopoMode(mode);
    case Where::TopoOrStaking: return IsTopoMode(mode) || mode == ToolbarMode::Staking;
    case Where::History: return allowsHistory(mode, keyCode);
    case Where::Anywhere: break;
    }
    return true;
}

// With a GNSS instrument the strip's mode is not consulted, so no workflow counts as under way;
// the same holds when the strip reports no mode.
bool isWorkflowUnderWay(InstrumentType instrument)
{
    const std::optional<MeasureMode> mode =
        IsGnss(instrument) ? std::nullopt : InstrumentStrip::GetMeasureMode();
    return mode && std::ranges::count(kWorkflowModes, *mode) > 0;
}

// Each need passes if its bit is absent or its condition holds, so Nothing passes at once. For
// TotalStation | NoWorkflow, 1 + 8 = 9, the link and rover tests are skipped. MayRefuse is not
// tested here, as it concerns the tool's answer and is read in perform.
bool areMet(unsigned needs)
{
    const InstrumentType instrument = ProgramSettings::instance().instrumentType;
    return (!(needs & TotalStation) || IsTotalStation(instrument)) &&
           (!(needs & Link) || InstrumentLink::instance().isTotalStationLinked()) &&
           (!(needs & Rover) || instrument == InstrumentType::GnssRover) &&
           (!(needs & NoWorkflow) || !isWorkflowUnderWay(instrument));
}

/// False when this program does not have what the action asks for, or when a tool that may refuse did.
bool perform(const CommandRow& row, const ToolRequest& request)
{
    const Action& action = row.action;
    if (const Tool* tool = std::get_if<Tool>(&action)) {
        CTYBaseApp& app = CTYBaseApp::instance();
        if (!app.HasTool(*tool))
            return false;
        // A calculator closed without a result still takes its key, because its row lacks
        // MayRefuse; a laser switch that answers false gives the key back.
        return app.RunTool(*tool, request) || !(row.needs & MayRefuse);
    }

    const SetMode* setting = std::get_if<SetMode>(&action);
    // std::get cannot throw here: Tool has returned above, and with SetMode ruled out only
    // MeasureMode is left.
    const MeasureMode mode = setting ? setting->mode : std::get<MeasureMode>(action);
    if (!InstrumentStrip::hasMeasureMode(mode))
        return false;
    setting ? InstrumentStrip::SetMeasureMode(mode) : InstrumentStrip::OnMeasureMode(mode);
    return true;
}

bool ExecuteCommand(KeyCommand command, int keyCode, ToolbarMode mode)
{
    // Negative for a command that is not a target. All target commands share the row of Target1,
    // and the number tells them apart in the request.
    const int target = KeyMap::targetNumber(command);
    const CommandRow* row =
        std::ranges::find(kCommands, target >= 0 ? KeyCommand::Target1 : command, &CommandRow::command);
    if (row == std::end(kCommands) || !isAllowedIn(row->where, mode, keyCode) || !areMet(row->needs))
        return false;
    // Comes after the mode and needs tests, so in a strip mode that forbids the command the key is
    // still not taken.
    if (std::ranges::count(kIdleWithoutLink, command) > 0 && !areMet(Link))
        return true;
    // The number is 0 for commands other than targets, and the request's other fields keep their
    // defaults.
    return perform(*row, {.number = std::max(0, target)});
}

// Empty without a total station driver. Here n counts the visible targets of the driver's family,
// while the index found is the place in the whole collection; the first n without an index ends
// the list.
QStringList targetNames()
{
    QStringList names;
    if (const T2* driver = T2::find()) {
        const CTargetCollection& targets = driver->targets();
        for (int n = 0; const auto index = targets.GetVisibleTargetIndex(n, driver->GetTargetFamily()); ++n)
            names << targets.GetTarget(*index).Name;
    }
    return names;
}

} // namespace

bool editKeyMap()
{
    return CKeyMapDlg(targetNames()).confirmed();
}

bool OnHardwareKey(const QKeyEvent& key, ToolbarMode mode)
{
    const int keyCode = KeyMap::virtualKeyOf(key);
    // The key code goes along with the command because allowsHistory must know which character was
    // pressed.
    return ExecuteCommand(KeyMap::commandForKey(keyCode), keyCode, mode);
}

void RunUserButtonCommand()
{
    // The mode is fixed to Topo, where the key code is not looked at, so 0 will do. The answer is
    // dropped, since there is no key to hand back.
    ExecuteCommand(static_cast<KeyCommand>(ProgramSettings::instance().userButton), 0, ToolbarMode::Topo);
}
