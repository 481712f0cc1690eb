/*
 * Replaces an epoch's geodetic position with the pole tip when all conditions hold.
 */
#include "gnss/drivers/common/TiltStep.h"

bool ApplyTiltStep(G2DataPosition& position, const std::optional<PoleTip>& tip,
                   const TiltStepSettings& settings, double heightOffset)
{
    // Nothing is written before these tests pass, and the tip is dereferenced only after them.
    if (!settings.sensor || !settings.bubbleEnabled || settings.calibrating || !settings.compensate || !tip ||
        !position.tilt.tiltValid)
        return false;
    position.geodetic.latitude = tip->latitude;
    position.geodetic.longitude = tip->longitude;
    position.geodetic.height = tip->height + heightOffset;
    return true;
}
