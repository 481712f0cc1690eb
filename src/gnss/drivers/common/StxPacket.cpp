/*
 * Builds and checks STX/ETX packets, with both directions using the same layout and byte sum.
 */
#include "gnss/drivers/common/StxPacket.h"

#include "gnss/base/G2Base.h"

namespace {

constexpr char kFileHeader[] = {0, 0, 0, 3, 0, 1, 0};

} // namespace

std::optional<QByteArray> StxPacket::build(quint8 type, QByteArrayView data, bool fileHeader)
{
    const qsizetype length = data.size() + (fileHeader ? qsizetype(sizeof kFileHeader) : 0);
    // The file header counts towards the limit, which leaves 248 bytes for the data.
    if (length > kMaxData)
        return std::nullopt;
    QByteArray packet;
    packet.reserve(length + kOverhead);
    packet.append(kStx).append(char(0)).append(char(type)).append(char(length));
    if (fileHeader)
        packet.append(kFileHeader, sizeof kFileHeader);
    packet.append(data);
    packet.append(char(G2Base::ByteSum(QByteArrayView(packet).sliced(1))));
    packet.append(kEtx);
    return packet;
}

std::optional<QByteArrayView> StxPacket::data(QByteArrayView packet)
{
    if (packet.size() < kOverhead || packet.front() != kStx || packet.back() != kEtx)
        return std::nullopt;
    // Read as unsigned, since a length above 127 could otherwise turn negative. For length 2 the
    // packet has 8 bytes, the sum covers bytes 1 to 5 and the check byte is at 6.
    const qsizetype length = quint8(packet[3]);
    if (packet.size() != length + kOverhead ||
        G2Base::ByteSum(packet.sliced(1, length + 3)) != quint8(packet[length + 4]))
        return std::nullopt;
    return packet.sliced(4, length);
}
