/*
 * Intersects lines and circles, giving nothing for undefined input or where the two do not meet.
 * Two lines are solved with cross products of unit vectors. The circle functions find the foot of
 * a perpendicular from a centre and step `halfChord` to either side of it, so a circle that is
 * just touched gives the same position twice.
 */
#include "platform/geometry/Intersections.h"

#include "platform/geometry/Cogo.h"

#include <algorithm>
#include <cmath>

namespace {

/// Directions whose angle has a smaller sine (about 0.0002 arc seconds) are parallel.
constexpr double kParallelSine = 1e-9;

/// Half of the chord that passes a circle's centre at `distance`; nothing when the line misses the circle.
std::optional<double> halfChord(double radius, double distance)
{
    distance = std::abs(distance);
    if (DblGreater(distance, radius))
        return std::nullopt;
    // The product form avoids subtracting two large squares, and `max` covers a distance that
    // passed the test while slightly above the radius. Radius 5 at distance 3 gives sqrt(2 * 8) =
    // 4.
    return std::sqrt(std::max(0.0, (radius - distance) * (radius + distance)));
}

} // namespace

std::optional<Coord2> intersect(Coord2 p1, double azimuth1, Coord2 p2, double azimuth2)
{
    if (!p1.IsDefined() || !p2.IsDefined() || !defined(azimuth1, azimuth2))
        return std::nullopt;
    const double sine = sinDeg(azimuth2 - azimuth1);
    if (std::abs(sine) < kParallelSine)
        return std::nullopt;
    // The quotient is the distance from `p1` along the first line, negative when the crossing lies
    // behind it. From the origin heading 0, a line heading 90 through 100 north and 50 east is met
    // at 100 / 1 = 100.
    return p1 + unitVector(azimuth1) * (cross(p2 - p1, unitVector(azimuth2)) / sine);
}

std::optional<Coord2> intersect_offx(Coord2 p1, double azimuth1, double offset1, Coord2 p2, double azimuth2,
                                     double offset2)
{
    // Each line is shifted to its right by its offset, a negative one going left, and keeps its
    // azimuth.
    return intersect(CCogo::Traverse2D(p1, azimuth1 + kRightAngle, offset1), azimuth1,
                     CCogo::Traverse2D(p2, azimuth2 + kRightAngle, offset2), azimuth2);
}

std::optional<IntersectionPair> intersectLineCircle(Coord2 p1, Coord2 p2, Coord2 centre, double radius)
{
    if (!p1.IsDefined() || !p2.IsDefined() || !centre.IsDefined() || !defined(radius) || radius <= 0.0)
        return std::nullopt;
    const Coord2 delta = p2 - p1;
    const double length = magnitude(delta);
    if (length < kLinearTolerance)
        return std::nullopt;
    const Coord2 direction = delta * (1.0 / length);
    const Coord2 toCentre = centre - p1;
    const auto half = halfChord(radius, cross(direction, toCentre));
    if (!half)
        return std::nullopt;
    // The solution ahead along the line has the greater northing unless the line heads south; a line due east
    // or west counts as heading north.
    const Coord2 ahead = direction * (delta.north < 0.0 ? -*half : *half);
    // The foot is the centre projected onto the line. For a line north from the origin, a centre
    // 10 north and 3 east and radius 5, it lies at 10 north, and the solutions are 14 and then 6
    // north.
    const Coord2 foot = p1 + direction * dot(direction, toCentre);
    return IntersectionPair{foot + ahead, foot - ahead};
}

std::optional<IntersectionPair> intersectLineCircle(Coord2 point, double azimuth, Coord2 centre,
                                                    double radius)
{
    if (!point.IsDefined() || !defined(azimuth))
        return std::nullopt;
    return intersectLineCircle(point, point + unitVector(azimuth), centre, radius);
}

std::optional<IntersectionPair> intersectCircles(Coord2 centre1, double radius1, Coord2 centre2,
                                                 double radius2)
{
    const double base = dist(centre1, centre2);
    if (!defined(base, radius1, radius2) || base < kLinearTolerance || radius1 <= 0.0 || radius2 <= 0.0)
        return std::nullopt;
    // This is the signed distance from the first centre to the common chord. Base 14 with radii 13
    // and 15 gives (14 - 2 * 28 / 14) / 2 = 5, and half the chord is then 12. When one circle lies
    // inside the other, the value exceeds the first radius and `halfChord` gives nothing.
    const double along = (base + (radius1 - radius2) * (radius1 + radius2) / base) / 2.0;
    const auto half = halfChord(radius1, along);
    if (!half)
        return std::nullopt;
    const Coord2 direction = (centre2 - centre1) * (1.0 / base);
    const Coord2 foot = centre1 + direction * along;
    // The first solution lies right of the direction from `centre1` to `centre2`, so exchanging
    // the circles exchanges the pair.
    return IntersectionPair{foot + rightOf(direction) * *half, foot - rightOf(direction) * *half};
}
