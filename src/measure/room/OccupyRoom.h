#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"

/// The direction in which the baseline runs from the origin. The numbers are the dialog's choices.
enum class BaselineDirection { North = 0, East = 1, South = 2, West = 3 };

/// The station of a room setup: where the instrument must stand for the shot to the origin to reach its
/// given coordinates and the shot to the baseline point to lie in the chosen direction from it. Shots of
/// either face; ground lengths, which `scale` turns into grid ones. The station has no elevation when the
/// origin has none.
[[nodiscard]] Pnt roomStation(const Pnt& origin, const Shot& toOrigin, const Shot& toBaseline,
                              BaselineDirection direction, double instrumentHeight, double scale);

/// The 3D length between two reduced points, plan lengths in grid units turned into ground ones by `scale`.
[[nodiscard]] double baselineLength(const Pnt& origin, const Pnt& baseline, double scale);
