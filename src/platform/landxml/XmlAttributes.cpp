/*
 * Copies a start tag's attributes into a list and looks them up by name, ignoring letter case.
 */
#include "platform/landxml/XmlAttributes.h"

XmlAttributes::XmlAttributes(const char* const* namesAndValues)
{
    // The name is tested before the value is touched, since nothing may follow the terminating
    // null. A null array gives an empty list.
    for (auto entry = namesAndValues; entry && entry[0] && entry[1]; entry += 2)
        m_entries.emplace_back(QString::fromUtf8(entry[0]), QString::fromUtf8(entry[1]));
}

std::optional<QString> XmlAttributes::xmlGetAttr(const char* name) const
{
    const QLatin1String wanted(name);
    for (const auto& [key, text] : m_entries) {
        if (key.size() == wanted.size() && key.compare(wanted, Qt::CaseInsensitive) == 0)
            return text;
    }
    return std::nullopt;
}

QString XmlAttributes::value(const char* name, const QString& fallback) const
{
    // An attribute that is present but empty returns its empty text, not the fallback.
    return xmlGetAttr(name).value_or(fallback);
}

void XmlAttributes::replace(const char* name, const QString& newValue)
{
    // Changes every entry of that name and adds none when there is no match.
    for (auto& [key, text] : m_entries) {
        if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            text = newValue;
    }
}
