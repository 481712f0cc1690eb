#pragma once

#include "platform/geometry/Shot.h"

/// Which of the two modes combines the shots.
enum class AngleOffsetKind {
    Horizontal = 0, ///< the point beside a prism: its direction, the prism's distance
    Vertical = 1,   ///< the point above or below a prism (remote height): its zenith angle
};

/// Why two shots make no point.
enum class AngleOffsetRefusal { None, NoDistance, VerticalSight };

struct CombinedShot {
    Shot shot;
    AngleOffsetRefusal refusal = AngleOffsetRefusal::None;

    [[nodiscard]] bool ok() const { return refusal == AngleOffsetRefusal::None; }
};

/// The shot to the point from the angles to the point (`point`) and a full shot to the prism (`prism`). The
/// point's reading is first brought into the prism shot's face. A horizontal offset keeps the prism's
/// zenith angle, distance and target height and takes the point's direction: the prism is held beside the
/// point at the same distance from the instrument. A vertical offset keeps the prism's direction and
/// horizontal distance and takes the point's zenith angle, with no target height. Refused for a prism shot
/// without distance and, for a vertical offset, a sight to the point within a hair of the zenith or nadir.
[[nodiscard]] CombinedShot combineAngleOffset(AngleOffsetKind kind, const Shot& point, const Shot& prism);
