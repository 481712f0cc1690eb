/*
 * Names the icons of the surface dialogs, so that the code refers to a constant instead of
 * repeating the icon's string. The constants are inline, so many sources can include them.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId SwitchOff{"toggle-off"};
inline constexpr IconId SwitchOn{"toggle-on"};
inline constexpr IconId SwitchPartly{"toggles"};
inline constexpr IconId SurfaceSet{"layers"};
inline constexpr IconId SurfaceSettings{"sliders"};
inline constexpr IconId SurfaceVolume{"box"};
inline constexpr IconId SurfaceImport{"download"};
inline constexpr IconId SurfaceExport{"upload"};
inline constexpr IconId SurfaceRemove{"trash3"};
inline constexpr IconId DefineArea{"bounding-box"};
} // namespace Icon
