/*
 * Works out circular arcs from three points. Lengths and angles rest on the turn between two
 * radii, directions on a left-hand test, and the centre on a cross product.
 */
#include "platform/geometry/Arcs.h"

#include "platform/geometry/Cogo.h"

#include <algorithm>
#include <cmath>

double shrtang(Coord2 start, Coord2 centre, Coord2 end)
{
    const double turned = difazm(azm(centre, start), azm(centre, end));
    return defined(turned) ? std::abs(turned) : kUndefined;
}

double arc_len(Coord2 start, Coord2 centre, Coord2 end)
{
    const double angle = shrtang(start, centre, end);
    return defined(angle) ? dist(centre, start) * toRadians(angle) : kUndefined;
}

double arc_longLen(Coord2 start, Coord2 centre, Coord2 end)
{
    const double angle = shrtang(start, centre, end);
    return defined(angle) ? dist(centre, start) * toRadians(kFullCircle - angle) : kUndefined;
}

Turn crvdir(Coord2 start, Coord2 centre, Coord2 end)
{
    return CCogo::IsLeft(centre, start, end) ? Turn::CounterClockwise : Turn::Clockwise;
}

Turn turnThrough(Coord2 start, Coord2 onArc, Coord2 end)
{
    return CCogo::IsLeft(start, onArc, end) ? Turn::CounterClockwise : Turn::Clockwise;
}

std::optional<Coord2> tsc3ptc_calc3PntCurve(Coord2 start, Coord2 onArc, Coord2 end)
{
    if (!start.IsDefined() || !onArc.IsDefined() || !end.IsDefined())
        return std::nullopt;
    // Relative to the start, so that large coordinates cost no precision.
    const Coord2 a = onArc - start;
    const Coord2 b = end - start;
    const double twiceArea = cross(a, b);
    const double longestSide = std::max({magnitude(a), magnitude(b), magnitude(b - a)});
    // Twice the area over the longest side is the triangle's height, so this bounds how flat it
    // may be. Coinciding points give area 0 and end here too, before the division.
    if (std::abs(twiceArea) <= kLinearTolerance * longestSide)
        return std::nullopt;
    // With north first, start (0, 0), onArc (1, 1) and end (0, 2) give a twiceArea of 2 and the
    // centre (0, 1).
    return start + rightOf(a * dot(b, b) - b * dot(a, a)) * (0.5 / twiceArea);
}
