/*
 * Computes candidate points from known points, directions and distances, according to the mode.
 * computeTravIntersect first asks hasTravIntersectInputs, so its branches can use their inputs
 * without testing them again. The traverse modes give one point; the intersections are solved in
 * plan and then take the elevation of A.
 */
#include "platform/geometry/TravIntersect.h"

#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"

namespace {

std::vector<Pnt> pair(const std::optional<IntersectionPair>& found, double elev)
{
    if (!found)
        return {};
    // Both points are returned even if they coincide, so a list of two does not prove two
    // different places.
    return {Pnt::at(found->first, elev), Pnt::at(found->second, elev)};
}

} // namespace

bool hasTravIntersectInputs(TravIntersectMode mode, const TravIntersectInput& in)
{
    if (!in.a.IsDefined())
        return false;
    switch (mode) {
    case TravIntersectMode::TraverseDirDist: return defined(in.directionA, in.distanceB);
    case TravIntersectMode::IntersectDirDist: return in.b.IsDefined() && defined(in.directionA, in.distanceB);
    case TravIntersectMode::IntersectDistDist: return in.b.IsDefined() && defined(in.distanceA, in.distanceB);
    case TravIntersectMode::IntersectDirDir: return in.b.IsDefined() && defined(in.directionA, in.directionB);
    case TravIntersectMode::TraverseAngleDist:
        return in.b.IsDefined() && defined(in.directionA, in.distanceB);
    }
    // Reached for a mode that is none of the enumerators, such as one cast from the number 2.
    return false;
}

double forwardAzimuth(const TravIntersectInput& in)
{
    if (!in.a.IsDefined() || !in.b.IsDefined() || !defined(in.directionA))
        return kUndefined;
    // With B at azimuth 300 and a turned angle of 90 the sum is 390, which normalises to 30.
    return normang(azm(in.a.plan(), in.b.plan()) + in.directionA);
}

std::vector<Pnt> computeTravIntersect(TravIntersectMode mode, const TravIntersectInput& in)
{
    if (!hasTravIntersectInputs(mode, in))
        return {};
    const double elev = in.a.elev;
    switch (mode) {
    case TravIntersectMode::TraverseDirDist: return {dcalc_trav(in.a, in.directionA, in.distanceB)};
    case TravIntersectMode::TraverseAngleDist: return {dcalc_trav(in.a, forwardAzimuth(in), in.distanceB)};
    case TravIntersectMode::IntersectDirDist:
        return pair(intersectLineCircle(in.a.plan(), in.directionA, in.b.plan(), in.distanceB), elev);
    case TravIntersectMode::IntersectDistDist:
        return pair(intersectCircles(in.a.plan(), in.distanceA, in.b.plan(), in.distanceB), elev);
    case TravIntersectMode::IntersectDirDir:
        if (const auto found = intersect(in.a.plan(), in.directionA, in.b.plan(), in.directionB))
            return {Pnt::at(*found, elev)};
        return {};
    }
    return {};
}
