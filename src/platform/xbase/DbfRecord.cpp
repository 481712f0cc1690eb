#include "platform/xbase/DbfRecord.h"

#include "platform/base/Encoding.h"
#include "platform/base/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kPadding = ' ';
/// Below this every integer is a double exactly.
constexpr double kExactInteger = 9007199254740992.0;

constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// A number field as this program and most others write it: blanks, then "[-]digits[.digits]" to its end,
/// with at most 15 digits. Those digits are a whole number that a double holds exactly, and so is the power
/// of ten of its decimals: one division rounds their quotient as reading the text in full rounds it. Any
/// other field gives false, and is read in full.
bool readPlainNumber(QByteArrayView raw, double& value)
{
    constexpr int kMostDigits = 15;
    const char* at = raw.begin();
    const char* const end = raw.end();
    while (at != end && *at == kPadding)
        ++at;
    const bool negative = at != end && *at == '-';
    if (negative)
        ++at;
    std::uint64_t digits = 0;
    const char* const first = at;
    for (; at != end && isDigit(*at); ++at)
        digits = digits * 10 + std::uint64_t(*at - '0');
    qsizetype count = at - first;
    qsizetype decimals = 0;
    if (count == 0)
        return false;
    if (at != end) {
        if (*at != '.')
            return false;
        const char* const point = ++at;
        for (; at != end && isDigit(*at); ++at)
            digits = digits * 10 + std::uint64_t(*at - '0');
        decimals = at - point;
        count += decimals;
        if (decimals == 0 || at != end)
            return false;
    }
    if (count > kMostDigits)
        return false;
    // A whole number needs no division: the one by 1 changes nothing.
    const double magnitude = decimals == 0 ? static_cast<double>(digits)
                                           : static_cast<double>(digits) / kPowersOfTen[size_t(decimals)];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

DbfRecord::DbfRecord(const DbfLayout& layout) : DbfRecord(layout, QByteArray(layout.recordSize(), kPadding))
{
}

DbfRecord::DbfRecord(const DbfLayout& layout, QByteArray bytes) : m_layout(&layout), m_bytes(std::move(bytes))
{
}

QString DbfRecord::text(int field) const
{
    const QByteArrayView raw = rawField(field);
    return raw.isEmpty() ? QString() : decodeText(raw);
}

QString DbfRecord::text(int field, DbfTextMemo& memo) const
{
    // The field is compared whole, padding and all: a text that repeats is known without looking for its end.
    const QByteArrayView whole(m_bytes.constData() + m_layout->offsetOf(field),
                               m_layout->fields()[field].width);
    if (whole != QByteArrayView(memo.bytes)) {
        memo.bytes = whole.toByteArray();
        const QByteArrayView raw = rawField(field);
        memo.text = raw.isEmpty() ? QString() : decodeText(raw);
    }
    return memo.text;
}

bool DbfRecord::holdsText(int field, QStringView value) const
{
    const QByteArrayView raw = rawField(field);
    if (!std::ranges::all_of(raw, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text(field) == value;
    return raw.size() == value.size() && std::ranges::equal(raw, value, [](char byte, QChar c) {
               return c.unicode() == static_cast<unsigned char>(byte);
           });
}

std::optional<double> DbfRecord::number(int field) const
{
    // Many number fields of a table are left blank, and blank is no number.
    const QByteArrayView raw = rawField(field);
    if (raw.isEmpty())
        return std::nullopt;
    if (double value = 0; readPlainNumber(raw, value))
        return value;
    return parseDouble(raw);
}

double DbfRecord::numberOr(int field, double otherwise) const
{
    const QByteArrayView raw = rawField(field);
    if (raw.isEmpty())
        return otherwise;
    if (double value = 0; readPlainNumber(raw, value))
        return value;
    return parseDouble(raw).value_or(otherwise);
}

bool DbfRecord::logical(int field) const
{
    const QByteArrayView raw = rawField(field);
    return !raw.isEmpty() && QByteArrayView("TtYy").contains(raw.front());
}

bool DbfRecord::setText(int field, const QString& value)
{
    return writeText(field, value, Field::Any);
}

bool DbfRecord::placeText(int field, const QString& value)
{
    return writeText(field, value, Field::Blank);
}

bool DbfRecord::writeText(int field, const QString& value, Field was)
{
    const int width = m_layout->fields()[field].width;
    char* const start = m_bytes.data() + m_layout->offsetOf(field);
    // Plain ASCII, the usual case, is its own encoding: one byte a character, whole when it fits. It is
    // copied and tested in one pass; text beyond ASCII is written again below.
    if (value.size() <= width) {
        if (copyIfAscii(value, start)) {
            if (was != Field::Blank)
                std::fill(start + value.size(), start + width, kPadding);
            return true;
        }
    } else if (std::ranges::all_of(value, [](QChar c) { return c.unicode() < 0x80; })) {
        std::transform(value.cbegin(), value.cbegin() + width, start,
                       [](QChar c) { return static_cast<char>(c.unicode()); });
        return false;
    }
    const QByteArray utf8 = utf8Within(value, width);
    std::fill(std::copy(utf8.begin(), utf8.end(), start), start + width, kPadding);
    return utf8 == value.toUtf8();
}

bool DbfRecord::setNumber(int field, std::optional<double> value)
{
    return writeNumber(field, value, Field::Any);
}

bool DbfRecord::placeNumber(int field, double value)
{
    return writeNumber(field, value, Field::Blank);
}

bool DbfRecord::writeNumber(int field, std::optional<double> value, Field was)
{
    const DbfField& column = m_layout->fields()[field];
    if (value && !std::isfinite(*value))
        return false;
    FixedDigits digits;
    qsizetype length = 0;
    if (value && column.decimals == 0 && std::trunc(*value) == *value && std::abs(*value) < kExactInteger) {
        // Whole numbers (roles, states, orders) are written as integers: the same digits, sooner.
        length =
            std::to_chars(digits.begin(), digits.end(), static_cast<long long>(*value)).ptr - digits.begin();
    } else if (value) {
        length = formatFixedInto(digits, *value, column.decimals);
    }
    if (length > column.width)
        return false;
    char* const start = m_bytes.data() + m_layout->offsetOf(field);
    char* const first = start + (column.width - length);
    if (was != Field::Blank)
        std::fill(start, first, kPadding);
    std::copy_n(digits.begin(), length, first);
    return true;
}

bool DbfRecord::setInteger(int field, int value)
{
    return writeInteger(field, value, Field::Any);
}

bool DbfRecord::placeInteger(int field, int value)
{
    return writeInteger(field, value, Field::Blank);
}

bool DbfRecord::writeInteger(int field, int value, Field was)
{
    const DbfField& column = m_layout->fields()[field];
    if (column.decimals != 0)
        return writeNumber(field, value, was);
    // Whole-number fields and their numbers are a few characters wide: the digits are counted, then set
    // down from the last straight into the field, without a general conversion or a copy.
    auto magnitude = static_cast<unsigned>(value);
    if (value < 0)
        magnitude = 0U - magnitude;
    int length = value < 0 ? 2 : 1;
    for (unsigned rest = magnitude; rest >= 10; rest /= 10)
        ++length;
    if (length > column.width)
        return false;
    char* const start = m_bytes.data() + m_layout->offsetOf(field);
    char* at = start + column.width;
    do {
        *--at = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--at = '-';
    if (was != Field::Blank)
        std::fill(start, at, kPadding);
    return true;
}

void DbfRecord::blank()
{
    m_bytes.fill(kPadding);
}

void DbfRecord::setLogical(int field, bool value)
{
    setText(field, QChar(value ? u'T' : u'F'));
}

QByteArrayView DbfRecord::rawField(int field) const
{
    const char* first = m_bytes.constData() + m_layout->offsetOf(field);
    const char* last = first + m_layout->fields()[field].width;
    // Text fields are wide and mostly padding: it is passed over eight bytes at a time.
    constexpr quint64 kPaddingWord = 0x0101010101010101ULL * static_cast<unsigned char>(kPadding);
    for (quint64 word = 0; last - first >= 8; last -= 8) {
        std::memcpy(&word, last - 8, sizeof word);
        if (word != kPaddingWord && word != 0)
            break;
    }
    while (last != first && (last[-1] == kPadding || last[-1] == '\0'))
        --last;
    return {first, last};
}
