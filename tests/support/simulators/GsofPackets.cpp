/*
 * Packs an epoch into three records, each led by its type and length, and wraps them with stx() as
 * one report. Numbers wider than a byte go through big(), so the host's byte order does not
 * matter.
 */
#include "support/simulators/GsofPackets.h"

#include <numbers>

using GsofPackets::big;

QByteArray GsofPackets::stx(quint8 type, const QByteArray& data)
{
    QByteArray packet;
    packet.append(char(2)).append(char(0)).append(char(type)).append(char(data.size())).append(data);
    // The sum leaves out the STX byte and wraps at 256.
    quint8 sum = 0;
    for (const char c : packet.mid(1))
        sum = quint8(sum + quint8(c));
    return packet.append(char(sum)).append(char(3));
}

QByteArray GsofPackets::epoch(const Epoch& e)
{
    constexpr double kRadians = std::numbers::pi / 180.0;
    const QByteArray time = big(e.milliseconds) + big(quint16(e.week)) + char(e.satellites) + char(1) +
                            char(e.flags2) + QByteArray(1, '\0');
    const QByteArray sigmas = big(0.0F) + big(e.sigmaEast) + big(e.sigmaNorth) + big(0.0F) + big(e.sigmaUp) +
                              big(0.0F) + big(0.0F) + big(quint16(0));
    const QByteArray position = big(e.latitude * kRadians) + big(e.longitude * kRadians) + big(e.height);
    QByteArray records;
    records += char(1) + QByteArray(1, char(time.size())) + time;
    records += char(12) + QByteArray(1, char(sigmas.size())) + sigmas;
    records += char(2) + QByteArray(1, char(position.size())) + position;
    // The records take 12, 32 and 26 bytes, so with the 3 bytes before them the data is 73 long
    // and fits the one-byte length.
    return stx(0x40, char(e.transmission) + QByteArray(2, '\0') + records);
}
