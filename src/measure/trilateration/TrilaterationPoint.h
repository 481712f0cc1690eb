#pragma once

#include "platform/geometry/Pnt.h"

#include <optional>

/// A new point of a trilateration: its horizontal distances from the two known points of the baseline, and
/// on which side of it the point lies.
struct TrilaterationPoint {
    /// Which of the two circle intersections: `Right` of the line from the first known point to the second.
    enum class Side { Left = 0, Right = 1 };

    Pnt point; ///< name and description; the solution's position
    double firstDistance = kUndefined;
    double secondDistance = kUndefined;
    Side side = Side::Right;
    bool stored = false;

    /// The point where the two distance circles meet on the chosen side, at the first known point's
    /// elevation. None while a distance is missing, for one known point twice, or circles that do not meet.
    [[nodiscard]] std::optional<Pnt> solve(const Pnt& first, const Pnt& second) const;
};
