/*
 * Declares the numbered tilt-sensor texts; %1 is filled with an angle in degrees.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId TiltSensorNotReady{47630, "The tilt sensor is not ready. Hold the pole still."};
inline constexpr TextId TiltOverLimit{47631, "The pole leans more than %1°."};
} // namespace Text
