/*
 * Holds the text ids of the averaging dialog and its messages, each with its English wording. The
 * code passes them to CLoadStr, to form and grid controls or to showMessage.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId AverageTitle{15510, "Point Averaging"};
inline constexpr TextId AverageAccept{16245, "OK"};
inline constexpr TextId AverageStoreMean{16246, "Store Average"};
// Takes the place of the OK text when the set belongs to no stored point.
inline constexpr TextId AverageStoreAdHoc{16224, "Store Mean"};
inline constexpr TextId AverageUsed{23245, "Use"};
inline constexpr TextId AverageNumber{16237, "No."};
inline constexpr TextId AverageDistance{15511, "Distance"};
// Heads the mean's elevation minus the observation's, so the sign matters.
inline constexpr TextId AverageHeightDifference{15513, "dZ"};
inline constexpr TextId AverageTime{16238, "Time"};
// Heads the point's description in an ad-hoc set.
inline constexpr TextId AverageDescription{15076, "Code"};
inline constexpr TextId AverageMethod{15709, "Method"};
inline constexpr TextId Pdop{15220, "PDOP"};
inline constexpr TextId AverageSatellites{16248, "Sats"};
// The receiver's own deviations, one per observation in the grid. The identical wordings further
// down label the spread about the mean, so the two groups are not interchangeable.
inline constexpr TextId AverageSigmaNorth{26502, "SD N"};
inline constexpr TextId AverageSigmaEast{26503, "SD E"};
inline constexpr TextId AverageSigmaHeight{26504, "SD Z"};
inline constexpr TextId AverageSolution{16249, "Solution"};
inline constexpr TextId AverageMeanNorth{15514, "Mean N"};
inline constexpr TextId AverageMeanEast{15515, "Mean E"};
inline constexpr TextId AverageMeanElevation{15516, "Mean Z"};
inline constexpr TextId AverageDeviationNorth{16220, "SD N"};
inline constexpr TextId AverageDeviationEast{16221, "SD E"};
inline constexpr TextId AverageDeviationHeight{16222, "SD Z"};
inline constexpr TextId AverageWeighted{16223, "Weighted by precision"};
// %1 is the place of the point name.
inline constexpr TextId AverageNoSet{16250, "Point %1 has no averaged observations."};
inline constexpr TextId AverageNothingUsed{
    16251, "No observation can be averaged. Include at least one; weighted, one with all three precisions."};
inline constexpr TextId AverageNotFormed{16252,
                                         "The average could not be formed: no observation is included."};
inline constexpr TextId AveragePickPoint{16244, "Pick the point to average."};
} // namespace Text
