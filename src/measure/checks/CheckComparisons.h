#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"

#include <functional>
#include <optional>

class COrientate;

/// Reduces a shot with the setup in force; none when it cannot.
using ShotReducer = std::function<std::optional<Pnt>(const Shot&)>;

/// A re-observed backsight against the setup's backsight shot. Angles in degrees, lengths in the project
/// unit; kUndefined for what cannot be compared.
struct BacksightComparison {
    double horizontalDifference = kUndefined; ///< check minus setup, both in face one, in (-180, 180]
    double zenithDifference = kUndefined;
    double inverseDistance = kUndefined;    ///< grid distance between the stored points
    double measuredDistance = kUndefined;   ///< horizontal distance of the check shot, on the grid
    double distanceDifference = kUndefined; ///< inverse minus measured
    double verticalDifference = kUndefined; ///< elevation by the check shot minus that by the setup's shot
};

[[nodiscard]] BacksightComparison compareBacksight(const COrientate& setup, const Shot& check, double scale,
                                                   const ShotReducer& reduce);

/// A measured position against a known point.
struct CheckShotComparison {
    Coord3 difference; ///< known minus measured; the elevation undefined unless both have one
    double horizontalDistance = kUndefined;
};

[[nodiscard]] CheckShotComparison compareCheckShot(const Pnt& known, const Pnt& measured);
