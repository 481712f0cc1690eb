#include "coord/rtcm/CRTCMTransformaitonMessages.h"

namespace {

constexpr char kPreamble = '\xD3';
constexpr qsizetype kHeaderSize = 3;
constexpr qsizetype kCrcSize = 3;

/// CRC-24Q. Over a whole frame, its own CRC included, it comes to 0.
quint32 crc24q(QByteArrayView bytes)
{
    constexpr quint32 kPolynomial = 0x1864CFB;
    quint32 crc = 0;
    for (const uchar byte : bytes) {
        crc ^= quint32(byte) << 16;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x800000 ? crc << 1 ^ kPolynomial : crc << 1;
    }
    return crc;
}

/// The frame that `bytes` begin with; empty while it is incomplete.
QByteArrayView leadingFrame(QByteArrayView bytes)
{
    if (bytes.size() < kHeaderSize)
        return {};
    const qsizetype size = kHeaderSize + ((bytes[1] & 0x03) << 8 | uchar(bytes[2])) + kCrcSize;
    return bytes.size() >= size ? bytes.first(size) : QByteArrayView();
}

} // namespace

void CRTCMTransformaitonMessages::CollectRtcmFrame(QByteArrayView bytes)
{
    const std::scoped_lock lock(m_mutex);
    m_unread.append(bytes);

    // A stray preamble may announce a long frame. The search goes on past it, so that it holds nothing up.
    qsizetype firstIncomplete = m_unread.size();
    for (qsizetype at = m_unread.indexOf(kPreamble); at >= 0; at = m_unread.indexOf(kPreamble, at + 1)) {
        const QByteArrayView frame = leadingFrame(QByteArrayView(m_unread).sliced(at));
        if (frame.isEmpty()) {
            firstIncomplete = std::min(firstIncomplete, at);
        } else if (crc24q(frame) == 0) {
            DecodeTransformationMessage(frame.sliced(kHeaderSize).chopped(kCrcSize));
            firstIncomplete = m_unread.size();
            at += frame.size() - 1;
        }
    }
    m_unread.remove(0, firstIncomplete);
}

void CRTCMTransformaitonMessages::DecodeTransformationMessage(QByteArrayView message)
{
    if (const std::optional<RtcmRecord> record = decodeRtcmRecord(message)) {
        const std::scoped_lock lock(m_mutex);
        m_received.accept(*record);
    }
}

void CRTCMTransformaitonMessages::Reset()
{
    const std::scoped_lock lock(m_mutex);
    m_received = {};
}

RtcmTransformation CRTCMTransformaitonMessages::snapshot() const
{
    const std::scoped_lock lock(m_mutex);
    return m_received;
}
