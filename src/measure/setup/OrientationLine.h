#pragma once

#include "platform/geometry/Coord.h"

#include <optional>

/// Plan extents: easting and northing ranges.
struct PlanBox {
    double minEast = 0;
    double minNorth = 0;
    double maxEast = 0;
    double maxNorth = 0;
};

/// How long the line along a backsight azimuth is drawn from the station: to the border of what the map
/// shows when the station lies strictly inside it, and never shorter than `shortest`.
[[nodiscard]] double orientationLineLength(Coord2 station, double azimuth,
                                           const std::optional<PlanBox>& contents, double shortest);
