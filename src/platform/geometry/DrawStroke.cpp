/*
 * Places the end of a drawn stroke. `lineStroke` goes straight along the direction, while
 * `arcStroke` first turns a length or chord into a sweep angle and then reaches the end by way of
 * the centre. Both reject undefined or non-positive sizes before they compute anything.
 */
#include "platform/geometry/DrawStroke.h"

#include "platform/geometry/Cogo.h"

#include <cmath>

std::optional<Stroke> lineStroke(Coord3 start, double direction, double distance)
{
    if (!start.IsDefined() || !defined(direction, distance) || distance <= 0.0)
        return std::nullopt;
    return Stroke{.end = dcalc_trav(start, direction, distance).coords(), .endDirection = direction};
}

std::optional<Stroke> arcStroke(Coord3 start, double direction, double radius, ArcValue kind, double value,
                                Turn turn)
{
    if (!start.IsDefined() || !defined(direction, radius, value) || radius <= 0.0 || value <= 0.0)
        return std::nullopt;
    double sweep = value;
    if (kind == ArcValue::Length)
        sweep = toDegrees(value / radius);
    else if (kind == ArcValue::Chord) {
        if (value > 2 * radius)
            return std::nullopt;
        // `asin` gives at most 90 degrees, so a chord draws the shorter arc: radius 50 with chord
        // 50 sweeps 60.
        sweep = toDegrees(2 * std::asin(value / (2 * radius)));
    }
    const double sign = turnSign(turn);
    const Coord2 centre = CCogo::Traverse2D(start.plan(), direction + sign * kRightAngle, radius);
    // The ray from the centre back to the start, turned by the sweep, points at the end.
    const Coord2 end = CCogo::Traverse2D(centre, azm(centre, start.plan()) + sign * sweep, radius);
    return Stroke{.end = {end.north, end.east, start.elev},
                  .centre = centre,
                  .endDirection = normang(direction + sign * sweep)};
}
