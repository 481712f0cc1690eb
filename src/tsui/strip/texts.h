/*
 * Holds the observation strip's words as compile-time TextId constants, each pairing a number with
 * its English text. Two entries with the same English are still separate texts, because their
 * numbers differ, so one cannot stand in for the other. The numbers do not run in order within a
 * group, so a new one has to be checked against the whole list and not just its neighbours. Some
 * entries hold markers such as %1, which the caller has to fill before the text is shown.
 */
#pragma once

#include "measure/room/texts.h"
#include "platform/base/TextCatalogue.h"

namespace Text {
// Buttons
inline constexpr TextId StripMeasure{28309, "Measure"};
inline constexpr TextId StripMeasureTip{22803, "Measure, and hand the shot to the current mode"};
inline constexpr TextId StripMode{28311, "Mode"};
inline constexpr TextId StripTarget{28312, "Target"};
inline constexpr TextId StripTracking{28313, "Tracking"};
inline constexpr TextId StripSettings{28314, "Settings"};
inline constexpr TextId StripSearch{28315, "Search"};
inline constexpr TextId StripStoreStakedTip{24610, "Store the point at the prism"};
inline constexpr TextId StripStoreRoboticTip{15670, "Store the point at the prism, where the robot has it"};
inline constexpr TextId StripInstrument{16290, "Instrument"};
inline constexpr TextId StripConnect{15891, "Connect"};
// The trailing space belongs to the text: a height of 1.800 joined to it reads "HT: 1.800".
// Trimmed, the label would run into the figure.
inline constexpr TextId StripTargetHeight{28300, "HT: "};

// Measuring
inline constexpr TextId StripMeasuring{34912, "Measuring"};
// Yes means levelling first, not measuring anyway, so a caller that swapped the answers would
// measure with the instrument out of level.
inline constexpr TextId StripNotLevel{15540, "The instrument is out of level. Level it before you measure?"};

// Mode names
inline constexpr TextId ModeMeasureOnly{28337, "Measure Only"};
// The automatic variants are whole names with their own numbers, not a plain name with a suffix,
// so a change to ModeSideshot has to be repeated here.
inline constexpr TextId ModeSideshotAuto{28335, "Sideshot (Auto)"};
inline constexpr TextId ModeSideshot{28333, "Sideshot"};
inline constexpr TextId ModeMultiSet{28328, "Multi-Set"};
inline constexpr TextId ModeResection{28326, "Resection"};
inline constexpr TextId ModeHorizontalAngleOffset{28340, "H. Angle Offset"};
inline constexpr TextId ModeVerticalAngleOffset{28339, "V. Angle Offset"};
inline constexpr TextId ModeDistanceOffset{28341, "Distance Offsets"};
inline constexpr TextId ModeManualDistance{28346, "Manual Distance"};
inline constexpr TextId ModeManualShot{28342, "Manual Entry"};
inline constexpr TextId ModeVerticalPlane{28343, "Vertical Plane"};
inline constexpr TextId ModeLineIntersection{28347, "Line Intersection"};
inline constexpr TextId ModeLineAngleOffset{28349, "Line Angle Offset"};
inline constexpr TextId ModeLineDistanceOffset{28348, "Line Distance Offset"};
inline constexpr TextId ModePerpendicularPoint{28350, "Perpendicular Point"};
inline constexpr TextId ModeStakeout{28345, "Stakeout"};
inline constexpr TextId ModeBacksight{28322, "Backsight"};
inline constexpr TextId ModeBenchmark{28330, "Benchmark"};
inline constexpr TextId ModeCheckBacksight{28331, "Check Backsight"};
inline constexpr TextId ModeCheckShot{28332, "Check Shot"};
inline constexpr TextId ModeMoveInstrument{28351, "Move Instrument"};
inline constexpr TextId ModeReferenceLine{28316, "Reference Line"};
inline constexpr TextId ModeTrilateration{49505, "Trilateration"};
inline constexpr TextId ModeGroupCode{16411, "Code Group"};
inline constexpr TextId ModeGroupCodeAuto{16467, "Code Group (Auto)"};
inline constexpr TextId ModeNotSetUp{28429, "No Setup"};
// Starts with a space so that it can follow a mode name directly: after ModeBacksight it gives
// "Backsight (Angles)".
inline constexpr TextId ModeAnglesOnlySuffix{28324, " (Angles)"};
// Needs its leading space for the same reason: "Resection" becomes "Resection (Dist)".
inline constexpr TextId ModeDistanceSuffix{28323, " (Dist)"};

// Mode options
inline constexpr TextId OptionsBacksight{28382, "Backsight"};
inline constexpr TextId OptionAnglesAndDistance{28354, "Angles and Distance"};
inline constexpr TextId OptionAnglesOnly{28368, "Angles Only"};
/// The same choice among a resection's or a multi-set's options.
inline constexpr TextId OptionSetAnglesOnly{28355, "Angles Only"};
inline constexpr TextId OptionCancelSetup{28385, "Cancel Setup"};
inline constexpr TextId OptionsCheckBacksight{28392, "Check Backsight"};
inline constexpr TextId OptionEndCheckBacksight{28395, "End the Backsight Check"};
inline constexpr TextId OptionsCheckShot{28396, "Check Shot"};
inline constexpr TextId OptionsResection{28353, "Resection"};
inline constexpr TextId OptionEndResection{28356, "End Resection"};
inline constexpr TextId OptionsMultiSet{28357, "Multi-Set"};
inline constexpr TextId OptionTargetList{28360, "Target List"};
inline constexpr TextId OptionCancelCheckShot{28398, "End the Check Shots"};
inline constexpr TextId OptionToolAgain{28363, "Start Again"};
inline constexpr TextId OptionsLineDistanceOffset{28364, "Line Distance Offset"};
// Same English as OptionToolAgain with its own number, so rewording one leaves the other as it
// was.
inline constexpr TextId OptionRoomAgain{16603, "Start Again"};
inline constexpr TextId OptionsBenchmark{28389, "Benchmark"};
inline constexpr TextId OptionEndBenchmark{28391, "End Benchmark"};
inline constexpr TextId OptionsMoveInstrument{28399, "Move Instrument"};
inline constexpr TextId OptionMeasureNewStation{28400, "Measure the New Station"};
inline constexpr TextId OptionEndMove{28401, "End Move Instrument"};
inline constexpr TextId OptionsReferenceLine{28428, "Reference Line"};
inline constexpr TextId OptionEndReferenceLine{28329, "End Reference Line"};

// Instrument commands
inline constexpr TextId SearchPowerQuestion{32111, "Run a power search for the prism?"};
// Names two remedies because either the target or the EDM mode can be what rules out a prism.
inline constexpr TextId SearchReflectorless{
    32110, "A search needs a prism. Choose a prism target, or an EDM mode for prisms."};
inline constexpr TextId SearchFailed{28320, "The prism was not found. Aim closer to it and search again."};
inline constexpr TextId PowerSearchFailed{28448, "The power search found no prism."};
inline constexpr TextId SearchTitle{34910, "Searching"};
inline constexpr TextId SearchTipLeft{28317, "Search for the prism to the left"};
inline constexpr TextId SearchTipRight{28463, "Search for the prism to the right"};
// Describes what one tap and two taps do while locked, so it has to change together with the
// button's tap handling.
inline constexpr TextId SearchTipLocked{
    28318, "Locked on the prism. Tap to stop tracking, or tap twice for a power search."};
inline constexpr TextId SearchTipSearching{28319, "Searching..."};
inline constexpr TextId SettingTarget{15834, "Setting the target"};

// The GNSS face
inline constexpr TextId GnssModeStandard{28301, "GNSS"};
inline constexpr TextId StripGnssSatellites{28303, "Satellites"};
inline constexpr TextId GnssSatellitesTip{28304, "Satellites in use"};
inline constexpr TextId GnssStatus{28305, "Status"};
inline constexpr TextId GnssStatusTip{28306, "Tap for the next view of the receiver's state"};
inline constexpr TextId GnssFollow{28308, "Follow"};
inline constexpr TextId GnssModeContinuous{28307, "Continuous"};
inline constexpr TextId GnssModeOffset{28437, "Offset"};
inline constexpr TextId GnssModeTilt{28435, "Tilt"};
inline constexpr TextId GnssModeTiltOffset{16693, "Tilt Offset"};
inline constexpr TextId GnssModeControl{28438, "Control Point"};
inline constexpr TextId GnssModeKnownBase{28439, "Known Position"};
inline constexpr TextId GnssModeAveragedBase{28445, "Averaged Position"};
inline constexpr TextId GnssModeLocalBase{28446, "Local Point"};
// Has no trailing space, unlike StripTargetHeight, so a value joined directly would touch the
// colon.
inline constexpr TextId GnssAntennaHeight{26472, "HI:"};
inline constexpr TextId GnssNoSolution{28455, "No fix"};
// One text that fills two lines: %1 follows H and %2 follows V. With 0.012 and 0.020 it shows "H
// 0.012" above "V 0.020", so a reworded text must keep both markers and the line break.
inline constexpr TextId GnssPrecision{28456, "H %1\nV %2"};
// Takes a single figure: 1.8 gives "PDOP 1.8".
inline constexpr TextId StripGnssPdop{28457, "PDOP %1"};
inline constexpr TextId GnssSatelliteCount{28458, "SV %1"};
// The second sentence tells the user what a yes leads to: the measured position ties the project
// to the receiver, so this is more than a question about one more point.
inline constexpr TextId GnssReferencePointQuestion{
    16574,
    "Measure the reference point? Its GNSS position will tie the project's coordinates to the receiver's."};
} // namespace Text
