/*
 * Holds the texts of the point scan, each with its catalogue number, its English wording and the
 * places that the dialog fills in.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ScanTitle{15249, "Point Scanning"};
inline constexpr TextId ScanStart{15250, "Scan"};
inline constexpr TextId ScanCorners{15251, "Corners"};
// %1 is the number of points, %2 the target height already formatted with its unit.
inline constexpr TextId ScanQuestion{
    15252, "Measure %1 points without a prism and store each of them?\nThe foresight target height, %2, is "
           "taken off every point."};
inline constexpr TextId ScanProgress{15253, "Scanning"};
inline constexpr TextId ScanPointOf{15254, "Point %1 of %2"};
// %3 is hours, %4 and %5 are minutes and seconds with two digits: "Point 10 of 100, about 0:09:00
// to go". A translation may move the places but must keep their numbers.
inline constexpr TextId ScanRemaining{15255, "Point %1 of %2, about %3:%4:%5 to go"};
inline constexpr TextId ScanStopQuestion{15256, "Stop the scan? The points stored so far are kept."};
inline constexpr TextId ScanFailedQuestion{
    15257, "A point could not be measured. Go on without asking again when points fail?"};
// %1 includes the failed points: 1891 tried with 3 failures reads "1891 points measured, 3 of them
// failed."
inline constexpr TextId ScanDone{15258, "%1 points measured, %2 of them failed."};
inline constexpr TextId ScanFirstCorner{15259, "Aim at the lower left corner of the window, then tap OK."};
inline constexpr TextId ScanSecondCorner{15260, "Aim at the upper right corner of the window, then tap OK."};
inline constexpr TextId ScanNoAngles{15261, "The instrument sent no angles. The window was not changed."};
inline constexpr TextId ScanCount{15263, "%1 points"};
inline constexpr TextId ScanNoCount{15264, "The window and step give no points."};
inline constexpr TextId ScanFromDirection{15265, "From direction"};
inline constexpr TextId ScanToDirection{15266, "To direction"};
inline constexpr TextId ScanTopZenith{15267, "Top zenith angle"};
inline constexpr TextId ScanBottomZenith{15268, "Bottom zenith angle"};
// Its number, 15262, lies between those of the corner messages and the count, away from the other
// field labels.
inline constexpr TextId ScanStep{15262, "Step"};
inline constexpr TextId ScanIgnoreFailures{15276, "Go on without asking when a point fails"};
inline constexpr TextId ScanRefused{
    16351, "This instrument scans with its own program; the scan here is not offered."};
} // namespace Text
