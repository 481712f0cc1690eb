#pragma once

#include "support/simulators/SimulatedReceiver.h"

/// The simulated receiver's epoch `second` seconds after its first, the rover standing where it starts.
inline SimulatedReceiver::Epoch stillEpochAt(int second)
{
    SimulatedReceiver::Epoch epoch;
    epoch.time = epoch.time.addSecs(second);
    return epoch;
}
