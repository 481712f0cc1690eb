/*
 * Gives names to the icons of the view controls and the topography strips, so that the code refers
 * to a constant and the icon's own name is written in one place.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ProgramSymbol{"tool-measure-modes"};
// Shown while the tools are visible; refresh() swaps it for ViewCollapse while the settings are.
inline constexpr IconId ViewExpand{"chevron-double-right"};
inline constexpr IconId ViewCollapse{"chevron-double-left"};
inline constexpr IconId ViewAllPoints{"arrows-fullscreen"};
inline constexpr IconId ViewZoomTool{"zoom-in"};
inline constexpr IconId ViewZoomWindowTool{"view-zoom-window"};
inline constexpr IconId ViewPanTool{"arrows-move"};
inline constexpr IconId ViewPrevious{"arrow-90deg-left"};
inline constexpr IconId ViewDimDrawing{"circle-half"};
inline constexpr IconId View3DControls{"box"};
inline constexpr IconId ViewDisplayOptions{"display"};
inline constexpr IconId ViewObservations{"speedometer2"};
// The view controls use this icon as well, so a change shows there too.
inline constexpr IconId TopoMenuButton{"list"};
inline constexpr IconId TopoStraightLine{"line-straight"};
inline constexpr IconId TopoSpline{"line-spline"};
inline constexpr IconId TopoArc{"line-arc"};
inline constexpr IconId TopoUserButton{"star"};
inline constexpr IconId TopoMiniStrip{"chevron-bar-down"};
inline constexpr IconId MiniFullStrip{"chevron-bar-up"};
} // namespace Icon
