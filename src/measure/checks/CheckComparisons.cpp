/*
 * Calculates the differences behind the two check dialogs, without any user interface or stored
 * state. Each result starts out undefined and is filled in when its inputs exist, so a partial
 * observation still gives the comparisons it can support. The caller passes in the reduction of
 * shots, which keeps this code independent of the instrument driver.
 */
#include "measure/checks/CheckComparisons.h"

#include "instrument/ts/COrientate.h"
#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"

BacksightComparison compareBacksight(const COrientate& setup, const Shot& check, double scale,
                                     const ShotReducer& reduce)
{
    BacksightComparison result;
    // A backsight taken in the other face, or after a change of face, reads 180 degrees round.
    const Shot before = toFaceOne(setup.backsightShot);
    const Shot now = toFaceOne(check);
    // The difference is wrapped at the full circle: from 359.999 to 0.001 degrees is 0.002, not
    // -359.998.
    if (defined(before.horizontal, now.horizontal))
        result.horizontalDifference = difazm(before.horizontal, now.horizontal);
    if (defined(before.zenith, now.zenith))
        result.zenithDifference = now.zenith - before.zenith;

    const std::optional<Pnt> station = setup.GetOccupiedPnt();
    const std::optional<Pnt> backsight = setup.GetBacksightPnt();
    if (station && backsight)
        result.inverseDistance = dist(*station, *backsight);
    if (defined(check.slope, check.zenith)) {
        // The horizontal distance is scaled to the grid because the inverse comes from grid
        // coordinates. With 100.000 measured and a scale of 0.9996 it becomes 99.960; an inverse
        // of 99.970 then leaves a difference of 0.010.
        result.measuredDistance = hdist(check) * scale;
        if (defined(result.inverseDistance))
            result.distanceDifference = result.inverseDistance - result.measuredDistance;
        // Both shots go through the same reduction, so the vertical difference compares two
        // observations and does not read the stored elevation of the backsight.
        const std::optional<Pnt> byCheck = reduce(check);
        const std::optional<Pnt> bySetup = reduce(setup.backsightShot);
        if (byCheck && bySetup && defined(byCheck->elev, bySetup->elev))
            result.verticalDifference = byCheck->elev - bySetup->elev;
    }
    return result;
}

CheckShotComparison compareCheckShot(const Pnt& known, const Pnt& measured)
{
    CheckShotComparison result;
    // If either point lacks a position, the whole result stays undefined. A missing elevation
    // alone costs just the elevation difference.
    if (!known.IsDefined() || !measured.IsDefined())
        return result;
    result.difference = {known.north - measured.north, known.east - measured.east,
                         defined(known.elev, measured.elev) ? known.elev - measured.elev : kUndefined};
    result.horizontalDistance = dist(known, measured);
    return result;
}
