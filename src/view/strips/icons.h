/*
 * Gives each button and state mark of the map strips a constant of its own for its icon, so that
 * one control's picture can change without touching another's, even where several share an icon
 * name today. Being inline, the constants are single objects across the sources that include them.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ChooserOk{"check-lg"};
inline constexpr IconId ChooserCancel{"x-lg"};
inline constexpr IconId ChooserList{"list-ul"};
inline constexpr IconId ChooserNew{"plus-circle"};
// Same picture as ChooserList, but a separate constant.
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
// Left and right chevrons pair up for stepping back and forth.
inline constexpr IconId PointToolPrevious{"chevron-left"};
inline constexpr IconId PointToolNext{"chevron-right"};
inline constexpr IconId PointToolSeed{"broadcast"};
inline constexpr IconId PointToolClose{"x-lg"};
inline constexpr IconId LineChooserReverse{"arrow-left-right"};
inline constexpr IconId MapStripInverse{"tool-inverse"};
inline constexpr IconId MapStripTurn{"crosshair-atr"};
inline constexpr IconId MapStripStore{"save"};
inline constexpr IconId MapViewBarBack{"arrow-return-left"};
inline constexpr IconId View3DOrbit{"arrow-repeat"};
inline constexpr IconId View3DHorizontalGrid{"grid-3x3"};
inline constexpr IconId View3DVerticalGrid{"tool-vertical-plane"};
inline constexpr IconId View3DLookAt{"eye"};
inline constexpr IconId View3DGridSettings{"gear"};
inline constexpr IconId View3DAlongSection{"binoculars"};
inline constexpr IconId GridPickOrigin{"pin-map"};
inline constexpr IconId GridDefaults{"arrows-fullscreen"};
// The next six constants are three pairs, one icon for each side of a two-way state: shown or
// hidden, marked or unmarked, expanded or collapsed.
inline constexpr IconId ParcelsShown{"eye"};
inline constexpr IconId ParcelsHidden{"slash-circle"};
inline constexpr IconId ParcelsMarked{"check2-square"};
inline constexpr IconId ParcelsUnmarked{"circle"};
inline constexpr IconId ParcelsExpanded{"chevron-down"};
// Points right like PointToolNext, but here it means a closed branch, with the downward chevron
// for an open one.
inline constexpr IconId ParcelsCollapsed{"chevron-right"};
inline constexpr IconId ParcelsParcel{"tool-parcels"};
} // namespace Icon
