#include "platform/base/NumberText.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace {

constexpr int kMostDecimals = 30;

template <class Char>
bool isBlank(Char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

enum class Extent { Leading, Whole };

constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

template <class Char>
bool isDigit(Char c)
{
    return c >= '0' && c <= '9';
}

/// A number written as most are, "[-]digits[.digits]" with at most 15 digits, and where it ends. Those
/// digits are a whole number that a double holds exactly, and so is the power of ten of its decimals: one
/// division rounds their quotient as the full conversion rounds the text. Anything else gives nothing.
template <class Char>
std::optional<std::pair<double, const Char*>> plainDecimal(const Char* first, const Char* last)
{
    constexpr int kMostDigits = 15;
    const bool negative = first != last && *first == '-';
    const Char* at = negative ? first + 1 : first;
    std::uint64_t digits = 0;
    int count = 0;
    const auto take = [&] {
        for (; at != last && isDigit(*at); ++at, ++count)
            digits = digits * 10 + std::uint64_t(*at - '0');
    };
    take();
    if (count == 0)
        return std::nullopt;
    int decimals = 0;
    if (at != last && *at == '.') {
        ++at;
        const int whole = count;
        take();
        decimals = count - whole;
        if (decimals == 0)
            return std::nullopt;
    }
    if (count > kMostDigits || (at != last && (*at == 'e' || *at == 'E')))
        return std::nullopt;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[size_t(decimals)];
    return std::pair{negative ? -magnitude : magnitude, at};
}

template <class Number>
std::optional<Number> read(QByteArrayView text, Extent extent)
{
    // Through a lambda, so that the test is inlined: a number field of a table is mostly leading blanks.
    const auto blank = [](char c) { return isBlank(c); };
    const char* first = std::find_if_not(text.begin(), text.end(), blank);
    if (text.end() - first > 1 && first[0] == '+' && first[1] != '-')
        ++first;
    Number value{};
    const char* rest = nullptr;
    if constexpr (std::is_same_v<Number, double>) {
        if (const auto plain = plainDecimal(first, text.end()))
            std::tie(value, rest) = *plain;
    }
    if (!rest) {
        const auto [end, error] = std::from_chars(first, text.end(), value);
        if (error != std::errc() || !std::isfinite(value))
            return std::nullopt;
        rest = end;
    }
    if (extent == Extent::Whole && !std::all_of(rest, text.end(), blank))
        return std::nullopt;
    return value;
}

template <class Number>
std::optional<Number> read(QStringView text, Extent extent)
{
    // Most numbers are plain decimals, read as they stand: no character beyond ASCII takes part in one, so
    // this gives what reading the narrowed text below gives.
    if constexpr (std::is_same_v<Number, double>) {
        const auto blank = [](char16_t c) { return isBlank(c); };
        const char16_t* const last = text.utf16() + text.size();
        const char16_t* first = std::find_if_not(text.utf16(), last, blank);
        if (last - first > 1 && first[0] == u'+' && first[1] != u'-')
            ++first;
        if (const auto plain = plainDecimal(first, last)) {
            if (extent == Extent::Whole && !std::all_of(plain->second, last, blank))
                return std::nullopt;
            return plain->first;
        }
    }
    const auto narrow = [](QChar c) { return c.unicode() < 0x80 ? c.toLatin1() : '?'; };
    // A number's text is short: it is narrowed on the stack, into bytes that need no clearing first.
    constexpr qsizetype kShort = 64;
    if (text.size() <= kShort) {
        std::array<char, kShort> bytes;
        std::ranges::transform(text, bytes.begin(), narrow);
        return read<Number>(QByteArrayView(bytes.data(), text.size()), extent);
    }
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::ranges::transform(text, bytes.begin(), narrow);
    return read<Number>(QByteArrayView(bytes), extent);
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

/// The value rounded to `decimals` places the way "%.*f" rounds it, as an integer count of the last place,
/// when a product in doubles settles it. Below 2^52 every half is a double, and rounding the product keeps
/// the exact value's side of each half, so only a product that lands on a half leaves it open: that one, and
/// larger values, take the exact conversion.
std::optional<std::uint64_t> scaledRounding(double magnitude, int decimals)
{
    constexpr const auto& kPowers = kPowersOfTen;
    constexpr double kLargest = 4503599627370496.0; // 2^52
    if (decimals >= int(kPowers.size()) || !(magnitude < kLargest / kPowers[decimals]))
        return std::nullopt;
    const double scaled = magnitude * kPowers[decimals];
    if (!(scaled < kLargest))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (fraction == 0.5)
        return std::nullopt;
    return static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

/// "00" to "99", for writing digits two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[size_t(2 * i)] = char('0' + i / 10);
        pairs[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

/// Writes a count of the last of `decimals` places as fixed-point digits, with a minus sign unless it is
/// zero.
char* writeScaled(char* first, std::uint64_t count, int decimals, bool negative)
{
    if (negative && count != 0)
        *first++ = '-';
    // 2^52 has 16 digits, and at most 15 decimals come with a leading zero. They are set down from the last,
    // before the middle of a buffer twice that size: each part then goes out as one copy of a fixed size,
    // without a call. What such a copy brings beyond the part is overwritten or lies past the end returned.
    constexpr size_t kMostDigits = 24;
    std::array<char, 2 * kMostDigits> digits;
    char* const end = digits.begin() + kMostDigits;
    char* at = end;
    for (; count >= 100; count /= 100) {
        at -= 2;
        std::memcpy(at, &kDigitPairs[size_t(2 * (count % 100))], 2);
    }
    if (count >= 10) {
        at -= 2;
        std::memcpy(at, &kDigitPairs[size_t(2 * count)], 2);
    } else {
        *--at = char('0' + count);
    }
    while (end - at <= decimals)
        *--at = '0';
    char* const point = end - decimals;
    std::memcpy(first, at, kMostDigits);
    first += point - at;
    if (decimals > 0) {
        *first++ = '.';
        std::memcpy(first, point, kMostDigits);
        first += decimals;
    }
    return first;
}

/// "%.*f" of the value without a minus sign on a zero, into `digits`; returns the end.
char* writeFixed(FixedDigits& digits, double value, int decimals)
{
    decimals = std::clamp(decimals, 0, kMostDecimals);
    if (const auto count = scaledRounding(std::abs(value), decimals))
        return writeScaled(digits.begin(), *count, decimals, std::signbit(value));
    char* last = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, decimals).ptr;
    if (isNegativeZero(digits.begin(), last))
        last = std::copy(digits.begin() + 1, last, digits.begin());
    return last;
}

} // namespace

QString formatFixed(double value, int decimals)
{
    FixedDigits digits;
    return QString::fromLatin1(digits.data(), writeFixed(digits, value, decimals) - digits.data());
}

qsizetype formatFixedInto(FixedDigits& digits, double value, int decimals)
{
    return writeFixed(digits, value, decimals) - digits.begin();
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
