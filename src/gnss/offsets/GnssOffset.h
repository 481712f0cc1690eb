#pragma once

#include "platform/geometry/Pnt.h"

/// The polar form of a keyed-in offset, as the journal keeps it: degrees and project units.
struct GnssPolarOffset {
    double direction = 0; ///< azimuth from the occupied position to the target
    double zenith = 0;    ///< 90 is level; 0 straight up, 180 straight down
    double slopeDistance = 0;
};

/// The polar form of an offset of `horizontal` along `direction` with the target `vertical` above the
/// occupied position. With no horizontal distance the target lies straight above (zenith 0) or below (180);
/// with neither distance the zenith is 90.
[[nodiscard]] GnssPolarOffset polarOffset(double direction, double horizontal, double vertical);

/// The target of an offset from `base`: `horizontal` along the azimuth `direction` in the plane, and
/// `vertical` above it. A base without elevation gives a target without one.
[[nodiscard]] Pnt offsetTarget(const Pnt& base, double direction, double horizontal, double vertical);
