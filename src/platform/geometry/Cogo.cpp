/*
 * Inverse and traverse calculations that test for undefined values before any arithmetic, since
 * the vector operators do not. `Traverse2D` takes the step along an azimuth; `dcalc_trav` adds the
 * start's elevation, and `Traverse3D` builds on that by splitting a slope distance into a
 * horizontal part and a rise. `ConvertToVASD` goes the other way, and `ComputeVerticalAngle` feeds
 * it from two points.
 */
#include "platform/geometry/Cogo.h"

#include <cmath>

double azm(Coord2 from, Coord2 to)
{
    return from.IsDefined() && to.IsDefined() ? azimuthOf(to - from) : kUndefined;
}

double dist(Coord2 a, Coord2 b)
{
    return a.IsDefined() && b.IsDefined() ? magnitude(b - a) : kUndefined;
}

double slopeDist(Coord3 a, Coord3 b)
{
    const double horizontal = dist(a, b);
    const double vertical = heightDifference(a, b);
    return defined(horizontal, vertical) ? std::hypot(horizontal, vertical) : horizontal;
}

double heightDifference(Coord3 from, Coord3 to)
{
    return defined(from.elev, to.elev) ? to.elev - from.elev : kUndefined;
}

bool samePosition(Coord2 a, Coord2 b, double tolerance)
{
    const double distance = dist(a, b);
    return defined(distance) && distance <= tolerance;
}

Pnt dcalc_trav(Coord3 from, double azimuth, double distance)
{
    const Coord2 plan = CCogo::Traverse2D(from, azimuth, distance);
    return plan.IsDefined() ? Pnt::at(plan, from.elev) : Pnt{};
}

double interpolate(double a, double b, double fraction)
{
    return defined(a, b, fraction) ? std::lerp(a, b, fraction) : kUndefined;
}

Coord2 CCogo::Traverse2D(Coord2 from, double azimuth, double distance)
{
    if (!from.IsDefined() || !defined(azimuth, distance))
        return {};
    return from + unitVector(azimuth) * distance;
}

Pnt CCogo::Traverse3D(Coord3 from, double azimuth, double zenith, double slopeDistance)
{
    if (!defined(zenith, slopeDistance))
        return {};
    // Zenith angles count from straight up, so the sine gives the horizontal part: 100 units at
    // zenith 60 go 86.60 across and 50 up.
    Pnt result = dcalc_trav(from, azimuth, slopeDistance * sinDeg(zenith));
    if (!result.Is2d())
        result.elev += slopeDistance * cosDeg(zenith);
    return result;
}

ZenithAndSlope CCogo::ConvertToVASD(double horizontal, double vertical)
{
    if (!defined(horizontal, vertical))
        return {};
    const double slope = std::hypot(horizontal, vertical);
    if (slope == 0.0)
        return {kRightAngle, 0.0};
    // With the horizontal part first, `atan2` measures from the vertical: 100 across and 100 down
    // give 135.
    return {normang(toDegrees(std::atan2(horizontal, vertical))), slope};
}

double CCogo::ComputeVerticalAngle(Coord3 from, Coord3 to)
{
    const double vertical = heightDifference(from, to);
    // A missing height counts as 0, which gives 90; a missing plan position still leaves the
    // result undefined.
    return ConvertToVASD(dist(from, to), defined(vertical) ? vertical : 0.0).zenith;
}

bool CCogo::IsLeft(Coord2 lineStart, Coord2 lineEnd, Coord2 point)
{
    return lineStart.IsDefined() && lineEnd.IsDefined() && point.IsDefined() &&
           cross(lineEnd - lineStart, point - lineStart) < 0.0;
}
