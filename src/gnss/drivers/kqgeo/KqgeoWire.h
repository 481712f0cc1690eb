#pragma once

// The frame values and field helpers that the "$$KQ1" driver's set-up and links share.

#include "gnss/profiles/CorrectionFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <chrono>
#include <optional>

namespace KqgeoWire {

inline constexpr QByteArrayView kSync = "$$KQ1";
inline constexpr int kOpenTimeout = 1;
inline constexpr int kOpenAttempts = 4;
inline constexpr int kQueryTimeout = 5;
inline constexpr int kSourceTableTimeout = 1;
inline constexpr auto kPollPause = std::chrono::milliseconds(1000);
inline constexpr int kConnectedToInternet = 6;
inline constexpr qsizetype kAntennaFrameSize = 23;
inline constexpr quint8 kMiniConfiguration = 2;
/// The modem's modes: NTRIP through the receiver's GSM, or the server that pairs base and rover.
inline constexpr int kMobileNtrip = 8;
inline constexpr int kMobileServer = 1024;

template <class T>
inline QByteArray little(T value)
{
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

/// The rover's format code of frame 106.
inline quint8 roverFormatCode(int format)
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return 1;
    case CorrectionFormat::Cmr: return 2;
    case CorrectionFormat::CmrPlus:
    case CorrectionFormat::Scmrx: return 3;
    default: return 0;
    }
}

/// The format text of frame 104.
inline QByteArray formatText(int format)
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return "RTCM 2";
    case CorrectionFormat::Rtcm3: return "RTCM 3";
    case CorrectionFormat::Cmr:
    case CorrectionFormat::CmrPlus:
    case CorrectionFormat::Scmrx: return "CMR";
    default: return {};
    }
}

/// The base's format code of frame 105; nothing for a format the receiver cannot send.
inline std::optional<quint8> baseFormatCode(int format)
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return 2;
    case CorrectionFormat::Rtcm3: return 1;
    case CorrectionFormat::Cmr: return 3;
    case CorrectionFormat::CmrPlus: return 4;
    case CorrectionFormat::Scmrx: return 6;
    case CorrectionFormat::Rtcm3Msm: return 0;
    case CorrectionFormat::NovatelX: return 5;
    default: return std::nullopt;
    }
}

} // namespace KqgeoWire
