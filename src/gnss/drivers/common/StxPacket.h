#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

/// The packets of the boards that frame with STX and ETX: STX, a status byte, the packet type, a length byte,
/// the data, a check byte (the sum of status, type, length and data, modulo 256) and ETX.
namespace StxPacket {

inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr qsizetype kOverhead = 6;
inline constexpr qsizetype kMaxData = 255;

/// The packet; with `fileHeader` the data follow the seven bytes that open an application file. Nothing
/// when the data do not fit the length byte.
[[nodiscard]] std::optional<QByteArray> build(quint8 type, QByteArrayView data, bool fileHeader = false);
/// The data of a whole packet whose check byte and ETX hold; nothing otherwise.
[[nodiscard]] std::optional<QByteArrayView> data(QByteArrayView packet);

} // namespace StxPacket
