#pragma once

// The frame values and helpers that the "OK!" driver's set-up and links share.

#include "gnss/base/G2Types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace ComNavWire {

/// The routing byte of the frames to the receiver's own board.
inline constexpr char kBoardRouting = 0x18;
inline constexpr QByteArrayView kRecordingCode = "SJ";
inline constexpr QByteArrayView kCorrectionCode = "VD";
inline constexpr char kRecordingOn = '1';
inline constexpr char kFrameEnd = 0x0A;

/// The receiver's fields are parted by blanks: none may enter a name or login.
inline constexpr QStringView kFieldBreaks = u" ";

inline bool passed(CommandResult result)
{
    return result == CommandResult::Pass;
}

inline QByteArray latin(const QString& text)
{
    return text.toLatin1();
}

} // namespace ComNavWire
