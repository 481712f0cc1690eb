/*
 * Turns stored lengths, angles, areas and volumes into the text a user sees, and typed text back
 * into numbers, by the unit settings in `project`. A `Project` unit is first replaced by a
 * concrete one through resolved(), since the SurveyUnits functions take concrete units only.
 * Formatting then runs from conversion through decimalsOf() to a SurveyUnits text function, while
 * parsing hands the text to a CParseEngine built for that call. These paths read `project` when
 * called, so a changed setting takes effect from the next call on.
 */
#include "ui/units/CSurveyUtility.h"

#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "services/PointStoreBase.h"
#include "ui/input/CParseEngine.h"
#include "ui/units/texts.h"

#include <QDateTime>

namespace {

constexpr int kGeodeticSecondDecimals = 5;
constexpr int kFeetInchStationDecimals = 2;

// Gives the parse engine its point recall. No store and an unknown name both come back as nullopt,
// and only the plan coordinates of a found point are passed on.
std::optional<Coord2> findProjectPoint(const QString& name)
{
    const PointStoreBase* store = PointStoreBase::find();
    const std::optional<Pnt> point = store ? store->GetPointCoords(name) : std::nullopt;
    return point ? std::optional(point->plan()) : std::nullopt;
}

} // namespace

double CSurveyUtility::ConvertLength(double value, UnitLength from, UnitLength to) const
{
    return SurveyUnits::convert(value, resolved(from), resolved(to));
}

double CSurveyUtility::ConvertAngle(double value, UnitAngle from, UnitAngle to) const
{
    return SurveyUnits::convert(value, resolved(from), resolved(to));
}

double CSurveyUtility::ConvertArea(double value, UnitArea from, UnitArea to) const
{
    return SurveyUnits::convert(value, resolved(from), resolved(to));
}

double CSurveyUtility::ConvertVolume(double value, UnitVolume from, UnitVolume to) const
{
    return SurveyUnits::convert(value, resolved(from), resolved(to));
}

double CSurveyUtility::toMetres(double length) const
{
    return SurveyUnits::convert(length, project.length, UnitLength::Metre);
}

double CSurveyUtility::fromMetres(double metres) const
{
    return SurveyUnits::convert(metres, UnitLength::Metre, project.length);
}

// In a south-azimuth project 10 becomes 190, and 200 becomes 380 and then 20. A second call undoes
// the first, so the same method serves both ways. An undefined value skips the addition and is
// returned as it came.
double CSurveyUtility::ApplyAngleDirection(double degrees) const
{
    const bool turned = project.direction == DirectionFormat::SouthAzimuth && defined(degrees);
    return turned ? SurveyUnits::NormalizeAngle(degrees + 180) : degrees;
}

QString CSurveyUtility::FormatLength(double value, LengthFormat format) const
{
    return SurveyUnits::lengthText(ConvertLength(value, format.from, format.to), resolved(format.to),
                                   decimalsOf(format));
}

QString CSurveyUtility::formatMetres(double metres, int precision) const
{
    return FormatLength(metres, {.from = UnitLength::Metre, .precision = precision});
}

QString CSurveyUtility::formatStation(double value, LengthFormat format) const
{
    const StationFormat form = project.stationForm();
    if (form == StationFormat::Plain)
        return FormatLength(value, format);
    // For feet and inches decimalsOf() yields 16, which stands for sixteenths and not for a count
    // of decimals. A station is written in decimal feet, so it takes its own count here.
    const int decimals =
        SurveyUnits::isFeetInches(resolved(format.to)) ? kFeetInchStationDecimals : decimalsOf(format);
    return SurveyUnits::stationText(ConvertLength(value, format.from, format.to), form, decimals);
}

QString CSurveyUtility::FormatAngle(double value, AngleFormat format) const
{
    return SurveyUnits::angleText(ConvertAngle(value, format.from, format.to), resolved(format.to),
                                  decimalsOf(format));
}

// The value is converted before it is normalized, so the circle it is brought into is that of the
// shown unit: 400 for gon, 360 for degrees. Both text functions take the same arguments, which
// lets the project's format pick one of them.
QString CSurveyUtility::formatDirection(double value, AngleFormat format) const
{
    const UnitAngle unit = resolved(format.to);
    const auto text =
        project.direction == DirectionFormat::Bearing ? SurveyUnits::bearingText : SurveyUnits::angleText;
    return text(SurveyUnits::NormalizeAngle(ConvertAngle(value, format.from, unit), unit), unit,
                decimalsOf(format));
}

QString CSurveyUtility::FormatArea(double value, UnitArea from, UnitArea to) const
{
    return SurveyUnits::areaText(ConvertArea(value, from, to), resolved(to));
}

QString CSurveyUtility::FormatVolume(double value, UnitVolume from, UnitVolume to) const
{
    return SurveyUnits::volumeText(ConvertVolume(value, from, to), resolved(to));
}

QString CSurveyUtility::FormatDate(const QDateTime& date)
{
    // The comparison below is strict, so a date exactly at the start of GPS time also gives an
    // empty text.
    const QDateTime gpsEpoch(QDate(1980, 1, 6), QTime(0, 0));
    return date.isValid() && date > gpsEpoch ? date.date().toString(Qt::ISODate) : QString();
}

std::array<Axis, 3> CSurveyUtility::axes() const
{
    const CoordinateOrder order = project.coordinateOrder;
    if (order == CoordinateOrder::NorthEast || order == CoordinateOrder::XNorthYEast)
        return {Axis::North, Axis::East, Axis::Elevation};
    return {Axis::East, Axis::North, Axis::Elevation};
}

QString CSurveyUtility::GetCoordLabel(int position, Label style) const
{
    // Both tables are indexed by the value of Axis and must keep its order: north, east,
    // elevation.
    static constexpr TextId kLong[] = {Text::AxisNorthing, Text::AxisEasting, Text::AxisElevation};
    static constexpr TextId kShort[] = {Text::AxisNorthingShort, Text::AxisEastingShort,
                                        Text::AxisElevationShort};
    switch (project.coordinateOrder) {
    case CoordinateOrder::XEastYNorth:
    // The letters already follow the chosen order, so axes() is not needed: with YEastXNorth,
    // position 0 is east and is called Y.
    case CoordinateOrder::XNorthYEast: return u"XYZ"_s.at(position);
    case CoordinateOrder::YEastXNorth: return u"YXZ"_s.at(position);
    default: {
        const TextId* labels = style == Label::Long ? kLong : kShort;
        return CLoadStr(labels[static_cast<int>(axes().at(position))]);
    }
    }
}

// The array is laid out in the order of Axis, so the axis at `position` serves as its index. When
// the project puts east first, position 0 picks `east`.
double CSurveyUtility::coordAt(int position, double north, double east, double elevation) const
{
    return std::array{north, east, elevation}[int(axes().at(position))];
}

// Cuts the text at the first character that is not a digit, point or sign: " 12.5m" leaves "12.5".
// An exponent is cut too, so "1e3" leaves "1".
double CSurveyUtility::ParseNumber(QStringView text)
{
    text = text.trimmed();
    const auto end =
        std::ranges::find_if_not(text, [](QChar c) { return QStringView(u"0123456789.-+").contains(c); });
    return leadingDouble(QStringView(text.begin(), end));
}

Result<double> CSurveyUtility::ParseDistance(const QString& text, DistanceInput input) const
{
    // `input` is a copy, so the units can be made concrete here without touching the caller's.
    input.in = resolved(input.in);
    input.out = resolved(input.out);
    return CParseEngine(project, findProjectPoint).ParseDistance(text, input);
}

Result<double> CSurveyUtility::ParseDirection(const QString& text, AngleInput input) const
{
    input.in = resolved(input.in);
    input.out = resolved(input.out);
    return CParseEngine(project, findProjectPoint).ParseDirection(text, input);
}

Result<double> CSurveyUtility::ParseAngle(const QString& text, AngleInput input) const
{
    // Set whatever the caller passed; the rest of the work is shared with ParseDirection.
    input.forceDirection = true;
    return ParseDirection(text, input);
}

// A project has no area setting of its own. The unit follows from the length unit, so US feet,
// decimal or with inches, give US square feet.
UnitArea CSurveyUtility::resolved(UnitArea unit) const
{
    return unit == UnitArea::Project ? SurveyUnits::areaUnitOf(project.length) : unit;
}

UnitVolume CSurveyUtility::resolved(UnitVolume unit) const
{
    return unit == UnitVolume::Project ? SurveyUnits::volumeUnitOf(project.length) : unit;
}

int CSurveyUtility::decimalsOf(const LengthFormat& format) const
{
    // A negative precision asks for the project's. The result must suit the target unit, so a
    // count it does not offer is replaced by the one the unit starts with.
    return SurveyUnits::ClampLengthPrecision(
        format.precision < 0 ? project.lengthPrecision : format.precision, resolved(format.to));
}

int CSurveyUtility::decimalsOf(const AngleFormat& format) const
{
    // An explicit precision is taken as it is; only the project's own goes through
    // MakePrecAngValid below.
    if (format.precision >= 0)
        return format.precision;
    const UnitAngle unit = resolved(format.to);
    if (unit == UnitAngle::Latitude || unit == UnitAngle::Longitude)
        return kGeodeticSecondDecimals;
    // The project's precision was chosen for the project's unit and may not exist in this one: 8
    // decimals suit decimal degrees, but seconds offer at most 6 and fall back to 0.
    return SurveyUnits::MakePrecAngValid(project.anglePrecision, unit);
}
