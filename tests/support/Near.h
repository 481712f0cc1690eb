#pragma once

// Matchers for positions: `EXPECT_THAT(point, IsAt(north, east))`. They take a Pnt, a Coord2 or a Coord3;
// wrap them in `testing::Optional` for an optional one.

#include "platform/geometry/Coord.h"

#include <gmock/gmock.h>

#include <cmath>
#include <iomanip>
#include <ostream>

inline constexpr double kTenthOfMillimetre = 0.0001;

inline void PrintTo(const Coord2& position, std::ostream* out)
{
    *out << std::setprecision(14) << "N" << position.north << " E" << position.east;
}

inline void PrintTo(const Coord3& position, std::ostream* out)
{
    PrintTo(position.plan(), out);
    *out << " Z" << position.elev;
}

MATCHER_P3(IsWithin, tolerance, north, east, "")
{
    *result_listener << testing::PrintToString(Coord2{arg.north, arg.east});
    return std::hypot(arg.north - north, arg.east - east) <= tolerance;
}

inline auto IsAt(double north, double east, double tolerance = kTenthOfMillimetre)
{
    return IsWithin(tolerance, north, east);
}

MATCHER_P(HasElevation, elevation, "")
{
    *result_listener << "Z" << testing::PrintToString(arg.elev);
    return std::abs(arg.elev - elevation) <= kTenthOfMillimetre;
}

/// For a StationOffset.
MATCHER_P2(IsStationOffset, station, offset, "")
{
    *result_listener << testing::PrintToString(arg.station) << " / " << testing::PrintToString(arg.offset);
    return std::abs(arg.station - station) <= kTenthOfMillimetre &&
           std::abs(arg.offset - offset) <= kTenthOfMillimetre;
}
