/*
 * Finds a free station by computing both targets around an instrument at the origin, then fitting
 * that figure to the known points by a turn and a move, without changing its scale.
 */
#include "platform/geometry/Resection.h"

#include "platform/geometry/Cogo.h"

std::optional<TwoPointResection> resect_twoPnt(const Shot& shot1, Coord2 point1, const Shot& shot2,
                                               Coord2 point2)
{
    // The targets in the instrument's own frame, which is then turned and moved onto the known points.
    const StationSetup local{.occupied = {0.0, 0.0, 0.0}};
    const Coord2 target1 = calc_pt(shot1, local);
    const Coord2 target2 = calc_pt(shot2, local);
    const double measuredBase = dist(target1, target2);
    const double knownBase = dist(point1, point2);
    if (!defined(measuredBase, knownBase) || measuredBase < kLinearTolerance || knownBase < kLinearTolerance)
        return std::nullopt;

    // A base known to run at 120 but measured at 90 means the circle must be turned by 30.
    const double orientation = normang(azm(point1, point2) - azm(target1, target2));
    const Coord2 toMiddle = (target1 + target2) * 0.5;
    // The negative distance walks back from the middle of the known base to the instrument.
    const Coord2 station =
        CCogo::Traverse2D((point1 + point2) * 0.5, azimuthOf(toMiddle) + orientation, -magnitude(toMiddle));
    return TwoPointResection{station, orientation, measuredBase - knownBase};
}
