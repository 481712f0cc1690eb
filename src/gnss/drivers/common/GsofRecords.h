#pragma once

#include "gnss/data/G2Data.h"

#include <QByteArrayView>

#include <optional>

/// The records of a GSOF report (GsofPages cuts them) as they enter a working record: time and solution
/// (1), position (2), baseline (6), velocity (8), DOPs (9), covariance (11), sigmas (12), satellites (34, 48)
/// and the reference station (35). Every field is read with a bounds check; a record too short for its
/// fields changes nothing.
namespace GsofRecords {

/// What a record asks of the driver beyond the fields it filled.
struct Outcome {
    /// Record 2: WGS84 degrees, and the phase centre's height above the ellipsoid, metres. The driver
    /// reduces the antenna height and publishes the epoch.
    struct Position {
        double latitude = 0.0;
        double longitude = 0.0;
        double height = 0.0;
    };
    std::optional<Position> position;
    bool satellites = false; ///< the satellite list changed: publish without a new epoch
};

Outcome take(int type, QByteArrayView data, G2Data& working, int leapSeconds);

} // namespace GsofRecords
