#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

/// The binary "$$" frames that several makes' receivers take beside their text commands: "$$", a two-letter
/// code, a routing byte, the data length, the data, a check byte (the XOR of the bytes from the code to the
/// last data byte) and CR LF.
namespace DollarFrame {

inline constexpr qsizetype kMaxData = 255; ///< the length is one byte

/// One frame; the data must not exceed kMaxData.
[[nodiscard]] QByteArray frame(QByteArrayView code, char routing, QByteArrayView data);
/// `data` cut into frames of at most `maxData` bytes each, in order; none for no data.
[[nodiscard]] QList<QByteArray> split(QByteArrayView code, char routing, QByteArrayView data,
                                      qsizetype maxData = kMaxData);

} // namespace DollarFrame
