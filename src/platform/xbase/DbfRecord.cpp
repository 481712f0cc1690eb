#include "platform/xbase/DbfRecord.h"

#include "platform/base/Encoding.h"
#include "platform/base/NumberText.h"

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
    fill(field, utf8.leftJustified(width, kPadding));
    return utf8 == value.toUtf8();
}

bool DbfRecord::setNumber(int field, std::optional<double> value)
{
    const DbfField& column = m_layout->fields()[field];
    if (value && !std::isfinite(*value))
        return false;
    const QByteArray digits = value ? formatFixed(*value, column.decimals).toLatin1() : QByteArray();
    if (digits.size() > column.width)
        return false;
    fill(field, digits.rightJustified(column.width, kPadding));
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

void DbfRecord::fill(int field, const QByteArray& padded)
{
    m_bytes.replace(m_layout->offsetOf(field), padded.size(), padded);
}
