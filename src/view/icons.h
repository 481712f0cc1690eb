/*
 * Names the icon that marks a point on the map.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId MapPointMark{"map-point-mark"};
} // namespace Icon
