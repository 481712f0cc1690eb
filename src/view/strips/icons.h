#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ChooserOk{"check-lg"};
inline constexpr IconId ChooserCancel{"x-lg"};
inline constexpr IconId ChooserList{"list-ul"};
inline constexpr IconId ChooserNew{"plus-circle"};
inline constexpr IconId PointToolList{"list-ul"};
inline constexpr IconId PointToolInverse{"tool-inverse"};
inline constexpr IconId PointToolNew{"plus-circle"};
inline constexpr IconId PointToolEdit{"pencil-square"};
inline constexpr IconId PointToolDelete{"trash"};
inline constexpr IconId PointToolOffset{"tool-station-offset"};
inline constexpr IconId PointToolDraw{"vector-pen"};
inline constexpr IconId PointToolZoom{"zoom-in"};
inline constexpr IconId PointToolStake{"flag"};
inline constexpr IconId PointToolStore{"save"};
inline constexpr IconId PointToolPrevious{"chevron-left"};
inline constexpr IconId PointToolNext{"chevron-right"};
inline constexpr IconId PointToolSeed{"broadcast"};
inline constexpr IconId PointToolClose{"x-lg"};
inline constexpr IconId LineChooserReverse{"arrow-left-right"};
inline constexpr IconId MapStripInverse{"tool-inverse"};
inline constexpr IconId MapStripTurn{"crosshair-atr"};
inline constexpr IconId MapStripStore{"save"};
inline constexpr IconId MapViewBarBack{"arrow-return-left"};
} // namespace Icon
