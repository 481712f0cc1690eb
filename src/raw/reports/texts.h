#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Headers of the cut sheets: they name the columns of the rows, in order.
inline constexpr TextId StakeReportPoints{
    25728, "Design Point,Staked Point,Cut(-)/Fill(+),Design Northing,Design Easting,Design Elevation,Delta "
           "Northing,Delta Easting,Design Description,As-Built Description"};
inline constexpr TextId StakeReportStationOffset{
    25729, "Staked Station,Offset Direction,Staked Offset,Cut(-)/Fill(+),Staked Elevation,Design "
           "Elevation,As-Built Description"};
inline constexpr TextId StakeReportSlopes{
    25730,
    "Station,Offset Direction,Cut/Fill,Design Slope,Offset,Staked Point,Staked Elevation,Design Elevation,"
    "Ahead on Station,Hinge Horizontal,Hinge Vertical,Catch Horizontal,Catch Vertical,Observed Slope,"
    "As-Built Description"};
inline constexpr TextId StakeReportAlignment{
    25731,
    "Staked Station,Offset Direction,Staked Offset,Design Point,Staked Point,Design Northing,Design "
    "Easting,Design "
    "Elevation,Staked Elevation,Cut(-)/Fill(+),Delta Northing,Delta Easting,Design Description,As-Built "
    "Description"};
// Offset directions by OD (centre, right, left) and cut or fill by the sign of the rod's height above the
// hinge (negative, positive, zero): below the hinge the slope is filled, above it cut.
inline constexpr TextId StationOffsetCentre{25732, "Centre"};
inline constexpr TextId StationOffsetRight{25733, "Right"};
inline constexpr TextId StationOffsetLeft{25734, "Left"};
inline constexpr TextId SlopeCentre{25735, "Centre"};
inline constexpr TextId SlopeRight{25736, "Right"};
inline constexpr TextId SlopeLeft{25737, "Left"};
inline constexpr TextId SlopeFill{25738, "Fill"};
inline constexpr TextId SlopeCut{25739, "Cut"};
inline constexpr TextId SlopeOnGrade{25740, "On Grade"};
inline constexpr TextId SlopeOffsetCentre{25741, "Centre"};
inline constexpr TextId SlopeOffsetRight{25742, "Right"};
inline constexpr TextId SlopeOffsetLeft{25743, "Left"};
inline constexpr TextId SlopeOffsetFill{25744, "Fill"};
inline constexpr TextId SlopeOffsetCut{25745, "Cut"};
inline constexpr TextId SlopeOffsetOnGrade{25746, "On Grade"};
inline constexpr TextId AlignmentCentre{25747, "Centre"};
inline constexpr TextId AlignmentRight{25748, "Right"};
inline constexpr TextId AlignmentLeft{25749, "Left"};
} // namespace Text
