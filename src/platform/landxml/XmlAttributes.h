#pragma once

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

/// The attributes of one start tag, in the order of the file.
class XmlAttributes {
public:
    using Entry = std::pair<QString, QString>; ///< Name and value.

    XmlAttributes() = default;
    XmlAttributes(std::initializer_list<Entry> entries) : m_entries(entries) {}
    explicit XmlAttributes(std::vector<Entry> entries) : m_entries(std::move(entries)) {}
    /// From a null-terminated array of alternating UTF-8 names and values, as a SAX parser hands it over.
    explicit XmlAttributes(const char* const* namesAndValues);

    /// The value of the first attribute of that name, in any letter case.
    [[nodiscard]] std::optional<QString> xmlGetAttr(const char* name) const;
    /// The same, with `fallback` for a missing attribute.
    [[nodiscard]] QString value(const char* name, const QString& fallback = {}) const;
    /// Gives an attribute that is there a new value.
    void replace(const char* name, const QString& newValue);

    [[nodiscard]] const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
