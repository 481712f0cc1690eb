#pragma once

#include "platform/base/IconId.h"

namespace Icon {

// Marks on the nodes of the highlighted figure
inline constexpr IconId FigureLastNode{"record-circle"};
inline constexpr IconId FigureCorner{"figure-node-corner"};
inline constexpr IconId FigureArcCentre{"plus-circle"};
inline constexpr IconId FigureArcPoint{"figure-node-arc"};
inline constexpr IconId FigureSplineNode{"figure-node-spline"};

// The figure list
inline constexpr IconId FigureOpenOnly{"funnel"};
inline constexpr IconId FigureEndOrReopen{"toggles"};
inline constexpr IconId FigureClose{"pentagon"};

} // namespace Icon
