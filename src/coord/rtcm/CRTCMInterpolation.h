#pragma once

#include "platform/geometry/Coord.h"

#include <array>
#include <optional>

/// A grid of 4 by 4 points that lie symmetrically about its origin.
struct CRTCMInterpolation {
    enum class Method { Bilinear = 0, Biquadratic = 1, Bicubic = 2 };
    /// One value for each point, row by row from the north-west.
    using Values = std::array<double, 16>;

    Coord2 origin;
    Coord2 spacing;

    /// Nothing outside the grid, for the bicubic method outside its centre cell, and for an unknown method.
    [[nodiscard]] std::optional<double> interpolate(Method method, const Values& values,
                                                    Coord2 position) const;
};
