/*
 * Works out the geometry of straight and arc legs from their points. A straight leg gets its plan
 * values first, and one shared helper then derives the slope distance, zenith angle and grade, so
 * a scaled leg follows the same rules as a fresh one. An arc through three points is reduced to a
 * centre and a turning sense and finished by the arc-about-centre function. Bad input shows as
 * undefined fields in a straight leg and as an empty optional for an arc.
 */
#include "platform/geometry/Inverse.h"

#include "platform/geometry/Arcs.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/Tolerance.h"

#include <cmath>

namespace {

constexpr double kPercent = 100.0;
constexpr double kLevelZenith = 90.0;

// After a leg along 90 the back direction is 270, so a leg due north has turned 90.
double turnedFrom(double previousAzimuth, double azimuth)
{
    return normang(difazm(rvrs_azm(previousAzimuth), azimuth));
}

/// Slope distance, zenith angle and grade of the leg's horizontal distance and height difference.
void setSlope(LineLeg& leg)
{
    // Cleared first, because a scaled leg arrives here with the values of the unscaled one.
    leg.slope = leg.zenith = leg.gradePercent = kUndefined;
    if (!defined(leg.horizontal, leg.heightDiff))
        return;
    leg.slope = std::hypot(leg.horizontal, leg.heightDiff);
    // A rise of 1 over a run of 1 gives 90 - 45 = 45; a vertical leg still has a zenith angle but
    // no grade.
    if (leg.slope > kZeroTolerance)
        leg.zenith = kLevelZenith - toDegrees(std::atan2(leg.heightDiff, leg.horizontal));
    if (leg.horizontal > kZeroTolerance)
        leg.gradePercent = leg.heightDiff / leg.horizontal * kPercent;
}

} // namespace

LineLeg inverseLine(Coord3 from, Coord3 to, double previousAzimuth)
{
    LineLeg leg;
    if (!from.IsDefined() || !to.IsDefined())
        return leg;
    leg.azimuth = azm(from.plan(), to.plan());
    leg.horizontal = dist(from.plan(), to.plan());
    leg.dNorth = to.north - from.north;
    leg.dEast = to.east - from.east;
    leg.turned = turnedFrom(previousAzimuth, leg.azimuth);
    if (!from.Is2d() && !to.Is2d())
        leg.heightDiff = to.elev - from.elev;
    setSlope(leg);
    return leg;
}

LineLeg atScale(const LineLeg& leg, double scale)
{
    LineLeg scaled = leg;
    for (double* length : {&scaled.horizontal, &scaled.dNorth, &scaled.dEast})
        if (defined(*length))
            *length *= scale;
    // Scaling changes the steepness: a rise of 10 over 100 is 10 percent, and at scale 0.5 it is
    // 20 percent.
    setSlope(scaled);
    return scaled;
}

std::optional<ArcLeg> inverseArcAbout(Coord2 from, Coord2 centre, Coord2 to, Turn turn,
                                      double previousAzimuth)
{
    if (!from.IsDefined() || !centre.IsDefined() || !to.IsDefined())
        return std::nullopt;
    ArcLeg leg{.centre = centre, .turn = turn};
    // The start point alone sets the radius; `to` gives only the direction in which the arc ends,
    // and the chord.
    leg.radius = dist(from, centre);
    if (leg.radius <= kLinearTolerance)
        return std::nullopt;
    leg.chordAzimuth = azm(from, to);
    leg.chord = dist(from, to);
    leg.sweep = sweepAngle(azm(centre, from), azm(centre, to), turn);
    leg.length = leg.radius * toRadians(leg.sweep);
    leg.turned = turnedFrom(previousAzimuth, leg.chordAzimuth);
    return leg;
}

std::optional<ArcLeg> inverseArcThrough(Coord2 from, Coord2 onArc, Coord2 to, double previousAzimuth)
{
    const std::optional<Coord2> centre = tsc3ptc_calc3PntCurve(from, onArc, to);
    if (!centre)
        return std::nullopt;
    return inverseArcAbout(from, *centre, to, turnThrough(from, onArc, to), previousAzimuth);
}
