/*
 * Flattens a line figure into a list of 3D vertices. The walk over the nodes copies ordinary
 * nodes; at an arc's middle node it uses the neighbours on both sides to find the centre,
 * direction and sweep, and adds only the points between the ends, since the ends are nodes of
 * their own.
 */
#include "features/exchange/ShapeVertices.h"

#include "platform/geometry/Arcs.h"
#include "platform/geometry/Cogo.h"

#include <cmath>
#include <optional>

namespace {

/// A point without an elevation keeps the mark for none, as the points of the same export do.
Coord3 vertexOf(const Pnt& point)
{
    return {point.north, point.east, defined(point.elev) ? point.elev : kUndefined};
}

struct Arc {
    Coord2 centre;
    Turn turn;
};

std::optional<Arc> arcOf(const FigureNode& start, const FigureNode& middle, const FigureNode& end)
{
    if (middle.type == FigureSegmentType::ArcThroughPoint) {
        const std::optional<Coord2> centre = tsc3ptc_calc3PntCurve(start.point, middle.point, end.point);
        if (!centre)
            return std::nullopt;
        return Arc{*centre, turnThrough(start.point, middle.point, end.point)};
    }
    // For the other arc types the middle node is the centre itself, not a point on the curve.
    return Arc{middle.point.plan(),
               middle.type == FigureSegmentType::ArcClockwise ? Turn::Clockwise : Turn::CounterClockwise};
}

/// Degrees swept from azimuth `a` to azimuth `b` turning that way, in [0, 360).
double sweepOf(double a, double b, Turn turn)
{
    // Clockwise from 350 to 20 gives -330, so 30; counter-clockwise gives 330.
    const double sweep = turn == Turn::Clockwise ? b - a : a - b;
    return sweep < 0 ? sweep + 360 : sweep;
}

void appendArcInterior(std::vector<Coord3>& vertices, const FigureNode& start, const FigureNode& middle,
                       const FigureNode& end)
{
    const std::optional<Arc> arc = arcOf(start, middle, end);
    // Without a centre no interior vertices are added, and the line runs straight from the arc's
    // start to its end.
    if (!arc)
        return;
    const double a = azm(arc->centre, start.point);
    const double sweep = sweepOf(a, azm(arc->centre, end.point), arc->turn);
    const double radius = dist(arc->centre, start.point);
    const double z0 = start.point.elev;
    const double z1 = end.point.elev;
    // Between ends of which one has no elevation, the arc has none either.
    const bool rises = defined(z0) && defined(z1);
    const int chords = ArcVertexCount(sweep);
    // A sweep of 20 degrees has 4 chords: vertices at 6, 12 and 18, then a last chord of 2. A
    // sweep of 0 has one chord and skips the loop, so the division by the sweep never meets 0.
    for (int k = 1; k < chords; ++k) {
        const double turned = k * kShapeArcStep;
        // Adding 360 keeps the azimuth from going negative: 12 degrees counter-clockwise from 10
        // gives 358.
        const double azimuth = std::fmod(a + turnSign(arc->turn) * turned + 360, 360);
        const Pnt at = dcalc_trav(Coord3{arc->centre.north, arc->centre.east, 0}, azimuth, radius);
        vertices.push_back({at.north, at.east, rises ? z0 + (z1 - z0) * turned / sweep : kUndefined});
    }
}

} // namespace

int ArcVertexCount(double sweepDegrees)
{
    constexpr double kRounding = 1e-9;
    const double steps = sweepDegrees / kShapeArcStep;
    // Without the allowance, a right angle computed as 90.0000000001 would get 16 chords instead
    // of 15.
    return std::max(1, static_cast<int>(std::ceil(steps - kRounding)));
}

std::vector<Coord3> figureShapeVertices(std::span<const FigureNode> nodes)
{
    std::vector<Coord3> vertices;
    vertices.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!isArcMiddle(nodes[i].type))
            vertices.push_back(vertexOf(nodes[i].point));
        else if (i > 0 && i + 1 < nodes.size())
            appendArcInterior(vertices, nodes[i - 1], nodes[i], nodes[i + 1]);
    }
    return vertices;
}
