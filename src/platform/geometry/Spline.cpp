#include "platform/geometry/Spline.h"

#include "platform/geometry/Cogo.h"

#include <cmath>

namespace {

/// The step of the curve's parameter from one point to the next.
double knotInterval(Coord2 a, Coord2 b)
{
    return std::sqrt(dist(a, b));
}

/// The curve's derivative at `point`, per unit of its parameter.
Coord2 tangentAt(Coord2 previous, Coord2 point, Coord2 next)
{
    const double in = knotInterval(previous, point);
    const double out = knotInterval(point, next);
    return ((point - previous) * (out / in) + (next - point) * (in / out)) * (1.0 / (in + out));
}

/// `neighbour` when it can steer the curve at `end`, else `inner` mirrored in `end`.
Coord2 outerNeighbour(Coord2 neighbour, Coord2 end, Coord2 inner)
{
    return neighbour.IsDefined() && !samePosition(neighbour, end) ? neighbour : end + (end - inner);
}

/// Appends the cubic from `from` (left out) to `to`.
void appendSpan(std::vector<Coord3>& out, Coord2 before, Coord3 from, Coord3 to, Coord2 after, int steps)
{
    const double interval = knotInterval(from, to);
    const Coord2 leaving = tangentAt(before, from, to) * interval;
    const Coord2 arriving = tangentAt(from, to, after) * interval;
    const Coord2 chord = to.plan() - from.plan();
    for (int step = 1; step < steps; ++step) {
        const double t = static_cast<double>(step) / steps;
        const double u = 1.0 - t;
        const Coord2 shift =
            chord * (t * t * (3.0 - 2.0 * t)) + leaving * (t * u * u) - arriving * (t * t * u);
        out.push_back(withElevation(from.plan() + shift, interpolate(from.elev, to.elev, t)));
    }
    out.push_back(to);
}

} // namespace

std::vector<Coord3> splineThrough(std::span<const Coord3> points, int steps, Coord2 before, Coord2 after)
{
    std::vector<Coord3> knots;
    for (const Coord3& point : points) {
        if (point.IsDefined() && (knots.empty() || !samePosition(knots.back(), point)))
            knots.push_back(point);
    }
    if (knots.size() < 3)
        return knots;

    const std::size_t last = knots.size() - 1;
    before = outerNeighbour(before, knots[0], knots[1]);
    after = outerNeighbour(after, knots[last], knots[last - 1]);
    std::vector<Coord3> vertices{knots[0]};
    for (std::size_t i = 0; i < last; ++i) {
        appendSpan(vertices, i > 0 ? knots[i - 1].plan() : before, knots[i], knots[i + 1],
                   i + 1 < last ? knots[i + 2].plan() : after, steps);
    }
    return vertices;
}
