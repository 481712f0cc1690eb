#pragma once

#include "gnss/drivers/common/StreamBuffer.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

/// The controller frames that begin with "$$": a two-letter code, a routing byte (source port in the high
/// nibble, destination in the low), a length byte, that many data bytes, an exclusive-or check byte over
/// code, routing, length and data, and CR LF.
namespace DollarFrame {

inline constexpr qsizetype kOverhead = 9;
inline constexpr qsizetype kDataAt = 6;
inline constexpr qsizetype kMaxData = 255;

/// The frame; nothing when the data do not fit its length byte.
[[nodiscard]] std::optional<QByteArray> build(QByteArrayView code, quint8 routing, QByteArrayView data);
/// The code of a whole frame ("RG", ...), empty for anything else.
[[nodiscard]] QByteArrayView code(QByteArrayView frame);
/// The data of a whole frame.
[[nodiscard]] QByteArrayView data(QByteArrayView frame);

/// Cuts a stream into frames. A frame is taken only when its CR LF stands where its length puts it, so a
/// damaged length or garbage between frames costs that frame alone: the splitter looks for the next "$$".
/// The check byte is not verified: the controllers do not all fill it.
class Splitter {
public:
    void append(QByteArrayView bytes) { m_buffer.append(bytes); }
    /// The next whole frame, or nothing until more bytes arrive.
    [[nodiscard]] std::optional<QByteArray> next();
    void clear() { m_buffer.clear(); }

private:
    /// Two frames of the largest size: anything older holds no frame.
    StreamBuffer m_buffer{2 * (kMaxData + kOverhead)};
};

} // namespace DollarFrame
