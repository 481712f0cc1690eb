/*
 * Answers questions about one figure from its nodes, and keeps nothing between calls. The type on
 * the node after a segment's start tells whether the segment ends one or two nodes on, and the
 * other lookups build on that. Measures of a single segment go through InitStationCalc, while
 * those of the whole figure use the path or the area made from all its nodes.
 */
#include "features/linework/FigureMeasures.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"

#include <algorithm>

namespace {

constexpr double kHalfTurn = 180.0;
// In degrees; a sweep this close to 180 is taken as an exact half, so that rounding in the
// azimuths does not decide.
constexpr double kHalfTurnTolerance = 1e-7;

} // namespace

std::optional<FigureSegmentType> GetNextSegmentType(const FigInfo& figure, std::size_t node)
{
    return node + 1 < figure.nodes.size() ? std::optional(figure.nodes[node + 1].type) : std::nullopt;
}

std::optional<std::size_t> GetSegmentEndNode(const FigInfo& figure, std::size_t node)
{
    const auto type = GetNextSegmentType(figure, node);
    // Without a next node this gives node + 1, which the range test below turns into nothing. The
    // same test catches an arc that has its middle but no end.
    const std::size_t end = node + (type && isArcMiddle(*type) ? 2 : 1);
    return end < figure.nodes.size() ? std::optional(end) : std::nullopt;
}

std::optional<std::size_t> GetNextSegmentNode(const FigInfo& figure, std::size_t node)
{
    const auto end = GetSegmentEndNode(figure, node);
    return end && *end + 1 < figure.nodes.size() ? end : std::nullopt;
}

bool HasSplineSegment(const FigInfo& figure)
{
    return std::ranges::count(figure.nodes, FigureSegmentType::Spline, &FigureNode::type) > 0;
}

bool IsClosedById(const FigInfo& figure)
{
    // A single node would match itself, hence the size test.
    return figure.nodes.size() > 1 && figure.nodes.front().point.name == figure.nodes.back().point.name;
}

std::optional<StationCalc> InitStationCalc(const FigInfo& figure, std::size_t node)
{
    const auto segment = figureSegmentAt(figure.nodes, node);
    // The end node is asked for as well, so an arc that still waits for its end has no shape here.
    return segment && GetSegmentEndNode(figure, node) ? std::optional(segment->shape) : std::nullopt;
}

double GetSegmentLength(const FigInfo& figure, std::size_t node, LengthKind kind)
{
    const auto shape = InitStationCalc(figure, node);
    if (!shape)
        return 0.0;
    return kind == LengthKind::Horizontal ? shape->length() : shape->slopeLength();
}

double GetFigureLength(const FigInfo& figure, LengthKind kind)
{
    const StationPath path = figurePath(figure.nodes);
    return kind == LengthKind::Horizontal ? path.length() : path.slopeLength();
}

std::optional<Coord3> GetPntAtStaOffOnFigure(const FigInfo& figure, double station, double offset)
{
    const StationPath path = figurePath(figure.nodes);
    return path.isEmpty() ? std::nullopt : std::optional(path.pointAt(station, offset));
}

std::optional<Coord3> GetSegmentCentre(const FigInfo& figure, std::size_t node)
{
    const auto type = GetNextSegmentType(figure, node);
    // Answered before the shape is asked for, so an arc about a centre has its centre even while
    // its end is missing.
    if (type && isArcCentre(*type))
        return figure.nodes[node + 1].point.coords();
    const auto shape = InitStationCalc(figure, node);
    if (!shape || !shape->isArc())
        return std::nullopt;

    const auto points = std::span(figure.nodes).subspan(node, 3);
    // One point without an elevation leaves the mean undefined; elevations 10, 11 and 12 give 11.
    const bool flat = std::ranges::any_of(points, [](const FigureNode& n) { return n.point.Is2d(); });
    const double elevation =
        flat ? kUndefined : (points[0].point.elev + points[1].point.elev + points[2].point.elev) / 3.0;
    return Coord3{shape->centre().north, shape->centre().east, elevation};
}

double GetSegmentAzimuth(const FigInfo& figure, std::size_t node)
{
    const std::vector<FigureSegment> segments = figureSegments(figure.nodes);
    const auto arriving = std::ranges::find(segments, node, &FigureSegment::lastNode);
    // Taken at the shape's full length: for an arc, the direction at its end and not at its start.
    return arriving == segments.end() ? kUndefined : arriving->shape.directionAt(arriving->shape.length());
}

std::optional<AreaResult> ComputeArea(const FigInfo& figure)
{
    // The `closed` flag decides, not IsClosedById: a last node that repeats the first is not
    // enough for an area.
    return figure.closed ? std::optional(figureArea(figure.nodes)) : std::nullopt;
}

bool IsArcOver180(Coord2 start, Coord2 centre, Coord2 end, Turn turn)
{
    // With the start at azimuth 0 and the end at 270, the clockwise sweep is 270, more than a
    // half; counter-clockwise it is 90.
    const double clockwise = azm(centre, end) - azm(centre, start);
    const double sweep = normang(turn == Turn::Clockwise ? clockwise : -clockwise);
    if (std::abs(sweep - kHalfTurn) < kHalfTurnTolerance)
        return turn == Turn::CounterClockwise;
    return sweep > kHalfTurn;
}
