#pragma once

// The models, frame values and byte helpers that the caret-frame driver's set-up and links share.

#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/WireBytes.h"
#include "gnss/drivers/zarn/CaretFrame.h"
#include "gnss/profiles/CorrectionFormat.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>

namespace ZarnWire {

using namespace std::chrono_literals;

inline constexpr quint32 kTwoBatteryModels[] = {0x40000008, 0x40000040, 0x80410002};
inline constexpr quint32 kNoDataLinkRovers[] = {0x20004, 0x10000004};
inline constexpr quint32 kPercentageModel = 0x40000080;
inline constexpr quint32 kSingleBoardModels[] = {0x40000008, 0x40000040, 0x40000080, 0x40000100, 0x80410002};
inline constexpr quint32 kTiltModels[] = {0x20004, 0x10000004, 0x40000100};

inline constexpr auto kFramePause = 100ms;
inline constexpr quint8 kApplicationFile = 100;
inline constexpr int kOutputTimeout = 1;
inline constexpr int kOutputTries = 3;
inline constexpr quint8 kStreamedRecords[] = {1, 6, 8, 9, 11, 12, 48, 35, 2};
inline constexpr QByteArrayView kNovAtelLogs[] = {
    "log psrdopb ontime 1.0",   "log bslnxyzb ontime 1.0",  "log bestposb ontime 1.0",
    "log satvis2b ontime 10.0", "log bestsatsb ontime 2.0", "log refstationinfob onchanged",
};
inline constexpr int kStopRepeats = 3;
inline constexpr int kRecordingNameSize = 8;
inline constexpr quint8 kRecordingPort = 8;

/// The receiver's port 1 rates, by their code in frame 115; any other rate is 38400.
inline constexpr int kPortBauds[] = {4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr quint8 kOtherBaudCode = 3;

/// Link mode bits of frame 8.
inline constexpr quint8 kBase = 1;
inline constexpr quint8 kRover = 2;
inline constexpr quint8 kBaseRecording = 4;
inline constexpr quint8 kViaPortOne = 128;
inline constexpr quint8 kViaRadio = 16;
inline constexpr quint8 kViaModem = 32;
inline constexpr quint8 kViaInternet = 64;
inline constexpr quint8 kAllSystems = 255;
/// Frame 35's modem set-up, frame 56's connection kinds.
inline constexpr quint8 kModemSetup = 0x82;
inline constexpr quint8 kCasterByProfile = 3;
inline constexpr quint8 kCasterWithLogin = 0;
/// The modem's signal byte below this is a signal.
inline constexpr quint8 kNoSignal = 32;
inline constexpr int kSignalTries = 30;
inline constexpr auto kSignalPause = 1000ms;
inline constexpr auto kRadioRestart = 5000ms;
/// The profile's modem modes that take a caster's stream.
inline constexpr int kModemNtrip = 8192;
inline constexpr quint8 kOccupation = 4;
inline constexpr qsizetype kOccupationSize = 43;
inline constexpr qsizetype kBasePositionReply = 40;
/// The models' raw-logging kind whose base records alongside its link.
inline constexpr quint32 kRecordsWithBase = 8;
inline constexpr quint8 kPositionMask = 99;

inline bool inList(std::span<const quint32> models, quint32 model)
{
    return std::ranges::find(models, model) != models.end();
}

inline QByteArray bigEndian(double value)
{
    QByteArray bytes(sizeof value, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

/// A text behind its length byte; nothing when it holds a control character or does not fit the byte.
inline std::optional<QByteArray> counted(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    if (!IsSafeCommandText(text, u"") || bytes.size() > CaretFrame::kMaxPayload ||
        QString::fromLatin1(bytes) != text)
        return std::nullopt;
    return byteOf(int(bytes.size())) + bytes;
}

inline QByteArray bigEndianFloat(float value)
{
    QByteArray bytes(sizeof value, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

template <class T>
inline void putLittleEndian(QByteArray& bytes, qsizetype at, T value)
{
    qToLittleEndian(value, bytes.data() + at);
}

inline QByteArray recordingName(const QByteArray& name)
{
    return name.left(kRecordingNameSize).leftJustified(kRecordingNameSize, '\0');
}

inline QByteArray littleEndianFloat(float value)
{
    QByteArray bytes(sizeof value, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

/// The format code of frame 8 for a rover, and of frame 114 for a base.
inline quint8 roverFormatCode(int format)
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return 0;
    case CorrectionFormat::Cmr:
    case CorrectionFormat::CmrPlus: return 2;
    case CorrectionFormat::Scmrx: return 4;
    default: return 1;
    }
}

inline quint8 baseFormatCode(int format, bool gsofBoard)
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return 0;
    case CorrectionFormat::Cmr: return 2;
    case CorrectionFormat::CmrPlus: return 3;
    case CorrectionFormat::Scmrx: return gsofBoard ? 4 : 1;
    default: return 1;
    }
}

} // namespace ZarnWire
