#include "app/tools/ToolTable.h"

#include "app/CTessalyApp.h"
#include "app/menu/CMenuApp.h"
#include "app/project/CogoHistory.h"
#include "app/project/Projects.h"
#include "app/project/SetupAssistant.h"
#include "app/tools/ExchangeCommands.h"
#include "app/tools/KeyCommands.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/points/CSvPnts.h"

#include <algorithm>

namespace {

struct ToolRow {
    Tool tool;
    /// True when the task was completed, or the tool's strip or modeless page is open.
    bool (*run)(const ToolRequest&);
    /// Another tool, without which this one is of no use.
    Tool needs = Tool::None;
};

/// For a tool that takes no request and cannot fail: `always<[] { doIt(); }>`.
template <auto action>
bool always(const ToolRequest&)
{
    action();
    return true;
}

bool runProjectManager(const ToolRequest&)
{
    const Projects::Outcome outcome = Projects::instance().EnsureDataFolder();
    if (outcome == Projects::Outcome::Nothing) {
        // A failed opening has closed the former project, and the program is of no use without one.
        if (!CTYBaseDoc::find())
            CTessalyApp::instance().ExitApplication();
        return false;
    }
    MenuAppBase::instance().ClearPageStack();
    if (outcome == Projects::Outcome::Created)
        SetupAssistant::instance().afterNewProject();
    else
        SetupAssistant::instance().afterProjectChange();
    return true;
}

bool importForSetup(const ToolRequest& request)
{
    const bool imported = runTool(Tool::ImportAscii, request);
    if (!imported)
        SetupAssistant::instance().afterCancelledImport();
    return imported;
}

// One row for each tool that the program has; the menus show the others disabled.
constexpr ToolRow kTools[] = {
    {Tool::MainMenu, always<[] { CMenuApp::instance().Start(); }>},
    {Tool::MeasureModes, always<[] { CMenuApp::instance().showPage(MenuPage::MeasureModes); }>},
    {Tool::ProjectManager, runProjectManager},
    {Tool::CogoHistory, always<[] { CogoHistory::ShowCogoHistory(); }>},

    // The setup assistant
    {Tool::ImportForSetup, importForSetup, Tool::ImportAscii},
    {Tool::OccupyNewPoint, always<[] { SetupAssistant::instance().OnSetupFromMenu(); }>},
    {Tool::ContinueSetup, always<[] { SetupAssistant::instance().StartStationSetup(); }>},
    {Tool::SkipSetup, always<[] { SetupAssistant::instance().skipSetup(); }>},

    // Settings
    // PENDING(app): ProgramSettings, DisplaySettings, StakingSettings, AlignmentSettings, Language,
    // SelectInstrument

    {Tool::KeyMap, [](const ToolRequest&) { return editKeyMap(); }},

    // Points and the project
    {Tool::KeyInPoints, always<[] { CDlgEditPnts().KeyInPoints(); }>},
    {Tool::UndoLastPoint, always<[] { CSvPnts::instance().UndoLastPoint(); }>},
    // PENDING(model): PointDatabase, ProjectUnits, JobInformation

    // The raw file
    // PENDING(raw): RawEditor, AddComment

    // Coordinate systems and localisation
    // PENDING(coord): CoordinateSystem, CoordinateCalculator, Localisation*, the user systems' import and
    // export

    // The map
    // PENDING(view): BackgroundLayers, AddImageLayer, AddDrawingLayer, ExportDxf, Parcels
    {Tool::Surfaces, always<[] { SurfaceTools::instance().ShowManager(); }>},

    // Codes and linework
    // PENDING(features): AutomapLibrary, GroupCodes, ChooseCode (TopoState::chooseCode), ChooseFigure
    // (TopoState::SelectFigure), the templates, ExportShapefile

    // Measuring
    // PENDING(measure): Traverse, PointAveraging

    // PENDING(tsui): Measure and the instrument's tools

    // Files with a dialog of their own
    // PENDING(exchange): ImportAscii, followed by ZoomExtents
};

const ToolRow* findRow(Tool tool)
{
    const ToolRow* row = std::ranges::find(kTools, tool, &ToolRow::tool);
    return row == std::end(kTools) ? nullptr : row;
}

} // namespace

bool hasTool(Tool tool)
{
    if (const ToolRow* row = findRow(tool))
        return row->needs == Tool::None || hasTool(row->needs);
    return findExchangeCommand(tool) != nullptr;
}

bool runTool(Tool tool, const ToolRequest& request)
{
    if (const ToolRow* row = findRow(tool))
        return row->run(request);
    const ExchangeCommand* command = findExchangeCommand(tool);
    return command && runExchangeCommand(*command);
}
