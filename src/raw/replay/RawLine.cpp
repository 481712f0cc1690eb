#include "raw/replay/RawLine.h"

#include "platform/base/NumberText.h"

RawLine::RawLine(QStringView line) : m_line(line.toString())
{
    m_line.remove(u'\r').remove(u'\n');
    if (m_line.startsWith(u"--")) {
        m_code = m_line.left(2);
        m_note = m_line.mid(2);
        return;
    }
    m_fields = m_line.split(u',', Qt::SkipEmptyParts);
    m_code = m_fields.value(0);
}

bool RawLine::has(qsizetype index, QStringView code) const
{
    return index > 0 && index < m_fields.size() && m_fields[index].startsWith(code);
}

QString RawLine::text(qsizetype index, QStringView code)
{
    if (index <= 0 || index >= m_fields.size()) {
        m_ok = false;
        return {};
    }
    const QString& field = m_fields[index];
    if (code.isEmpty())
        return field.mid(2);
    if (!field.startsWith(code))
        m_ok = false;
    return field.mid(2);
}

std::optional<double> RawLine::number(qsizetype index, QStringView code)
{
    const std::optional<double> value = parseDouble(text(index, code));
    if (!value)
        m_ok = false;
    return value;
}

std::optional<int> RawLine::integer(qsizetype index, QStringView code)
{
    const std::optional<int> value = parseInt(text(index, code));
    if (!value)
        m_ok = false;
    return value;
}
