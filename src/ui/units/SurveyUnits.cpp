/*
 * Holds the sizes of the units and does the arithmetic on them: conversion, normalizing, rounding,
 * the precisions on offer, and splitting a value into degrees, minutes and seconds or feet and
 * inches. Conversion works by ratio: each sizeOf() overload gives a unit's size in one base unit
 * of its kind, and scaled() multiplies by one size and divides by the other. Temperature stands
 * apart because its scales have different zeros. The split functions round first and divide
 * afterwards, so their fields can be printed without a further carry. Nothing here keeps state.
 */
#include "ui/units/SurveyUnits.h"

#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"

#include <numbers>
#include <numeric>

namespace {

constexpr double kFoot = 0.3048;
constexpr double kUsFoot = 1200.0 / 3937.0;
constexpr double kInch = 0.02540005;
constexpr double kSquareFeetPerAcre = 43560;
constexpr double kCircle = 360;
constexpr int kInchesPerFoot = 12;

// Each gives the size of a unit in the base unit of its kind.

double sizeOf(UnitLength unit)
{
    // Going through the base unit gives feet with inches the size of decimal feet, so the two
    // differ only in how they are written.
    switch (SurveyUnits::GetUnitLenBase(unit)) {
    case UnitLength::Foot: return kFoot;
    case UnitLength::UsFoot: return kUsFoot;
    case UnitLength::Millimetre: return 0.001;
    case UnitLength::Centimetre: return 0.01;
    case UnitLength::Inch: return kInch;
    default: return 1;
    }
}

double sizeOf(UnitAngle unit)
{
    switch (unit) {
    case UnitAngle::Radian: return 180 / std::numbers::pi;
    case UnitAngle::Gon: return 0.9;
    case UnitAngle::ArcSecond: return 1.0 / 3600;
    // Every written form of degrees has size 1, because such a value is held in decimal degrees
    // whichever way it is shown.
    default: return 1;
    }
}

double sizeOf(UnitArea unit)
{
    switch (unit) {
    case UnitArea::Hectare: return 10000;
    case UnitArea::SquareFoot: return kFoot * kFoot;
    case UnitArea::Acre: return kSquareFeetPerAcre * kFoot * kFoot;
    case UnitArea::UsSquareFoot: return kUsFoot * kUsFoot;
    case UnitArea::UsAcre: return kSquareFeetPerAcre * kUsFoot * kUsFoot;
    default: return 1;
    }
}

double sizeOf(UnitVolume unit)
{
    switch (unit) {
    case UnitVolume::CubicFoot: return kFoot * kFoot * kFoot;
    case UnitVolume::UsCubicFoot: return kUsFoot * kUsFoot * kUsFoot;
    default: return 1;
    }
}

double sizeOf(UnitPressure unit)
{
    constexpr double kAtmosphere = 1013.25;
    switch (unit) {
    case UnitPressure::MmHg: return kAtmosphere / 760;
    case UnitPressure::InHg: return kAtmosphere / 29.92126;
    default: return 1;
    }
}

// Units of equal size return the value untouched, which keeps it exact bit for bit, as from Foot
// to FootInch. Otherwise 10 feet become 10 * 0.3048 / 1 = 3.048 metres.
template <class Unit>
double scaled(double value, Unit from, Unit to)
{
    if (!defined(value))
        return kUndefined;
    return sizeOf(from) == sizeOf(to) ? value : value * sizeOf(from) / sizeOf(to);
}

double fullCircle(UnitAngle unit)
{
    // Rounding removes the floating-point residue of a division such as 360 / 0.9, so that a gon
    // circle is exactly 400. The circle in radians is no whole number and must not be rounded.
    return unit == UnitAngle::Radian ? 2 * std::numbers::pi : std::round(kCircle / sizeOf(unit));
}

// The decimals a unit starts with, the most it offers, and the mark that follows its last field.
struct AnglePrecisions {
    int initial;
    int most;
    QStringView suffix;
};

AnglePrecisions precisionsOf(UnitAngle unit)
{
    switch (unit) {
    case UnitAngle::Degrees: return {4, 8, u"°"};
    case UnitAngle::DegMin: return {2, 6, u"'"};
    case UnitAngle::Radian: return {6, 8, u"rad"};
    case UnitAngle::Gon: return {4, 8, u"gon"};
    // Covers the units whose last field is seconds, ArcSecond among them.
    default: return {0, 6, u"\""};
    }
}

} // namespace

namespace SurveyUnits {

double convert(double value, UnitLength from, UnitLength to)
{
    return scaled(value, from, to);
}

double convert(double value, UnitAngle from, UnitAngle to)
{
    return scaled(value, from, to);
}

double convert(double value, UnitArea from, UnitArea to)
{
    return scaled(value, from, to);
}

double convert(double value, UnitVolume from, UnitVolume to)
{
    return scaled(value, from, to);
}

double ConvertPressure(double value, UnitPressure from, UnitPressure to)
{
    return scaled(value, from, to);
}

double ConvertTemperature(double value, UnitTemperature from, UnitTemperature to)
{
    using enum UnitTemperature;
    constexpr double kFreezingFahrenheit = 32, kFahrenheitPerDegree = 1.8, kFreezingKelvin = 273.15;
    if (from == to || !defined(value))
        return value;
    // Both steps meet in Celsius, so each scale needs only its own rule: 50 °F becomes 10 °C and
    // then 283.15 K.
    if (from == Fahrenheit)
        value = (value - kFreezingFahrenheit) / kFahrenheitPerDegree;
    else if (from == Kelvin)
        value -= kFreezingKelvin;
    if (to == Fahrenheit)
        return value * kFahrenheitPerDegree + kFreezingFahrenheit;
    return to == Kelvin ? value + kFreezingKelvin : value;
}

double NormalizeAngle(double value, UnitAngle unit)
{
    // Arc seconds are left as they are, not brought into a circle.
    if (!defined(value) || unit == UnitAngle::ArcSecond)
        return value;
    const double circle = fullCircle(unit);
    value = std::fmod(value, circle);
    if (value < 0)
        value += circle;
    // Adding the circle to a tiny negative value can round to the full circle itself. That must
    // read 0, because the result has to stay below the circle.
    return value < circle ? value : 0;
}

double NormalizeAngleSigned(double value, UnitAngle unit)
{
    value = NormalizeAngle(value, unit);
    // Exactly half a circle stays positive: 180 remains 180, while 270 becomes -90.
    return value > fullCircle(unit) / 2 ? value - fullCircle(unit) : value;
}

double RoundToDecimals(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Floor after adding a half sends halves towards positive infinity, so -2.5 becomes -2 and not
    // -3.
    return defined(value) ? std::floor(value * scale + 0.5) / scale : kUndefined;
}

UnitLength GetUnitLenBase(UnitLength unit)
{
    using enum UnitLength;
    return unit == FootInch ? Foot : unit == UsFootInch ? UsFoot : unit;
}

UnitAngle GetUnitAngBase(UnitAngle unit)
{
    using enum UnitAngle;
    return unit == DegMin || unit == Latitude || unit == Longitude || unit == Packed ? DegMinSec : unit;
}

bool isFeetInches(UnitLength unit)
{
    // Only the two feet-and-inches forms have a length base other than themselves. A new entry in
    // GetUnitLenBase would therefore count as feet and inches here too.
    return GetUnitLenBase(unit) != unit;
}

UnitArea areaUnitOf(UnitLength unit)
{
    switch (GetUnitLenBase(unit)) {
    case UnitLength::Foot: return UnitArea::SquareFoot;
    case UnitLength::UsFoot: return UnitArea::UsSquareFoot;
    default: return UnitArea::SquareMetre;
    }
}

UnitVolume volumeUnitOf(UnitLength unit)
{
    switch (GetUnitLenBase(unit)) {
    case UnitLength::Foot: return UnitVolume::CubicFoot;
    case UnitLength::UsFoot: return UnitVolume::UsCubicFoot;
    default: return UnitVolume::CubicMetre;
    }
}

QString symbol(UnitLength unit)
{
    switch (GetUnitLenBase(unit)) {
    case UnitLength::Foot: return u"ft"_s;
    case UnitLength::UsFoot: return u"usft"_s;
    case UnitLength::Millimetre: return u"mm"_s;
    case UnitLength::Centimetre: return u"cm"_s;
    case UnitLength::Inch: return u"in"_s;
    default: return u"m"_s;
    }
}

int GetPrecLenTest(UnitLength unit)
{
    return isFeetInches(unit) ? kSixteenths : UnitSettings().lengthPrecision;
}

int GetPrecAngTest(UnitAngle unit)
{
    return precisionsOf(unit).initial;
}

// Despite the name, a value out of range is not moved to the nearest limit but reset: 9 decimals
// become the starting precision, not 6. For feet and inches any input gives 16.
int ClampLengthPrecision(int precision, UnitLength unit)
{
    return isFeetInches(unit) || precision < 0 || precision > kMostLengthDecimals ? GetPrecLenTest(unit)
                                                                                  : precision;
}

int MakePrecAngValid(int precision, UnitAngle unit)
{
    return precision < 0 || precision > precisionsOf(unit).most ? GetPrecAngTest(unit) : precision;
}

QList<Precision> GetPrecAngList(UnitAngle unit)
{
    const AnglePrecisions offered = precisionsOf(unit);
    QList<Precision> list;
    // The text is one step of the last field: 2 decimals of seconds give 0.01".
    for (int decimals = 0; decimals <= offered.most; ++decimals)
        list.append({formatFixed(std::pow(10.0, -decimals), decimals).append(offered.suffix), decimals});
    return list;
}

SplitAngle SplitDegrees(double degrees, int decimals, LastField last)
{
    // Rounding the whole angle in units of its last field makes every carry come out right.
    const double perDegree = last == LastField::Degrees ? 1 : last == LastField::Minutes ? 60 : 3600;
    double rest = std::abs(degrees) * perDegree;
    // Rounding goes through the printed text, so the fields hold the digits that formatFixed would
    // show. With one decimal, 10°59'59.96" is 39599.96 seconds, becomes 39600.0 and splits into
    // 11°00'00.0".
    if (decimals >= 0)
        rest = leadingDouble(formatFixed(rest, decimals));

    // The sign is decided after rounding, so a small negative angle that rounds to nothing is not
    // negative.
    SplitAngle split{.negative = degrees < 0 && rest > 0};
    // Takes the lowest field off `rest` and leaves the next larger unit there, so seconds must be
    // taken before minutes. The quotient is whole by construction, and round() clears any
    // floating-point residue.
    const auto takeSixtieths = [&rest] {
        const double field = std::fmod(rest, 60);
        rest = std::round((rest - field) / 60);
        return field;
    };
    if (last == LastField::Seconds)
        split.seconds = takeSixtieths();
    if (last != LastField::Degrees)
        split.minutes = takeSixtieths();
    // An angle just below 360 can round up to it and then reads 0.
    split.degrees = rest >= kCircle ? rest - kCircle : rest;
    return split;
}

FeetInches SplitFeetInches(double feet)
{
    // Whole sixteenths are counted before the division, so a carry reaches inches and feet by
    // itself. 41.01 feet are 7873.92 sixteenths, rounded to 7874: 492 inches and 2/16, that is 41
    // feet, 0 inches and 1/8.
    const qint64 sixteenths = std::llround(std::abs(feet) * kInchesPerFoot * kSixteenths);
    const qint64 inches = sixteenths / kSixteenths;
    const int numerator = int(sixteenths % kSixteenths);
    // Without the special case, gcd(0, 16) = 16 would turn an empty fraction into 0/1 instead of
    // 0/16.
    const int common = numerator == 0 ? 1 : std::gcd(numerator, kSixteenths);
    return {.negative = feet < 0 && sixteenths != 0,
            .feet = inches / kInchesPerFoot,
            .inches = int(inches % kInchesPerFoot),
            .numerator = numerator / common,
            .denominator = kSixteenths / common};
}

} // namespace SurveyUnits
