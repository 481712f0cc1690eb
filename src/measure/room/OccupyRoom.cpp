#include "measure/room/OccupyRoom.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"

Pnt roomStation(const Pnt& origin, const Shot& toOrigin, const Shot& toBaseline, BaselineDirection direction,
                double instrumentHeight, double scale)
{
    const Shot first = toFaceOne(toOrigin);
    const Shot second = toFaceOne(toBaseline);
    // With the circle as it stands, the baseline runs at some azimuth; the setup turns it into the chosen
    // one about the origin.
    const Pnt provisional = dcalc_trav(origin, rvrs_azm(first.horizontal), hdist(first) * scale);
    const Pnt baseline = dcalc_trav(provisional, second.horizontal, hdist(second) * scale);
    const double rotation = static_cast<int>(direction) * kRightAngle - azm(origin, baseline);
    Pnt station = dcalc_trav(origin, normang(rvrs_azm(first.horizontal) + rotation), hdist(first) * scale);
    station.elev = defined(origin.elev) ? origin.elev + first.targetHeight - vdist(first) - instrumentHeight
                                        : kUndefined;
    return station;
}

double baselineLength(const Pnt& origin, const Pnt& baseline, double scale)
{
    const double plan = dist(origin, baseline) / scale;
    if (!defined(origin.elev) || !defined(baseline.elev))
        return plan;
    return std::hypot(baseline.elev - origin.elev, plan);
}
