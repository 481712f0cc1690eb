#pragma once

#include "gnss/drivers/common/StreamBuffer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

/// The binary "$$" frames that several makes' receivers take beside their text commands: "$$", a two-letter
/// code, a routing byte, the data length, the data, a check byte (the XOR of the bytes from the code to the
/// last data byte) and CR LF.
namespace DollarFrame {

inline constexpr qsizetype kMaxData = 255; ///< the length is one byte
inline constexpr qsizetype kOverhead = 9;  ///< "$$", code, routing, length, check byte, CR LF

/// One frame; the data must not exceed kMaxData.
[[nodiscard]] QByteArray frame(QByteArrayView code, char routing, QByteArrayView data);
/// `data` cut into frames of at most `maxData` bytes each, in order; none for no data.
[[nodiscard]] QList<QByteArray> split(QByteArrayView code, char routing, QByteArrayView data,
                                      qsizetype maxData = kMaxData);

/// The code of a whole frame ("RG", ...), empty for anything else.
[[nodiscard]] QByteArrayView code(QByteArrayView frame);
/// The data of a whole frame.
[[nodiscard]] QByteArrayView data(QByteArrayView frame);

/// Cuts a receiver's stream into frames. A frame is taken only when its code is two capital letters and its
/// CR LF stands where its length puts it, so a damaged length or garbage between frames costs that frame
/// alone: the splitter looks for the next "$$". The check byte is not verified: the controllers do not all
/// fill it. Append at most two frames' worth before draining with next().
class Splitter {
public:
    void append(QByteArrayView bytes) { m_buffer.append(bytes); }
    /// The next whole frame, or nothing until more bytes arrive.
    [[nodiscard]] std::optional<QByteArray> next();
    void clear() { m_buffer.clear(); }

private:
    StreamBuffer m_buffer{2 * (kMaxData + kOverhead)};
};

} // namespace DollarFrame
