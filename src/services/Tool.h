#pragma once

#include "platform/geometry/FigureNode.h"
#include "platform/geometry/Pnt.h"

#include <QStringList>

#include <functional>
#include <optional>

/// Everything that a menu item, a hardware key or a strip button can start, apart from the measurement
/// modes. CTYBaseApp::RunTool() starts one; a tool without a row in the application's table is shown
/// disabled.
enum class Tool {
    None,

    // Project and settings
    ProjectManager,
    ProgramSettings,
    StakingSettings,
    AlignmentSettings,
    DisplaySettings,
    ProjectUnits,
    CoordinateSystem,
    KeyMap,
    Language,
    AutomapLibrary,
    GroupCodes,
    JobInformation,
    SelectInstrument,

    // Setup assistant
    ImportForSetup, ///< imports coordinates; the assistant comes back when that is cancelled
    OccupyNewPoint,
    StoreStationAndSetup,      ///< keys in the occupied point, then opens the setup on it
    StoreStationAndQuickSetup, ///< keys in the occupied point, then opens the quick setup on it
    ContinueSetup,
    SkipSetup,

    // Survey
    KeyInPoints,
    Draw,
    UndoLastPoint,
    RawEditor,
    CogoHistory,
    Traverse,
    Patterns,
    AddComment,
    PointAveraging,
    ChooseCode,
    ChooseFigure,

    // Localisation
    LocalisationSettings,
    LocalisationControl,
    LocalisationAdjust,
    LocalisationImport,
    LocalisationReset,

    // Calculations
    Inverse,
    TraverseIntersect,
    OffsetIntersection,
    Offset,
    RotateTranslate,
    RotateTranslateMatch,
    RotateTranslateApply,
    CurveCalculator,
    Area,
    Triangle,
    CoordinateCalculator,
    Calculator,
    VerticalOffset, ///< the measurement mode of a point below another
    Baseline,       ///< the measurement mode of points by station and offset from a line
    TapeStaking,

    // Staking and roads
    StakePoint,
    StakeLine,
    StakeElevation,
    StakeAlignment,
    StakeSurface,
    StakeList,
    StakeAutoPoints,
    StakeAutoLine,
    StakeAutoProjection,
    StakeAutoGrid,
    CutSheet,
    Alignments,
    AlignmentSetup,

    // Data management
    PointDatabase,
    BackgroundLayers,
    Surfaces,
    Parcels,

    // Import and export
    ImportAscii,
    ExportAscii,
    ImportSima,
    ExportSima,
    ExportQxf,
    ExportFieldbook,
    ExportCr5,
    ExportCr5Variant,
    ExportSurveyReport,
    ExportAverageReport,
    AddImageLayer,
    AddDrawingLayer,
    InsertTemplate,
    SaveTemplate,
    ExportDxf,
    ExportLandXml,
    ImportShapefile,
    ExportShapefile,
    ExportKml,
    ExportUserCoordSys,
    ImportUserCoordSys,

    // Instrument
    Measure,
    MeasureModes, ///< the measurement-modes menu page
    PrismSearch,
    ToggleTracking,
    ToggleTargetRecognition,
    ToggleLaser,
    ToggleGuideLight,
    Joystick,
    Level,
    TargetManager,
    SelectTarget, ///< ToolRequest::number counts the targets of the instrument's family from 0
    GnssBubble,

    MainMenu,
};

/// What a tool is started on. Everything is optional.
struct ToolRequest {
    /// The value that an edit field waits for.
    enum class Wanted { Nothing, Direction, Distance, Number };

    QString point;      ///< a project point's name
    QStringList points; ///< those selected in the coordinate database
    int figure = 0;     ///< a figure's number
    /// A line that is no project figure, such as a drawing's, by its nodes; `text` may give its caption.
    FigureNodes line;
    QString alignment; ///< an alignment's name
    QString text;      ///< the calculator's first entry, a title, a file
    int number = 0;
    /// A point of a drawing or layer, by its coordinates; from a tapped line, the node it was tapped at.
    std::optional<Pnt> position;

    Wanted wanted = Wanted::Nothing;
    /// The instrument selection is opened for a total-station set-up: its demo is the total-station one.
    bool totalStation = false;
    /// Receives the result when the inverse tool or the calculator closes; the menu is then not resumed.
    std::function<void(const QString& text, double value)> answer;
};
