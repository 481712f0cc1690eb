#pragma once

#include "gnss/data/G2DataPosition.h"

#include <optional>

/// The pole tip that a receiver with a tilt sensor computed for the latest epoch: WGS84 degrees, metres.
struct PoleTip {
    double latitude = 0.0;
    double longitude = 0.0;
    double height = 0.0;
};

/// What decides whether an epoch is moved to the pole tip.
struct TiltStepSettings {
    bool sensor = false;        ///< the receiver has a tilt sensor
    bool bubbleEnabled = false; ///< the profile's electronic bubble is on
    bool compensate = false;    ///< the profile compensates tilt, and the receiver has the bubble
    bool calibrating = false;   ///< the strip measures for the tilt calibration: positions stay as they are
};

/// The tilt step after a position: with a sensor, the bubble on and no calibration running, the epoch's
/// position becomes the pole tip (its height plus `heightOffset`, metres) when compensation is on and a tip
/// is known. True when the position was moved; otherwise it stands as the receiver gave it.
bool ApplyTiltStep(G2DataPosition& position, const std::optional<PoleTip>& tip,
                   const TiltStepSettings& settings, double heightOffset);
