#include "platform/xbase/DbfRecord.h"

#include "platform/base/Encoding.h"
#include "platform/base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kPadding = ' ';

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
    const QByteArray utf8 = utf8Within(value, width);
    char* const start = m_bytes.data() + m_layout->offsetOf(field);
    std::fill(std::copy(utf8.begin(), utf8.end(), start), start + width, kPadding);
    // Plain ASCII, the usual case, is whole when it fits, without encoding it a second time.
    const bool ascii = std::ranges::all_of(value, [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? value.size() <= width : utf8 == value.toUtf8();
}

bool DbfRecord::setNumber(int field, std::optional<double> value)
{
    const DbfField& column = m_layout->fields()[field];
    if (value && !std::isfinite(*value))
        return false;
    FixedDigits digits;
    const qsizetype length = value ? formatFixedInto(digits, *value, column.decimals) : 0;
    if (length > column.width)
        return false;
    char* const start = m_bytes.data() + m_layout->offsetOf(field);
    std::copy_n(digits.begin(), length, std::fill_n(start, column.width - length, kPadding));
    return true;
}

void DbfRecord::setLogical(int field, bool value)
{
    setText(field, QChar(value ? u'T' : u'F'));
}

QByteArrayView DbfRecord::rawField(int field) const
{
    const char* first = m_bytes.constData() + m_layout->offsetOf(field);
    const char* last = first + m_layout->fields()[field].width;
    while (last != first && (last[-1] == kPadding || last[-1] == '\0'))
        --last;
    return {first, last};
}
