/*
 * Converts attribute values and number lists to and from XML text. Each writer turns a missing
 * single value into empty text, and the readers of numbers and booleans leave the target alone
 * when the text does not fit, so a member keeps its default.
 */
#include "platform/landxml/XmlValue.h"

#include "platform/base/NumberText.h"

#include <QStringList>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr QLatin1String kInfinity("INF");

/// Reads the finite number that follows any white space at `cursor`, and moves the cursor behind it.
template <typename Number>
std::optional<Number> takeNumber(const char*& cursor, const char* end)
{
    // `from_chars` skips no white space and accepts no leading plus, so both are passed over
    // first. The cast is needed because `isspace` is undefined for negative values.
    while (cursor != end && std::isspace(static_cast<unsigned char>(*cursor)))
        ++cursor;
    if (cursor != end && *cursor == '+')
        ++cursor;
    Number number{};
    const auto [rest, error] = std::from_chars(cursor, end, number);
    // `from_chars` also accepts "inf" and "nan", which are refused here, as is a number too large
    // for its type.
    if (error != std::errc() || !std::isfinite(number))
        return std::nullopt;
    cursor = rest;
    return number;
}

template <typename Number>
std::optional<Number> leadingNumberOf(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const char* cursor = bytes.begin();
    // What follows the number is ignored: "12.5m" gives 12.5, and "3.7" read as an int gives 3.
    return takeNumber<Number>(cursor, bytes.end());
}

} // namespace

QString xmlText(const QString& value)
{
    return value;
}

QString xmlText(double value)
{
    if (std::isinf(value))
        return kInfinity;
    return defined(value) ? formatExact(value) : QString();
}

QString xmlText(std::optional<int> value)
{
    return value ? QString::number(*value) : QString();
}

QString xmlText(std::optional<bool> value)
{
    return value ? QString::fromLatin1(*value ? "true" : "false") : QString();
}

QString xmlText(std::span<const double> values)
{
    QStringList texts;
    // Inside a list, even a missing value must hold its place.
    for (const double value : values)
        texts.append(formatExact(value));
    return texts.join(u' ');
}

void parseXmlText(const QString& text, QString& value)
{
    value = text;
}

void parseXmlText(const QString& text, double& value)
{
    // Infinity must be caught before the number reader, which refuses it.
    if (text.trimmed().startsWith(kInfinity, Qt::CaseInsensitive))
        value = std::numeric_limits<double>::infinity();
    else
        value = leadingNumberOf<double>(text).value_or(value);
}

void parseXmlText(const QString& text, std::optional<int>& value)
{
    if (const auto number = leadingNumberOf<int>(text))
        value = number;
}

void parseXmlText(const QString& text, std::optional<bool>& value)
{
    // " TRUE " and "1" both give true; any word outside the four changes nothing.
    const QString word = text.trimmed().toLower();
    if (word == u"true" || word == u"1")
        value = true;
    else if (word == u"false" || word == u"0")
        value = false;
}

std::vector<double> parseXmlNumbers(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const char* cursor = bytes.begin();
    std::vector<double> numbers;
    // Stops at the first piece that is no finite number, so "1 2 x 3" gives 1 and 2. Later numbers
    // thus cannot slip into an earlier place.
    while (const auto number = takeNumber<double>(cursor, bytes.end()))
        numbers.push_back(*number);
    return numbers;
}
