#include "measure/angleoffset/AngleOffset.h"

#include "platform/geometry/Angles.h"

namespace {

/// A sine this small leaves no horizontal distance to keep.
constexpr double kVerticalSine = 1e-9;

Shot inFaceOf(const Shot& shot, const Shot& model)
{
    if (shot.isFaceTwo() == model.isFaceTwo())
        return shot;
    Shot turned = shot;
    turned.horizontal = rvrs_azm(shot.horizontal);
    turned.zenith = kFullCircle - shot.zenith;
    return turned;
}

} // namespace

CombinedShot combineAngleOffset(AngleOffsetKind kind, const Shot& point, const Shot& prism)
{
    if (!prism.IsDefined() || prism.slope <= 0 || !point.hasAngles())
        return {.refusal = AngleOffsetRefusal::NoDistance};
    const Shot sighted = inFaceOf(point, prism);
    CombinedShot combined{.shot = prism};
    if (kind == AngleOffsetKind::Horizontal) {
        // The prism stands beside the point at the point's own distance: only the direction changes.
        combined.shot.horizontal = sighted.horizontal;
        return combined;
    }
    const double sine = sinDeg(sighted.zenith);
    if (std::abs(sine) < kVerticalSine)
        return {.refusal = AngleOffsetRefusal::VerticalSight};
    combined.shot.zenith = sighted.zenith;
    combined.shot.slope = prism.slope * sinDeg(prism.zenith) / sine;
    combined.shot.targetHeight = 0;
    return combined;
}
