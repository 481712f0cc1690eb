/*
 * Holds the inverse tool's texts, each an id with its English wording. The report builder fills
 * them in two ways: straight-leg texts and headings have numbered markers for arg(), while arc,
 * area and perimeter texts are prefixes with the value appended. Changing a text from one form to
 * the other means changing the code that uses it.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The inverse tool
inline constexpr TextId InverseLine{22454, "Line"};
inline constexpr TextId InverseRadial{22455, "Radial"};
inline constexpr TextId InverseChained{22456, "Chained"};
inline constexpr TextId InverseArcRight{22457, "Arc right (centre)"};
inline constexpr TextId InverseClose{22458, "Close"};
inline constexpr TextId InversePickFirst{22459, "Tap or type the point to inverse from."};
inline constexpr TextId InverseArcLeft{22460, "Arc left (centre)"};
inline constexpr TextId InversePickOnArc{22461, "Tap or type a point on the arc."};
inline constexpr TextId InverseCentreLabel{22462, "Centre"};
inline constexpr TextId InverseOnArcLabel{22463, "On arc"};
inline constexpr TextId InverseLineDEast{22464, "dE: %1"};
inline constexpr TextId InverseLineDirection{22465, "Direction: %1"};
inline constexpr TextId InverseLineHd{22466, "HD: %1"};
inline constexpr TextId InverseLineSd{22467, "SD: %1"};
inline constexpr TextId InverseLineVd{22468, "VD: %1"};
// Only %1 is a marker; the last percent sign stays as text, so 2.5 reads "Grade: 2.50%".
inline constexpr TextId InverseLineGrade{22469, "Grade: %1%"};
inline constexpr TextId InverseLineDNorth{22470, "dN: %1"};
inline constexpr TextId InverseLineDElev{22471, "dZ: %1"};
inline constexpr TextId InverseLineTurned{22473, "Angle turned: %1"};
// The markers are filled in the order from, to, distance, direction. A translation may move them
// but must keep their numbers.
inline constexpr TextId InverseSummary{22474, "%1-%2: %3 at %4"};
inline constexpr TextId InverseLineTotal{22475, "Total length: %1"};
inline constexpr TextId InversePickCentre{22476, "Tap or type the centre of the arc."};
inline constexpr TextId InverseHistoryHeading{22477, "Inverse\r\n"};
// The space at the end separates the label from the value joined on behind it; the same holds for
// the other arc prefixes.
inline constexpr TextId InverseArcStart{22478, "Start: "};
inline constexpr TextId InverseLineZenith{22479, "Zenith: %1"};
// This word and the next complete the "Turns: " line.
inline constexpr TextId InverseTurnsRight{22480, "right"};
inline constexpr TextId InverseTurnsLeft{22481, "left"};
inline constexpr TextId InverseArcSense{22482, "Turns: "};
inline constexpr TextId InverseArcChordDirection{22484, "Chord direction: "};
inline constexpr TextId InverseArcChord{22486, "Chord: "};
inline constexpr TextId InverseArcRadius{22488, "Radius: "};
inline constexpr TextId InverseArcLength{22490, "Arc length: "};
// Takes the two point names and then the arc length, not the chord.
inline constexpr TextId InverseArcSummary{22492, "%1-%2: arc %3"};
inline constexpr TextId InverseArcDelta{22493, "Central angle: "};
inline constexpr TextId InverseArcCentre{22495, "Centre: "};
inline constexpr TextId InverseArcOnArc{22497, "Through: "};
inline constexpr TextId InverseArcEnd{22499, "End: "};
inline constexpr TextId InverseArcTurned{22501, "Angle turned: "};
inline constexpr TextId InverseArcTotal{22503, "Total length: "};
// Used for two lines running, once for each area unit.
inline constexpr TextId InverseArea{22506, "Area: "};
inline constexpr TextId InversePerimeter{22507, "Perimeter: "};
inline constexpr TextId InverseStartLabel{22511, "Start"};
inline constexpr TextId InverseEndLabel{22512, "End"};
inline constexpr TextId InverseFromLabel{22513, "From"};
inline constexpr TextId InverseToLabel{22514, "To"};
inline constexpr TextId InverseTitle{22515, "Inverse"};
// The grid and ground headings are filled by the same call, so both need %1 for the first point
// and %2 for the second.
inline constexpr TextId InverseGridHeading{22516, "%1-%2 (grid)"};
inline constexpr TextId InverseScaledHeading{22517, "%1-%2 on the ground (grid / scale factor)"};
inline constexpr TextId InverseArcThrough{22518, "Arc through a point"};
inline constexpr TextId InversePickSecond{22519, "Tap or type the point to inverse to."};
// Shares its name with the icon; the namespaces Text and Icon keep them apart.
inline constexpr TextId InverseReport{22530, "Report"};
inline constexpr TextId InverseKindLabel{22531, "Leg"};
inline constexpr TextId InverseModeLabel{22532, "Mode"};
inline constexpr TextId InverseArcImpossible{
    22533, "These points give no arc: the centre or the point on the arc is "
           "too close, or the three lie on one line."};
} // namespace Text
