#pragma once

#include "platform/geometry/Shot.h"

#include <optional>

/// Offsets from the prism to the point, in the project's length unit: forward (away from the instrument),
/// right (as the instrument sees it) and up. Negative values go back, left and down.
struct OffsetDistances {
    double forward = 0;
    double right = 0;
    double up = 0;

    [[nodiscard]] bool isZero() const { return forward == 0 && right == 0 && up == 0; }
};

/// The shot that would have reached the offset point from the same station: its direction, zenith angle
/// and slope distance change, its target height stays. A face-two shot stays in face two. A point behind
/// the instrument, where the back offset exceeds the distance, is turned round. None for a shot without
/// angles and distance, or for an offset point that coincides with the instrument.
[[nodiscard]] std::optional<Shot> offsetShot(const Shot& shot, const OffsetDistances& offsets);
