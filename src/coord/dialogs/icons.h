/*
 * Names the symbols that the coordinate dialogs and their menus show, as compile-time constants
 * shared by the files that include them.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId CoordSysDetails{"info-circle"};
inline constexpr IconId CoordSysGlobe{"globe2"};
inline constexpr IconId GeoCalcSwap{"arrow-down-up"};
inline constexpr IconId ControlFromList{"list-ul"};
inline constexpr IconId ControlMeasure{"broadcast-pin"};
inline constexpr IconId TransformReset{"arrow-counterclockwise"};
} // namespace Icon
