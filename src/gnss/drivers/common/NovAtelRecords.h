#pragma once

#include "services/G2DataStatistics.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

struct G2Data;

/// The bodies of the position, DOP and reference-station logs that the boards framing with AA 44 12 send
/// (NovAtelLog.h cuts the logs). Every field is read with a bounds check: a body too short for its fields
/// gives nothing.
namespace NovAtelRecords {

inline constexpr quint16 kBestPosId = 42;
inline constexpr quint16 kPsrDopId = 174;
inline constexpr quint16 kRefStationId = 175;
inline constexpr quint16 kBaselineId = 686;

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

/// The system's solution class of a BESTPOS position type; nothing for a type outside the table.
[[nodiscard]] std::optional<int> solutionOfPositionType(quint32 type);
/// A BESTPOS body. A solution status other than computed (0) or its integrity warning (13), or fewer
/// than four satellites in the solution, give the class None.
[[nodiscard]] std::optional<BestPos> bestPos(QByteArrayView body);
/// A PSRDOP body; a PDOP of 9999 (no solution) gives zeros.
[[nodiscard]] std::optional<Dops> psrDop(QByteArrayView body);
/// A REFSTATION body.
[[nodiscard]] std::optional<RefStation> refStation(QByteArrayView body);

/// The PRNs of a PSRDOP body's satellites, as the board numbers them, at most `limit`; nothing when the
/// count reaches past the body.
[[nodiscard]] std::optional<std::vector<int>> psrDopSatellites(QByteArrayView body, qsizetype limit);

struct Baseline {
    std::array<double, 3> vector{}; ///< dX, dY, dZ to the reference station, metres
    std::array<float, 3> sigma{};   ///< of each, metres
};
/// The body of the baseline log of an RTK solution.
[[nodiscard]] std::optional<Baseline> baseline(QByteArrayView body);

/// A PSRDOP body's dilutions into `working`: the satellite list's three and the position's PDOP. False, and
/// nothing changed, for a body too short.
bool takeDops(QByteArrayView body, G2Data& working);
/// A baseline body into `working`: the position's vector, its covariance from the three sigmas, and the
/// correction's baseline length. False, and nothing changed, for a body too short.
bool takeBaseline(QByteArrayView body, G2Data& working);

} // namespace NovAtelRecords
