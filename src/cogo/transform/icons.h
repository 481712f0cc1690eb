/*
 * Names the icon for each of the three point-moving operations: rotate, translate and scale.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId RotTransRotate{"arrow-clockwise"};
inline constexpr IconId RotTransTranslate{"arrows-move"};
inline constexpr IconId RotTransScale{"arrows-angle-expand"};
} // namespace Icon
