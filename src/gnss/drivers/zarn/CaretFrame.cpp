/*
 * Builds caret frames and tells the size of one at the start of received bytes.
 */
#include "gnss/drivers/zarn/CaretFrame.h"

QByteArray CaretFrame::build(quint8 id, QByteArrayView payload)
{
    if (payload.size() > kMaxPayload)
        return {};
    QByteArray frame;
    frame.reserve(payload.size() + kOverhead);
    frame.append(kHeader).append(char(id)).append(char(~id)).append(char(payload.size())).append(payload);
    char check = 0;
    for (const char c : frame)
        check ^= c;
    return frame.append(check);
}

qsizetype CaretFrame::size(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes[0] != kHeader)
        return -1;
    if (bytes.size() < kPayloadAt)
        return 0;
    // An id and its complement add up to 0xFF: for id 11 the bytes are 0x0B and 0xF4.
    if (quint8(bytes[1]) + quint8(bytes[2]) != 0xFF)
        return -1;
    return quint8(bytes[3]) + kOverhead;
}
