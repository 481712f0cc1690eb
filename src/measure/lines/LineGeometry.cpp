#include "measure/lines/LineGeometry.h"

#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"

#include <algorithm>
#include <initializer_list>

namespace {

/// How far beyond what was measured a computed point may lie, in spans of the measured points: farther out,
/// a few seconds of angle in a shot move the point by more than a surveyor would ever store.
constexpr double kReachInSpans = 10.0;

/// Two points too close together to give a line a direction.
bool noDirection(const Pnt& first, const Pnt& second)
{
    return !first.IsDefined() || !second.IsDefined() || dist(first, second) < kLinearTolerance;
}

} // namespace

bool withinReach(Coord2 computed, std::initializer_list<Coord2> measured)
{
    double span = 0;
    double nearest = kUndefined;
    for (const Coord2 a : measured) {
        for (const Coord2 b : measured)
            span = std::max(span, dist(a, b));
        const double away = dist(a, computed);
        nearest = defined(nearest) ? std::min(nearest, away) : away;
    }
    return defined(nearest) && nearest <= kReachInSpans * span;
}

double elevationOnLine(const Pnt& first, const Pnt& second, Coord2 at)
{
    if (!defined(first.elev) || !defined(second.elev) || !at.IsDefined())
        return kUndefined;
    const double length = dist(first, second);
    if (length < kLinearTolerance)
        return first.elev;
    const double along = ((at.north - first.north) * (second.north - first.north) +
                          (at.east - first.east) * (second.east - first.east)) /
                         length;
    return first.elev + (second.elev - first.elev) * along / length;
}

std::optional<Pnt> intersectMeasuredLines(const Pnt& first1, const Pnt& second1, const Pnt& first2,
                                          const Pnt& second2)
{
    if (noDirection(first1, second1) || noDirection(first2, second2))
        return std::nullopt;
    // The second line runs from its second point, so that its direction is that of the first line in the
    // usual sketch of two walls meeting at a corner; the intersection is the same either way.
    const std::optional<Coord2> corner =
        intersect(first1, azm(first1, second1), second2, azm(second2, first2));
    if (!corner || !withinReach(*corner, {first1, second1, first2, second2}))
        return std::nullopt;
    const double z1 = elevationOnLine(first1, second1, *corner);
    const double z2 = elevationOnLine(first2, second2, *corner);
    return Pnt::at(*corner, defined(z1, z2) ? (z1 + z2) * 0.5 : kUndefined);
}

std::optional<Pnt> sightOnLine(const Pnt& first, const Pnt& second, Coord2 station, double sightAzimuth)
{
    if (noDirection(first, second))
        return std::nullopt;
    const std::optional<Coord2> at = intersect(first, azm(first, second), station, sightAzimuth);
    if (!at || !withinReach(*at, {first, second, station}))
        return std::nullopt;
    return Pnt::at(*at, elevationOnLine(first, second, *at));
}

std::optional<Pnt> perpendicularFoot(const Pnt& first, const Pnt& second, Coord2 point)
{
    if (noDirection(first, second))
        return std::nullopt;
    const double azimuth = azm(first, second);
    const std::optional<Coord2> foot = intersect(first, azimuth, point, normang(azimuth + kRightAngle));
    if (!foot || !withinReach(*foot, {first, second, point}))
        return std::nullopt;
    return Pnt::at(*foot, elevationOnLine(first, second, *foot));
}

Pnt offsetFromLine(const Shot& firstShot, const Pnt& first, const Shot& secondShot, const Pnt& second,
                   Coord2 station, const LineOffsets& offsets)
{
    const bool reversed = difazm(firstShot.horizontal, secondShot.horizontal) < 0;
    const Pnt& from = reversed ? second : first;
    const Pnt& to = reversed ? first : second;
    const double azimuth = azm(from, to);
    const Pnt along = CCogo::Traverse3D(first, azimuth, CCogo::ComputeVerticalAngle(from, to), offsets.along);
    // Positive across lies beyond the line as the instrument sees it.
    const bool stationLeft = CCogo::IsLeft(from, to, station);
    const double turn = stationLeft == (offsets.across >= 0) ? kRightAngle : -kRightAngle;
    const Pnt across =
        CCogo::Traverse3D(along, normang(azimuth + turn), kRightAngle, std::abs(offsets.across));
    return Pnt::at(across.plan(), defined(across.elev) ? across.elev + offsets.up : kUndefined);
}
