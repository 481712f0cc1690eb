#include "platform/base/NumberText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int kMostDecimals = 30;

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

enum class Extent { Leading, Whole };

template <class Number>
std::optional<Number> read(QByteArrayView text, Extent extent)
{
    const char* first = std::find_if_not(text.begin(), text.end(), isBlank);
    if (text.end() - first > 1 && first[0] == '+' && first[1] != '-')
        ++first;
    Number value{};
    const auto [rest, error] = std::from_chars(first, text.end(), value);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    if (extent == Extent::Whole && !std::all_of(rest, text.end(), isBlank))
        return std::nullopt;
    return value;
}

template <class Number>
std::optional<Number> read(QStringView text, Extent extent)
{
    QVarLengthArray<char, 64> bytes(text.size());
    std::ranges::transform(text, bytes.begin(),
                           [](QChar c) { return c.unicode() < 0x80 ? c.toLatin1() : '?'; });
    return read<Number>(QByteArrayView(bytes.data(), bytes.size()), extent);
}

bool isNegativeZero(const char* first, const char* last)
{
    return *first == '-' && std::all_of(first + 1, last, [](char c) { return c == '0' || c == '.'; });
}

QString withoutNegativeZero(const char* first, const char* last)
{
    if (isNegativeZero(first, last))
        ++first;
    return QString::fromLatin1(first, last - first);
}

} // namespace

QString formatFixed(double value, int decimals)
{
    FixedDigits digits;
    const auto written = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed,
                                       std::clamp(decimals, 0, kMostDecimals));
    return withoutNegativeZero(digits.data(), written.ptr);
}

qsizetype formatFixedInto(FixedDigits& digits, double value, int decimals)
{
    char* last = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed,
                               std::clamp(decimals, 0, kMostDecimals))
                     .ptr;
    if (isNegativeZero(digits.begin(), last))
        last = std::copy(digits.begin() + 1, last, digits.begin());
    return last - digits.begin();
}

QString formatZeroPadded(double value, int width, int decimals)
{
    QString text = formatFixed(value, decimals);
    return text.insert(text.startsWith(u'-') ? 1 : 0,
                       QString(std::max<qsizetype>(0, width - text.size()), u'0'));
}

QString formatExact(double value)
{
    FixedDigits digits;
    const auto written = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed);
    return withoutNegativeZero(digits.data(), written.ptr);
}

std::optional<double> parseDouble(QStringView text)
{
    return read<double>(text, Extent::Whole);
}

std::optional<int> parseInt(QStringView text)
{
    return read<int>(text, Extent::Whole);
}

double leadingDouble(QStringView text)
{
    return read<double>(text, Extent::Leading).value_or(0.0);
}

int leadingInt(QStringView text)
{
    return read<int>(text, Extent::Leading).value_or(0);
}

std::optional<double> parseDouble(QByteArrayView text)
{
    return read<double>(text, Extent::Whole);
}

std::optional<int> parseInt(QByteArrayView text)
{
    return read<int>(text, Extent::Whole);
}

double leadingDouble(QByteArrayView text)
{
    return read<double>(text, Extent::Leading).value_or(0.0);
}

int leadingInt(QByteArrayView text)
{
    return read<int>(text, Extent::Leading).value_or(0);
}
