#pragma once

#include "services/G2DataStatistics.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

/// The bodies of the position, DOP and reference-station logs that the boards framing with AA 44 12 send
/// (NovAtelLog.h cuts the logs). Every field is read with a bounds check: a body too short for its fields
/// gives nothing.
namespace NovAtelRecords {

inline constexpr quint16 kBestPosId = 42;
inline constexpr quint16 kPsrDopId = 174;
inline constexpr quint16 kRefStationId = 175;

struct BestPos {
    /// The system's solution class of the log's solution; nothing for a position type outside the table,
    /// which keeps the previous class.
    std::optional<int> solution;
    /// Degrees, and metres above the ellipsoid at the antenna's phase centre: the board's height above its
    /// geoid plus the undulation it gives with it.
    G2DataPosGeod position;
    std::optional<double> correctionAge; ///< seconds; nothing when the board gives 0
    int satellitesInSolution = 0;
};

struct Dops {
    double pdop = 0.0;
    double hdop = 0.0;
    double vdop = 0.0;
};

struct RefStation {
    G2DataPosGeod position; ///< WGS84 degrees and metres above the ellipsoid
    QString stationId;
    QString format; ///< "RTCM2", "RTCA", "CMR", "RTCM3", "Unknown", or empty
};

/// A BESTPOS body. A solution status other than computed (0) or its integrity warning (13), or fewer
/// than four satellites in the solution, give the class None.
[[nodiscard]] std::optional<BestPos> bestPos(QByteArrayView body);
/// A PSRDOP body; a PDOP of 9999 (no solution) gives zeros.
[[nodiscard]] std::optional<Dops> psrDop(QByteArrayView body);
/// A REFSTATION body.
[[nodiscard]] std::optional<RefStation> refStation(QByteArrayView body);

} // namespace NovAtelRecords
