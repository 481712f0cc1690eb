/*
 * Writes values that are already in their unit as text, with the unit's mark, sign or letters.
 * Undefined values are caught before any digits are made and give an empty text. Angles in degrees
 * and lengths in feet and inches go through the split functions of SurveyUnits, which round and
 * carry, and the helpers here only lay out the resulting fields. Where a sign is written
 * separately, it is chosen from the rounded value, so a value that rounds to zero carries no
 * minus.
 */
#include "ui/units/SurveyUnits.h"

#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "ui/units/texts.h"

namespace {

using SurveyUnits::LastField;

QString minus(bool negative)
{
    return negative ? u"-"_s : QString();
}

/// Minutes or seconds, with two digits before the point.
QString sixtieths(double value, int decimals = 0)
{
    // The width counts the point as well: two digits, the point and the decimals, so 5.5 with one
    // decimal is padded to four characters, "05.5".
    return formatZeroPadded(value, decimals == 0 ? 2 : decimals + 3, decimals);
}

// Expects a split rounded to the same `decimals`; otherwise the seconds could print as 60. The
// sign is left out, because callers put a minus or a hemisphere letter in front.
QString FormatDegMinSec(const SurveyUnits::SplitAngle& split, int decimals)
{
    return u"%1°%2'%3\""_s.arg(formatFixed(split.degrees, 0), sixtieths(split.minutes),
                               sixtieths(split.seconds, decimals));
}

QString feetInchesText(double feet)
{
    const SurveyUnits::FeetInches split = SurveyUnits::SplitFeetInches(feet);
    const QString fraction =
        split.numerator == 0 ? QString() : u" %1/%2"_s.arg(split.numerator).arg(split.denominator);
    // The sign is written apart from the feet, which would lose it when they are zero: -0.5 feet
    // reads -0'6".
    return minus(split.negative) + u"%1'%2%3\""_s.arg(split.feet).arg(split.inches).arg(fraction);
}

QString degreesText(double degrees, UnitAngle unit, int decimals)
{
    // The split must round in the last field that is shown, or a carry would be missed: 10.99999°
    // in minutes with two decimals is 660.00' and reads 11°00.00'.
    const LastField last = unit == UnitAngle::Degrees  ? LastField::Degrees
                           : unit == UnitAngle::DegMin ? LastField::Minutes
                                                       : LastField::Seconds;
    const SurveyUnits::SplitAngle split = SurveyUnits::SplitDegrees(degrees, decimals, last);
    const QString sign = minus(split.negative);
    const QString whole = sign + formatFixed(split.degrees, 0);
    switch (unit) {
    case UnitAngle::Degrees: return sign + formatFixed(split.degrees, decimals) + u'°';
    case UnitAngle::DegMin: return whole + u'°' + sixtieths(split.minutes, decimals) + u'\'';
    case UnitAngle::DegMinSec: return sign + FormatDegMinSec(split, decimals);
    case UnitAngle::Packed:
        // Minutes and seconds follow the point as bare digits, so 12°05'07.25" becomes 12.050725.
        // Both fields need their leading zeros, since position alone tells them apart.
        return whole + u'.' + sixtieths(split.minutes) + sixtieths(split.seconds, decimals).remove(u'.');
    case UnitAngle::Latitude:
        // The letter replaces the minus; zero counts as north here and as east below.
        return CLoadStr(split.negative ? Text::HemisphereSouth : Text::HemisphereNorth) +
               FormatDegMinSec(split, decimals);
    case UnitAngle::Longitude:
        return CLoadStr(split.negative ? Text::HemisphereWest : Text::HemisphereEast) +
               FormatDegMinSec(split, decimals);
    default: return {};
    }
}

QString withSuffix(double value, int decimals, QStringView suffix)
{
    return defined(value) ? formatFixed(value, decimals).append(suffix) : QString();
}

/// As the degree styles do, an angle just short of the full circle that rounds to it reads 0.
double belowFullCircle(double value, UnitAngle unit, int decimals)
{
    const double full = SurveyUnits::convert(360, UnitAngle::Degrees, unit);
    // With four decimals 399.99996 gon would print as 400.0000 and gives 0 instead. Values already
    // at or above the full circle pass unchanged.
    return defined(value) && value < full && SurveyUnits::RoundToDecimals(value, decimals) >= full ? 0
                                                                                                   : value;
}

} // namespace

QString SurveyUnits::lengthText(double value, UnitLength unit, int decimals)
{
    if (isFeetInches(unit))
        return defined(value) ? feetInchesText(value) : QString();
    const bool feet = unit == UnitLength::Foot || unit == UnitLength::UsFoot;
    // Feet are shown with the foot mark, while symbol() gives the form that is typed, "ft" or
    // "usft".
    return withSuffix(value, decimals, feet ? u"'"_s : symbol(unit));
}

QString SurveyUnits::stationText(double value, StationFormat format, int decimals)
{
    if (!defined(value))
        return {};
    const int digitsAfterPlus = format == StationFormat::Hundreds ? 2 : 3;
    // `tail` counts the characters after the plus: its digits and, if there are decimals, the
    // point and those. Three digits with three decimals make 7.
    const int tail = digitsAfterPlus + (decimals > 0 ? decimals + 1 : 0);
    // Padding to one more than the tail keeps a digit before the plus: 1234.5 gives 1+234.500 and
    // 12.5 gives 0+012.500.
    QString text = formatZeroPadded(std::abs(value), tail + 1, decimals);
    // Read back from the rounded text, so -0.0004 with three decimals shows no minus.
    const bool negative = value < 0 && leadingDouble(text) > 0;
    return minus(negative) + text.insert(text.size() - tail, u'+');
}

QString SurveyUnits::angleText(double value, UnitAngle unit, int decimals)
{
    switch (unit) {
    case UnitAngle::Radian: return withSuffix(belowFullCircle(value, unit, decimals), decimals, u"rad");
    case UnitAngle::Gon: return withSuffix(belowFullCircle(value, unit, decimals), decimals, u"gon");
    case UnitAngle::ArcSecond: return withSuffix(value, decimals, u"\"");
    default: return defined(value) ? degreesText(value, unit, decimals) : QString();
    }
}

QString SurveyUnits::bearingText(double value, UnitAngle unit, int decimals)
{
    if (!defined(value))
        return {};
    constexpr TextId kQuadrants[] = {Text::QuadrantNorthEast, Text::QuadrantSouthEast,
                                     Text::QuadrantSouthWest, Text::QuadrantNorthWest};
    const double azimuth = NormalizeAngle(convert(value, unit, UnitAngle::Degrees));
    // Normalizing keeps the azimuth below 360, so the quadrant stays within 0 to 3 and can index
    // the table.
    const int quadrant = int(azimuth / 90);
    // Even quadrants count up from the meridian behind them, odd ones back from the one ahead:
    // 200° is 20° from south and 300° is 60° from north. The quadrant is settled before rounding,
    // so 89.99999° in whole seconds reads as 90°00'00" between north and east.
    const double fromMeridian = quadrant % 2 == 0 ? azimuth - quadrant * 90 : (quadrant + 1) * 90 - azimuth;
    const QString letters = CLoadStr(kQuadrants[quadrant]);
    return letters.left(1) + angleText(convert(fromMeridian, UnitAngle::Degrees, unit), unit, decimals) +
           letters.right(1);
}

// Areas have a fixed three decimals, whatever precision the project uses for lengths.
QString SurveyUnits::areaText(double value, UnitArea unit)
{
    constexpr int kDecimals = 3;
    switch (unit) {
    case UnitArea::SquareMetre: return withSuffix(value, kDecimals, u"m²");
    case UnitArea::Hectare: return withSuffix(value, kDecimals, u"ha");
    case UnitArea::SquareFoot:
    case UnitArea::UsSquareFoot: return withSuffix(value, kDecimals, u" SqFt");
    case UnitArea::Acre:
    case UnitArea::UsAcre: return withSuffix(value, kDecimals, u" Acre");
    default: return {};
    }
}

QString SurveyUnits::volumeText(double value, UnitVolume unit)
{
    constexpr int kDecimals = 1;
    switch (unit) {
    case UnitVolume::CubicMetre: return withSuffix(value, kDecimals, u" m³");
    // The mark names the kind of foot, which the area texts leave out.
    case UnitVolume::CubicFoot: return withSuffix(value, kDecimals, u" CubeFt(Intl)");
    case UnitVolume::UsCubicFoot: return withSuffix(value, kDecimals, u" CubeFt(US)");
    default: return {};
    }
}
