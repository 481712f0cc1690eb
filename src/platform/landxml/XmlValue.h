#pragma once

// Values as LandXML spells them. Each type has its own way of holding no value: a text is empty, a double is
// kUndefined, an enumeration is 0 (`None`), and an integer or a boolean is an empty optional.

#include "platform/base/Defined.h"
#include "platform/base/RareText.h"

#include <QString>

#include <concepts>
#include <optional>
#include <span>
#include <vector>

/// An enumeration for which `xmlNames` lists the spelling of each value, by its number.
template <typename Enum>
concept XmlEnum = requires(Enum value)
{
    {
        xmlNames(value)
        } -> std::same_as<std::span<const char* const>>;
};

// The spelling of a value; empty when it has none.

[[nodiscard]] QString xmlText(const QString& value);
[[nodiscard]] inline QString xmlText(const RareText& value)
{
    return value.text();
}
/// As many digits as reading it back exactly takes, without an exponent; infinity is "INF".
[[nodiscard]] QString xmlText(double value);
[[nodiscard]] QString xmlText(std::optional<int> value);
[[nodiscard]] QString xmlText(std::optional<bool> value);
/// The numbers with a blank between them.
[[nodiscard]] QString xmlText(std::span<const double> values);

template <XmlEnum Enum>
[[nodiscard]] QString xmlText(Enum value)
{
    const auto names = xmlNames(value);
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? QString::fromLatin1(names[index]) : QString();
}

// Reading a value. A text that spells none leaves the value as it was.

void parseXmlText(const QString& text, QString& value);
inline void parseXmlText(const QString& text, RareText& value)
{
    value = text;
}
/// Takes the number that the text begins with, or "INF".
void parseXmlText(const QString& text, double& value);
void parseXmlText(const QString& text, std::optional<int>& value);
void parseXmlText(const QString& text, std::optional<bool>& value);

template <XmlEnum Enum>
void parseXmlText(const QString& text, Enum& value)
{
    const auto names = xmlNames(value);
    for (std::size_t index = 1; index < names.size(); ++index) {
        if (text.compare(QLatin1String(names[index]), Qt::CaseInsensitive) == 0) {
            value = static_cast<Enum>(index);
            return;
        }
    }
}

/// The finite numbers of a list separated by white space, up to the first thing that is not one.
[[nodiscard]] std::vector<double> parseXmlNumbers(const QString& text);
