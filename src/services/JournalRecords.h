#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/landxml/CgPoint.h"

#include <QString>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

// The plain values from which the larger journal records are written.

/// The horizontal part of a localisation (record HA). The defaults mean "none".
struct HorizontalAdjustment {
    double originNorth = 0;
    double originEast = 0;
    double shiftNorth = 0;
    double shiftEast = 0;
    double rotation = 0;
    double scale = 1;
};

/// The vertical part of a localisation (record VA). The defaults mean "none".
struct VerticalAdjustment {
    double originNorth = 0;
    double originEast = 0;
    double shift = 0;
    double slopeNorth = 0;
    double slopeEast = 0;
};

/// The antenna in use and how high it stands (the antenna note and record AH).
struct AntennaRecord {
    /// Offsets of the mark to which the height was measured, in millimetres.
    struct Mark {
        double vertical = 0;
        double horizontal = 0;
    };
    struct Model {
        QString description;
        QString ngsId;
        double l1Offset = 0; ///< millimetres
        double l2Offset = 0;
        std::optional<Mark> mark;
    };

    double reducedHeight = 0;  ///< vertical, to the phase centre; project unit
    double measuredHeight = 0; ///< as entered; project unit
    std::optional<Model> model;
};

/// A geodetic position and its precision (record EP). Degrees; the writer says which length unit.
struct EpochRecord {
    double timeOfDay = 0; ///< hhmmss.ssss as a number
    double latitude = 0;
    double longitude = 0;
    double height = 0; ///< ellipsoidal
    double sigmaNorth = 0;
    double sigmaEast = 0;
    double sigmaVertical = 0;
    double hdop = 0;
    double vdop = 0;
    int solutionMode = 0; ///< field GM: 2 differential, 3 float, 4 fixed, ...
};

/// Everything that is journalled with one stored GNSS point.
struct GnssPointRecord {
    /// The reference station; given for code-differential, float and fixed solutions only.
    struct Reference {
        QString id;
        double latitude = 0;
        double longitude = 0;
        double height = 0; ///< metres
        QString format;
    };
    struct Tilt {
        double angle = 0;
        bool compensated = false;
    };
    struct RealTime {
        int observations = 0;
        QString solution;
        std::optional<int> brandSolution;
        double pdopMax = 0;
        std::optional<Reference> reference;
        QString mountPoint;
        bool tiltCompensatedByReceiver = false;
        std::optional<Tilt> tilt;
    };
    struct PostProcessing {
        QString file;
        double milliseconds = 0;
        int satellitesMin = 0;
    };
    /// Start and end of the occupation in GPS time.
    struct Occupation {
        int startWeek = 0;
        double startSecond = 0;
        int stopWeek = 0;
        double stopSecond = 0;
    };
    /// From the antenna to the stored point; none while `slopeDistance` is 0. Degrees, project unit.
    struct Offset {
        double azimuth = 0;
        double zenith = 0;
        double slopeDistance = 0;
        double instrumentHeight = 0;
        double targetHeight = 0;
        double keyedHorizontal = 0; ///< as the user typed them; both 0 derives them from the shot
        double keyedVertical = 0;
    };

    Pnt point;
    bool staked = false; ///< GK in place of GS
    bool toleranceOverridden = false;
    AntennaRecord antenna;
    EpochRecord epoch; ///< metres
    int satellitesMin = 0;
    std::array<double, 3> baseline{};   ///< X, Y, Z in metres; all 0 for none
    std::array<double, 6> covariance{}; ///< XX, XY, XZ, YY, YZ, ZZ; all 0 for none
    std::optional<RealTime> realTime;
    std::optional<PostProcessing> postProcessing;
    std::optional<Occupation> occupation; ///< give it when logging, or when points are tagged for it
    Offset offset;
};

/// Where an observation of an averaged point came from.
enum class ObservationMethod { User = 0, Gnss = 1, TotalStation = 2 };

/// How well a GNSS point was measured.
struct GnssQuality {
    QString solution;
    int satellites = 0;
    double pdop = 0;
    double sigmaNorth = 0; ///< metres
    double sigmaEast = 0;
    double sigmaHeight = 0;
};

/// One observation of an averaged point (record PA).
struct AveragedObservation {
    Pnt position;
    ObservationMethod method = ObservationMethod::User;
    QString timeStamp;
    GnssQuality quality; ///< GNSS observations only
    bool used = true;    ///< enters the mean; not journalled
    /// Where a GNSS observation was measured: not in its PA record, but in the GNSS records of its shot.
    std::optional<PointGeodetic> geodetic;
};

/// Whether `position` is what the journal wrote as `journalled`, to its four decimals. An elevation missing
/// from either is not compared.
[[nodiscard]] inline bool IsJournalledAt(const Pnt& position, const Coord3& journalled)
{
    constexpr double kSamePosition = 5e-4;
    return std::abs(journalled.north - position.north) < kSamePosition &&
           std::abs(journalled.east - position.east) < kSamePosition &&
           (!defined(journalled.elev, position.elev) ||
            std::abs(journalled.elev - position.elev) < kSamePosition);
}

/// What a mean was formed from.
struct AveragingRecord {
    QString pointName; ///< empty when points of different names were averaged
    bool weighted = false;
    std::vector<AveragedObservation> observations;
};
