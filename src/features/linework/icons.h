/*
 * Binds the icons of the figure marks, the figure list and the line strip to names, so that an
 * image can be exchanged here without a change where it is shown. Several names also occur in the
 * Text namespace for the words of the same command; the namespaces keep the two apart, so both
 * must be written with their qualifier where both are in use.
 */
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
// One icon serves both directions of the command.
inline constexpr IconId FigureEndOrReopen{"toggles"};
inline constexpr IconId FigureClose{"pentagon"};

// The strip of a tapped line
inline constexpr IconId LineCmdContinue{"play-fill"};
inline constexpr IconId LineCmdEnd{"stop-fill"};
inline constexpr IconId LineCmdReverse{"arrow-left-right"};
inline constexpr IconId LineCmdPartition{"scissors"};
inline constexpr IconId LineCmdDeleteSegment{"eraser"};
inline constexpr IconId LineCmdDeleteFigure{"trash3"};
inline constexpr IconId LineCmdList{"list-ul"};
inline constexpr IconId LineCmdDraw{"pencil"};
inline constexpr IconId LineCmdSpline{"bezier2"};
inline constexpr IconId LineCmdToFigure{"box-arrow-in-down"};
inline constexpr IconId LineCmdOffset{"distribute-horizontal"};
inline constexpr IconId LineCmdStake{"geo"};
inline constexpr IconId LineCmdReport{"info-circle"};
inline constexpr IconId LineCmdLeave{"x-lg"};
inline constexpr IconId PartitionApply{"check-lg"};

} // namespace Icon
