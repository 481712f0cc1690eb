/*
 * Holds the wording of the traverse report, its closure and its adjustments, each text paired with
 * its number. Placeholders such as %1 are filled by the code that shows the text, so a changed
 * wording must keep them.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The definition
inline constexpr TextId TraverseDefineTitle{25915, "Traverse Report"};
// Labels the OK button, which opens the closure and is disabled while no station is defined.
inline constexpr TextId TraverseDefineOk{25916, "Closure"};
inline constexpr TextId TraversePickClosingPoint{25918, "Pick closing point"};
inline constexpr TextId TraversePickClosingReference{25919, "Pick closing reference"};
inline constexpr TextId TraverseStation{25920, "Station: %1"};
inline constexpr TextId TraverseForesight{25921, "Foresight: %1"};
// This prompt and the next are shown over the map while a point is picked; which one depends on
// the button that was pressed.
inline constexpr TextId TraversePickReferencePrompt{25976, "Tap the closing reference point"};
inline constexpr TextId TraversePickPointPrompt{25977, "Tap the closing point"};
inline constexpr TextId TraverseClosingPoint{49410, "Closing point"};
inline constexpr TextId TraverseClosingReference{49411, "Closing reference"};
// Has a bearing twin below, as has the mode text; the project's direction format decides which of
// the two is shown.
inline constexpr TextId TraverseClosingAzimuth{49412, "Closing azimuth"};
inline constexpr TextId TraverseModeStation{49413, "Close on the station"};
inline constexpr TextId TraverseModeForesight{49414, "Close on the foresight"};
inline constexpr TextId TraverseModeAzimuth{49415, "Close on an azimuth"};
inline constexpr TextId TraverseClosingBearing{49426, "Closing bearing"};
inline constexpr TextId TraverseModeBearing{49427, "Close on a bearing"};
// Takes the place of the station line when the replay left no station.
inline constexpr TextId TraverseNoStation{49416,
                                          "No traverse: set up on a known point and store a traverse shot."};

// The closure
inline constexpr TextId TraverseCloseTitle{25852, "Traverse Closure"};
inline constexpr TextId TraverseCompass{25854, "Compass Rule"};
inline constexpr TextId TraverseElevations{25856, "Elevations"};
inline constexpr TextId TraverseAngles{25858, "Angles"};
inline constexpr TextId TraverseNotAvailable{25860, "Not available"};
// The north difference comes first and the east difference second, as the letters beside the
// placeholders say.
inline constexpr TextId TraverseDifferences{25863, "dN %1, dE %2"};
inline constexpr TextId TraverseNoAngular{25864, "No angular closure"};
// A zero misclosure has no ratio to print: horizontalRatio and verticalRatio return undefined for
// it.
inline constexpr TextId TraverseExact{25865, "Exact"};
inline constexpr TextId TraverseLengthLabel{49417, "Length"};
inline constexpr TextId TraverseLegsLabel{49418, "Legs"};
inline constexpr TextId TraverseMisclosureLabel{49419, "Misclosure"};
inline constexpr TextId TraverseDifferencesLabel{49420, "Differences"};
inline constexpr TextId TraverseAngularLabel{49421, "Angular misclosure"};
inline constexpr TextId TraversePrecisionLabel{49422, "Precision"};
inline constexpr TextId TraverseVerticalLabel{49423, "Vertical misclosure"};
inline constexpr TextId TraverseVerticalPrecisionLabel{49424, "Vertical precision"};
// States the sign rule that ComputeClosure follows, so the two must change together. A computed
// north of 100.02 against a known 100.00 gives +0.02, and a measured direction of 90.01 against 90
// gives +0.01.
inline constexpr TextId TraverseSigns{49425,
                                      "Misclosures are measured minus known: positive where the traverse "
                                      "ends north, east or above the known end, or turned clockwise of "
                                      "the closing azimuth."};

// The report in the journal
inline constexpr TextId TraverseReportLength{25870, "Traverse length: "};
// Texts ending in a colon and a space are prefixes for a value; those with %1 take it inside the
// text.
inline constexpr TextId TraverseReportLegs{25871, "Legs: "};
inline constexpr TextId TraverseReportReference{25872, "Closing reference: %1"};
inline constexpr TextId TraverseReportAzimuth{25873, "Closing azimuth: %1"};
inline constexpr TextId TraverseReportPoint{25874, "Closing point: %1"};
inline constexpr TextId TraverseReportMisclosure{25875, "Misclosure: "};
inline constexpr TextId TraverseReportAngular{25876, "Angular misclosure: "};
inline constexpr TextId TraverseReportPrecision{25877, "Precision: "};
inline constexpr TextId TraverseReportVertical{25878, "Vertical misclosure: "};
inline constexpr TextId TraverseReportVerticalPrecision{25879, "Vertical precision: "};

// The adjustments
inline constexpr TextId TraverseAdjustTitle{25880, "Adjust Traverse"};
// Each adjustment has a question and a note that states the result as done.
inline constexpr TextId TraverseAskCompass{25881, "Adjust the traverse by the compass rule?"};
inline constexpr TextId TraverseNoteCompass{25882, "Traverse adjusted by the compass rule"};
// Equally means the same share for every angle whatever the leg's length, as AdjustTraverseAngles
// divides it.
inline constexpr TextId TraverseAskAngles{25884, "Spread the angular misclosure equally over the angles?"};
inline constexpr TextId TraverseNoteAngles{25885, "Traverse angles adjusted"};
// By length means that a leg of 100 in a traverse of 400 takes a quarter, as
// AdjustTraverseElevation divides it.
inline constexpr TextId TraverseAskElevations{25887,
                                              "Spread the vertical misclosure over the legs by length?"};
inline constexpr TextId TraverseNoteElevations{25888, "Traverse elevations adjusted"};
} // namespace Text
