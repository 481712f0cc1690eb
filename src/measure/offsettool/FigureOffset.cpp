/*
 * Moves a whole figure sideways by a distance that is negative to the left. `offsetFigure` splits
 * the figure into segments and puts each corner where the two moved neighbours meet, so the copy
 * has the same nodes in the same order. `figureOffsetLimit` gives the distance at which the
 * tightest arc would shrink to nothing, for callers to test beforehand.
 */
#include "measure/offsettool/FigureOffset.h"

#include "platform/geometry/Cogo.h"
#include "platform/geometry/FigureGeometry.h"
#include "platform/geometry/Intersections.h"

#include <algorithm>

namespace {

/// The solution of a line and a circle nearer to `near`; the second on a tie.
std::optional<Coord2> nearerCrossing(Coord2 from, Coord2 to, Coord2 centre, double radius, Coord2 near)
{
    // The line is taken by its bearing, so the crossing may lie beyond the segment's ends, as it
    // does where a corner opens outwards.
    const std::optional<IntersectionPair> crossings =
        intersectLineCircle(from, azm(from, to), centre, radius);
    if (!crossings)
        return std::nullopt;
    return dist(crossings->first, near) < dist(crossings->second, near) ? crossings->first
                                                                        : crossings->second;
}

/// The corner where the moved segments `arriving` and `leaving` meet, in plan.
std::optional<Coord2> OffsetCorner(const StationCalc& arriving, const StationCalc& leaving, double offset)
{
    const Coord3 a0 = arriving.pointAt(0, offset);
    const Coord3 a1 = arriving.pointAt(arriving.length(), offset);
    const Coord3 b0 = leaving.pointAt(0, offset);
    const Coord3 b1 = leaving.pointAt(leaving.length(), offset);
    if (!a0.IsDefined() || !a1.IsDefined() || !b0.IsDefined() || !b1.IsDefined())
        return std::nullopt;
    if (arriving.isArc()) {
        if (leaving.isArc())
            return a1.plan();
        // The radius is measured to the moved end and is thus that of the offset arc: 20 moved 5
        // towards the centre gives 15. If the line misses the circle, the arc's moved end is the
        // corner.
        return nearerCrossing(b0, b1, arriving.centre(), dist(arriving.centre(), a1), a1).value_or(a1.plan());
    }
    if (leaving.isArc())
        return nearerCrossing(a0, a1, leaving.centre(), dist(leaving.centre(), b0), b0).value_or(b0.plan());
    // Segments in one line meet nowhere: the first one's end is the corner.
    return intersect(a0, azm(a0, a1), b0, azm(b0, b1)).value_or(a1.plan());
}

// Only the plan position changes; the height stays that of the original node.
void moveNode(FigureNode& node, Coord2 to)
{
    node.point.north = to.north;
    node.point.east = to.east;
}

/// The arc's point that the offset arc passes through, at the same station.
void moveThroughPoint(const FigureSegment& segment, FigureNodes& copy, std::span<const FigureNode> nodes,
                      double offset)
{
    const std::size_t middle = segment.firstNode + 1;
    if (nodes[middle].type != FigureSegmentType::ArcThroughPoint)
        return;
    // Projected from the original nodes onto the unmoved arc, so the station belongs to the same
    // shape that is then offset.
    if (const std::optional<StationOffset> at = segment.shape.project(nodes[middle].point))
        moveNode(copy[middle], segment.shape.pointAt(at->station, offset).plan());
}

} // namespace

std::optional<FigureNodes> offsetFigure(std::span<const FigureNode> nodes, double offset)
{
    const std::vector<FigureSegment> segments = figureSegments(nodes);
    if (segments.empty())
        return std::nullopt;
    FigureNodes copy(nodes.begin(), nodes.end());
    // The corners become new points, so they lose what identified the old ones. Arc centres keep
    // theirs, as an offset arc has the same centre.
    for (FigureNode& node : copy) {
        if (!isArcCentre(node.type)) {
            node.point.name.clear();
            node.point.desc.clear();
            node.point.note.clear();
            node.point.link.clear();
        }
    }
    const bool closed = isClosedFigure(nodes);
    const FigureSegment& first = segments.front();
    const FigureSegment& last = segments.back();
    if (closed) {
        // The closing corner, from the last segment into the first, as at every other vertex.
        const std::optional<Coord2> corner = OffsetCorner(last.shape, first.shape, offset);
        if (!corner)
            return std::nullopt;
        moveNode(copy[first.firstNode], *corner);
    } else {
        moveNode(copy[first.firstNode], first.shape.pointAt(0, offset).plan());
    }
    // Each round sets the corner at the start of the next segment. The figure's first node is done
    // above and its last one below.
    for (std::size_t k = 0; k < segments.size(); ++k) {
        moveThroughPoint(segments[k], copy, nodes, offset);
        if (k + 1 == segments.size())
            break;
        const std::optional<Coord2> corner = OffsetCorner(segments[k].shape, segments[k + 1].shape, offset);
        if (!corner)
            return std::nullopt;
        moveNode(copy[segments[k + 1].firstNode], *corner);
    }
    // The last node gets exactly the first one's position, so that a closed figure stays closed.
    if (closed)
        moveNode(copy[last.lastNode], copy[first.firstNode].point.plan());
    else
        moveNode(copy[last.lastNode], last.shape.pointAt(last.shape.length(), offset).plan());
    return copy;
}

// Empty means that no arc bends towards that side, so any distance will do.
std::optional<double> figureOffsetLimit(std::span<const FigureNode> nodes, bool left)
{
    std::optional<double> limit;
    for (const FigureSegment& segment : figureSegments(nodes)) {
        if (!segment.shape.isArc())
            continue;
        // The centre lies right of a clockwise arc.
        const bool innerIsLeft = segment.shape.turn() != Turn::Clockwise;
        // Only moving towards the centre shrinks an arc. Counter-clockwise arcs of radius 30 and
        // 12 give a limit of 12 on the left and none on the right.
        if (innerIsLeft == left)
            limit = std::min(limit.value_or(segment.shape.radius()), segment.shape.radius());
    }
    return limit;
}
