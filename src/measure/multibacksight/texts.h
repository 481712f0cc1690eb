/*
 * Titles, messages, button labels and column headings for orienting a station on several
 * backsights, each pairing a numeric id with its English text.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Heads the messages about the collected entries and about a result that cannot be accepted.
inline constexpr TextId MultiBacksightError{15981, "Multiple Backsights"};
inline constexpr TextId MultiBacksightOnStation{15982,
                                                "A backsight cannot be the occupied point. Remove it."};
// The number in this text has to agree with the minimum tested in CheckCollection().
inline constexpr TextId MultiBacksightTooFew{15983, "Add at least two backsight points."};
inline constexpr TextId MultiBacksightNoHeight{15985, "Type the instrument height."};
inline constexpr TextId MultiBacksightCollectTitle{15986, "Multiple Backsights"};
inline constexpr TextId MultiBacksightResultsTitle{15987, "Backsight Results"};
inline constexpr TextId MultiBacksightRemeasureTitle{15988, "Measure Again"};
inline constexpr TextId MultiBacksightChooseRow{15989, "Choose the backsight to measure again."};
inline constexpr TextId MultiBacksightCorrection{15990, "Correction"};
// The mean less the backsight's own correction, so a positive value means that its correction lies
// below the mean.
inline constexpr TextId MultiBacksightResidual{15991, "Residual"};
inline constexpr TextId MultiBacksightChooseRemove{15995, "Choose the backsight to remove."};
inline constexpr TextId MultiBacksightNoOccupied{
    16000, "The occupied point is not in the project. Type or pick it."};
inline constexpr TextId MultiBacksightPick{21841, "Tap a backsight point"};
// Heads only the refusal of a point that is already listed or is the occupied point itself.
inline constexpr TextId MultiBacksightListError{49466, "Multi Backsight Error."};
inline constexpr TextId MultiBacksightInList{49450,
                                             "The point you are trying to add is already in the list."};
inline constexpr TextId MultiBacksightOccupied{49451, "Occupied point"};
inline constexpr TextId MultiBacksightHeight{49452, "Instrument height"};
inline constexpr TextId MultiBacksightAdd{49453, "Add"};
inline constexpr TextId MultiBacksightRemove{49454, "Remove"};
inline constexpr TextId MultiBacksightRemeasure{49455, "Measure again"};
inline constexpr TextId MultiBacksightMeasure{49456, "Measure"};
inline constexpr TextId MultiBacksightAccept{49457, "Accept"};
inline constexpr TextId MultiBacksightMean{49458, "Mean correction"};
// The root mean square of the residuals of the backsights in use, shown as an angle.
inline constexpr TextId MultiBacksightSigma{49459, "Deviation"};
inline constexpr TextId MultiBacksightPoint{49460, "Point"};
// Heads the tick column while collecting, when one row at most is ticked.
inline constexpr TextId MultiBacksightReference{49461, "Reference"};
// Heads the same column in the results, where the rows are ticked independently.
inline constexpr TextId MultiBacksightUse{49462, "Use"};
inline constexpr TextId MultiBacksightNorth{25069, "Northing"};
inline constexpr TextId MultiBacksightEast{25070, "Easting"};
inline constexpr TextId MultiBacksightReading{23243, "Reading"};
// Calculated from the coordinates of the two points, not measured.
inline constexpr TextId MultiBacksightInverse{24208, "Distance"};
// The calculated distance less the measured horizontal one after scaling.
inline constexpr TextId MultiBacksightDistanceCheck{24209, "dDistance"};
// Stands in the distance check when the shot has an angle reading only.
inline constexpr TextId MultiBacksightNoDistance{49463, "N/A"};
// %1 is replaced by the backsight's name, so a changed text has to keep it.
inline constexpr TextId MultiBacksightObserve{49464, "Observe BS: %1"};
// Shown in place of the mean correction, and as a message when Accept finds no orientation.
inline constexpr TextId MultiBacksightNoneInUse{49465, "No backsight is in use: tick one or more."};
} // namespace Text
