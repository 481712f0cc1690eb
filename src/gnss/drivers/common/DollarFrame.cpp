#include "gnss/drivers/common/DollarFrame.h"

namespace {

constexpr QByteArrayView kStart = "$$";
constexpr qsizetype kLengthAt = 5;

} // namespace

std::optional<QByteArray> DollarFrame::build(QByteArrayView code, quint8 routing, QByteArrayView data)
{
    if (code.size() != 2 || data.size() > kMaxData)
        return std::nullopt;
    QByteArray frame = kStart.toByteArray();
    frame += code;
    frame += char(routing);
    frame += char(data.size());
    frame += data;
    quint8 check = 0;
    for (qsizetype i = 2; i < frame.size(); ++i)
        check ^= quint8(frame[i]);
    frame += char(check);
    frame += "\r\n";
    return frame;
}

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
        // A code is two capital letters: anything else is a "$$" inside other bytes.
        const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
        if (!letter(bytes[2]) || !letter(bytes[3])) {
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
