#pragma once

/// What the instrument strip's Measure button does with the next observation.
enum class MeasureMode {
    // Total station
    MeasureOnly = 0,
    SideshotAuto = 1, ///< stored at once
    Sideshot = 2,     ///< stored through the point dialog
    MultiSet = 3,
    Resection = 4,
    HorizontalAngleOffset = 5,
    VerticalAngleOffset = 6,
    DistanceOffset = 7,
    ManualDistance = 8,
    ManualShot = 9,
    VerticalPlane = 10,
    LineIntersection = 11,
    LineAngleOffset = 12,
    LineDistanceOffset = 13,
    PerpendicularPoint = 14,
    Trilateration = 15,
    AnglesOnly = 16,
    Stakeout = 17,
    OccupyPoint = 18,
    BacksightRepeat = 19,
    OccupyMultiBacksight = 20,
    OccupyRoom = 21,
    QuickSetup = 22,
    Benchmark = 24,
    CheckBacksight = 25,
    CheckPoint = 26,
    MoveInstrument = 27,
    Scan = 28,
    InverseTool = 29,
    BaselineTool = 30,
    ReferenceLine = 31,

    // GNSS
    GnssStandard = 32,
    GnssAutoRecord = 34,
    GnssRawLogging = 35,
    GnssTilt = 36,
    GnssTiltOffset = 38,
    GnssLocalise = 39,
    GnssReferencePoint = 40,
    BaseKnownPosition = 41,
    BaseAveragedPosition = 42,
    BaseLocalPoint = 43,

    // Either kind
    GroupCode = 44,     ///< stored through the point dialog
    GroupCodeAuto = 45, ///< stored at once
    NotSetUp = 47,      ///< a total station without a station setup: nothing can be measured
};
