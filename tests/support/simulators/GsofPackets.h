#pragma once

#include <QByteArray>
#include <QtEndian>

/// What the receivers with a GSOF board send: STX packets, and the report of one epoch in them.
namespace GsofPackets {

/// What the board answers a packet with: taken, or refused.
constexpr char kAck = 0x06;
constexpr char kNak = 0x15;

/// `value` as the board writes its numbers: big-endian.
template <class T>
QByteArray big(T value)
{
    QByteArray bytes(sizeof(T), '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

/// One epoch as the GSOF board reports it.
struct Epoch {
    int week = 2400;
    quint32 milliseconds = 345600000;
    double latitude = 49.0; ///< degrees
    double longitude = -117.0;
    double height = 600.0; ///< of the phase centre above the ellipsoid, metres
    quint8 flags2 = 7;     ///< RTK fixed
    quint8 satellites = 14;
    float sigmaEast = 0.010F;
    float sigmaNorth = 0.020F;
    float sigmaUp = 0.030F;
    quint8 transmission = 1;
};

/// STX, status 0, the type, the length, the data, the byte sum from the status on, ETX.
[[nodiscard]] QByteArray stx(quint8 type, const QByteArray& data);
/// A one-page GSOF report (0x40) with the records 1 (time), 12 (sigmas) and 2 (position).
[[nodiscard]] QByteArray epoch(const Epoch& epoch);

} // namespace GsofPackets
