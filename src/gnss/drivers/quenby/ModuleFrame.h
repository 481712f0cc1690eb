#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// The frames of the receiver's controller module: "$$" (the receiver's own start "$$" or "&&"), a
/// two-letter command, the payload length as 16 bits little-endian, the payload, the XOR of the bytes from
/// the command to the payload's end, CR LF.
namespace ModuleFrame {

inline constexpr qsizetype kHeader = 6;
inline constexpr qsizetype kOverhead = 9;
/// No frame the module sends is longer; a length that claims more is no frame.
inline constexpr qsizetype kLongest = 300;

/// A frame's header and payload with the check byte and CR LF appended; empty when `bytes` cannot hold the
/// header.
[[nodiscard]] QByteArray finish(QByteArrayView bytes);
/// The command frame of `command` around `payload`.
[[nodiscard]] QByteArray build(QByteArrayView command, QByteArrayView payload = {});
/// The size a frame at the start of `bytes` claims: 0 while its header is incomplete, -1 when `bytes` do
/// not start a frame or it claims more than kLongest.
[[nodiscard]] qsizetype size(QByteArrayView bytes);
/// A whole frame's check byte holds.
[[nodiscard]] bool checks(QByteArrayView frame);
[[nodiscard]] inline QByteArrayView command(QByteArrayView frame)
{
    return frame.sliced(2, 2);
}
[[nodiscard]] inline QByteArrayView payload(QByteArrayView frame)
{
    return frame.sliced(kHeader, frame.size() - kOverhead);
}

} // namespace ModuleFrame
