/*
 * Gives one keyed-in offset in two forms: azimuth, zenith and slope distance for the journal, and
 * the target point itself.
 */
#include "gnss/offsets/GnssOffset.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"

#include <cmath>

namespace {

constexpr double kLevel = kRightAngle;
constexpr double kStraightDown = kHalfCircle;

} // namespace

GnssPolarOffset polarOffset(double direction, double horizontal, double vertical)
{
    GnssPolarOffset polar{.direction = direction, .slopeDistance = std::hypot(horizontal, vertical)};
    // A horizontal of 3 with a vertical of 4 gives slope 5 and zenith 90 - 53.13 = 36.87; zero is
    // split off because the quotient would be undefined.
    if (horizontal != 0)
        polar.zenith = kLevel - toDegrees(std::atan(vertical / horizontal));
    else if (vertical > 0)
        polar.zenith = 0;
    else if (vertical < 0)
        polar.zenith = kStraightDown;
    else
        polar.zenith = kLevel;
    return polar;
}

Pnt offsetTarget(const Pnt& base, double direction, double horizontal, double vertical)
{
    // The copy carries over whatever else the base point holds.
    Pnt target = base;
    const Pnt moved = dcalc_trav(base.coords(), direction, horizontal);
    target.north = moved.north;
    target.east = moved.east;
    target.elev = defined(base.elev) ? base.elev + vertical : kUndefined;
    return target;
}
