#pragma once

#include "platform/geometry/Coord.h"
#include "platform/geometry/FigureNode.h"

#include <span>
#include <vector>

// A line figure as the vertices of a shapefile's polyline. An arc becomes chords of at most 6 degrees, and
// the elevation along it rises evenly with the angle swept. A point without elevation counts as 0.

inline constexpr double kShapeArcStep = 6; ///< degrees of arc to a chord

/// Chords of an arc that sweeps this many degrees; at least 1. A sweep that is a whole number of steps
/// within rounding (90 degrees) gives exactly that number.
[[nodiscard]] int ArcVertexCount(double sweepDegrees);

/// The figure's vertices in node order: its straight and spline nodes as they are, an arc's middle node
/// replaced by the arc's interior vertices. An arc middle without a node on either side gives nothing.
[[nodiscard]] std::vector<Coord3> figureShapeVertices(std::span<const FigureNode> nodes);
