#pragma once

#include "measure/readout/ObservationPages.h"
#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"

#include <QTime>

#include <optional>

class AlignmentTY;

/// The values of the total-station pages for one reading.
struct TotalStationValues {
    ObservationPages::Texts angles;      ///< HA, ZA, SD
    ObservationPages::Texts distances;   ///< HA, HD, VD
    ObservationPages::Texts coordinates; ///< in the project's coordinate order
    ObservationPages::Texts stationOffset;
    ObservationPages::Colours colours{Qt::black, Qt::black, Qt::black};
};

/// A reading: the angles of `current`, and the distances of `last`, the last reading that had one.
/// `reduced` is `last` reduced with the setup in force, if it is oriented. `error` (an instrument fault or
/// the level) takes the place of the values in red; a `marker` stands before each value, and turns them red.
[[nodiscard]] TotalStationValues formatTotalStation(const Shot& current, const Shot& last,
                                                    const QString& error, const QString& marker,
                                                    const std::optional<Pnt>& reduced,
                                                    const AlignmentTY* alignment);

/// One GNSS epoch as the read-out shows it. Lengths in metres, angles in degrees.
struct GnssReadout {
    bool hasPosition = false;
    double latitude = 0;
    double longitude = 0;
    double height = 0;
    std::optional<Pnt> grid; ///< project unit; none without a grid position
    double sigmaNorth = 0;
    double sigmaEast = 0;
    double sigmaVertical = 0;
    double dilution = 0;
    double speed = 0; ///< metres per second
    double heading = 0;
    QTime time;
    QString timeBase; ///< "UTC" or "GPS"
};

struct GnssValues {
    ObservationPages::Texts geodetic;
    ObservationPages::Texts grid;
    ObservationPages::Texts precision;
    ObservationPages::Texts motion;
    ObservationPages::Texts stationOffset;
};

[[nodiscard]] GnssValues formatGnss(const GnssReadout& epoch, const AlignmentTY* alignment);

/// Station, offset and cut (or fill) of a point on an alignment; empty where they cannot be formed.
[[nodiscard]] ObservationPages::Texts formatStationOffset(const Pnt& point, const AlignmentTY& alignment);
