/*
 * Holds the menu pages as constant tables and picks the parts that fit the current MenuState. Each
 * row of kPages ties a page to its title, help, buttons and item table, and a page may have
 * several rows that differ by condition. menuPageSpec takes the first row that fits, then
 * shownItems copies the entries of its table whose own condition holds. The caller builds the
 * dialog from that copy and acts on the chosen entry, which carries either a page to push, a
 * measure mode to enter or a tool to run. The conditions depend on nothing but the state passed
 * in, so the same state gives the same menu.
 */
#include "app/menu/MenuPages.h"

#include "app/menu/icons.h"
#include "app/menu/texts.h"
#include "coord/dialogs/texts.h"
#include "measure/setup/texts.h"
#include "tsui/strip/texts.h"

#include <algorithm>

namespace {

// clang-format off
bool reference(const MenuState& s)         { return s.instrument == InstrumentType::GnssReference; }
bool rover(const MenuState& s)             { return IsRover(s.instrument); }
// A rover is never robotic here, even when autoLocation is set, so the automatic staking entries
// stay off its menu.
bool robotic(const MenuState& s)           { return !IsRover(s.instrument) && s.autoLocation; }
bool disto3D(const MenuState& s)           { return s.disto3D; }
bool notDisto3D(const MenuState& s)        { return !s.disto3D; }
// Turning alone is not enough: with canTurn and disto3D both true the scan entry is left out.
bool canScan(const MenuState& s)           { return s.canTurn && !s.disto3D; }
bool setUp(const MenuState& s)             { return s.stationSetUp; }
// Exact opposite of setUp, so of two entries that carry one of these conditions each, exactly one
// is shown in any state.
bool notSetUp(const MenuState& s)          { return !s.stationSetUp; }
bool notLogging(const MenuState& s)        { return !s.rawLogging; }
bool tilt(const MenuState& s)              { return s.tilt; }
// Implies tilt, so a menu with the tilt offset entry has the plain tilt entry as well. The
// tiltOffset flag alone, without tilt, shows neither.
bool tiltOffset(const MenuState& s)        { return s.tilt && s.tiltOffset; }
bool gnssAdvanced(const MenuState& s)      { return s.gnssAdvanced; }
bool similarityControl(const MenuState& s) { return s.similarityControl; }
bool adjustable(const MenuState& s)        { return s.adjustable; }
bool transformedPoints(const MenuState& s) { return s.transformedPoints; }

// Most entries push a further page on top of Main, so Back on that page returns here. The roads
// tool is started with After::Hold: the stack is kept but the loop stops, and Resume alone does
// not lift the hold; it has to be cleared with SetHold(false) or by Start.
constexpr MenuItem kMainItems[] = {
    {.text = Text::MenuProjectManager, .icon = Icon::MenuProjectManager, .tool = Tool::ProjectManager},
    {.text = Text::MenuSettings, .icon = Icon::MenuSettings, .page = MenuPage::Settings},
    {.text = Text::MenuMeasureModes, .icon = Icon::MenuMeasureModes, .page = MenuPage::MeasureModes},
    {.text = Text::MenuSurveyTools, .icon = Icon::MenuSurveyTools, .page = MenuPage::Survey},
    {.text = Text::MenuCalculations, .icon = Icon::MenuCalculations, .page = MenuPage::Calculations},
    {.text = Text::MenuStaking, .icon = Icon::MenuStaking, .page = MenuPage::Staking},
    {.text = Text::MenuImportExport, .icon = Icon::MenuImportExport, .page = MenuPage::ImportExport},
    {.text = Text::MenuDataManagement, .icon = Icon::MenuDataManagement, .page = MenuPage::DataManagement},
    {.text = Text::MenuRoads, .icon = Icon::MenuRoads, .tool = Tool::Alignments, .then = After::Hold},
};

// After::Release keeps this page on the stack and only stops the loop, so the next Resume shows
// the settings again. After::ClearOnSuccess empties the stack once RunTool has returned true; when
// it returns false the stack is untouched and the user is back on this page.
constexpr MenuItem kSettingsItems[] = {
    {.text = Text::MenuOptions, .icon = Icon::MenuOptions, .tool = Tool::ProgramSettings,
     .then = After::Release},
    {.text = Text::MenuUnitsAndScale, .icon = Icon::MenuUnitsAndScale, .tool = Tool::ProjectUnits,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuCoordinateSystem, .icon = Icon::MenuCoordinateSystem, .tool = Tool::CoordinateSystem,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuKeyboardShortcuts, .icon = Icon::MenuKeyboardShortcuts, .tool = Tool::KeyMap,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuLanguage, .icon = Icon::MenuLanguage, .tool = Tool::Language,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuCodeLibrary, .icon = Icon::MenuCodeLibrary, .tool = Tool::AutomapLibrary,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuCodeGroups, .icon = Icon::MenuCodeGroups, .tool = Tool::GroupCodes,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuJobInformation, .icon = Icon::MenuJobInformation, .tool = Tool::JobInformation,
     .then = After::ClearOnSuccess},
};

// The entries differ in what happens to the menu afterwards, so `then` has to match how the tool
// works. The traverse tool uses After::Clear, which empties the stack before the tool starts; even
// if the tool does not start, the menu is gone. Averaging points holds the menu, and the
// localisation entry pushes a page and runs no tool.
constexpr MenuItem kSurveyItems[] = {
    {.text = Text::MenuKeyInPoints, .icon = Icon::MenuKeyInPoints, .tool = Tool::KeyInPoints},
    {.text = Text::MenuDraw, .icon = Icon::MenuDraw, .tool = Tool::Draw, .then = After::Release},
    {.text = Text::MenuUndoLastPoint, .icon = Icon::MenuUndoLastPoint, .tool = Tool::UndoLastPoint},
    {.text = Text::MenuRawFile, .icon = Icon::MenuRawFile, .tool = Tool::RawEditor, .then = After::Release},
    {.text = Text::MenuCogoHistory, .icon = Icon::MenuCogoHistory, .tool = Tool::CogoHistory},
    {.text = Text::MenuTraverse, .icon = Icon::MenuTraverse, .tool = Tool::Traverse, .then = After::Clear},
    {.text = Text::LocalisationTitle, .icon = Icon::MenuLocalisation, .page = MenuPage::Transformation},
    {.text = Text::MenuPointPatterns, .icon = Icon::MenuPointPatterns, .tool = Tool::Patterns,
     .then = After::Release},
    {.text = Text::MenuAddComment, .icon = Icon::MenuAddComment, .tool = Tool::AddComment,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuAveragePoints, .icon = Icon::MenuAveragePoints, .tool = Tool::PointAveraging,
     .then = After::Hold},
};

// Tools marked After::Release bring the user back to this page on the next Resume, while those
// marked After::Clear leave no page to come back to. Rotate and translate is a page of its own,
// because its work is split over several tools.
constexpr MenuItem kCalculationsItems[] = {
    {.text = Text::MenuInverse, .icon = Icon::MenuInverse, .tool = Tool::Inverse, .then = After::Release},
    {.text = Text::MenuTraverseIntersect, .icon = Icon::MenuTraverseIntersect,
     .tool = Tool::TraverseIntersect, .then = After::Release},
    {.text = Text::MenuOffsetIntersection, .icon = Icon::MenuOffsetIntersection,
     .tool = Tool::OffsetIntersection, .then = After::Clear},
    {.text = Text::MenuStationOffset, .icon = Icon::MenuStationOffset, .tool = Tool::Offset,
     .then = After::Clear},
    {.text = Text::MenuRotateTranslate, .icon = Icon::MenuRotateTranslate,
     .page = MenuPage::RotateTranslate},
    {.text = Text::MenuCurveCalculator, .icon = Icon::MenuCurveCalculator, .tool = Tool::CurveCalculator,
     .then = After::Clear},
    {.text = Text::MenuArea, .icon = Icon::MenuArea, .tool = Tool::Area, .then = After::Release},
    {.text = Text::MenuTriangle, .icon = Icon::MenuTriangle, .tool = Tool::Triangle, .then = After::Release},
    {.text = Text::MenuCoordinateCalculator, .icon = Icon::MenuCoordinateCalculator,
     .tool = Tool::CoordinateCalculator},
    {.text = Text::MenuCalculator, .icon = Icon::MenuCalculations, .tool = Tool::Calculator},
    {.text = Text::TapeTitle, .icon = Icon::MenuTapeStaking, .tool = Tool::TapeStaking},
};

// Each entry clears the stack before its tool runs, so no menu page is left beneath a staking
// tool. Four of the ten entries need robotic(), which leaves six for other instruments. Ids move
// with the filter: the alignment entry has id 5 when the automatic entries are shown and id 3 when
// they are not, so an id must never be stored or compared with a fixed number.
constexpr MenuItem kStakingItems[] = {
    {.text = Text::MenuStakePoints, .icon = Icon::MenuStakePoints, .tool = Tool::StakePoint,
     .then = After::Clear},
    {.text = Text::MenuStakeLine, .icon = Icon::MenuStakeLine, .tool = Tool::StakeLine,
     .then = After::Clear},
    {.text = Text::MenuStakeElevation, .icon = Icon::MenuStakeElevation, .tool = Tool::StakeElevation,
     .then = After::Clear},
    {.text = Text::MenuStakeAutoProjection, .icon = Icon::MenuStakeAutoProjection,
     .tool = Tool::StakeAutoProjection, .then = After::Clear, .when = robotic},
    {.text = Text::MenuStakeAutoPoints, .icon = Icon::MenuStakeAutoPoints, .tool = Tool::StakeAutoPoints,
     .then = After::Clear, .when = robotic},
    {.text = Text::MenuStakeAlignment, .icon = Icon::MenuRoads, .tool = Tool::StakeAlignment,
     .then = After::Clear},
    {.text = Text::MenuStakeSurface, .icon = Icon::MenuSurfaces, .tool = Tool::StakeSurface,
     .then = After::Clear},
    {.text = Text::MenuStakeList, .icon = Icon::MenuStakeList, .tool = Tool::StakeList,
     .then = After::Clear},
    {.text = Text::MenuStakeAutoGrid, .icon = Icon::MenuStakeAutoGrid, .tool = Tool::StakeAutoGrid,
     .then = After::Clear, .when = robotic},
    {.text = Text::MenuStakeAutoLine, .icon = Icon::MenuStakeLine, .tool = Tool::StakeAutoLine,
     .then = After::Clear, .when = robotic},
};

// These tools all release the menu with the stack intact. With Main and DataManagement stacked,
// closing the point database and calling Resume shows this page again, not the main one.
constexpr MenuItem kDataManagementItems[] = {
    {.text = Text::MenuPointDatabase, .icon = Icon::MenuPointDatabase, .tool = Tool::PointDatabase,
     .then = After::Release},
    {.text = Text::MenuMapLayers, .icon = Icon::MenuMapLayers, .tool = Tool::BackgroundLayers,
     .then = After::Release},
    {.text = Text::MenuSurfaces, .icon = Icon::MenuSurfaces, .tool = Tool::Surfaces, .then = After::Release},
    {.text = Text::MenuParcels, .icon = Icon::MenuParcels, .tool = Tool::Parcels, .then = After::Release},
};

// Mostly a junction: four entries push a page and only the cut sheets run a tool directly. The
// page entries are always available, even if every tool on the page behind them is missing,
// because isAvailable does not look into that page.
constexpr MenuItem kImportExportItems[] = {
    {.text = Text::MenuPointsAndReports, .icon = Icon::MenuPointsAndReports, .page = MenuPage::Exports},
    {.text = Text::MenuDrawings, .icon = Icon::MenuDrawings, .page = MenuPage::Drawings},
    {.text = Text::MenuCutSheets, .icon = Icon::MenuCutSheets, .tool = Tool::CutSheet},
    {.text = Text::MenuGis, .icon = Icon::MenuGis, .page = MenuPage::Gis},
    {.text = Text::MenuCoordSysFiles, .icon = Icon::MenuCoordinateSystem, .page = MenuPage::CoordSysFiles},
};

// Two entries depend on the state: control needs similarityControl and adjust needs adjustable.
// With both flags false three entries remain, and import moves from id 3 to id 1. The flags are
// read again at each showing, so changing the settings from the first entry can alter this list as
// soon as the page returns.
constexpr MenuItem kTransformationItems[] = {
    {.text = Text::MenuLocalisationSettings, .icon = Icon::MenuOptions, .tool = Tool::LocalisationSettings},
    {.text = Text::MenuLocalisationControl, .icon = Icon::MenuLocalisation, .tool = Tool::LocalisationControl,
     .then = After::Hold, .when = similarityControl},
    {.text = Text::MenuLocalisationAdjust, .icon = Icon::MenuRotateTranslate,
     .tool = Tool::LocalisationAdjust, .when = adjustable},
    {.text = Text::MenuLocalisationImport, .icon = Icon::MenuImport, .tool = Tool::LocalisationImport},
    {.text = Text::MenuLocalisationReset, .icon = Icon::MenuUndoLastPoint, .tool = Tool::LocalisationReset},
};

// A mode entry has no `then`, as startTool is not involved: choose() empties the stack and hands
// the mode over together with the entry's text. The text is therefore more than a menu label.
// Whether a mode can be used is asked of InstrumentStrip, not of the tool registry.
constexpr MenuItem kBaseModesItems[] = {
    {.text = Text::MenuBaseKnown, .icon = Icon::MenuBaseKnown, .mode = MeasureMode::BaseKnownPosition},
    {.text = Text::MenuBaseAveraged, .icon = Icon::MenuAveragePoints,
     .mode = MeasureMode::BaseAveragedPosition},
    {.text = Text::MenuBaseLocal, .icon = Icon::MenuLocalisation, .mode = MeasureMode::BaseLocalPoint},
};

// Four of the twelve entries are conditional. With raw logging on, no tilt and no gnssAdvanced,
// eight remain. The staking page opened from here offers a rover just its six unconditional
// entries, since robotic() is false for it.
constexpr MenuItem kRoverModesItems[] = {
    {.text = Text::MenuGnssStandard, .icon = Icon::MenuGnssStandard, .mode = MeasureMode::GnssStandard},
    {.text = Text::MenuGnssRawLogging, .icon = Icon::MenuGnssRawLogging, .mode = MeasureMode::GnssRawLogging,
     .when = notLogging},
    {.text = Text::MenuGnssTilt, .icon = Icon::MenuGnssTilt, .mode = MeasureMode::GnssTilt, .when = tilt},
    {.text = Text::MenuGnssTiltOffset, .icon = Icon::MenuGnssTilt, .mode = MeasureMode::GnssTiltOffset,
     .when = tiltOffset},
    {.text = Text::MenuGnssAutoRecord, .icon = Icon::MenuGnssAutoRecord,
     .mode = MeasureMode::GnssAutoRecord},
    {.text = Text::MenuStaking, .icon = Icon::MenuStaking, .page = MenuPage::Staking},
    {.text = Text::MenuGnssLocalise, .icon = Icon::MenuLocalisation, .mode = MeasureMode::GnssLocalise,
     .when = gnssAdvanced},
    {.text = Text::ModeGroupCode, .icon = Icon::MenuCodeGroups, .mode = MeasureMode::GroupCode},
    {.text = Text::MenuCheckPoint, .icon = Icon::MenuCheckPoint, .mode = MeasureMode::CheckPoint},
    {.text = Text::MenuTrilateration, .icon = Icon::MenuTrilateration, .mode = MeasureMode::Trilateration},
    {.text = Text::MenuInverseMode, .icon = Icon::MenuInverse, .mode = MeasureMode::InverseTool},
    {.text = Text::MenuBaselineMode, .icon = Icon::MenuStationOffset, .mode = MeasureMode::BaselineTool},
};

// Belongs to the form of MeasureModes that has no condition, so it serves whatever is neither a
// reference nor a rover. A total station gets this far only when it is set up, because
// CheckInstrumentReady sends it to SetupModes first. With disto3D set, the four notDisto3D entries
// and the scan drop out and seven of twelve remain; without it, an instrument that cannot turn
// loses only the scan.
constexpr MenuItem kStationModesItems[] = {
    {.text = Text::MenuSetupModes, .icon = Icon::MenuOccupyPoint, .page = MenuPage::SetupModes},
    {.text = Text::MenuMeasureOnly, .icon = Icon::MenuMeasureOnly, .mode = MeasureMode::MeasureOnly},
    {.text = Text::ModeSideshot, .icon = Icon::MenuSideshot, .mode = MeasureMode::Sideshot},
    {.text = Text::MenuSideshotAuto, .icon = Icon::MenuSideshotAuto, .mode = MeasureMode::SideshotAuto},
    {.text = Text::ModeGroupCode, .icon = Icon::MenuCodeGroups, .mode = MeasureMode::GroupCode,
     .when = notDisto3D},
    {.text = Text::ModeGroupCodeAuto, .icon = Icon::MenuGroupCodeAuto, .mode = MeasureMode::GroupCodeAuto,
     .when = notDisto3D},
    {.text = Text::MenuMultiSet, .icon = Icon::MenuMultiSet, .mode = MeasureMode::MultiSet,
     .when = notDisto3D},
    {.text = Text::MenuStaking, .icon = Icon::MenuStaking, .page = MenuPage::Staking},
    {.text = Text::MenuOffsetModes, .icon = Icon::MenuDistanceOffset, .page = MenuPage::OffsetModes},
    {.text = Text::MenuLineModes, .icon = Icon::MenuLineIntersection, .page = MenuPage::LineModes},
    {.text = Text::MenuScan, .icon = Icon::MenuScan, .mode = MeasureMode::Scan, .when = canScan},
    {.text = Text::MenuManualModes, .icon = Icon::MenuManualShot, .page = MenuPage::ManualModes,
     .when = notDisto3D},
};

// The first four entries are always shown and keep ids 0 to 3. Being set up adds four entries for
// checking or moving the station, eight in all; not being set up adds five others, nine in all.
// Those five also appear on the measure, offset and line pages, but a total station that is not
// set up is turned away from the measure page that leads there. Removing them here would leave
// such an instrument without that way to reach them.
constexpr MenuItem kSetupModesItems[] = {
    {.text = Text::MenuOccupyPoint, .icon = Icon::MenuOccupyPoint, .mode = MeasureMode::OccupyPoint},
    {.text = Text::MenuMultiBacksight, .icon = Icon::MenuMultiBacksight,
     .mode = MeasureMode::OccupyMultiBacksight},
    {.text = Text::MenuResection, .icon = Icon::MenuResection, .mode = MeasureMode::Resection},
    {.text = Text::MenuReferenceLine, .icon = Icon::MenuReferenceLine, .mode = MeasureMode::ReferenceLine},
    {.text = Text::MenuBenchmark, .icon = Icon::MenuBenchmark, .mode = MeasureMode::Benchmark,
     .when = setUp},
    {.text = Text::MenuCheckBacksight, .icon = Icon::MenuCheckBacksight, .mode = MeasureMode::CheckBacksight,
     .when = setUp},
    {.text = Text::MenuCheckPoint, .icon = Icon::MenuCheckPoint, .mode = MeasureMode::CheckPoint,
     .when = setUp},
    {.text = Text::MenuMoveInstrument, .icon = Icon::MenuMoveInstrument, .mode = MeasureMode::MoveInstrument,
     .when = setUp},
    {.text = Text::MenuMeasureOnly, .icon = Icon::MenuMeasureOnly, .mode = MeasureMode::MeasureOnly,
     .when = notSetUp},
    {.text = Text::MenuMultiSet, .icon = Icon::MenuMultiSet, .mode = MeasureMode::MultiSet,
     .when = notSetUp},
    {.text = Text::MenuTrilateration, .icon = Icon::MenuTrilateration, .mode = MeasureMode::Trilateration,
     .when = notSetUp},
    {.text = Text::MenuInverseMode, .icon = Icon::MenuInverse, .mode = MeasureMode::InverseTool,
     .when = notSetUp},
    {.text = Text::MenuBaselineMode, .icon = Icon::MenuStationOffset, .mode = MeasureMode::BaselineTool,
     .when = notSetUp},
};

// Used in place of kSetupModesItems when disto3D holds. Four entries are always there; a set-up
// station adds the point check, five in all, and one that is not set up adds trilateration and
// measuring only, six in all. An entry added to the general table does not appear here by itself,
// so both tables need looking at when a set-up mode changes.
constexpr MenuItem kDistoSetupModesItems[] = {
    {.text = Text::QuickSetupTitle, .icon = Icon::MenuSideshotAuto, .mode = MeasureMode::QuickSetup},
    {.text = Text::MenuOccupyPoint, .icon = Icon::MenuOccupyPoint, .mode = MeasureMode::OccupyPoint},
    {.text = Text::MenuResection, .icon = Icon::MenuResection, .mode = MeasureMode::Resection},
    {.text = Text::ModeOccupyRoom, .icon = Icon::MenuOccupyRoom, .mode = MeasureMode::OccupyRoom},
    {.text = Text::MenuCheckPoint, .icon = Icon::MenuCheckPoint, .mode = MeasureMode::CheckPoint,
     .when = setUp},
    {.text = Text::MenuTrilateration, .icon = Icon::MenuTrilateration, .mode = MeasureMode::Trilateration,
     .when = notSetUp},
    {.text = Text::MenuMeasureOnly, .icon = Icon::MenuMeasureOnly, .mode = MeasureMode::MeasureOnly,
     .when = notSetUp},
};

// No entry has a condition, so all six are listed in any state, and a mode the instrument lacks is
// passed to the dialog as not available. The last two entries are also offered on the set-up page
// before the station is set up.
constexpr MenuItem kOffsetModesItems[] = {
    {.text = Text::MenuDistanceOffset, .icon = Icon::MenuDistanceOffset,
     .mode = MeasureMode::DistanceOffset},
    {.text = Text::MenuHorizontalAngleOffset, .icon = Icon::MenuHorizontalAngleOffset,
     .mode = MeasureMode::HorizontalAngleOffset},
    {.text = Text::MenuVerticalAngleOffset, .icon = Icon::MenuVerticalAngleOffset,
     .mode = MeasureMode::VerticalAngleOffset},
    {.text = Text::MenuLineDistanceOffset, .icon = Icon::MenuStationOffset,
     .mode = MeasureMode::LineDistanceOffset},
    {.text = Text::MenuInverseMode, .icon = Icon::MenuInverse, .mode = MeasureMode::InverseTool},
    {.text = Text::MenuBaselineMode, .icon = Icon::MenuStationOffset, .mode = MeasureMode::BaselineTool},
};

// The list is fixed, and ids equal the positions in this table. Choosing an entry empties the
// whole stack, this page and the ones below it, so the user does not come back here when the mode
// ends.
constexpr MenuItem kLineModesItems[] = {
    {.text = Text::MenuLineIntersection, .icon = Icon::MenuLineIntersection,
     .mode = MeasureMode::LineIntersection},
    {.text = Text::MenuLineAngleOffset, .icon = Icon::MenuHorizontalAngleOffset,
     .mode = MeasureMode::LineAngleOffset},
    {.text = Text::MenuPerpendicularPoint, .icon = Icon::MenuPerpendicularPoint,
     .mode = MeasureMode::PerpendicularPoint},
    {.text = Text::MenuTrilateration, .icon = Icon::MenuTrilateration, .mode = MeasureMode::Trilateration},
    {.text = Text::MenuVerticalPlane, .icon = Icon::MenuVerticalPlane, .mode = MeasureMode::VerticalPlane},
};

// These entries carry no condition of their own: the disto3D case is already kept out by
// notDisto3D on the entry of kStationModesItems that opens this page. Code that calls showPage
// with this page directly would pass by that test.
constexpr MenuItem kManualModesItems[] = {
    {.text = Text::MenuManualDistance, .icon = Icon::MenuUnitsAndScale, .mode = MeasureMode::ManualDistance},
    {.text = Text::MenuManualShot, .icon = Icon::MenuManualShot, .mode = MeasureMode::ManualShot},
};

// Every tool here clears the menu only on success. A file dialog that makes RunTool return false
// leaves Main, ImportExport and Exports stacked, so the user can choose another format at once.
// Entries may share an icon, as the exports do; the tool is what tells them apart.
constexpr MenuItem kExportsItems[] = {
    {.text = Text::MenuImportAscii, .icon = Icon::MenuImport, .tool = Tool::ImportAscii,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuExportAscii, .icon = Icon::MenuExport, .tool = Tool::ExportAscii,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuImportSima, .icon = Icon::MenuImport, .tool = Tool::ImportSima,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuExportSima, .icon = Icon::MenuExport, .tool = Tool::ExportSima,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuExportQxf, .icon = Icon::MenuExport, .tool = Tool::ExportQxf,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuExportFieldbook, .icon = Icon::MenuRawFile, .tool = Tool::ExportFieldbook,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuExportCr5, .icon = Icon::MenuExport, .tool = Tool::ExportCr5,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuExportCr5Numbered, .icon = Icon::MenuExport, .tool = Tool::ExportCr5Variant,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuSurveyReport, .icon = Icon::MenuSurveyReport, .tool = Tool::ExportSurveyReport,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuAverageReport, .icon = Icon::MenuSurveyReport, .tool = Tool::ExportAverageReport,
     .then = After::ClearOnSuccess},
};

// Five entries close the menu when their tool succeeds. Saving a template is the exception: it
// releases the menu, so the stack survives and Resume leads back to this page.
constexpr MenuItem kDrawingsItems[] = {
    {.text = Text::MenuImportImage, .icon = Icon::MenuImportImage, .tool = Tool::AddImageLayer,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuImportDrawing, .icon = Icon::MenuImport, .tool = Tool::AddDrawingLayer,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuInsertTemplate, .icon = Icon::MenuInsertTemplate, .tool = Tool::InsertTemplate,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuExportDxf, .icon = Icon::MenuExport, .tool = Tool::ExportDxf,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuExportLandXml, .icon = Icon::MenuExportLandXml, .tool = Tool::ExportLandXml,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuSaveTemplate, .icon = Icon::MenuSaveTemplate, .tool = Tool::SaveTemplate,
     .then = After::Release},
};

// Success empties the complete stack, not just this page. After an export the user is out of the
// menu and does not land on ImportExport.
constexpr MenuItem kGisItems[] = {
    {.text = Text::MenuImportShapefile, .icon = Icon::MenuImport, .tool = Tool::ImportShapefile,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuExportShapefile, .icon = Icon::MenuExport, .tool = Tool::ExportShapefile,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuExportKml, .icon = Icon::MenuGis, .tool = Tool::ExportKml,
     .then = After::ClearOnSuccess},
};

// Both directions behave alike: a successful run ends the menu, and any other result shows this
// page again with freshly read state.
constexpr MenuItem kCoordSysFilesItems[] = {
    {.text = Text::MenuExportUserSystems, .icon = Icon::MenuExport, .tool = Tool::ExportUserCoordSys,
     .then = After::ClearOnSuccess},
    {.text = Text::MenuImportUserSystems, .icon = Icon::MenuImport, .tool = Tool::ImportUserCoordSys,
     .then = After::ClearOnSuccess},
};

// The three tools leave the menu in three different ways. Entering values releases it, matching
// pairs holds it until the hold is lifted, and undoing clears it on success. The undo entry exists
// only while transformedPoints is set, so the page has two or three entries, and the condition is
// checked again whenever the page returns.
constexpr MenuItem kRotateTranslateItems[] = {
    {.text = Text::MenuTransformByValues, .icon = Icon::MenuTransformByValues, .tool = Tool::RotateTranslate,
     .then = After::Release},
    {.text = Text::MenuTransformByPairs, .icon = Icon::MenuTransformByPairs, .tool = Tool::RotateTranslateMatch,
     .then = After::Hold},
    {.text = Text::MenuTransformUndo, .icon = Icon::MenuUndoLastPoint, .tool = Tool::RotateTranslateApply,
     .then = After::ClearOnSuccess, .when = transformedPoints},
};

// Occupying a point is a tool here and not the OccupyPoint mode used by the other set-up tables,
// so the two must not be swapped. The tools clear the stack before they run, which lets a tool
// that goes on to show a further page start with that page alone. Without disto3D three entries
// remain, and all of them are tools.
constexpr MenuItem kSetupWithoutPointsItems[] = {
    {.text = Text::MenuKeyInPoints, .icon = Icon::MenuKeyInPoints, .tool = Tool::KeyInPoints,
     .then = After::Clear},
    {.text = Text::MenuImportAscii, .icon = Icon::MenuImport, .tool = Tool::ImportForSetup, .then = After::Clear},
    {.text = Text::QuickSetupTitle, .icon = Icon::MenuSideshotAuto, .mode = MeasureMode::QuickSetup,
     .when = disto3D},
    {.text = Text::MenuOccupyPoint, .icon = Icon::MenuOccupyPoint, .tool = Tool::OccupyNewPoint,
     .then = After::Clear},
    {.text = Text::ModeOccupyRoom, .icon = Icon::MenuOccupyRoom, .mode = MeasureMode::OccupyRoom,
     .when = disto3D},
};

// The two conditions exclude each other, so three entries are shown in either case. With disto3D
// the quick set-up comes first and occupying a point has id 1; without it occupying a point has id
// 0 and the multiple backsight follows.
constexpr MenuItem kSetupMethodItems[] = {
    {.text = Text::QuickSetupTitle, .icon = Icon::MenuSideshotAuto, .mode = MeasureMode::QuickSetup,
     .when = disto3D},
    {.text = Text::MenuOccupyPoint, .icon = Icon::MenuOccupyPoint, .mode = MeasureMode::OccupyPoint},
    {.text = Text::MenuMultiBacksight, .icon = Icon::MenuMultiBacksight, .mode = MeasureMode::OccupyMultiBacksight,
     .when = notDisto3D},
    {.text = Text::MenuResection, .icon = Icon::MenuResection, .mode = MeasureMode::Resection},
};

// Only the first entry is a tool; it clears the stack before it continues the set-up. The other
// three start a set-up mode, which clears the stack as well, so no choice on this page leads back
// to it.
constexpr MenuItem kSetupChoiceItems[] = {
    {.text = Text::MenuContinueSetup, .icon = Icon::MenuContinueSetup, .tool = Tool::ContinueSetup,
     .then = After::Clear},
    {.text = Text::MenuOccupyPoint, .icon = Icon::MenuOccupyPoint, .mode = MeasureMode::OccupyPoint},
    {.text = Text::MenuMultiBacksight, .icon = Icon::MenuMultiBacksight, .mode = MeasureMode::OccupyMultiBacksight},
    {.text = Text::MenuResection, .icon = Icon::MenuResection, .mode = MeasureMode::Resection},
};

// Shared by the station form of MeasureModes, both forms of SetupModes and the offset, line and
// manual pages. build() reads help names as Latin-1, so they must stay within that character set.
constexpr char kModesHelp[] = "measurement_modes.htm";
// Shared by ImportExport and the four pages below it, so renaming the help page is a change in one
// place.
constexpr char kFilesHelp[] = "Import_Export_Menu.htm";

// Row order matters where a page has several forms, because menuPageSpec stops at the first row
// that fits. Conditional rows must stand before the row without a condition: if the general
// SetupModes row came first, the disto3D one would never be reached. All forms of a page must also
// have the same needsInstrument, as that flag is read with an empty state before the form is
// known. SetupChoice alone names an onMap tool, which runs when its map button is pressed and the
// stack has been emptied.
constexpr MenuPageSpec kPages[] = {
    {.page = MenuPage::Main, .title = Text::MenuMainTitle, .help = "Main_Menu_Button.htm",
     .buttons = MenuButtons::MapAndExit, .columnOrder = true, .items = kMainItems},
    {.page = MenuPage::Settings, .title = Text::MenuSettings, .help = "settings_menu.htm",
     .columnOrder = true, .items = kSettingsItems},
    {.page = MenuPage::Survey, .title = Text::MenuSurveyTools, .help = "survey_traverse_menu.htm",
     .columnOrder = true, .items = kSurveyItems},
    {.page = MenuPage::Calculations, .title = Text::MenuCalculations, .help = "calculations_menu.htm",
     .columnOrder = true, .items = kCalculationsItems},
    {.page = MenuPage::Staking, .title = Text::MenuStaking, .help = "staking_menu.htm",
     .columnOrder = true, .needsInstrument = true, .items = kStakingItems},
    {.page = MenuPage::DataManagement, .title = Text::MenuDataManagement, .help = "data_management_menu.htm",
     .columnOrder = true, .items = kDataManagementItems},
    {.page = MenuPage::ImportExport, .title = Text::MenuImportExport, .help = kFilesHelp,
     .items = kImportExportItems},
    {.page = MenuPage::Transformation, .title = Text::LocalisationTitle, .help = "transformation_setup.htm",
     .items = kTransformationItems},

    {.page = MenuPage::MeasureModes, .when = reference, .title = Text::MenuBaseTitle,
     .help = "Reference_Receiver_Position.htm", .needsInstrument = true, .items = kBaseModesItems},
    {.page = MenuPage::MeasureModes, .when = rover, .title = Text::MenuRoverTitle,
     .help = "gps-measurement-modes-rover.htm", .needsInstrument = true, .items = kRoverModesItems},
    {.page = MenuPage::MeasureModes, .title = Text::MenuModesTitle, .help = kModesHelp,
     .needsInstrument = true, .items = kStationModesItems},
    {.page = MenuPage::SetupModes, .when = disto3D, .title = Text::MenuSetupModes, .help = kModesHelp,
     .items = kDistoSetupModesItems},
    {.page = MenuPage::SetupModes, .title = Text::MenuSetupModes, .help = kModesHelp,
     .items = kSetupModesItems},
    {.page = MenuPage::OffsetModes, .title = Text::MenuOffsetModes, .help = kModesHelp,
     .items = kOffsetModesItems},
    {.page = MenuPage::LineModes, .title = Text::MenuLineModes, .help = kModesHelp, .items = kLineModesItems},
    {.page = MenuPage::ManualModes, .title = Text::MenuManualModes, .help = kModesHelp,
     .items = kManualModesItems},

    {.page = MenuPage::Exports, .title = Text::MenuPointsAndReports, .help = kFilesHelp,
     .items = kExportsItems},
    {.page = MenuPage::Drawings, .title = Text::MenuDrawings, .help = kFilesHelp,
     .columnOrder = true, .items = kDrawingsItems},
    {.page = MenuPage::Gis, .title = Text::MenuGis, .help = kFilesHelp,
     .columnOrder = true, .items = kGisItems},
    {.page = MenuPage::CoordSysFiles, .title = Text::MenuCoordSysFiles, .help = kFilesHelp,
     .columnOrder = true, .items = kCoordSysFilesItems},
    {.page = MenuPage::RotateTranslate, .title = Text::MenuRotateTranslate, .shortcuts = false,
     .items = kRotateTranslateItems},

    {.page = MenuPage::SetupWithoutPoints, .title = Text::MenuSetupAssistant, .buttons = MenuButtons::MapOnly,
     .shortcuts = false, .items = kSetupWithoutPointsItems},
    {.page = MenuPage::SetupMethod, .title = Text::MenuSetupAssistant, .buttons = MenuButtons::MapOnly,
     .shortcuts = false, .items = kSetupMethodItems},
    {.page = MenuPage::SetupChoice, .title = Text::MenuSetupAssistant, .buttons = MenuButtons::MapOnly,
     .shortcuts = false, .onMap = Tool::SkipSetup, .items = kSetupChoiceItems},
};
// clang-format on

bool holds(MenuCondition condition, const MenuState& state)
{
    // An entry or row without a condition always holds. The empty test comes first, so an unset
    // condition is never called.
    return !condition || condition(state);
}

} // namespace

// Keeps the table's order and returns copies, so the list stays as it was shown even if a tool
// changes the program's state while the dialog is open. The result may be empty if no condition
// holds. Callers must use one result both for building the menu and for looking up the choice,
// since a second call with another state could number the entries differently.
std::vector<MenuItem> MenuPageSpec::shownItems(const MenuState& state) const
{
    std::vector<MenuItem> shown;
    std::ranges::copy_if(items, std::back_inserter(shown),
                         [&](const MenuItem& item) { return holds(item.when, state); });
    return shown;
}

// The result refers to a row of the constant table, not to the state, so it stays valid for the
// whole run even when the caller passes a temporary state. The search relies on the row without a
// condition being there, so a new MenuPage value needs such a row before it is pushed.
const MenuPageSpec& menuPageSpec(MenuPage page, const MenuState& state)
{
    // Every page has one form without a condition.
    return *std::ranges::find_if(
        kPages, [&](const MenuPageSpec& spec) { return spec.page == page && holds(spec.when, state); });
}
