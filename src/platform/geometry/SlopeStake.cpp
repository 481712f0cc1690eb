/*
 * Compares a rod position with the side slope from a hinge; the rod's height against the hinge
 * picks the slope, and its signed grade feeds both results.
 */
#include "platform/geometry/SlopeStake.h"

#include "platform/geometry/Cogo.h"

#include <cmath>

bool SlopeStake::getUsingCutSlope(Coord3 rod) const
{
    return heightDifference(hinge, rod) > 0.0;
}

std::optional<double> SlopeStake::gradeFor(Coord3 rod) const
{
    const bool cut = getUsingCutSlope(rod);
    const double ratio = cut ? cutRatio : fillRatio;
    if (!hinge.IsDefined() || !defined(hinge.elev, rod.elev, direction, ratio))
        return std::nullopt;
    // The sign comes from the case, not from the ratio as entered.
    return cut ? std::abs(ratio) : -std::abs(ratio);
}

std::optional<Coord3> SlopeStake::getCalcdCatchPnt(Coord3 rod) const
{
    const auto grade = gradeFor(rod);
    if (!grade || std::abs(*grade) < kZeroTolerance)
        return std::nullopt;
    // A rod 2 below the hinge on a grade of -0.5 gives -2 / -0.5 = 4 outward.
    return withElevation(CCogo::Traverse2D(hinge, direction, (rod.elev - hinge.elev) / *grade), rod.elev);
}

std::optional<double> SlopeStake::getCutFillToSlope(Coord3 rod) const
{
    const auto grade = gradeFor(rod);
    if (!grade || !rod.IsDefined())
        return std::nullopt;
    // Only the part along the section line counts; a rod standing beside the line is projected
    // onto it.
    const double outward = dot(unitVector(direction), rod.plan() - hinge.plan());
    return hinge.elev + *grade * outward - rod.elev;
}
