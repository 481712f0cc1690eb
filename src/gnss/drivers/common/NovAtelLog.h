#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

/// A binary log of the boards that frame with AA 44 12: a header of its own declared length, the body, and
/// a CRC-32 over both.
struct NovAtelLog {
    quint16 id = 0;
    quint16 week = 0;
    quint32 milliseconds = 0; ///< of the GPS week
    QByteArrayView body;      ///< within the bytes it was read from
};

namespace NovAtel {
inline constexpr char kSync[] = "\xAA\x44\x12";
inline constexpr qsizetype kSyncSize = 3;
inline constexpr qsizetype kHeaderSize = 28; ///< the header that this system writes; readers take its length
inline constexpr qsizetype kCrcSize = 4;
inline constexpr qsizetype kLogLimit = 8192; ///< no log a driver reads is longer

/// The size of the log that begins `bytes` (at its sync), CRC included: 0 while its header is still
/// incomplete, -1 for a header that no log can have (no sync, a header shorter than the fixed part, or a
/// size beyond kLogLimit).
[[nodiscard]] qsizetype logSize(QByteArrayView bytes);
/// The log that begins `bytes`, when it is complete and its CRC holds.
[[nodiscard]] std::optional<NovAtelLog> parse(QByteArrayView bytes);
/// A log with this system's header, for a receiver that takes logs as commands, and for tests.
[[nodiscard]] QByteArray frame(quint16 id, quint16 week, quint32 milliseconds, QByteArrayView body);
} // namespace NovAtel
