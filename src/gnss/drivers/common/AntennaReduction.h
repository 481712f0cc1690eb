#pragma once

#include "gnss/data/G2DataPosition.h"

/// Puts the height of the antenna's phase centre, metres above the ellipsoid, at the ground mark:
/// `antennaHeight` (to the phase centre, metres) comes off, and the position records it as applied.
void reduceAntennaHeight(G2DataPosition& position, double phaseCentreHeight, double antennaHeight);

/// For a receiver that reduces the height itself: the height stands as reported, and the position records
/// what the receiver took off, so nothing is taken off twice.
void keepReducedHeight(G2DataPosition& position, double groundMarkHeight, double antennaHeight);
