/*
 * Builds and recognises the controller module's frames. build assembles start, command, length and
 * payload and hands them to finish, which adds the ending. A reader uses size to learn where a
 * frame ends and checks to test it once it is whole.
 */
#include "gnss/drivers/quenby/ModuleFrame.h"

#include <QtEndian>

namespace {

char exclusiveOr(QByteArrayView bytes)
{
    char check = 0;
    for (const char c : bytes)
        check ^= c;
    return check;
}

} // namespace

QByteArray ModuleFrame::finish(QByteArrayView bytes)
{
    if (bytes.size() < kHeader)
        return {};
    QByteArray frame = bytes.toByteArray();
    frame.append(exclusiveOr(bytes.sliced(2))).append("\r\n");
    return frame;
}

QByteArray ModuleFrame::build(QByteArrayView command, QByteArrayView payload)
{
    if (command.size() != 2 || payload.size() > 0xFFFF)
        return {};
    QByteArray bytes("$$");
    bytes.append(command);
    char length[2];
    qToLittleEndian<quint16>(quint16(payload.size()), length);
    bytes.append(length, 2).append(payload);
    return finish(bytes);
}

qsizetype ModuleFrame::size(QByteArrayView bytes)
{
    const QByteArrayView start = bytes.first(std::min<qsizetype>(bytes.size(), 2));
    // No byte or a single one still passes as a possible start, so a lone '$' yields 0 and not -1.
    if (!QByteArrayView("$$").startsWith(start) && !QByteArrayView("&&").startsWith(start))
        return -1;
    if (bytes.size() < kHeader)
        return 0;
    const qsizetype total = qFromLittleEndian<quint16>(bytes.data() + 4) + kOverhead;
    return total > kLongest ? -1 : total;
}

bool ModuleFrame::checks(QByteArrayView frame)
{
    // The check byte is third from the end; in a 9-byte frame the XOR covers the 4 bytes from
    // offset 2.
    return frame.size() >= kOverhead &&
           frame[frame.size() - 3] == exclusiveOr(frame.sliced(2, frame.size() - 5));
}
