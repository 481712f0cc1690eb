/*
 * Turns received NMEA lines into checked field lists, builds outgoing sentences, and converts
 * position, date and time texts into values. A line passes the framing and checksum tests first
 * and only then is split at its commas, so the field accessors work on verified text. Receiving
 * and sending share one checksum function. The converters answer unusable input with an empty
 * optional or an invalid date, and keep no state between calls.
 */
#include "gnss/nmea/NmeaSentence.h"

#include "platform/base/Clock.h"
#include "platform/base/NumberText.h"

#include <limits>

namespace {

constexpr qsizetype kChecksumDigits = 2;
constexpr int kCenturyBase = 2000;
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2038;

std::optional<int> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

/// Leading decimal digits as an integer, as wtol reads them: none gives 0, too many give the largest value.
qint64 digitsValue(QByteArrayView text)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        // Tested before multiplying, because signed overflow is undefined; the bound holds exactly
        // when value * 10 plus the digit still fits.
        if (value > (largest - (c - '0')) / 10)
            return largest;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool allDigits(QByteArrayView text)
{
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// A text too short for two digits at `from` gives 0, which is a valid hour, minute or second but
// no valid month or day.
int part(QByteArrayView text, qsizetype from)
{
    return text.size() >= from + 2 ? int(digitsValue(text.sliced(from, 2))) : 0;
}

struct TimeParts {
    int hour, minute, second;
};

TimeParts timeParts(QByteArrayView time)
{
    return {part(time, 0), part(time, 2), part(time, 4)};
}

QDateTime assemble(int year, int month, int day, TimeParts t)
{
    const QDate date(year, month, day);
    const QTime time(t.hour, t.minute, t.second);
    // Qt refuses 31 April or second 60, so such parts give an invalid result instead of rolling
    // over into the next day or minute.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

quint8 nmeaChecksum(QByteArrayView body)
{
    quint8 sum = 0;
    for (const char c : body)
        sum ^= quint8(c);
    return sum;
}

QByteArray nmeaFrame(QByteArrayView body)
{
    // Padding keeps two digits for small sums: 5 becomes "05".
    return '$' + body.toByteArray() + '*' +
           QByteArray::number(nmeaChecksum(body), 16).rightJustified(2, '0').toUpper() + "\r\n";
}

std::optional<NmeaSentence> NmeaSentence::parse(QByteArrayView line)
{
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == '\n'))
        line.chop(1);
    // Some receivers send blanks before a sentence, or its '$' twice.
    while (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t'))
        line = line.sliced(1);
    if (line.startsWith("$$"))
        line = line.sliced(1);
    // The shortest line holds the start character, a five-character address, the star and two
    // digits: nine characters. The check also keeps the indexing below within the line.
    if (line.size() < 1 + 5 + 1 + kChecksumDigits || (line.front() != '$' && line.front() != '!'))
        return std::nullopt;
    // The star is looked for at its fixed place from the end, so anything after the two digits
    // refuses the line.
    const qsizetype star = line.size() - 1 - kChecksumDigits;
    if (line[star] != '*')
        return std::nullopt;
    const auto high = hexDigit(line[star + 1]);
    const auto low = hexDigit(line[star + 2]);
    const QByteArrayView body = line.sliced(1, star - 1);
    if (!high || !low || nmeaChecksum(body) != (*high << 4 | *low) || body.contains('*'))
        return std::nullopt;

    NmeaSentence sentence;
    const QList<QByteArray> parts = body.toByteArray().split(',');
    sentence.m_address = parts.front();
    if (sentence.m_address.size() < 5)
        return std::nullopt;
    sentence.m_fields = parts.mid(1);
    return sentence;
}

QByteArrayView NmeaSentence::field(int number) const
{
    return number >= 1 && number <= m_fields.size() ? QByteArrayView(m_fields[number - 1]) : QByteArrayView();
}

std::optional<double> NmeaSentence::number(int fieldNumber) const
{
    return parseDouble(field(fieldNumber));
}

std::optional<int> NmeaSentence::integer(int fieldNumber) const
{
    return parseInt(field(fieldNumber));
}

std::optional<double> ParseNmeaLatLon(QByteArrayView value, QByteArrayView hemisphere)
{
    const qsizetype point = value.indexOf('.');
    // The two digits before the point are the minutes, so "4807.038" splits into 48 degrees, 07
    // minutes and 38/1000, giving 48 + 7.038 / 60 = 48.1173. A missing point is found at -1 and
    // refused here too.
    if (point < 2)
        return std::nullopt;
    const QByteArrayView whole = value.first(point);
    const QByteArrayView fraction = value.sliced(point + 1);
    if (!allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    const double degrees = double(digitsValue(whole.first(point - 2)));
    const double minutes = double(digitsValue(whole.sliced(point - 2)));
    const double fractionOfMinute =
        fraction.isEmpty() ? 0.0 : double(digitsValue(fraction)) / std::pow(10.0, double(fraction.size()));
    const double result = degrees + (minutes + fractionOfMinute) / 60.0;
    return hemisphere == "S" || hemisphere == "W" ? -result : result;
}

QDateTime ParseNmeaDateTimeChecked(QByteArrayView date, QByteArrayView time)
{
    const QDate today = Clock::instance().nowUtc().date();
    int year = today.year();
    int month = today.month();
    int day = today.day();
    if (!date.isEmpty()) {
        year = part(date, 4) + kCenturyBase;
        month = part(date, 2);
        day = part(date, 0);
    }
    // A two-digit year 94 becomes 2094, past the last year, so today's year takes its place while
    // the day and month stay.
    if (year < kFirstYear || year > kLastYear)
        year = today.year();
    if (month < 1 || month > 12)
        month = today.month();
    if (day < 1 || day > 31)
        day = today.day();
    return assemble(year, month, day, timeParts(time));
}

QDateTime ParseNmeaDateTime(QByteArrayView date, QByteArrayView time)
{
    return assemble(part(date, 4) + kCenturyBase, part(date, 2), part(date, 0), timeParts(time));
}

QDateTime nmeaTimeOnDay(QDate day, QByteArrayView time)
{
    if (time.size() < 6 || !allDigits(time.first(6)))
        return {};
    QDateTime result = assemble(day.year(), day.month(), day.day(), timeParts(time));
    // The fraction is added to the finished time, so "123519.9996", which rounds to 1000 ms,
    // carries into the next second, and at the end of a day into the next day.
    if (result.isValid() && time.size() > 7 && time[6] == '.') {
        const auto fraction = parseDouble(time.sliced(6));
        if (fraction)
            result = result.addMSecs(qRound64(*fraction * 1000.0));
    }
    return result;
}
