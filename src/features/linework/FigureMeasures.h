#pragma once

#include "platform/geometry/FigureGeometry.h"
#include "services/FigInfo.h"

#include <optional>

// Questions about one figure and its segments. A segment is named by the position of its start node; each
// answer is empty where there is no such segment. Splines are measured along their chords.

enum class LengthKind { Horizontal, Slope };

/// The type on the node after `node`; nothing at the end of the figure.
[[nodiscard]] std::optional<FigureSegmentType> GetNextSegmentType(const FigInfo& figure, std::size_t node);
/// The next node, or the one after it for an arc.
[[nodiscard]] std::optional<std::size_t> GetSegmentEndNode(const FigInfo& figure, std::size_t node);
/// The segment's end node, when a further segment starts there.
[[nodiscard]] std::optional<std::size_t> GetNextSegmentNode(const FigInfo& figure, std::size_t node);
[[nodiscard]] bool HasSplineSegment(const FigInfo& figure);
/// Whether the last node repeats the first one's point.
[[nodiscard]] bool IsClosedById(const FigInfo& figure);

/// The segment's shape, which gives its radius and converts between positions and stations along it.
[[nodiscard]] std::optional<StationCalc> InitStationCalc(const FigInfo& figure, std::size_t node);
/// 0 where there is no segment.
[[nodiscard]] double GetSegmentLength(const FigInfo& figure, std::size_t node, LengthKind kind);
[[nodiscard]] double GetFigureLength(const FigInfo& figure, LengthKind kind);
/// A station beyond the end continues the last segment. Offsets are positive to the right.
[[nodiscard]] std::optional<Coord3> GetPntAtStaOffOnFigure(const FigInfo& figure, double station,
                                                           double offset);
/// An arc's centre node, or the centre of a three-point arc at the mean of its three elevations.
[[nodiscard]] std::optional<Coord3> GetSegmentCentre(const FigInfo& figure, std::size_t node);
/// The direction in which the figure arrives at `node`; undefined for the first node and an arc's middle.
[[nodiscard]] double GetSegmentAzimuth(const FigInfo& figure, std::size_t node);
/// Only for a closed figure.
[[nodiscard]] std::optional<AreaResult> ComputeArea(const FigInfo& figure);

/// Whether the arc sweeps more than a half circle. An exact half counts as more only counter-clockwise.
[[nodiscard]] bool IsArcOver180(Coord2 start, Coord2 centre, Coord2 end, Turn turn);
/// Whether the arc bulges to the right of its chord, seen from the start.
[[nodiscard]] constexpr bool IsArcMidRightOfChord(Turn turn)
{
    return turn == Turn::CounterClockwise;
}
