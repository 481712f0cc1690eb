/*
 * Holds the wording of the traverse and intersection tool, each text paired with a number of its
 * own. Short labels and prompts stand beside the lines of a textual report, which end in a line
 * break so that they can be joined one after another. Where a text has %1 or %2, a value has to be
 * filled in before it is shown.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The traverse and intersection tool
inline constexpr TextId TravStore{26051, "Store"};
inline constexpr TextId TravClose{26052, "Close"};
inline constexpr TextId TravStoreWide{26053, "Store Point"};
// Same word as TravClose under a separate number, so a change to one leaves the other as it was.
inline constexpr TextId TravCloseWide{26054, "Close"};
inline constexpr TextId TravDirDist{26055, "Traverse: direction, distance"};
inline constexpr TextId TravIntersectDirDist{26056, "Intersect: direction, distance"};
inline constexpr TextId TravIntersectDirDir{26057, "Intersect: two directions"};
inline constexpr TextId TravIntersectDistDist{26058, "Intersect: two distances"};
inline constexpr TextId TravPointA{26059, "A"};
inline constexpr TextId TravPointB{26060, "B"};
inline constexpr TextId TravDirection{26061, "Direction"};
inline constexpr TextId TravDistance{26062, "Distance"};
inline constexpr TextId TravFrom{26063, "From"};
inline constexpr TextId TravChoiceTitle{26070, "Two Solutions"};
inline constexpr TextId TravChoiceFirst{26071, "Solution 1"};
inline constexpr TextId TravChoiceSecond{26072, "Solution 2"};
inline constexpr TextId TravChoiceQuestion{26073,
                                           "The directions and distances meet twice. Which point is it?"};
// The bare digit, where TravChoiceFirst spells out "Solution 1".
inline constexpr TextId TravSolutionOne{26075, "1"};
inline constexpr TextId TravSolutionTwo{26076, "2"};
inline constexpr TextId TravHistoryTraverse{26079, "Traverse\r\n"};
inline constexpr TextId TravReportFrom{26080, "From %1\r\n"};
inline constexpr TextId TravReportDirection{26081, "Direction: %1\r\n"};
inline constexpr TextId TravReportDistance{26082, "Distance: %1\r\n"};
// The leading line break leaves an empty line above the heading, because the line before it has
// already ended with its own.
inline constexpr TextId TravReportResult{26083, "\r\nResult\r\n"};
inline constexpr TextId TravHistoryDirDir{26087, "Intersection of two directions\r\n"};
inline constexpr TextId TravHistoryDirDist{26098, "Intersection of a direction and a distance\r\n"};
// Heading of the first solution alone; TravReportSecondSolution is its counterpart and brings its
// own empty line above.
inline constexpr TextId TravReportTwoSolutions{26105, "Solution 1\r\n"};
// Reads the same as TravReportFrom but has its own number, as do the direction and distance lines
// below: rewording one set does not reword the other.
inline constexpr TextId TravReportSolutionFrom{26106, "From %1\r\n"};
inline constexpr TextId TravReportSolutionDirection{26107, "Direction: %1\r\n"};
inline constexpr TextId TravReportSolutionDistance{26108, "Distance: %1\r\n"};
inline constexpr TextId TravReportSolutionFromB{26109, "From %1\r\n"};
inline constexpr TextId TravReportSolution{26112, "Point\r\n"};
inline constexpr TextId TravReportSecondSolution{26116, "\r\nSolution 2\r\n"};
inline constexpr TextId TravHistoryDistDist{26127, "Intersection of two distances\r\n"};
inline constexpr TextId TravHistoryStored{26156, "Stored as %1\r\n"};
inline constexpr TextId TravAngleDist{26162, "Traverse: angle, distance"};
inline constexpr TextId TravBacksight{26164, "Backsight"};
inline constexpr TextId TravPickBacksight{26165, "Tap or type the backsight point."};
inline constexpr TextId TravHistoryAngleDist{26166, "Traverse by angle turned\r\n"};
inline constexpr TextId TravReportBacksight{26168, "Backsight %1\r\n"};
inline constexpr TextId TravReportAngle{26169, "Angle right: %1\r\n"};
inline constexpr TextId TravTitle{26171, "Traverse / Intersect"};
inline constexpr TextId TravDirectionFromA{26175, "Direction from A"};
inline constexpr TextId TravDistanceFromA{26176, "Distance from A"};
inline constexpr TextId TravDirectionFromB{26177, "Direction from B"};
inline constexpr TextId TravDistanceFromB{26178, "Distance from B"};
// From here on the numbers no longer rise steadily, so a new one has to be compared with the whole
// list, not just with its neighbours.
inline constexpr TextId TravAngleRight{15104, "Angle right"};
// Takes two values, %1 before the colon and %2 after it.
inline constexpr TextId TravCoordinateLine{15106, "%1: %2\r\n"};
inline constexpr TextId TravPickStart{22508, "Tap or type the point to start from."};
inline constexpr TextId TravPickA{22509, "Tap or type point A."};
inline constexpr TextId TravPickB{22510, "Tap or type point B."};
inline constexpr TextId TravNoResult{32112, "No point"};
inline constexpr TextId TravStorePrompt{32114, "Tap Store to keep the point."};
// Differs from TravStorePrompt in needing a value: the elevation taken over from A.
inline constexpr TextId TravStorePromptAtA{32129,
                                           "Tap Store to keep the point. It takes the elevation of A, %1."};
inline constexpr TextId TravReportElevationOfA{32130, "Elevation taken from %1\r\n"};
inline constexpr TextId TravNoIntersection{32115,
                                           "These values give no point: the lines or circles do not meet."};
// This number and the next fall between those of TravTitle and TravDirectionFromA.
inline constexpr TextId TravModeLabel{26172, "Computation"};
inline constexpr TextId TravReport{26173, "Report"};
} // namespace Text
