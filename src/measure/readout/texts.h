/*
 * Catalogue numbers, each with its short English text, for the labels, messages and button texts
 * of the read-out. The labels are kept very short because each shares a row with its value.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ReadoutHorizontalAngle{24188, "HA"};
inline constexpr TextId ReadoutZenithAngle{24189, "ZA"};
inline constexpr TextId ReadoutSlopeDistance{24190, "SD"};
inline constexpr TextId ReadoutHorizontalDistance{24191, "HD"};
inline constexpr TextId ReadoutVerticalDistance{24192, "VD"};
inline constexpr TextId ReadoutLatitude{24193, "Lat"};
inline constexpr TextId ReadoutLongitude{24194, "Lon"};
inline constexpr TextId ReadoutHeight{24195, "Hgt"};
inline constexpr TextId ReadoutHorizontalPrecision{24196, "HRMS"};
inline constexpr TextId ReadoutVerticalPrecision{24197, "VRMS"};
inline constexpr TextId ReadoutDilution{24198, "PDOP"};
inline constexpr TextId ReadoutSpeed{24199, "Speed"};
inline constexpr TextId ReadoutHeading{24200, "Head"};
inline constexpr TextId ReadoutTime{24201, "Time"};
// Heads two different messages: with the waiting text before any position arrives, and with the
// two grid texts when only the grid position is lacking.
inline constexpr TextId ReadoutNoPosition{24202, "No position"};
inline constexpr TextId ReadoutWaiting{24203, "Waiting for the receiver"};
// Runs on into the hint in the row below, so the two are worded as one sentence.
inline constexpr TextId ReadoutNoGrid{24205, "No grid position:"};
inline constexpr TextId ReadoutNoGridHint{24206, "check the coordinate system"};
inline constexpr TextId ReadoutNextPage{24177, "Next page"};
inline constexpr TextId ReadoutLarger{24178, "Larger text"};
inline constexpr TextId ReadoutSmaller{24179, "Smaller text"};
} // namespace Text
