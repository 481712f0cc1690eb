#include "app/tools/ToolTable.h"

#include "app/CTessalyApp.h"
#include "app/frame/TopoState.h"
#include "app/link/CInstProfDlg.h"
#include "app/menu/CMenuApp.h"
#include "app/project/CogoHistory.h"
#include "app/project/Projects.h"
#include "app/project/SetupAssistant.h"
#include "app/settings/CSettingsDlg.h"
#include "app/startup/LanguageChooser.h"
#include "app/tools/ExchangeCommands.h"
#include "app/tools/KeyCommands.h"
#include "cogo/CogoTools.h"
#include "cogo/surfaces/CSurfaceSelectDlg.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "coord/dialogs/CGeoCalcDlg.h"
#include "coord/dialogs/CGeoSelectDlg.h"
#include "coord/dialogs/LocalisationTools.h"
#include "coord/dialogs/UserCoordSysCommands.h"
#include "exchange/dialogs/CCutSheetRpt.h"
#include "exchange/dialogs/CDlgExportDXF.h"
#include "exchange/dialogs/CDlgImportXYZ.h"
#include "features/automap/CDlgAutomapList.h"
#include "features/exchange/ShapefileExport.h"
#include "features/groupcodes/CGroupCodeCollectDlg.h"
#include "features/groupcodes/CGroupCodeEngine.h"
#include "features/groupcodes/GroupCodeDefaults.h"
#include "features/linework/CFigures.h"
#include "features/templates/CTemplateOpenToolbar.h"
#include "features/templates/CTemplateSaveToolbar.h"
#include "gnssui/tilt/CGPSDlgLevel.h"
#include "measure/averaging/CCoordAv_CollectionManager.h"
#include "measure/averaging/texts.h"
#include "measure/offsettool/COffsetToolbar.h"
#include "measure/offsetx/COffsetX.h"
#include "measure/traverse/TraverseReport.h"
#include "model/dialogs/database/CCgPointDBFDlg.h"
#include "model/dialogs/project/CPageProjJob.h"
#include "model/dialogs/project/CPageSettingsMisc.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "raw/editor/CRawToolbar.h"
#include "roadui/CAlignSettings.h"
#include "roadui/RoadDocuments.h"
#include "roadui/RoadTools.h"
#include "services/CTYBaseMainFrame.h"
#include "stake/StkManager.h"
#include "tsui/strip/CT2DialogBar.h"
#include "tsui/strip/InstrumentCommands.h"
#include "view/background/CBackGndMgrDlg.h"
#include "view/strips/CParcelsDlg.h"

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

/// Staking the next point with a robot that finds the prism itself, in one of its modes.
template <StkManager::RoboticStakeMode mode>
bool roboticStaking(const ToolRequest&)
{
    StkManager& stakeout = StkManager::instance();
    stakeout.SetRoboticStakeMode(mode);
    return stakeout.StakePoint(std::nullopt);
}

/// The road settings of the named alignment; its Stake button goes on to alignment staking.
bool roadSettings(const ToolRequest& request)
{
    AlignmentTY* alignment = findRoadToEdit(request.alignment);
    if (!alignment)
        return false;
    CAlignSettings settings(*alignment);
    if (settings.DoModal() != DialogResult::Extra)
        return false;
    // As the road settings say: against the reference line, or along the road.
    return stakeRoad(*alignment);
}

/// The named point, or the next one to stake.
bool stakePoint(const ToolRequest& request)
{
    StkManager& stakeout = StkManager::instance();
    if (request.point.isEmpty()) {
        // Ordinary staking, whatever robotic mode was chosen before.
        stakeout.SetRoboticStakeMode(StkManager::RoboticStakeMode::Ordinary);
        return stakeout.StakePoint(std::nullopt);
    }
    stakeout.StakePoint(request.point);
    return true;
}

/// The line tapped on the map, or the one the line dialog holds.
bool stakeLine(const ToolRequest& request)
{
    StkManager& stakeout = StkManager::instance();
    if (request.figure == 0 && request.line.empty()) {
        stakeout.ShowLineDialog();
        return true;
    }
    return stakeout.StakeTappedLine(request.figure, request.line, request.text, request.position);
}

/// On the named point, or on one the user picks among the averaged points.
bool averageAPoint(const ToolRequest& request)
{
    auto* averaging = dynamic_cast<CCoordAv_CollectionManager*>(PointAveragingBase::find());
    if (!averaging)
        return false;
    if (!request.point.isEmpty())
        return averaging->RunPointAveraging(request.point);
    CTYBaseMainFrame::instance().ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::AveragePickPoint),
         .averagedOnly = true,
         .done = [averaging](const std::optional<QString>& name) {
             if (name)
                 (void)averaging->RunPointAveraging(*name);
             // The menu page that started the chooser waits for it.
             if (MenuAppBase& menu = MenuAppBase::instance(); menu.GetHold()) {
                 menu.SetHold(false);
                 menu.postResume();
             }
         }});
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

/// For a tool of the instrument strip, which exists with the main window.
template <auto action>
bool onStrip(const ToolRequest&)
{
    CT2DialogBar* strip = CT2DialogBar::find();
    if (!strip)
        return false;
    action(*strip);
    return true;
}

/// The open project's code groups, or without a project those that new projects start with.
bool editCodeGroups(const ToolRequest&)
{
    CGroupCodeEngine* engine = CGroupCodeEngine::find();
    GroupCodeDefaults* defaults = GroupCodeDefaults::find();
    if (!engine && !defaults)
        return false;
    CGroupCodeCollectDlg editor(engine ? engine->collection() : defaults->collection());
    if (!editor.confirmed())
        return false;
    if (engine)
        engine->setCollection(editor.collection());
    else
        defaults->replace(editor.collection());
    return true;
}

bool chooseCode(const ToolRequest&)
{
    const std::optional<QString> code = CDlgAutomapList::chooseCode(TopoState::instance().code());
    if (code)
        TopoState::instance().chooseCode(*code);
    return code.has_value();
}

bool chooseFigure(const ToolRequest&)
{
    CFigures* figures = CFigures::find();
    const std::optional<int> figure = figures ? figures->PickFigureFromList(true) : std::nullopt;
    // Confirmed with no figure chosen, the list may still have changed the active one (a new, ended or
    // deleted figure): the strip takes its code from whatever is active now.
    if (figure && *figure != 0)
        TopoState::instance().SelectFigure(*figure);
    else if (figure)
        TopoState::instance().SyncWithActiveFigure();
    return figure.has_value();
}

/// For a page that a menu item releases and that has done its work once it closes: the menu comes back,
/// unless the page has left a strip on the map.
template <bool (*run)(const ToolRequest&)>
bool thenResumeMenu(const ToolRequest& request)
{
    const bool done = run(request);
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame || frame->GetToolbarMode() == ToolbarMode::Topo)
        MenuAppBase::instance().postResume();
    return done;
}

bool openOffsetIntersection(const ToolRequest&)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    auto* strip = frame ? frame->openStrip<COffsetX>(ToolbarMode::OffsetIntersection) : nullptr;
    if (strip)
        strip->Initialize();
    return strip != nullptr;
}

bool openBackgroundLayers(const ToolRequest&)
{
    return openBackgroundManager();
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
    {Tool::StoreStationAndSetup, always<[] { SetupAssistant::instance().StoreOccupiedPointAndSetup(); }>},
    {Tool::StoreStationAndQuickSetup, always<[] {
         SetupAssistant::instance().StoreOccupiedPointAndSetup(SetupAssistant::SetupKind::QuickSetup);
     }>},
    {Tool::ContinueSetup, always<[] { SetupAssistant::instance().StartStationSetup(); }>},
    {Tool::SkipSetup, always<[] { SetupAssistant::instance().skipSetup(); }>},

    // Settings
    {Tool::ProgramSettings, [](const ToolRequest&) { return CSettingsDlg(SettingsPage::All).confirmed(); }},
    {Tool::StakingSettings,
     [](const ToolRequest&) { return CSettingsDlg(SettingsPage::Stakeout).confirmed(); }},
    {Tool::AlignmentSettings,
     [](const ToolRequest&) { return CSettingsDlg(SettingsPage::Alignments).confirmed(); }},
    {Tool::DisplaySettings,
     [](const ToolRequest&) { return CSettingsDlg(SettingsPage::MapLabels).confirmed(); }},
    {Tool::Language, [](const ToolRequest&) { return LanguageChooser::SelectLanguage(); }},
    {Tool::SelectInstrument,
     [](const ToolRequest& request) { return CInstProfDlg(request.totalStation).confirmed(); }},

    {Tool::KeyMap, [](const ToolRequest&) { return editKeyMap(); }},

    // Points and the project
    {Tool::KeyInPoints, always<[] { CDlgEditPnts().KeyInPoints(); }>},
    {Tool::UndoLastPoint, always<[] { CSvPnts::instance().UndoLastPoint(); }>},
    {Tool::PointDatabase, [](const ToolRequest&) { return CCgPointDBFDlg().confirmed(); }, Tool::None},
    {Tool::ProjectUnits, [](const ToolRequest&) { return CPageSettingsMisc::EditProjectUnits(); }},
    {Tool::JobInformation, [](const ToolRequest&) { return CPageProjJob::EditJobInfo(); }},

    // The raw file
    {Tool::RawEditor, thenResumeMenu<always<[] { CRawToolbar().DoModal(); }>>},
    {Tool::AddComment, [](const ToolRequest&) { return CRawToolbar::AddRawFileComment(); }},

    // Roads
    {Tool::Alignments, [](const ToolRequest&) { return ShowAlignmentDlg(); }},
    {Tool::CurveCalculator, [](const ToolRequest&) { return ShowCurveCalculator(); }},

    // Coordinate systems and localisation
    {Tool::CoordinateSystem, [](const ToolRequest&) { return CGeoSelectDlg::chooseForJob(); }},
    {Tool::CoordinateCalculator, [](const ToolRequest&) { return CGeoCalcDlg().confirmed(); }},
    {Tool::ImportUserCoordSys, [](const ToolRequest&) { return OnImportUserCoordSys(); }},
    {Tool::ExportUserCoordSys, [](const ToolRequest&) { return OnExportUserCoordSys(); }},
    {Tool::LocalisationSettings, [](const ToolRequest&) { return LocalisationTools::ShowSettingsDlg(); }},
    {Tool::LocalisationControl, always<[] { LocalisationTools::instance().ShowControlDlg(); }>},
    {Tool::LocalisationAdjust, [](const ToolRequest&) { return LocalisationTools::AdjustGnssPoints(); }},
    {Tool::LocalisationImport, [](const ToolRequest&) { return LocalisationTools::ImportLocFile(); }},
    {Tool::LocalisationReset, [](const ToolRequest&) { return LocalisationTools::Reset(); }},

    // The map
    {Tool::BackgroundLayers, thenResumeMenu<openBackgroundLayers>},
    {Tool::AddImageLayer,
     [](const ToolRequest&) { return openBackgroundManager(CBackGndMgrDlg::FileKind::Images, true); }},
    {Tool::AddDrawingLayer,
     [](const ToolRequest&) { return openBackgroundManager(CBackGndMgrDlg::FileKind::Drawings, true); }},
    // The list stores parcels while it stays open, and Close brings its menu page back.
    {Tool::Parcels,
     [](const ToolRequest&) {
         CParcelsDlg().DoModal();
         return false;
     }},
    {Tool::Surfaces, always<[] { SurfaceTools::instance().ShowManager(); }>},
    {Tool::ExportDxf, [](const ToolRequest&) { return exportDxf(); }},
    {Tool::CutSheet, thenResumeMenu<always<[] { CCutSheetRpt().DoModal(); }>>},

    // Codes and linework
    {Tool::AutomapLibrary,
     [](const ToolRequest&) {
         return CDlgAutomapList::chooseCode(CTYBaseApp::instance().GetTopoCode()).has_value();
     }},
    {Tool::GroupCodes, editCodeGroups},
    {Tool::ChooseCode, chooseCode},
    {Tool::ChooseFigure, chooseFigure},
    {Tool::ExportShapefile, [](const ToolRequest&) { return ShapefileExport::Run(); }},
    {Tool::InsertTemplate, [](const ToolRequest&) { return CTemplateOpenToolbar::Start(); }},
    {Tool::SaveTemplate, [](const ToolRequest&) { return CTemplateSaveToolbar::Start(); }},

    // Staking
    {Tool::StakePoint, stakePoint},
    {Tool::StakeList, always<[] { StkManager::instance().ShowStakeList(); }>},
    {Tool::StakeLine, stakeLine},
    {Tool::StakeAlignment,
     [](const ToolRequest& request) {
         StkManager::instance().StakeAlignment(request.alignment);
         return true;
     }},
    {Tool::AlignmentSetup, roadSettings},
    {Tool::StakeAutoProjection, roboticStaking<StkManager::RoboticStakeMode::Project>},
    {Tool::StakeAutoGrid, roboticStaking<StkManager::RoboticStakeMode::ProjectGrid>},
    {Tool::StakeAutoPoints, roboticStaking<StkManager::RoboticStakeMode::AutoPoints>},
    {Tool::StakeAutoLine, roboticStaking<StkManager::RoboticStakeMode::AutoLine>},
    {Tool::StakeElevation, always<[] { StkManager::instance().ShowStakeElevation(); }>},
    // Which surface to stake is asked first; the chooser can open the surfaces to build one.
    {Tool::StakeSurface,
     [](const ToolRequest&) {
         CSurfaceSelectDlg chooser;
         return chooser.DoModal() == DialogResult::Ok && StkManager::instance().StakeSurface();
     }},
    {Tool::TapeStaking, always<[] { StkManager::instance().ShowTapeStaking(); }>},

    // Measuring
    {Tool::PointAveraging, averageAPoint},
    {Tool::OffsetIntersection, openOffsetIntersection},
    // From a figure's line commands the point is only where the figure was tapped.
    {Tool::Offset,
     [](const ToolRequest& request) {
         // A drawing's line comes by its nodes.
         if (request.figure == 0 && !request.line.empty()) {
             auto* strip = CTYBaseMainFrame::instance().openStrip<COffsetToolbar>(ToolbarMode::OffsetTool);
             if (strip)
                 strip->Setup(request.line, 0, {});
             return strip != nullptr;
         }
         return COffsetToolbar::open(request.figure, request.alignment,
                                     request.figure != 0 ? QString() : request.point);
     }},
    {Tool::Traverse, [](const ToolRequest&) { return TraverseReport::Run(); }},

    // The instrument
    {Tool::Measure, onStrip<[](CT2DialogBar& strip) { strip.OnMeasure(); }>},
    {Tool::PrismSearch, onStrip<[](CT2DialogBar& strip) { strip.commands().search(std::nullopt); }>},
    {Tool::ToggleTracking, onStrip<[](CT2DialogBar& strip) { strip.commands().switchTrackingProgram(); }>},
    {Tool::TargetManager, onStrip<[](CT2DialogBar& strip) { strip.commands().chooseTarget(); }>},
    {Tool::SelectTarget,
     [](const ToolRequest& request) {
         CT2DialogBar* strip = CT2DialogBar::find();
         return strip && strip->commands().selectTarget(request.number);
     }},
    {Tool::ToggleLaser, onStrip<[](CT2DialogBar& strip) { strip.commands().toggleLaserPointer(); }>},
    {Tool::ToggleTargetRecognition, onStrip<[](CT2DialogBar& strip) { strip.commands().toggleAtr(); }>},
    {Tool::ToggleGuideLight, onStrip<[](CT2DialogBar& strip) { strip.commands().toggleGuideLight(); }>},
    {Tool::Level, onStrip<[](CT2DialogBar& strip) { strip.commands().openLevel(); }>},
    {Tool::Joystick, onStrip<[](CT2DialogBar& strip) { strip.commands().openJoystick(); }>},

    // Calculations
    {Tool::Triangle, always<[] { CogoTools::instance().ShowTriangle(); }>},
    {Tool::Area, always<[] { CogoTools::instance().ShowArea(); }>},
    {Tool::Calculator, CogoTools::RunCalculator},
    {Tool::Patterns, CogoTools::ShowPatterns},
    {Tool::Draw, CogoTools::ShowDraw},
    {Tool::RotateTranslateMatch,
     [](const ToolRequest& request) { return CogoTools::instance().RunMatching(request); }},
    {Tool::VerticalOffset, [](const ToolRequest&) { return CogoTools::ShowVerticalOffset(); }},
    {Tool::Baseline, [](const ToolRequest&) { return CogoTools::ShowBaseline(); }},
    {Tool::Inverse, [](const ToolRequest& request) { return CogoTools::instance().ShowInverse(request); }},
    {Tool::TraverseIntersect, [](const ToolRequest&) { return CogoTools::instance().ShowTravIntersect(); }},
    {Tool::RotateTranslate,
     [](const ToolRequest& request) {
         CogoTools::instance().ShowRotTrans(request);
         return true;
     }},
    {Tool::RotateTranslateApply, [](const ToolRequest&) { return CogoTools::instance().UndoRotTrans(); }},

    // Files with a dialog of their own
    {Tool::ImportAscii, [](const ToolRequest&) { return importAsciiCoordinates(); }},

    // GNSS
    {Tool::GnssBubble, [](const ToolRequest&) { return CGPSDlgLevel::OpenForActiveSensor(); }},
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
