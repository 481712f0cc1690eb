#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// The controller's command frames, both ways: '^', the command id, its complement, the payload length, the
/// payload and a check byte, the exclusive-or of all bytes before it.
namespace CaretFrame {

inline constexpr char kHeader = '^';
inline constexpr qsizetype kOverhead = 5;
inline constexpr qsizetype kPayloadAt = 4;
inline constexpr qsizetype kMaxPayload = 255;

/// The frame, or empty when the payload does not fit its length byte.
[[nodiscard]] QByteArray build(quint8 id, QByteArrayView payload = {});
/// The size of the frame that begins `bytes`: 0 while too few bytes tell, -1 when no frame begins there
/// (another first byte, or an id without its complement). The check byte is not verified: the controller's
/// replies are taken as they come.
[[nodiscard]] qsizetype size(QByteArrayView bytes);
[[nodiscard]] inline quint8 id(QByteArrayView frame)
{
    return quint8(frame[1]);
}
[[nodiscard]] inline QByteArrayView payload(QByteArrayView frame)
{
    return frame.sliced(kPayloadAt, frame.size() - kOverhead);
}

} // namespace CaretFrame
