/*
 * Names the codes and limits of the wire format and appends values in a fixed byte order, whatever
 * the host's own, so that frames grow field by field in the caller's array.
 */
#pragma once

// The frames, limits and byte helpers that the controller-frame driver's set-up, links and parser share.

#include "gnss/drivers/chc/texts.h"
#include "gnss/drivers/common/WireBytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <initializer_list>

namespace ChcWire {

inline constexpr qsizetype kBufferLimit = 2000;
inline constexpr qsizetype kUsedLimit = 50; ///< PRNs kept of a PSRDOP
inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr quint8 kAppFile = 0x64;
inline constexpr quint8 kGsofReport = 0x40;
// What a packet adds to its data: STX, a zero, the type, the length, the checksum and ETX.
inline constexpr qsizetype kStxOverhead = 6;
inline constexpr qsizetype kMaxPacketData = 255;
inline constexpr int kRgKind = 1;
inline constexpr int kRhKind = 2;
inline constexpr int kBumpAt = 10;
inline constexpr double kRadiansToDegrees = 57.29577951308232;
inline constexpr double kDegreesToRadians = 0.017453292519943295;
inline constexpr double kRadioStep = 12500.0;
inline constexpr int kModemConnected = 4;
inline constexpr int kModemAttempts = 240;
inline constexpr int kFormatTimeout = 20;

// Single bits, so that several events can wait in one integer until the Bump thread takes them.
enum BumpEvent { Bump = 1, BumpOn = 2, BumpOff = 4, BumpClose = 8 };

inline constexpr QByteArrayView kPlainReplies[] = {"RK", "RM", "RZ", "FY", "SG", "SJ", "ST", "SW", "VR"};
inline constexpr quint8 kModuleAcknowledged[] = {0x2B, 0x52, 0x56, 0x57, 0x58, 0x59, 0x5D,
                                                 0x5E, 0x5F, 0x60, 0x66, 0x69, 0x6B, 0x6D,
                                                 0x74, 0x75, 0x78, 0x82, 0x84, 0x86, 0x88};
// Nine records of 8 bytes and the 7-byte file header make 79 data bytes; a longer list must stay
// within kMaxPacketData, or BuildAppFilePacket returns nothing.
inline constexpr quint8 kGsofOutputs[] = {1, 6, 8, 9, 11, 12, 48, 35, 2};

// Null for a state without a text, 1 among them, so the caller has to check before using it.
inline const TextId* moduleStateText(int state)
{
    switch (state) {
    case 0: return &Text::ChcModemInitializingGsm;
    case 2: return &Text::ChcModemConnectingCaster;
    case 3: return &Text::ChcModemInitializingTcp;
    case 4: return &Text::ChcModemConnectedCaster;
    case 5: return &Text::ChcModemInitializingPpp;
    case 6: return &Text::ChcModemInitializingSim;
    case 7: return &Text::ChcModemWaitingSignal;
    default: return nullptr;
    }
}

inline void appendBigEndian(QByteArray& out, double value)
{
    char bytes[sizeof value];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// The width on the wire is that of T, so callers name it: 5 as quint32 gives 05 00 00 00.
template <class T>
inline void appendLittleEndian(QByteArray& out, T value)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

inline QByteArray withLineEnd(QByteArrayView text)
{
    return text.toByteArray() + "\r\n";
}

} // namespace ChcWire
