/*
 * Turns raw reply bytes into numbers, angles and lines, and stores them in a reading. Number
 * parsing ends in fieldNumber(), which yields an empty optional for unreadable text. That
 * emptiness passes through the conversions and the scaling to the take functions, which then leave
 * the reading unchanged.
 */
#include "instrument/protocols/ReplyFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isNumberByte(char byte)
{
    return (byte >= '0' && byte <= '9') || byte == '.' || byte == '-' || byte == '+';
}

bool isLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

} // namespace

std::optional<double> fieldNumber(QByteArrayView text)
{
    bool ok = false;
    const double value = text.toByteArray().toDouble(&ok);
    return ok && std::ranges::all_of(text, isNumberByte) ? std::optional(value) : std::nullopt;
}

std::optional<double> GetNumAt(QByteArrayView text, qsizetype from, qsizetype to)
{
    // Must precede sliced(), which requires a range inside the text. `to` is included, so 2 to 4
    // are three bytes.
    if (from < 0 || from > to || to >= text.size())
        return std::nullopt;
    return fieldNumber(text.sliced(from, to - from + 1));
}

char byteAt(QByteArrayView text, qsizetype index)
{
    return index >= 0 && index < text.size() ? text[index] : '\0';
}

QByteArray firstLine(const QByteArray& text)
{
    const auto* start = std::ranges::find_if_not(text, isLineEnd);
    return QByteArrayView(start, std::find_if(start, text.end(), isLineEnd)).toByteArray();
}

ReplyFields::ReplyFields(const QByteArray& text, char separator)
{
    // Splitting an empty array would give one empty field; this way count() is 0.
    if (!text.isEmpty())
        m_fields = text.split(separator);
}

std::optional<int> ReplyFields::integer(qsizetype index) const
{
    const auto value = number(index);
    // Converting a double outside the range of int is undefined, so the size is tested before the
    // cast.
    if (!value || std::abs(*value) > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<double> ReplyFields::packedAngle(qsizetype index) const
{
    const auto packed = number(index);
    return packed ? std::optional(ddms2d(*packed)) : std::nullopt;
}

std::optional<double> ReplyFields::pointlessAngle(qsizetype index) const
{
    constexpr double kFourPlaces = 10000;
    const auto digits = number(index);
    // 1234530 becomes 123.4530, that is 123 degrees 45 minutes 30 seconds.
    return digits ? std::optional(ddms2d(*digits / kFourPlaces)) : std::nullopt;
}

std::optional<double> scaled(std::optional<double> value, double factor)
{
    return value ? std::optional(*value * factor) : std::nullopt;
}

bool takeAngles(TsReading& reading, std::optional<double> hz, std::optional<double> zenith)
{
    if (!hz || !zenith)
        return false;
    reading.hz = *hz;
    reading.zenith = *zenith;
    return true;
}

bool takeReading(TsReading& reading, std::optional<double> hz, std::optional<double> zenith,
                 std::optional<double> distance)
{
    // The distance is tested first, so that angles are not stored without it.
    return distance && takeAngles(reading, hz, zenith) && takeIfRead(reading.distance, distance);
}

double signedTilt(std::optional<double> angle)
{
    return angle ? difazm(0, *angle) : kUndefined;
}
