#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

/// The bodies of the solution logs that the AA 44 12 boards send, read with every field checked against the
/// body's end: a short body gives nothing.
namespace NovAtel {

inline constexpr quint16 kBestPos = 42;
inline constexpr quint16 kPsrDop = 174;
inline constexpr quint16 kRefStation = 175;
inline constexpr quint16 kBaseline = 686;

struct BestPos {
    quint32 solutionStatus = 0;
    quint32 positionType = 0;
    double latitude = 0;        ///< degrees
    double longitude = 0;       ///< degrees
    double ellipsoidHeight = 0; ///< metres: the board's height above its geoid plus the undulation
    float undulation = 0;
    float sigmaLatitude = 0; ///< metres
    float sigmaLongitude = 0;
    float sigmaHeight = 0;
    float differentialAge = 0; ///< seconds
    int satellitesInSolution = 0;
};
[[nodiscard]] std::optional<BestPos> bestPos(QByteArrayView body);

struct PsrDop {
    double pdop = 0, hdop = 0, vdop = 0; ///< all 0 when the board has no solution (PDOP 9999)
    std::vector<int> prns;               ///< as the board numbers them
};
/// At most `prnLimit` PRNs are kept; a count beyond the body gives nothing.
[[nodiscard]] std::optional<PsrDop> psrDop(QByteArrayView body, qsizetype prnLimit = 50);

struct RefStation {
    std::array<double, 3> ecef{}; ///< metres
    quint32 type = 0;             ///< 0 none, 1 RTCM 2, 2 RTCA, 3 CMR, 4 RTCM 3
    QString id;
};
[[nodiscard]] std::optional<RefStation> refStation(QByteArrayView body);

struct Baseline {
    std::array<double, 3> vector{}; ///< dX, dY, dZ, metres
    std::array<float, 3> sigma{};
};
[[nodiscard]] std::optional<Baseline> baseline(QByteArrayView body);

} // namespace NovAtel
