#pragma once

#include "support/simulators/SimulatedReceiver.h"

/// The simulated receiver's epoch `second` seconds after its first, the rover standing where it starts.
inline SimulatedReceiver::Epoch stillEpochAt(int second)
{
    SimulatedReceiver::Epoch epoch;
    epoch.time = epoch.time.addSecs(second);
    return epoch;
}

/// As stillEpochAt, the rover having walked `metres` north along its meridian from where it starts (49° N,
/// where a degree of latitude is 111,209.74 m on the ellipsoid).
inline SimulatedReceiver::Epoch epochWalkedNorth(int second, double metres)
{
    constexpr double kDegreesPerMetre = 8.992018306866964e-06;
    SimulatedReceiver::Epoch epoch = stillEpochAt(second);
    epoch.latitude += metres * kDegreesPerMetre;
    return epoch;
}
