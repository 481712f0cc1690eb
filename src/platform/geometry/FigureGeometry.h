#pragma once

// The shape of a line figure. A spline is measured along its chords and only drawn smooth. So is an arc that
// its points do not define (three points in a line, a centre on an end), and an arc that still lacks its end
// node runs straight to its middle node: the line never has a gap.

#include "platform/geometry/AreaCalc.h"
#include "platform/geometry/FigureNode.h"
#include "platform/geometry/StationPath.h"

#include <optional>
#include <span>
#include <vector>

/// One line or arc of a figure.
struct FigureSegment {
    std::size_t firstNode;
    std::size_t lastNode; ///< Two further than the first for an arc, else the next.
    StationCalc shape;
};

/// The figure's segments in order, without those of no length.
[[nodiscard]] std::vector<FigureSegment> figureSegments(std::span<const FigureNode> nodes);

/// The segment that starts at a node; nothing for the last node, an arc's middle node or a segment of no
/// length.
[[nodiscard]] std::optional<FigureSegment> figureSegmentAt(std::span<const FigureNode> nodes,
                                                           std::size_t firstNode);

/// The whole figure for lengths, stations and offsets.
[[nodiscard]] StationPath figurePath(std::span<const FigureNode> nodes);

/// True when the figure has some extent and ends where it starts.
[[nodiscard]] bool isClosedFigure(std::span<const FigureNode> nodes);

/// The same line, run through the other way.
[[nodiscard]] FigureNodes reversedFigure(std::span<const FigureNode> nodes);

/// Area and perimeter; an open figure is closed by a straight line.
[[nodiscard]] AreaResult figureArea(std::span<const FigureNode> nodes);

/// A stretch of a figure as a polyline: one line, one arc or one whole spline run.
struct FigureStroke {
    std::size_t firstNode;
    std::size_t lastNode;
    std::vector<Coord3> vertices;
};

/// The figure for drawing, stretch by stretch, with `curveSteps` chords to an arc and to each span of a
/// spline.
[[nodiscard]] std::vector<FigureStroke> figureStrokes(std::span<const FigureNode> nodes, int curveSteps);

/// All strokes joined into one polyline, for drawing or as a break line.
[[nodiscard]] std::vector<Coord3> figureVertices(std::span<const FigureNode> nodes, int curveSteps);
