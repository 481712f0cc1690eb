/*
 * Guards the inputs, intersects the two distance circles and copies the chosen meeting into a
 * result; the entry itself stays unchanged.
 */
#include "measure/trilateration/TrilaterationPoint.h"

#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"

std::optional<Pnt> TrilaterationPoint::solve(const Pnt& first, const Pnt& second) const
{
    if (!defined(firstDistance, secondDistance) || !first.IsDefined() || !second.IsDefined() ||
        samePosition(first, second))
        return std::nullopt;
    const auto meet = intersectCircles(first, firstDistance, second, secondDistance);
    if (!meet)
        return std::nullopt;
    Pnt solved = point;
    // With first at north 0, east 0, second at north 100, east 0 and distances 60 and 80, Right
    // gives north 36, east 48, and Left north 36, east -48.
    const Coord2 at = side == Side::Right ? meet->first : meet->second;
    solved.north = at.north;
    solved.east = at.east;
    solved.elev = first.elev;
    return solved;
}
