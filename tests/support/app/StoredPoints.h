#pragma once

// What the project holds after a journey's step, for `EXPECT_THAT(stored("12"), IsWithin(expected, 0.001))`.

#include "model/points/CSvPnts.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>

/// The project point of exactly that name; none when there is no such point.
inline std::optional<Pnt> stored(const QString& name)
{
    return CSvPnts::instance().GetPointCoords(name);
}

/// A point that exists and lies within `tolerance` of `expected` in northing, easting and elevation each.
MATCHER_P2(IsWithin, expected, tolerance, "")
{
    if (arg)
        *result_listener << "at N " << arg->north << " E " << arg->east << " Z " << arg->elev;
    return arg && std::abs(arg->north - expected.north) <= tolerance &&
           std::abs(arg->east - expected.east) <= tolerance &&
           std::abs(arg->elev - expected.elev) <= tolerance;
}
