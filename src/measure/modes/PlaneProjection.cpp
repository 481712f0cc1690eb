/*
 * Computes the shot to a vertical plane from angles alone, by intersecting the sight with the
 * plane's trace in plan and deriving the height from the zenith angle.
 */
#include "measure/modes/PlaneProjection.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"

#include <cmath>

namespace {

constexpr double kSteepestZenith = 0.1;

} // namespace

std::optional<Shot> ProjectShotToPlane(const Shot& shot, Coord2 station, double orientation, Coord2 planeA,
                                       Coord2 planeB)
{
    const Shot faceOne = toFaceOne(shot);
    // Written as a negated "greater than" so that a zenith that is not a number is refused too.
    if (!shot.hasAngles() || !(faceOne.zenith > kSteepestZenith) || dist(planeA, planeB) == 0)
        return std::nullopt;
    const double direction = normang(faceOne.horizontal + orientation);
    const std::optional<Coord2> hit = intersect(planeA, azm(planeA, planeB), station, direction);
    if (!hit)
        return std::nullopt;
    // The lines also meet behind the instrument, where the telescope does not look.
    const Coord2 ahead = unitVector(direction);
    if ((hit->north - station.north) * ahead.north + (hit->east - station.east) * ahead.east <= 0)
        return std::nullopt;
    const double horizontal = dist(station, *hit);
    // At 10 along the ground and a zenith of 80 degrees the rise is 10 / 5.671 = 1.763.
    const double vertical = horizontal / std::tan(toRadians(faceOne.zenith));
    Shot projected = withDistances(shot, horizontal, vertical);
    projected.targetHeight = 0;
    return projected;
}
