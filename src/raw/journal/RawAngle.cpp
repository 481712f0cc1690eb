#include "raw/journal/RawAngle.h"

#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kGonsPerDegree = 400.0 / 360.0;

QString degreeForm(double degrees, int decimals)
{
    decimals = std::clamp(decimals, 0, 6);
    const auto scale = static_cast<qint64>(std::pow(10, decimals));
    // Counting in units of the last decimal carries a rounded 59.95" into the minutes and degrees exactly.
    const qint64 units = std::llround(std::abs(degrees) * 3600.0 * static_cast<double>(scale));
    const qint64 whole = units / (3600 * scale);
    const qint64 minutes = units / (60 * scale) % 60;
    const qint64 seconds = units / scale % 60;
    QString text = (degrees < 0 && units != 0 ? u"-"_s : QString()) + QString::number(whole) + u'.' +
                   QString::number(minutes).rightJustified(2, u'0') +
                   QString::number(seconds).rightJustified(2, u'0');
    if (decimals > 0)
        text += QString::number(units % scale).rightJustified(decimals, u'0');
    return text;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// The value of unsigned `text` in the usual form, ASCII digits with at most one point and not too many of
/// them, read without building a string; false for any other form, which parseDegreeForm reads. The value is
/// the one it gives: both read the degrees and the seconds as correctly rounded decimals.
bool readPlainDegreeForm(QStringView text, double& value)
{
    constexpr qsizetype kMostDigits = 40;
    const qsizetype point = text.indexOf(u'.');
    const QStringView wholeText = point < 0 ? text : text.first(point);
    const QStringView digits = point < 0 ? QStringView() : text.sliced(point + 1);
    if (wholeText.isEmpty() || wholeText.size() > kMostDigits || digits.size() > kMostDigits ||
        !std::ranges::all_of(wholeText, isAsciiDigit) || !std::ranges::all_of(digits, isAsciiDigit))
        return false;
    std::array<char, kMostDigits + 1> bytes{};
    const auto ascii = [](QChar c) { return static_cast<char>(c.unicode()); };
    char* last = std::ranges::transform(wholeText, bytes.begin(), ascii).out;
    double whole = 0;
    if (std::from_chars(bytes.data(), last, whole).ec != std::errc())
        return false;
    // The minutes are the first two digits and the seconds the rest, as "SS.s", with zeros to make up four.
    std::array<char, 4> padded{'0', '0', '0', '0'};
    std::ranges::transform(digits.first(std::min<qsizetype>(digits.size(), 4)), padded.begin(), ascii);
    const double minutes = (padded[0] - '0') * 10 + (padded[1] - '0');
    bytes = {padded[2], padded[3], '.'};
    last =
        std::ranges::transform(digits.sliced(std::min<qsizetype>(digits.size(), 4)), bytes.begin() + 3, ascii)
            .out;
    double seconds = 0;
    if (std::from_chars(bytes.data(), last, seconds).ec != std::errc())
        return false;
    value = whole + minutes / 60.0 + seconds / 3600.0;
    return true;
}

std::optional<double> parseDegreeForm(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    // Journals hold angles by the thousand, nearly all in the plain form.
    if (double value = 0; readPlainDegreeForm(text, value))
        return negative ? -value : value;
    const qsizetype point = text.indexOf(u'.');
    const QStringView wholeText = point < 0 ? text : text.left(point);
    const QString digits = point < 0 ? QString() : text.mid(point + 1).toString();
    const auto whole = parseDouble(wholeText);
    if (!whole || wholeText.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    for (const QChar c : digits)
        if (!c.isDigit())
            return std::nullopt;
    const QString padded = digits.leftJustified(4, u'0');
    const double minutes = padded.left(2).toInt();
    const double seconds = (padded.mid(2, 2) + u'.' + padded.mid(4)).toDouble();
    const double value = *whole + minutes / 60.0 + seconds / 3600.0;
    return negative ? -value : value;
}

} // namespace

bool isDegreeForm(UnitAngle unit)
{
    return unit != UnitAngle::Radian && unit != UnitAngle::Gon;
}

QString rawAngleText(double degrees, UnitAngle unit, int secondsDecimals)
{
    if (!defined(degrees))
        return {};
    switch (unit) {
    case UnitAngle::Radian: return formatFixed(degrees * kRadiansPerDegree, 6);
    case UnitAngle::Gon: return formatFixed(degrees * kGonsPerDegree, 5);
    default: return degreeForm(degrees, secondsDecimals < 0 ? 1 : secondsDecimals);
    }
}

std::optional<double> parseRawAngle(QStringView text, UnitAngle unit)
{
    if (isDegreeForm(unit))
        return parseDegreeForm(text);
    const auto value = parseDouble(text);
    if (!value)
        return std::nullopt;
    return unit == UnitAngle::Radian ? *value / kRadiansPerDegree : *value / kGonsPerDegree;
}
