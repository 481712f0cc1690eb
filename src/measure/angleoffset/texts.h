/*
 * Holds the texts of the angle offset dialog, which serves two modes. Where the modes differ, as
 * in titles, point prompts and result lines, each has its own entry; the rest is shared. The
 * dialog replaces %1 with a formatted length.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId AngleOffsetTitle{20287, "Horizontal Angle Offset"};
inline constexpr TextId RemoteHeightTitle{20288, "Remote Height"};
inline constexpr TextId AngleOffsetSightPoint{20289, "Sight Point"};
inline constexpr TextId AngleOffsetMeasurePrism{20290, "Measure Prism"};
inline constexpr TextId AngleOffsetStore{20291, "Store"};
inline constexpr TextId AngleOffsetCircleRow{20293, "HA"};
inline constexpr TextId AngleOffsetZenithRow{20294, "VA"};
inline constexpr TextId AngleOffsetSlopeRow{20295, "SD"};
inline constexpr TextId AngleOffsetTargetRow{20296, "HR"};
inline constexpr TextId AngleOffsetInstrumentRow{20297, "HI"};
inline constexpr TextId AngleOffsetPointColumn{20298, "Point"};
// Reads the same as AngleOffsetPointColumn but has its own number, so the two can be worded apart.
inline constexpr TextId RemoteHeightPointColumn{20299, "Point"};
inline constexpr TextId AngleOffsetPrismColumn{20300, "Prism"};
// Also shown when both shots are present but one of them cannot be reduced with the setup.
inline constexpr TextId AngleOffsetIncomplete{20301, "Sight the point, then measure the prism."};
inline constexpr TextId AngleOffsetPromptPoint{20303, "Sight the point beside the prism (angles only)"};
inline constexpr TextId RemoteHeightPromptPoint{20304,
                                                "Sight the point above or below the prism (angles only)"};
inline constexpr TextId AngleOffsetPromptPrism{20305, "Measure the prism"};
inline constexpr TextId AngleOffsetDistance{20306, "Point to prism: %1"};
// The length is the point's elevation minus the prism's, so it turns negative for a point below.
inline constexpr TextId RemoteHeightDifference{20307, "Point above prism: %1"};
// Shown for each refusal other than a vertical sight.
inline constexpr TextId AngleOffsetNoDistance{20308,
                                              "The prism shot has no distance. Measure the prism again, with "
                                              "distance."};
inline constexpr TextId RemoteHeightVertical{20309,
                                             "The point was sighted straight up or down, where no height can "
                                             "be worked out. Sight it again from further away."};
} // namespace Text
