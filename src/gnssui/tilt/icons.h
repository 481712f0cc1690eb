/*
 * Gives the bubble settings and the two calibrations their icon names.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId BubbleSettings{"sliders"};
inline constexpr IconId CalibrateTilt{"rulers"};
inline constexpr IconId CalibrateCompass{"compass"};
} // namespace Icon
