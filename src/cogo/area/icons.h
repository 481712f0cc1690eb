/*
 * Names the icons used by the area dialog and its picking strip.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId AreaPage{"bounding-box"};
inline constexpr IconId AreaSubdivide{"scissors"};
inline constexpr IconId AreaMap{"map"};
inline constexpr IconId AreaPickMode{"bezier2"};
} // namespace Icon
