#include "tsui/strip/ShotOffsets.h"

#include "platform/geometry/Angles.h"

#include <cmath>

namespace {

// The factor the journal's readers have always used; it differs from 180/pi in the 14th digit.
constexpr double kDegreesPerRadian = 57.295779513093144;

} // namespace

std::optional<Shot> offsetShot(const Shot& shot, const OffsetDistances& offsets)
{
    if (!shot.IsDefined())
        return std::nullopt;
    const double along = hdist(shot) + offsets.forward;
    const double level = std::hypot(along, offsets.right);
    const double rise = vdist(shot) + offsets.up;
    const double slope = std::hypot(level, rise);
    if (slope == 0)
        return std::nullopt;

    Shot moved = shot;
    // atan2 keeps the point behind the instrument when the back offset is the longer; a level distance of
    // zero keeps the direction.
    const double turn = std::atan2(offsets.right, along) * kDegreesPerRadian;
    moved.horizontal = normang(shot.horizontal + turn);
    moved.slope = slope;
    moved.zenith = std::acos(rise / slope) * kDegreesPerRadian;
    if (shot.zenith > 180)
        moved.zenith = 360 - moved.zenith;
    return moved;
}
