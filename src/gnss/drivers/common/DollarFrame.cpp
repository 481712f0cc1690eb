#include "gnss/drivers/common/DollarFrame.h"

#include <algorithm>

QByteArray DollarFrame::frame(QByteArrayView code, char routing, QByteArrayView data)
{
    Q_ASSERT(data.size() <= kMaxData);
    QByteArray frame = "$$";
    frame += code;
    frame += routing;
    frame += char(data.size());
    frame += data;
    char check = 0;
    for (const char byte : QByteArrayView(frame).sliced(2))
        check = char(check ^ byte);
    frame += check;
    frame += "\r\n";
    return frame;
}

QList<QByteArray> DollarFrame::split(QByteArrayView code, char routing, QByteArrayView data,
                                     qsizetype maxData)
{
    maxData = std::clamp<qsizetype>(maxData, 1, kMaxData);
    QList<QByteArray> frames;
    for (qsizetype at = 0; at < data.size(); at += maxData)
        frames << frame(code, routing, data.sliced(at, std::min(maxData, data.size() - at)));
    return frames;
}

namespace {

constexpr QByteArrayView kStart = "$$";
constexpr qsizetype kLengthAt = 5;
constexpr qsizetype kDataAt = 6;

bool isCodeLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

} // namespace

QByteArrayView DollarFrame::code(QByteArrayView frame)
{
    if (frame.size() < kOverhead || !frame.startsWith(kStart))
        return {};
    return frame.sliced(2, 2);
}

QByteArrayView DollarFrame::data(QByteArrayView frame)
{
    if (frame.size() < kOverhead)
        return {};
    const qsizetype n = quint8(frame[kLengthAt]);
    return frame.size() < n + kOverhead ? QByteArrayView() : frame.sliced(kDataAt, n);
}

std::optional<QByteArray> DollarFrame::Splitter::next()
{
    while (m_buffer.seek(kStart)) {
        const QByteArrayView bytes = m_buffer.view();
        if (bytes.size() <= kLengthAt)
            return std::nullopt;
        // Anything else is a "$$" inside other bytes.
        if (!isCodeLetter(bytes[2]) || !isCodeLetter(bytes[3])) {
            m_buffer.consume(1);
            continue;
        }
        const qsizetype size = quint8(bytes[kLengthAt]) + kOverhead;
        if (bytes.size() < size)
            return std::nullopt;
        if (bytes.sliced(size - 2, 2) == "\r\n") {
            QByteArray frame = bytes.first(size).toByteArray();
            m_buffer.consume(size);
            return frame;
        }
        // Not a frame of that length: resynchronise after its start.
        m_buffer.consume(1);
    }
    return std::nullopt;
}
