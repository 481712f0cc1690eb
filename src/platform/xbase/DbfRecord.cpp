#include "platform/xbase/DbfRecord.h"

#include "platform/base/Encoding.h"
#include "platform/base/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr char kPadding = ' ';
/// Below this every integer is a double exactly.
constexpr double kExactInteger = 9007199254740992.0;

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
    if (const QByteArrayView raw = rawField(field); raw != QByteArrayView(memo.bytes)) {
        memo.bytes = raw.toByteArray();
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
    return parseDouble(rawField(field));
}

bool DbfRecord::logical(int field) const
{
    const QByteArrayView raw = rawField(field);
    return !raw.isEmpty() && QByteArrayView("TtYy").contains(raw.front());
}

bool DbfRecord::setText(int field, const QString& value)
{
    const int width = m_layout->fields()[field].width;
    char* const start = m_bytes.data() + m_layout->offsetOf(field);
    // Plain ASCII, the usual case, is its own encoding: one byte a character, whole when it fits. It is
    // copied and tested in one pass; text beyond ASCII is written again below.
    if (value.size() <= width) {
        if (copyIfAscii(value, start)) {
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
    std::copy_n(digits.begin(), length, std::fill_n(start, column.width - length, kPadding));
    return true;
}

bool DbfRecord::setInteger(int field, int value)
{
    const DbfField& column = m_layout->fields()[field];
    if (column.decimals != 0)
        return setNumber(field, value);
    std::array<char, 16> digits;
    const qsizetype length = std::to_chars(digits.begin(), digits.end(), value).ptr - digits.begin();
    if (length > column.width)
        return false;
    char* const start = m_bytes.data() + m_layout->offsetOf(field);
    std::copy_n(digits.begin(), length, std::fill_n(start, column.width - length, kPadding));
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
