#pragma once
// One stroke of the drawing tool: a point placed from a start point by a direction and a distance, or along a
// circular arc that leaves the start point along that direction.

#include "platform/geometry/Angles.h"
#include "platform/geometry/Coord.h"

#include <optional>

/// What the arc's value is.
enum class ArcValue { Delta, Length, Chord };

struct Stroke {
    Coord3 end;
    Coord2 centre; ///< undefined for a straight stroke
    double endDirection = kUndefined;
};

/// Nothing for a distance that is not positive.
[[nodiscard]] std::optional<Stroke> lineStroke(Coord3 start, double direction, double distance);
/// Nothing for a radius or a value that is not positive, or a chord longer than the diameter. The end takes
/// the start's elevation.
[[nodiscard]] std::optional<Stroke> arcStroke(Coord3 start, double direction, double radius, ArcValue kind,
                                              double value, Turn turn);
