#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <cmath>
#include <optional>

/// Solution classes. Each is one bit, so that a receiver model can list the ones it reports, and a
/// larger number counts as the better class. The numbers are stored in the settings file.
namespace Solution {
inline constexpr int None = 2; ///< No usable position.
inline constexpr int Manual = 4;
inline constexpr int Autonomous = 8;
inline constexpr int OldCorrections = 16; ///< Differential, but the corrections are past their age limit.
inline constexpr int Dgps = 32;
inline constexpr int Sbas = 64;
inline constexpr int LBand = 256; ///< The classes from here on, except RTK, are named by the model.
inline constexpr int LBandDifferential = 512;
inline constexpr int LBandPrecise = 1024;
inline constexpr int RtkFloat = 2048;
inline constexpr int ModelFloat1 = 4096;
inline constexpr int ModelFloat2 = 8192;
inline constexpr int ModelFloat3 = 16384;
inline constexpr int RtkFixed = 32768;
inline constexpr int ModelFixed1 = 65536;
inline constexpr int ModelFixed2 = 131072;
inline constexpr int ModelFixed3 = 262144;

/// True for the classes that are computed against a reference station.
[[nodiscard]] constexpr bool usesReferenceStation(int solution)
{
    return solution == Dgps || solution == RtkFloat || solution == RtkFixed;
}
} // namespace Solution

/// The forms of the antenna height, each in metres above the ground mark.
enum class AntennaHeightKind { Entered = 0, PhaseCentre = 1, ReferencePoint = 2 };

/// A geodetic position in decimal degrees and metres above the ellipsoid, with its standard
/// deviations in metres. Deviations of 0 mean that none are known.
struct G2DataPosGeod {
    double latitude = 0.0;
    double longitude = 0.0;
    double height = 0.0;
    double stdDevNorth = 0.0;
    double stdDevEast = 0.0;
    double stdDevVertical = 0.0;

    [[nodiscard]] double stdDevHorizontal() const { return std::hypot(stdDevNorth, stdDevEast); }
    void Clear() { *this = {}; }
};

/// Grid coordinates; the holder says in which unit.
struct G2DataPosGrid {
    double north = 0.0;
    double east = 0.0;
    double elevation = 0.0;
};

/// What the receiver knows about the corrections that it uses.
struct G2DataCorrection {
    QString stationId;
    G2DataPosGeod reference; ///< All 0 while the station's position is unknown.
    QString format;
    std::optional<double> age;            ///< Seconds.
    std::optional<double> baselineLength; ///< Metres.
    int receivedCount = 0;
    int qualityPercent = 0;
    QString linkStatus;
    QString stationHealth;
    QString referenceAntenna;
    QString address; ///< Where a base serves its corrections.
    int port = 0;
    QString referenceDescription; ///< The reference station's own description, when it sends one.

    void SetBaseline(double dX, double dY, double dZ) { baselineLength = std::hypot(dX, dY, dZ); }
    void Clear() { *this = {}; }
};

/// The result of occupying one point.
struct G2DataStatistics {
    int observations = 0;   ///< Accepted epochs.
    int rejected = 0;       ///< Epochs refused by the tolerance mode.
    G2DataPosGeod position; ///< Weighted mean, at the ground mark.
    G2DataPosGrid grid;     ///< The mean on the coordinate system's grid, in metres.
    G2DataPosGrid stored;   ///< The same in the project's unit, after the local transformation.
    AntennaHeightKind antennaHeightKind = AntennaHeightKind::PhaseCentre; ///< Taken off the heights.

    int solution = Solution::None; ///< The lowest class among the accepted epochs.
    int brandSolution = -1;        ///< The make's own solution number; -1 when it has none.
    int minSatellites = 0;
    double maxPdop = 0.0;
    double maxHdop = 0.0;
    double maxVdop = 0.0;
    std::array<double, 3> baseline{};   ///< dX, dY, dZ in metres.
    std::array<double, 9> covariance{}; ///< By rows.
    G2DataCorrection correction;        ///< Of the latest accepted epoch.

    QString realTimeStatus;
    bool realTimeDone = false; ///< The journal reports the real-time statistics as active.

    QString postProcessStatus;
    bool postProcessRunning = false;
    bool postProcessDone = false; ///< The journal reports the post-processing statistics as active.
    qint64 postProcessElapsedMs = 0;
    int postProcessMinSatellites = 0;
    QString postProcessFile;

    QDateTime startTime; ///< UTC.
    QDateTime endTime;

    bool tiltActive = false;
    bool tiltCompensated = false;
    bool tiltCompensatedByReceiver = false;
    double tiltAngle = 0.0; ///< Mean, in degrees.

    bool staked = false;

    void Reset() { *this = {}; }
};
