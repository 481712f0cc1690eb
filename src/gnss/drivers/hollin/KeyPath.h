#pragma once

#include "gnss/base/G2Types.h"
#include "gnss/drivers/common/CommandCounts.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>

/// The key-path text protocol of the Hollin receivers: "SET,KEY[,value]", "GET,KEY", "GETALL",
/// "LOG,MSG,trigger[,rate]", "UNLOG,MSG" and "UNLOGALL" lines, answered by "@GNSS" reply lines whose status
/// "OK" means done and anything else refused.
namespace KeyPath {

/// The reply header of every answer.
inline constexpr char kReply[] = "@GNSS";
inline constexpr char kOk[] = "OK";
/// The modem's own answer to a network reset, which also ends that command.
inline constexpr char kResetCommand[] = "SET,NETWORK.RESET";
inline constexpr char kResetReply[] = "@SET,NETWORK.RESET,OK";

/// The pending command as the parsers compare it: line ends removed, trimmed.
[[nodiscard]] QByteArray pendingText(QByteArrayView pending);

/// Whether an "@GNSS" reply `line` answers `pending` (as pendingText gives it), and how. Verbs, keys and
/// echoed values are compared ignoring letter case: a few commands go out in lower case and are answered in
/// upper case. Nothing when the line answers another command or none.
[[nodiscard]] std::optional<CommandResult> answer(QByteArrayView pending, QByteArrayView line);

/// The frames that carry correction data to the receiver: CC 33 00 00 01 00, the chunk's length
/// (little-endian, at most 65535), the chunk, and the CRC-32 of that chunk (little-endian).
[[nodiscard]] QByteArray correctionFrames(QByteArrayView data);
inline constexpr qsizetype kFrameDataLimit = 65535;

/// The receiver's logging rate bit of an interval in milliseconds, for 1 s to 60 s; 0 for any other.
[[nodiscard]] int RateToLogBit(int milliseconds);

/// Whether `text` may stand as a value of a command: no control character, and none of the protocol's
/// separators, so that it can neither end the line nor add a field or an item.
[[nodiscard]] bool isSafeValue(QStringView text);

using DriverCommands::countOf;
using DriverCommands::isOneOf;
using DriverCommands::number;

} // namespace KeyPath
