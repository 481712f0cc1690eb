/*
 * Converts between total-station observations and positions, in both directions. Face two is
 * recognised by the zenith angle alone, and the conversions either carry its sign through the sine
 * or mirror the angle at the full circle.
 */
#include "platform/geometry/Shot.h"

#include "platform/geometry/Cogo.h"

#include <cmath>

bool Shot::isFaceTwo() const
{
    // Normalised first, so that a zenith angle given as -90 counts as 270 and thus as face two.
    return normang(zenith) > kHalfCircle;
}

double hdist(const Shot& shot)
{
    // The sine is negative in face two; the cosine is the same in both faces, so the vertical
    // distance needs no such step.
    return defined(shot.zenith, shot.slope) ? std::abs(shot.slope * sinDeg(shot.zenith)) : kUndefined;
}

double vdist(const Shot& shot)
{
    return defined(shot.zenith, shot.slope) ? shot.slope * cosDeg(shot.zenith) : kUndefined;
}

Shot toFaceOne(const Shot& shot)
{
    if (!shot.isFaceTwo())
        return shot;
    // A reading of 200 with zenith angle 270 becomes 20 with 90.
    return {rvrs_azm(shot.horizontal), normang(-shot.zenith), shot.slope, shot.targetHeight};
}

Shot withDistances(const Shot& shot, double horizontalDistance, double verticalDistance)
{
    const auto [zenith, slope] = CCogo::ConvertToVASD(horizontalDistance, verticalDistance);
    // The conversion knows nothing of the face, so its zenith angle is mirrored here for face two;
    // an undefined angle is passed on as it is.
    const bool mirrored = shot.isFaceTwo() && defined(zenith);
    return {shot.horizontal, mirrored ? normang(-zenith) : zenith, slope, shot.targetHeight};
}

Pnt calc_pt(const Shot& shot, const StationSetup& setup)
{
    if (!shot.IsDefined() || !defined(setup.backsightAzimuth, setup.backsightCircle))
        return {};
    // In face two the sine of the zenith angle is negative, which turns the reading by half a circle.
    const double azimuth = shot.horizontal - setup.backsightCircle + setup.backsightAzimuth;
    Pnt point = CCogo::Traverse3D(setup.occupied, azimuth, shot.zenith, shot.slope);
    point.elev = defined(point.elev, setup.instrumentHeight, shot.targetHeight)
                     ? point.elev + setup.instrumentHeight - shot.targetHeight
                     : kUndefined;
    return point;
}

Shot shotcalc_shotToPnt(const StationSetup& setup, Coord3 design, double targetHeight)
{
    const double azimuth = azm(setup.occupied, design);
    if (!defined(azimuth, setup.backsightAzimuth, setup.backsightCircle))
        return {.targetHeight = targetHeight};

    const double rise = heightDifference(setup.occupied, design);
    // From telescope to target: a rise of 2 with target height 1.8 and instrument height 1.5 aims
    // 2.3 up, and `calc_pt` gets back 2.3 + 1.5 - 1.8 = 2.
    const double vertical = defined(rise, setup.instrumentHeight, targetHeight)
                                ? rise + targetHeight - setup.instrumentHeight
                                : 0.0;
    const auto [zenith, slope] = CCogo::ConvertToVASD(dist(setup.occupied, design), vertical);
    return {normang(azimuth - setup.backsightAzimuth + setup.backsightCircle), zenith, slope, targetHeight};
}
