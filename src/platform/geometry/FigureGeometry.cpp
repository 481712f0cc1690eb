/*
 * Turns a chain of figure nodes into segments to measure and polylines to draw. `figureSegments`
 * walks the nodes, and `figurePath`, `figureArea` and `figureSegmentAt` work from its result, in
 * which spline spans are plain chords. `figureStrokes` starts from the same segments but replaces
 * a run of spline spans by one smooth curve, and `figureVertices` joins the strokes.
 * `reversedFigure` works on the nodes alone.
 */
#include "platform/geometry/FigureGeometry.h"

#include "platform/geometry/Cogo.h"
#include "platform/geometry/Spline.h"

#include <algorithm>

namespace {

std::optional<StationCalc> arcOf(const FigureNode& start, const FigureNode& middle, const FigureNode& end)
{
    if (middle.type == FigureSegmentType::ArcThroughPoint)
        return StationCalc::arcThrough(start.point, middle.point, end.point);
    const Turn turn =
        middle.type == FigureSegmentType::ArcClockwise ? Turn::Clockwise : Turn::CounterClockwise;
    return StationCalc::arcAboutCentre(start.point, middle.point, end.point, turn);
}

bool isSplineSpan(std::span<const FigureNode> nodes, const FigureSegment& segment)
{
    // A segment that reaches over an arc's middle node covers two steps and is no spline span,
    // even if its end node has the spline type.
    return segment.lastNode == segment.firstNode + 1 &&
           nodes[segment.lastNode].type == FigureSegmentType::Spline;
}

/// The smooth curve over consecutive spline spans. On a closed figure it runs on smoothly across the closing
/// point.
FigureStroke splineStroke(std::span<const FigureSegment> all, std::size_t first, std::size_t last,
                          bool closed, int steps)
{
    std::vector<Coord3> points{all[first].shape.start()};
    for (std::size_t i = first; i <= last; ++i)
        points.push_back(all[i].shape.end());
    // On a closed figure the vertex before the first one is the start of the last segment, and the
    // vertex after the last one is the end of the first segment. Undefined positions mean that the
    // run has no such neighbour.
    const Coord2 before = closed && first == 0 ? all.back().shape.start().plan() : Coord2{};
    const Coord2 after = closed && last + 1 == all.size() ? all.front().shape.end().plan() : Coord2{};
    return {all[first].firstNode, all[last].lastNode, splineThrough(points, steps, before, after)};
}

} // namespace

std::vector<FigureSegment> figureSegments(std::span<const FigureNode> nodes)
{
    std::vector<FigureSegment> segments;
    const auto addChord = [&](std::size_t first, std::size_t last) {
        // A pair of nodes that gives no line adds nothing, so a position in the result is not a
        // node index; `firstNode` and `lastNode` keep that link.
        if (const auto line = StationCalc::line(nodes[first].point, nodes[last].point))
            segments.push_back({first, last, *line});
    };

    for (std::size_t i = 0; i + 1 < nodes.size();) {
        const FigureNode& next = nodes[i + 1];
        if (!isArcMiddle(next.type) || i + 2 == nodes.size()) {
            addChord(i, i + 1);
            ++i;
            continue;
        }
        if (const auto arc = arcOf(nodes[i], next, nodes[i + 2])) {
            segments.push_back({i, i + 2, *arc});
        } else if (isArcCentre(next.type)) {
            // A centre does not lie on the line, so the fallback chord passes it by; a point on
            // the arc does, so the line still runs through it.
            addChord(i, i + 2);
        } else {
            addChord(i, i + 1);
            addChord(i + 1, i + 2);
        }
        // The arc's end node starts the next segment, and its own type is not read here. With
        // nodes 0 to 4 and arc middles at 1 and 3, the segments are 0-2 and 2-4.
        i += 2;
    }
    return segments;
}

std::optional<FigureSegment> figureSegmentAt(std::span<const FigureNode> nodes, std::size_t firstNode)
{
    const auto segments = figureSegments(nodes);
    const auto found = std::ranges::find(segments, firstNode, &FigureSegment::firstNode);
    return found == segments.end() ? std::nullopt : std::optional(*found);
}

StationPath figurePath(std::span<const FigureNode> nodes)
{
    StationPath path;
    for (const FigureSegment& segment : figureSegments(nodes))
        path.append(segment.shape);
    return path;
}

bool isClosedFigure(std::span<const FigureNode> nodes)
{
    return nodes.size() > 2 && samePosition(nodes.front().point, nodes.back().point);
}

FigureNodes reversedFigure(std::span<const FigureNode> nodes)
{
    using enum FigureSegmentType;
    FigureNodes reversed;
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        reversed.push_back({node->point, Straight});
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        // Node `i` lands at `mirrored`, and the node before it at `mirrored + 1`. A spline type
        // belongs to the span between the two, so it moves to the node that now ends that span: in
        // a figure of four, from node 1 to reversed node 3. An arc type stays with its middle
        // node, and a centre changes its hand. A middle node that lands at the front stays
        // straight, as no segment leads to it.
        const std::size_t mirrored = nodes.size() - 1 - i;
        const FigureSegmentType type = nodes[i].type;
        if (type == Spline)
            reversed[mirrored + 1].type = Spline;
        else if (isArcCentre(type) && mirrored > 0)
            reversed[mirrored].type = type == ArcClockwise ? ArcCounterClockwise : ArcClockwise;
        else if (type == ArcThroughPoint && mirrored > 0)
            reversed[mirrored].type = type;
    }
    return reversed;
}

AreaResult figureArea(std::span<const FigureNode> nodes)
{
    AreaCalc outline{Coord2{}};
    for (const FigureSegment& segment : figureSegments(nodes))
        outline.add(segment.shape);
    return outline.closeArea();
}

std::vector<FigureStroke> figureStrokes(std::span<const FigureNode> nodes, int curveSteps)
{
    const auto segments = figureSegments(nodes);
    std::vector<FigureStroke> strokes;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const FigureSegment& segment = segments[i];
        if (!isSplineSpan(nodes, segment)) {
            strokes.push_back({segment.firstNode, segment.lastNode, segment.shape.vertices(curveSteps)});
            continue;
        }
        const std::size_t first = i;
        // Stops with `i` on the last span of the run, so the loop's own step continues behind it
        // and no span is drawn twice.
        while (i + 1 < segments.size() && isSplineSpan(nodes, segments[i + 1]))
            ++i;
        strokes.push_back(splineStroke(segments, first, i, isClosedFigure(nodes), curveSteps));
    }
    return strokes;
}

std::vector<Coord3> figureVertices(std::span<const FigureNode> nodes, int curveSteps)
{
    std::vector<Coord3> vertices;
    for (const FigureStroke& stroke : figureStrokes(nodes, curveSteps)) {
        // Neighbouring strokes share a vertex, which is kept once. Reading `front()` requires each
        // stroke to have at least one vertex.
        const bool joined = !vertices.empty() && samePosition(vertices.back(), stroke.vertices.front());
        vertices.insert(vertices.end(), stroke.vertices.begin() + (joined ? 1 : 0), stroke.vertices.end());
    }
    return vertices;
}
