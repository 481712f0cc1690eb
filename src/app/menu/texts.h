#pragma once

#include "model/dialogs/database/texts.h"
#include "model/dialogs/project/texts.h"
#include "platform/base/TextCatalogue.h"
#include "stake/texts.h"

namespace Text {

// Pages
inline constexpr TextId MenuMainTitle{20332, "Project: %1"};
inline constexpr TextId MenuMapView{20330, "Map View"};
inline constexpr TextId MenuExit{20333, "Exit"};
inline constexpr TextId MenuProjectManager{20335, "Project Manager"};
inline constexpr TextId MenuSettings{20337, "Settings"};
inline constexpr TextId MenuMeasureModes{15544, "Measure Modes"};
inline constexpr TextId MenuSurveyTools{20352, "Survey Tools"};
inline constexpr TextId MenuCalculations{20342, "Calculations"};
inline constexpr TextId MenuStaking{20344, "Staking"};
inline constexpr TextId MenuImportExport{20350, "Import/Export"};
inline constexpr TextId MenuDataManagement{20348, "Data Management"};
inline constexpr TextId MenuRoads{20346, "Roads"};

// Settings
inline constexpr TextId MenuOptions{20404, "Options"};
inline constexpr TextId MenuKeyboardShortcuts{20414, "Keyboard Shortcuts"};
inline constexpr TextId MenuLanguage{28961, "Language"};
inline constexpr TextId MenuCodeLibrary{16485, "Code Library"};
inline constexpr TextId MenuCodeGroups{16398, "Code Groups"};
inline constexpr TextId MenuJobInformation{20406, "Job Information"};

// Survey tools
inline constexpr TextId MenuKeyInPoints{20394, "Key In Points"};
inline constexpr TextId MenuDraw{20411, "Draw"};
inline constexpr TextId MenuUndoLastPoint{20396, "Undo Last Point"};
inline constexpr TextId MenuRawFile{20441, "Raw File"};
inline constexpr TextId MenuCogoHistory{20443, "COGO History"};
inline constexpr TextId MenuTraverse{20392, "Traverse Report"};
inline constexpr TextId MenuPointPatterns{20413, "Point Patterns"};
inline constexpr TextId MenuAddComment{24114, "Add Comment"};
inline constexpr TextId MenuAveragePoints{16247, "Average Points"};

// Calculations
inline constexpr TextId MenuInverse{20456, "Inverse"};
inline constexpr TextId MenuTraverseIntersect{20454, "Traverse/Intersect"};
inline constexpr TextId MenuOffsetIntersection{20458, "Offset Intersection"};
inline constexpr TextId MenuStationOffset{20460, "Station/Offset"};
inline constexpr TextId MenuCurveCalculator{20464, "Curve Calculator"};
inline constexpr TextId MenuArea{20466, "Area"};
inline constexpr TextId MenuTriangle{20468, "Triangle Solutions"};
inline constexpr TextId MenuCoordinateCalculator{20470, "Convert Coordinates"};
inline constexpr TextId MenuCalculator{20472, "Calculator"};
inline constexpr TextId MenuTransformUndo{23504, "Undo Last Transformation"};

// Staking
inline constexpr TextId MenuStakePoints{20361, "Stake Points"};
inline constexpr TextId MenuStakeLine{20363, "Stake Line"};
inline constexpr TextId MenuStakeElevation{32083, "Stake Elevation"};
inline constexpr TextId MenuStakeAutoProjection = StakeRoboticProject;
inline constexpr TextId MenuStakeAutoPoints = StakeRoboticPoints;
inline constexpr TextId MenuStakeAlignment{20371, "Stake Alignment"};
inline constexpr TextId MenuStakeSurface{20365, "Stake Surface"};
inline constexpr TextId MenuStakeList{20367, "Staking List"};
inline constexpr TextId MenuStakeAutoGrid = StakeRoboticProjectGrid;
inline constexpr TextId MenuStakeAutoLine = StakeRoboticLine;

// Data management
inline constexpr TextId MenuPointDatabase{20439, "Point Database"};
inline constexpr TextId MenuMapLayers{20484, "Map Layers"};
inline constexpr TextId MenuSurfaces{20447, "Surfaces"};
inline constexpr TextId MenuParcels{20449, "Parcels"};

// Import and export
inline constexpr TextId MenuPointsAndReports{16486, "Points and Reports"};
inline constexpr TextId MenuDrawings{16487, "Drawings and Images"};
inline constexpr TextId MenuCutSheets{20373, "Cut Sheets"};
inline constexpr TextId MenuGis{16488, "GIS Files"};
inline constexpr TextId MenuCoordSysFiles{15475, "Coordinate Systems"};
inline constexpr TextId MenuImportAscii{20428, "Import ASCII"};
inline constexpr TextId MenuExportAscii{20417, "Export ASCII"};
inline constexpr TextId MenuImportSima{16327, "Import SIMA"};
inline constexpr TextId MenuExportSima{16328, "Export SIMA"};
inline constexpr TextId MenuExportQxf{20486, "Export QXF"};
inline constexpr TextId MenuExportFieldbook{20423, "Export Fieldbook"};
inline constexpr TextId MenuExportCr5{16342, "Export CR5"};
inline constexpr TextId MenuExportCr5Numbered{16357, "Export Numbered CR5"};
inline constexpr TextId MenuSurveyReport{16377, "Survey Report"};
inline constexpr TextId MenuAverageReport{16519, "Averaging Report"};
inline constexpr TextId MenuImportImage{20420, "Import Image"};
inline constexpr TextId MenuImportDrawing{20418, "Import Drawing"};
inline constexpr TextId MenuInsertTemplate{20416, "Insert Template"};
inline constexpr TextId MenuExportDxf{20421, "Export DXF"};
inline constexpr TextId MenuExportLandXml{20419, "Export LandXML"};
inline constexpr TextId ExportJournalUnread{
    46100, "The raw file cannot be read, so the survey cannot be exported. Nothing was written."};
inline constexpr TextId MenuSaveTemplate{20422, "Save Template"};
inline constexpr TextId MenuImportShapefile{15596, "Import Shapefile"};
inline constexpr TextId MenuExportShapefile{20425, "Export Shapefile"};
inline constexpr TextId MenuExportKml{16354, "Export KML"};
inline constexpr TextId MenuExportUserSystems{15399, "Export User Systems"};
inline constexpr TextId MenuImportUserSystems{15400, "Import User Systems"};

// Localisation
inline constexpr TextId MenuLocalisationSettings{35605, "Localisation Settings"};
inline constexpr TextId MenuLocalisationControl{35606, "Control Points"};
inline constexpr TextId MenuLocalisationAdjust{35607, "Adjust GNSS Points"};
inline constexpr TextId MenuLocalisationImport{35608, "Import Localisation"};
inline constexpr TextId MenuLocalisationReset{16578, "Reset Localisation"};

// Measurement modes
inline constexpr TextId MenuModesTitle{28404, "Measurement Modes"};
inline constexpr TextId MenuSetupModes{16489, "Station Setup"};
inline constexpr TextId MenuOffsetModes{20461, "Offsets"};
inline constexpr TextId MenuLineModes{16490, "Lines and Planes"};
inline constexpr TextId MenuManualModes{16484, "Manual Entry"};
inline constexpr TextId MenuMeasureOnly{28405, "Measure Only"};
inline constexpr TextId MenuSideshotAuto{28406, "Sideshot (Auto)"};
inline constexpr TextId MenuMultiSet{28410, "Multi-Set"};
inline constexpr TextId MenuScan{28464, "Scan"};
inline constexpr TextId MenuOccupyPoint{16491, "Occupy Point"};
inline constexpr TextId MenuMultiBacksight{16492, "Multiple Backsights"};
inline constexpr TextId MenuResection{28411, "Resection"};
inline constexpr TextId MenuBenchmark{28461, "Benchmark"};
inline constexpr TextId MenuReferenceLine{49480, "Reference Line"};
inline constexpr TextId MenuMoveInstrument{49481, "Move Instrument"};
inline constexpr TextId MenuCheckBacksight{28460, "Check Backsight"};
inline constexpr TextId MenuCheckPoint{28459, "Check Point"};
inline constexpr TextId MenuTrilateration{28454, "Trilateration"};
inline constexpr TextId MenuInverseMode{28462, "Depth Below Point"};
inline constexpr TextId MenuBaselineMode{28465, "Baseline Tool"};
inline constexpr TextId MenuDistanceOffset{28414, "Distance Offset"};
inline constexpr TextId MenuHorizontalAngleOffset{28374, "Horizontal Offset"};
inline constexpr TextId MenuVerticalAngleOffset{28378, "Vertical Offset"};
inline constexpr TextId MenuLineDistanceOffset{28424, "Line-Distance Offset"};
inline constexpr TextId MenuLineIntersection{28361, "Line Intersection"};
inline constexpr TextId MenuLineAngleOffset{28367, "Line-Angle Offset"};
inline constexpr TextId MenuPerpendicularPoint{28371, "Perpendicular Point"};
inline constexpr TextId MenuVerticalPlane{28421, "Vertical Plane"};
inline constexpr TextId MenuManualDistance{28415, "Manual Distance"};
inline constexpr TextId MenuManualShot{28416, "Manual Shot"};
inline constexpr TextId MenuBaseTitle{26476, "Reference Receiver Position"};
inline constexpr TextId MenuBaseKnown{26477, "Known Position"};
inline constexpr TextId MenuBaseAveraged{26478, "Averaged Position"};
inline constexpr TextId MenuBaseLocal{26479, "Local Point"};
inline constexpr TextId MenuRoverTitle{28440, "GNSS Measurement Modes"};
inline constexpr TextId MenuGnssStandard{28441, "Standard Measure"};
inline constexpr TextId MenuGnssRawLogging{28442, "Raw Data Logging"};
inline constexpr TextId MenuGnssTilt{28434, "Tilted Measure"};
inline constexpr TextId MenuGnssTiltOffset{16692, "Tilt Offset"};
inline constexpr TextId MenuGnssAutoRecord{28443, "Auto Record"};
inline constexpr TextId MenuGnssLocalise{28444, "Localise to Point"};

// Setup assistant
inline constexpr TextId MenuSetupAssistant{16685, "Setup Assistant"};
inline constexpr TextId MenuContinueSetup{16659, "Continue Last Setup"};

} // namespace Text
