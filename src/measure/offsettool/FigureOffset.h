#pragma once

#include "platform/geometry/FigureNode.h"

#include <optional>
#include <span>

/// A figure moved sideways: `offset` is signed, negative to the left of the figure's direction. Arc centres
/// stay the project points they are; every other node is a new, nameless point at the offset, its
/// elevation that of the node it comes from. Each vertex is the corner where the two moved segments meet; a
/// closed figure closes on its first new point. None when a corner cannot be formed.
[[nodiscard]] std::optional<FigureNodes> offsetFigure(std::span<const FigureNode> nodes, double offset);

/// The largest offset to that side (negative left) below which every arc of the figure keeps its shape: an
/// offset to an arc's inner side must stay below its radius. None when any offset will do.
[[nodiscard]] std::optional<double> figureOffsetLimit(std::span<const FigureNode> nodes, bool left);
