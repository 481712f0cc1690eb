#pragma once

#include "platform/geometry/Pnt.h"

#include <vector>

/// How a line figure reaches a node. The numbers are stored in files.
///
/// An arc takes two steps of the chain: its middle node (the centre, or a point on it) carries the arc type,
/// and its end node is `Straight` without making a straight segment of its own.
enum class FigureSegmentType {
    Straight = 0,
    ArcClockwise = 1,        ///< This node is the centre of an arc from the node before to the node after.
    ArcCounterClockwise = 2, ///< The same, turning the other way.
    ArcThroughPoint = 3,     ///< This node lies on an arc from the node before to the node after.
    Spline = 6,              ///< Consecutive spline nodes, with the node before them, form one smooth curve.
};

[[nodiscard]] constexpr bool isArcCentre(FigureSegmentType type)
{
    return type == FigureSegmentType::ArcClockwise || type == FigureSegmentType::ArcCounterClockwise;
}

/// True for the middle node of an arc of any kind.
[[nodiscard]] constexpr bool isArcMiddle(FigureSegmentType type)
{
    return isArcCentre(type) || type == FigureSegmentType::ArcThroughPoint;
}

/// What a node of a drawing's linework stands for; every node of a measured figure is a vertex.
enum class FigureEntityKind {
    Vertex = 0,
    Circle = 7, ///< the centre of a circle that runs through the next node
};

/// One node of a line figure: a copy of its point, and how the line gets there.
struct FigureNode {
    Pnt point;
    FigureSegmentType type = FigureSegmentType::Straight;
    FigureEntityKind entity = FigureEntityKind::Vertex;

    bool operator==(const FigureNode&) const = default;
};

/// A line figure's nodes in order. FigureGeometry.h measures them.
using FigureNodes = std::vector<FigureNode>;
