/*
 * Finds the circle through three points in space, and the box around the part of it that is swept.
 * The plan variant solves the flattened points first, then tilts the result back into their plane,
 * leaving the sweep as it was.
 */
#include "platform/scene/detail/SceneArc.h"

#include <numbers>

namespace {

constexpr double kFullTurn = 2.0 * std::numbers::pi;
/// The sine of the angle between two chords below which three points count as in line.
constexpr double kInLine = 1e-7;

double positiveAngle(double y, double x)
{
    const double angle = std::atan2(y, x);
    return angle < 0.0 ? angle + kFullTurn : angle;
}

} // namespace

std::optional<SceneArc> SceneArc::through(const ScenePoint& start, const ScenePoint& middle,
                                          const ScenePoint& end, bool fullCircle)
{
    const ScenePoint a = middle - start;
    const ScenePoint b = end - start;
    const ScenePoint normal = a.cross(b);
    // Negated so that coincident points, where both sides are 0, and NaN give none too.
    if (!(normal.length() > kInLine * a.length() * b.length()))
        return std::nullopt;

    const ScenePoint toCentre =
        (normal.cross(a) * b.dot(b) + b.cross(normal) * a.dot(a)) * (0.5 / normal.dot(normal));
    const ScenePoint u = toCentre * -1.0;
    // As long as `u` and square to it, on the side that makes t grow from start through middle:
    // (0,0), (1,1), (2,0) give centre (1,0), u (-1,0), v (0,1) and a sweep of pi.
    const ScenePoint v = normal.normalised().cross(u);
    const ScenePoint toEnd = b - toCentre;
    return SceneArc{start + toCentre, u, v,
                    fullCircle ? kFullTurn : positiveAngle(toEnd.dot(v), toEnd.dot(u))};
}

std::optional<SceneArc> SceneArc::inPlanThrough(const ScenePoint& start, const ScenePoint& middle,
                                                const ScenePoint& end)
{
    std::optional<SceneArc> arc =
        through(start, {middle.x, middle.y, start.z}, {end.x, end.y, start.z}, false);
    if (!arc)
        return std::nullopt;
    // Heights do not enter `normal.z`, so it is not zero once the flattened points have passed.
    const ScenePoint normal = (middle - start).cross(end - start);
    const auto rise = [&normal](const ScenePoint& run) {
        return -(normal.x * run.x + normal.y * run.y) / normal.z;
    };
    arc->centre.z += rise(arc->centre - start);
    arc->u.z = rise(arc->u);
    arc->v.z = rise(arc->v);
    return arc;
}

SceneBox SceneArc::bounds() const
{
    SceneBox box;
    box.add(at(0.0));
    box.add(at(sweep));
    for (const auto axis : {&ScenePoint::x, &ScenePoint::y, &ScenePoint::z}) {
        for (const double side : {1.0, -1.0}) {
            // A coordinate peaks at atan2(v, u) and is lowest half a turn on, for ellipses too.
            const double extreme = positiveAngle(side * (v.*axis), side * (u.*axis));
            if (extreme < sweep)
                box.add(at(extreme));
        }
    }
    return box;
}
