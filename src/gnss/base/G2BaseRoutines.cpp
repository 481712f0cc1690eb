// The parsing routines that the drivers share.

#include "gnss/base/G2Base.h"

#include "platform/base/NumberText.h"

#include <array>
#include <cmath>

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr qint64 kSecondsPerWeek = 604800;
const QDateTime kGpsEpoch(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC);

struct Rate {
    int bit;
    int milliseconds;
};

constexpr Rate kRates[] = {
    {1, 50},
    {2, 100},
    {4, 200},
    {8, 500},
    {16, 1000},
    {32, 2000},
    {64, 5000},
    {128, 10000},
    {256, 15000},
    {512, 30000},
    {1024, 60000},
    {65536, 120000},
    {131072, 180000},
    {262144, 240000},
    {524288, 300000},
    {1048576, 360000},
    {2097152, 600000},
    {4194304, 720000},
    {8388608, 900000},
    {16777216, 1200000},
    {33554432, 1800000},
    {67108864, 3600000},
};
constexpr int kLastShortRate = 1024;

std::array<quint32, 256> crcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

std::optional<quint32> hexValue(QByteArrayView digits)
{
    bool ok = false;
    const quint32 value = digits.toByteArray().toUInt(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

/// The fields of a line, without their separators.
QList<QByteArray> fieldsOf(QByteArrayView line)
{
    QList<QByteArray> fields{QByteArray()};
    int braces = 0;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '{')
            ++braces;
        else if (!quoted && c == '}' && braces > 0)
            --braces;
        if (!quoted && braces == 0 && (c == ',' || c == ';' || c == '*'))
            fields.append(QByteArray());
        else
            fields.back().append(c);
    }
    return fields;
}

} // namespace

int G2Base::CountFields(QByteArrayView line)
{
    return int(fieldsOf(line).size());
}

std::optional<QByteArray> G2Base::GetField(QByteArrayView line, int n)
{
    const QList<QByteArray> fields = fieldsOf(line);
    if (n < 1 || n > fields.size() || fields[n - 1].isEmpty())
        return std::nullopt;
    QByteArray field = fields[n - 1];
    if (field.startsWith('{') && field.endsWith('}'))
        field = field.mid(1, field.size() - 2);
    return field;
}

std::optional<long> G2Base::GetFieldLong(QByteArrayView line, int n)
{
    const auto field = GetField(line, n);
    return field ? std::optional<long>(leadingInt(*field)) : std::nullopt;
}

std::optional<double> G2Base::GetFieldDouble(QByteArrayView line, int n)
{
    const auto field = GetField(line, n);
    return field ? std::optional(leadingDouble(*field)) : std::nullopt;
}

quint8 G2Base::ByteSum(QByteArrayView bytes)
{
    quint8 sum = 0;
    for (const char c : bytes)
        sum = quint8(sum + quint8(c));
    return sum;
}

quint32 G2Base::Crc32(QByteArrayView bytes)
{
    static const std::array<quint32, 256> table = crcTable();
    quint32 crc = 0;
    for (const char c : bytes)
        crc = table[(crc ^ quint8(c)) & 0xFF] ^ (crc >> 8);
    return crc;
}

bool G2Base::VerifyChecksum(QByteArrayView message)
{
    while (!message.isEmpty() && (message.back() == '\r' || message.back() == '\n'))
        message.chop(1);
    if (message.size() >= 3 && message.front() == kStx && message.back() == kEtx)
        return ByteSum(message.sliced(1, message.size() - 3)) == quint8(message[message.size() - 2]);
    if (message.size() >= 4 && message.front() == '$' && message[message.size() - 3] == '*') {
        quint8 sum = 0;
        for (const char c : message.sliced(1, message.size() - 4))
            sum ^= quint8(c);
        return hexValue(message.last(2)) == sum;
    }
    if (message.size() >= 10 && message.front() == '#' && message[message.size() - 9] == '*')
        return hexValue(message.last(8)) == Crc32(message.sliced(1, message.size() - 10));
    if (const qsizetype at = message.lastIndexOf('@'); at >= 0 && at == message.size() - 3)
        return hexValue(message.last(2)) == ByteSum(message.first(at));
    return false;
}

QDateTime G2Base::GpsWeekToDateTime(int week, double seconds)
{
    // Seconds from a damaged message may be no number, or one far beyond any week.
    if (!std::isfinite(seconds) || std::abs(seconds) > kSecondsPerWeek * 1e6)
        return {};
    return kGpsEpoch.addMSecs(qint64(week) * kSecondsPerWeek * 1000 + qRound64(seconds * 1000.0));
}

int G2Base::DateTimeToGpsWeek(const QDateTime& time)
{
    return int(kGpsEpoch.secsTo(time) / kSecondsPerWeek);
}

int G2Base::DateTimeToGpsSeconds(const QDateTime& time)
{
    return int(kGpsEpoch.secsTo(time) % kSecondsPerWeek);
}

int G2Base::RateToMilliseconds(int rate)
{
    for (const Rate& r : kRates)
        if (r.bit == rate)
            return r.milliseconds;
    return 0;
}

int G2Base::MillisecondsToRate(int milliseconds)
{
    for (const Rate& r : kRates)
        if (r.milliseconds == milliseconds && r.bit <= kLastShortRate)
            return r.bit;
    return 0;
}
