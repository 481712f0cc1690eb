#pragma once

#include "platform/geometry/Shot.h"

#include <optional>

struct TwoPointResection {
    Coord2 station;
    /// Add this to a face-one circle reading to get its azimuth.
    double orientation = 0.0;
    /// The distance between the two targets as measured, less the distance between the known points.
    double baseMisclosure = 0.0;
};

/// The plan position of a free station, on either side of the base, from shots to two known points. Pass the
/// shots as observed, in either face, with their distances already scaled to the grid. A misclosure is shared
/// equally between the two points. Nothing when a shot is incomplete, or the points or the targets coincide.
[[nodiscard]] std::optional<TwoPointResection> resect_twoPnt(const Shot& shot1, Coord2 point1,
                                                             const Shot& shot2, Coord2 point2);
