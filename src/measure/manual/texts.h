/*
 * Holds the wording of the two manual entry dialogs, for a whole shot and for a single distance,
 * and of the message for a vertical sight.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ManualShotTitle{21483, "Manual Shot"};
inline constexpr TextId ManualHorizontalAngle{21484, "Horizontal angle"};
inline constexpr TextId ManualZenithAngle{21485, "Zenith angle"};
inline constexpr TextId ManualSlopeDistance{21486, "Slope distance"};
inline constexpr TextId ManualDistanceTitle{23080, "Manual Distance"};
inline constexpr TextId ManualDistance{23081, "Distance"};
inline constexpr TextId ManualSlope{23082, "Slope distance"};
inline constexpr TextId ManualHorizontal{23083, "Horizontal distance"};
inline constexpr TextId ManualWaitingForDevice{23084,
                                               "Measure with the distance meter, or type the distance."};
// Used by both dialogs, so the wording has to fit a slope distance as well as a horizontal one.
inline constexpr TextId ManualNoDistance{23085, "Enter a distance greater than zero."};
// Shown once the distance dialog has closed, since the zenith angle is known to the mode and not
// to that dialog.
inline constexpr TextId ManualVerticalSight{23086, "The telescope points straight up or down: a horizontal "
                                                   "distance gives no point. Enter the slope distance."};
} // namespace Text
