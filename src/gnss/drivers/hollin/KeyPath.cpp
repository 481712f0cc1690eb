#include "gnss/drivers/hollin/KeyPath.h"

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/CommandLines.h"

#include <QtEndian>

namespace {

constexpr char kFrameHeader[] = "\xCC\x33\x00\x00\x01\x00";
constexpr qsizetype kFrameHeaderSize = 6;
constexpr int kVerbField = 2;
constexpr int kKeyField = 3;
constexpr int kEchoField = 4;
constexpr int kValueField = 5;
constexpr int kTriggerField = 4;
constexpr int kRateField = 5;
constexpr int kFieldsWithTrigger = 6;

QByteArray field(QByteArrayView line, int n)
{
    return G2Base::GetField(line, n).value_or(QByteArray());
}

bool same(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// The status of a SET or LOG reply: the field before the checksum, which a reply without one lacks.
CommandResult statusBeforeLast(QByteArrayView line)
{
    const int count = G2Base::CountFields(line);
    return same(field(line, count - 1), KeyPath::kOk) ? CommandResult::Pass : CommandResult::Fail;
}

std::optional<CommandResult> answerGet(QByteArrayView pending, QByteArrayView line)
{
    if (!G2Base::GetField(line, kEchoField) || !G2Base::GetField(line, kValueField))
        return std::nullopt;
    const bool all = pending.startsWith("GETALL") || pending.startsWith("getall");
    if (!all && !same(pending, "GET," + field(line, kKeyField)))
        return std::nullopt;
    return same(field(line, kEchoField), KeyPath::kOk) ? CommandResult::Pass : CommandResult::Fail;
}

std::optional<CommandResult> answerSet(QByteArrayView pending, QByteArrayView line)
{
    if (!same(field(pending, 1), field(line, kVerbField)) || !same(field(pending, 2), field(line, kKeyField)))
        return std::nullopt;
    if (G2Base::CountFields(pending) >= 3 && !same(field(pending, 3), field(line, kEchoField)))
        return std::nullopt;
    return statusBeforeLast(line);
}

std::optional<CommandResult> answerLog(QByteArrayView pending, QByteArrayView line)
{
    const auto message = G2Base::GetField(line, kKeyField);
    const auto trigger = G2Base::GetField(line, kTriggerField);
    const auto rate = G2Base::GetField(line, kRateField);
    if (!message || !trigger || !rate)
        return std::nullopt;
    QByteArray expected = field(line, kVerbField) + ',' + *message;
    if (G2Base::CountFields(line) >= kFieldsWithTrigger) {
        expected += ',' + *trigger;
        if (same(*trigger, "ONTIME"))
            expected += ',' + *rate;
    }
    if (!same(pending, expected))
        return std::nullopt;
    // A single request of these is answered by the message itself, not by its acknowledgement.
    if (same(*trigger, "ONCE") &&
        (same(*message, "REFSTATIONB") || same(*message, "GSA") || same(*message, "GSV")))
        return std::nullopt;
    return statusBeforeLast(line);
}

} // namespace

namespace KeyPath {

QByteArray pendingText(QByteArrayView pending)
{
    QByteArray text = pending.toByteArray();
    text.replace('\r', "").replace('\n', "");
    return text.trimmed();
}

std::optional<CommandResult> answer(QByteArrayView pending, QByteArrayView line)
{
    if (pending.isEmpty())
        return std::nullopt;
    if (line.startsWith(kResetReply))
        return same(pending, kResetCommand) ? std::optional(CommandResult::Pass) : std::nullopt;
    if (field(line, 1) != kReply)
        return std::nullopt;
    const QByteArray verb = field(line, kVerbField).toUpper();
    if (verb == "GET")
        return answerGet(pending, line);
    if (verb == "SET")
        return answerSet(pending, line);
    if (verb == "LOG" || verb == "UNLOG")
        return answerLog(pending, line);
    if (verb == "UNLOGALL" && same(pending, "UNLOGALL"))
        return same(field(line, kKeyField), kOk) ? CommandResult::Pass : CommandResult::Fail;
    return std::nullopt;
}

QByteArray correctionFrames(QByteArrayView data)
{
    QByteArray frames;
    for (qsizetype at = 0; at < data.size(); at += kFrameDataLimit) {
        const QByteArrayView chunk = data.sliced(at, std::min(kFrameDataLimit, data.size() - at));
        frames.append(kFrameHeader, kFrameHeaderSize);
        const quint16 length = qToLittleEndian(quint16(chunk.size()));
        frames.append(reinterpret_cast<const char*>(&length), sizeof length);
        frames.append(chunk);
        // Each frame carries the CRC of its own bytes, so that the receiver can check each one alone.
        const quint32 crc = qToLittleEndian(G2Base::Crc32(chunk));
        frames.append(reinterpret_cast<const char*>(&crc), sizeof crc);
    }
    return frames;
}

int RateToLogBit(int milliseconds)
{
    constexpr std::pair<int, int> kRates[] = {{1000, 16},   {2000, 32},   {5000, 64},   {10000, 128},
                                              {15000, 256}, {30000, 512}, {60000, 1024}};
    for (const auto& [ms, bit] : kRates)
        if (ms == milliseconds)
            return bit;
    return 0;
}

bool isSafeValue(QStringView text)
{
    return IsSafeCommandText(text, u",;*\"|");
}

} // namespace KeyPath
