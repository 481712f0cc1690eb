#pragma once

#include "platform/geometry/Coord.h"

#include <optional>

/// The side slopes that leave a road at a hinge point, for finding where they meet the ground (the catch
/// point). A rod above the hinge is in cut, where the slope climbs outward; any other is in fill, where it
/// falls.
struct SlopeStake {
    Coord3 hinge;
    double direction = kUndefined; ///< Azimuth of the section line, away from the road.
    double cutRatio = kUndefined;  ///< Rise per unit of run, positive: 0.5 for a slope of 2:1.
    double fillRatio = kUndefined; ///< Fall per unit of run, positive.

    [[nodiscard]] bool getUsingCutSlope(Coord3 rod) const;

    /// The point of the section line where the slope reaches the rod's elevation. Nothing without both
    /// elevations or on a level slope.
    [[nodiscard]] std::optional<Coord3> getCalcdCatchPnt(Coord3 rod) const;

    /// Height of the slope above the rod, at the rod's distance out from the hinge: positive is fill.
    [[nodiscard]] std::optional<double> getCutFillToSlope(Coord3 rod) const;

private:
    /// The outward grade of the slope that applies to the rod; nothing when a value is missing.
    [[nodiscard]] std::optional<double> gradeFor(Coord3 rod) const;
};
