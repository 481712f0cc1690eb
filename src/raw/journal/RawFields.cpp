#include "raw/journal/RawFields.h"

RawFields::RawFields(QStringView line)
{
    QString text = line.toString();
    text.remove(u'\r').remove(u'\n');
    if (text.startsWith(u"--")) {
        m_code = text.left(2);
        m_fields = {m_code, text.mid(2)};
        return;
    }
    m_fields = text.split(u',');
    m_code = m_fields.value(0).trimmed();
}

std::optional<QString> RawFields::valueAt(qsizetype index, QStringView code) const
{
    if (index <= 0 || index >= m_fields.size() || !m_fields[index].startsWith(code))
        return std::nullopt;
    return m_fields[index].mid(code.size());
}

std::optional<QString> RawFields::value(QStringView code) const
{
    for (qsizetype i = 1; i < m_fields.size(); ++i)
        if (m_fields[i].startsWith(code) && m_fields[i].size() >= 2)
            return m_fields[i].mid(code.size());
    return std::nullopt;
}
