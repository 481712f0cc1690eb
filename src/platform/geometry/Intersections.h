#pragma once

// Lines are infinite in both directions. Parallel lines, circles that do not meet, a radius that is not
// positive and undefined values give no solution. Results have no elevation: `Pnt::at(result, elev)` makes a
// point of one.

#include "platform/geometry/Coord.h"

#include <optional>

/// The two solutions of an intersection with a circle; they are equal where the figures only touch.
struct IntersectionPair {
    Coord2 first;
    Coord2 second;
};

/// Bearing-bearing: where the line through `p1` along `azimuth1` meets the line through `p2` along
/// `azimuth2`.
[[nodiscard]] std::optional<Coord2> intersect(Coord2 p1, double azimuth1, Coord2 p2, double azimuth2);

/// As `intersect`, with each line first moved sideways by its offset (positive to the right).
[[nodiscard]] std::optional<Coord2> intersect_offx(Coord2 p1, double azimuth1, double offset1, Coord2 p2,
                                                   double azimuth2, double offset2);

/// The line through `p1` and `p2` with the circle about `centre`; nothing when the points coincide.
/// `first` is the solution with the greater northing; on a line that runs due east or west it is the one
/// reached later going from `p1` to `p2`. Calculations and staking choose between the two by this order.
[[nodiscard]] std::optional<IntersectionPair> intersectLineCircle(Coord2 p1, Coord2 p2, Coord2 centre,
                                                                  double radius);

/// As above, for the line through `point` along `azimuth`, with the solutions in the same order.
[[nodiscard]] std::optional<IntersectionPair> intersectLineCircle(Coord2 point, double azimuth, Coord2 centre,
                                                                  double radius);

/// Distance-distance. `first` lies right of the line from `centre1` to `centre2`, `second` left of it.
[[nodiscard]] std::optional<IntersectionPair> intersectCircles(Coord2 centre1, double radius1, Coord2 centre2,
                                                               double radius2);
