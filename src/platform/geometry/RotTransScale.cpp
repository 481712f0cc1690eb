/*
 * Moves a set of points in place by a rotation, a shift and a scale. One function decides which
 * parts of the run have an effect, and the steps rely on that decision when they read the optional
 * reference points. Each step looks its references up in the set again just before it starts, so
 * it sees what the earlier steps did; changing the order of the steps changes the result.
 */
#include "platform/geometry/RotTransScale.h"

#include "platform/base/Parallel.h"
#include "platform/geometry/Cogo.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr double kLeastRotation = 1e-5;
constexpr double kLeastScaleChange = 1e-8;
constexpr double kLeastShift = 1e-6;
/// Fewer are turned sooner than another thread starts.
constexpr std::size_t kLeastPointsPerThread = 4096;

/// Where the reference point is now: moved with the set when it belongs to it, as the last of the set that
/// has its name. A few references against a set of any size: a search costs less than an index.
std::optional<Pnt> current(const std::optional<Pnt>& reference, const std::vector<Pnt>& points)
{
    if (!reference)
        return std::nullopt;
    const auto found =
        std::find_if(points.rbegin(), points.rend(), [&](const Pnt& p) { return p.name == reference->name; });
    // A reference that is not in the set keeps the position given in the run.
    return found == points.rend() ? reference : std::optional(*found);
}

// Goes by name, so every point that bears the origin's name stays put; a nameless origin matches
// none, or all nameless points would be held back.
bool isReference(const Pnt& p, const Pnt& origin)
{
    return !origin.name.isEmpty() && p.name == origin.name;
}

void rotate(Pnt& p, const Pnt& origin, double angle)
{
    if (isReference(p, origin))
        return;
    // The distance to the origin is kept and only the direction changes; the elevation is not
    // touched.
    const Coord2 moved = CCogo::Traverse2D(origin, azm(origin, p) + angle, dist(origin, p));
    p.north = moved.north;
    p.east = moved.east;
}

void scale(Pnt& p, const Pnt& origin, double factor)
{
    if (isReference(p, origin))
        return;
    // With the origin at 100 and a factor of 2, a point at 110 goes to 100 - (100 - 110) * 2 =
    // 120.
    p.north = origin.north - (origin.north - p.north) * factor;
    p.east = origin.east - (origin.east - p.east) * factor;
}

} // namespace

RotTransScaleParts partsOf(const RotTransScaleRun& run)
{
    const auto known = [](const std::optional<Pnt>& p) { return p && p->IsDefined(); };
    RotTransScaleParts parts;
    parts.rotate = known(run.rotationOrigin) && defined(run.angle) && std::abs(run.angle) > kLeastRotation;
    parts.scale = known(run.scaleOrigin) && defined(run.factor) && run.factor > 0.0 &&
                  std::abs(1.0 - run.factor) > kLeastScaleChange;
    // Compared by name, not by position: two references with the same name make no shift.
    parts.shiftByPoints =
        known(run.shiftFrom) && known(run.shiftTo) && run.shiftFrom->name != run.shiftTo->name;
    parts.shiftByValues = std::abs(run.dNorth) > kLeastShift || std::abs(run.dEast) > kLeastShift ||
                          std::abs(run.dElev) > kLeastShift;
    return parts;
}

void addPolarShift(RotTransScaleRun& run, double azimuth, double distance)
{
    if (!defined(azimuth, distance))
        return;
    // The shift so far is treated as a position and carried on from there: 5 east plus 10 along
    // azimuth 90 makes 15 east.
    const Coord2 moved = CCogo::Traverse2D({run.dNorth, run.dEast}, azimuth, distance);
    run.dNorth = moved.north;
    run.dEast = moved.east;
}

void applyRun(const RotTransScaleRun& run, std::vector<Pnt>& points)
{
    const RotTransScaleParts parts = partsOf(run);
    if (parts.rotate) {
        // A copy, taken before any point moves, so that all threads turn about the same fixed
        // position.
        const Pnt origin = *current(run.rotationOrigin, points);
        // Each point turns on its own: a large set is turned on all the processor's cores.
        forEachRange(points.size(), kLeastPointsPerThread, [&](std::size_t first, std::size_t end) {
            for (Pnt& p : std::span(points).subspan(first, end - first))
                if (p.IsDefined())
                    rotate(p, origin, run.angle);
        });
    }
    if (parts.shiftByPoints || parts.shiftByValues) {
        double dNorth = 0.0;
        double dEast = 0.0;
        if (parts.shiftByPoints) {
            // Both ends are read before the loop below moves them, and after the rotation, so the
            // shift joins their turned positions.
            const Pnt to = *current(run.shiftTo, points);
            const Pnt from = *current(run.shiftFrom, points);
            dNorth = to.north - from.north;
            dEast = to.east - from.east;
        }
        // A shift by values too small to count is left out entirely, even when the shift by points
        // takes place.
        const double dElev = parts.shiftByValues ? run.dElev : 0.0;
        if (parts.shiftByValues) {
            dNorth += run.dNorth;
            dEast += run.dEast;
        }
        for (Pnt& p : points) {
            if (!p.IsDefined())
                continue;
            p.north += dNorth;
            p.east += dEast;
            if (defined(p.elev))
                p.elev += dElev;
        }
    }
    if (parts.scale) {
        // Read after the shift, so the scale is about the place where the origin now lies.
        const Pnt origin = *current(run.scaleOrigin, points);
        for (Pnt& p : points)
            if (p.IsDefined())
                scale(p, origin, run.factor);
    }
}
