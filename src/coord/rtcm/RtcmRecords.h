#pragma once

#include "coord/Geodesy.h"
#include "coord/rtcm/CRTCMInterpolation.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>

/// The numbers of the RTCM 3 transformation messages.
namespace RtcmMessage {
inline constexpr int Helmert = 1021;
inline constexpr int MolodenskyBadekas = 1022;
inline constexpr int EllipsoidalResiduals = 1023;
inline constexpr int PlaneResiduals = 1024;
inline constexpr int Projection = 1025;
inline constexpr int LambertProjection = 1026;
inline constexpr int ObliqueProjection = 1027;
} // namespace RtcmMessage

/// Message 1021 or 1022.
struct RtcmDatum {
    enum class Method { HelmertLinear = 0, HelmertStrict = 1, Molodensky = 2, MolodenskyBadekas = 3 };

    int number = 0;
    QString targetName;
    unsigned utilized = 0; ///< bit 0 for message 1023, ... bit 4 for 1027
    Method method = Method::HelmertLinear;
    bool transformsHeight = false;
    DatumShift shift;
    EarthEllipsoid source;
    EarthEllipsoid target;

    /// Whether the message may carry this method.
    [[nodiscard]] bool isValid() const;
};

/// Message 1023, whose plan values are arc-seconds, or 1024, where they are metres. Heights are metres.
struct RtcmResiduals {
    int number = 0;
    bool shiftsPlan = false;
    bool givesUndulation = false;
    CRTCMInterpolation grid;
    Coord3 mean;
    CRTCMInterpolation::Values north{};
    CRTCMInterpolation::Values east{};
    CRTCMInterpolation::Values height{};
    CRTCMInterpolation::Method planMethod{};
    CRTCMInterpolation::Method heightMethod{};
};

/// Message 1025, 1026 or 1027; degrees and metres.
struct RtcmProjection {
    enum class Type {
        TransverseMercator = 1,
        LambertOneParallel = 3,
        LambertTwoParallels = 4,
        ObliqueMercator = 7
    };

    int number = 0;
    Type type{};
    double latitude = 0;
    double longitude = 0;
    double firstParallel = 0;
    double secondParallel = 0;
    double azimuth = 0;
    double scale = 1;
    Coord2 falseOrigin;

    /// Whether the message may carry this type, and we can compute it.
    [[nodiscard]] bool isValid() const;
};

using RtcmRecord = std::variant<RtcmDatum, RtcmResiduals, RtcmProjection>;

/// The record of a message that begins with its number. Nothing for any other message, or one that is cut
/// short.
[[nodiscard]] std::optional<RtcmRecord> decodeRtcmRecord(QByteArrayView message);
