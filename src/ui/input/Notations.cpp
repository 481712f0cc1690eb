/*
 * Turns one typed word into an angle, a direction, a length or a station in the unit the caller
 * asks for, or into nullopt when no notation fits. CParseEngine tries these readers on the whole
 * text first and then on the pieces it cuts, so refusing a length such as "5-3" is what lets it
 * become a subtraction. The readers work on their own copy of the text: they take out unit and
 * quadrant letters, blank out separating marks and add up the number fields that are left. A unit
 * marker in the text outranks the unit of the field.
 */
#include "ui/input/Notations.h"

#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "ui/units/SurveyUnits.h"

#include <QRegularExpression>

#include <algorithm>
#include <span>

namespace {

constexpr double kInchesPerFoot = 12;

// An empty text passes, so a caller that needs a digit has to test for one separately.
bool holdsOnly(const QString& text, QStringView allowed)
{
    return std::ranges::all_of(text, [allowed](QChar c) { return allowed.contains(c); });
}

// Several numbers pass, but two decimal points do not: "1..2" is refused here and stays free to be
// read as a point pair.
bool holdsOneNumberAtLeast(const QString& text)
{
    return text.count(u'.') < 2 && std::ranges::any_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Puts blanks in place of the marks instead of deleting them, so that 5'6" becomes the fields 5
// and 6 and not 56.
void blankOut(QString& text, QStringView characters)
{
    for (const QChar c : characters)
        text.replace(c, u' ');
}

qsizetype firstOf(const QString& text, QChar a, QChar b)
{
    const auto found = std::ranges::find_if(text, [=](QChar c) { return c == a || c == b; });
    return found == text.end() ? -1 : found - text.begin();
}

std::vector<double> tokenValues(const QString& text)
{
    std::vector<double> values;
    for (const QString& token : text.split(u' ', Qt::SkipEmptyParts))
        values.push_back(leadingDouble(token));
    return values;
}

/// Removes the first of `markers` that the text holds and returns its unit.
template <class Unit>
std::optional<Unit> takeMarker(QString& text, std::initializer_list<std::pair<QString, Unit>> markers)
{
    // The order of the list decides, not the place in the text, so a marker must stand before
    // those it contains: with "m" ahead of "mm", "5mm" would lose both letters and read as metres.
    for (const auto& [marker, unit] : markers) {
        if (text.contains(marker)) {
            text.remove(marker);
            return unit;
        }
    }
    return std::nullopt;
}

/// Removes the letters of "n45e" and the like and returns the quadrant, 1 to 4 clockwise; 0 without them.
int takeQuadrant(QString& text)
{
    const qsizetype meridian = firstOf(text, u'n', u's');
    const qsizetype side = firstOf(text, u'e', u'w');
    // A missing side is -1 and so fails the second test too. The text is still untouched when 0 is
    // returned.
    if (meridian < 0 || side < meridian)
        return 0;
    const bool north = text[meridian] == u'n';
    const bool east = text[side] == u'e';
    // The side letter stands behind the meridian letter, so removing it first keeps the other
    // index valid.
    text.remove(side, 1).remove(meridian, 1);
    return east ? (north ? 1 : 2) : (north ? 4 : 3);
}

/// Whether `degrees` can be the angle of a quadrant bearing, which runs from its meridian to at most 90°.
bool inQuadrant(double degrees)
{
    constexpr double kRightAngle = 90;
    constexpr double kTolerance = 1e-9;
    return degrees >= -kTolerance && degrees <= kRightAngle + kTolerance;
}

// For 30° the quadrants 1 to 4 give 30, 150, 210 and 330. The quadrant must be checked beforehand,
// as at() throws outside that range.
double azimuthOf(int quadrant, double degrees)
{
    return std::array{degrees, 180 - degrees, 180 + degrees, 360 - degrees}.at(quadrant - 1);
}

/// A number with at most a unit after it. Anything more is arithmetic, which is not for this reader.
std::optional<double> readMarkedNumber(const QString& text)
{
    static const QRegularExpression pattern(u"^ *[+-]?[0-9.]+(e[+-]?[0-9]+)?[a-z_° '\"]*$"_s);
    return pattern.match(text).hasMatch() ? std::optional(leadingDouble(text)) : std::nullopt;
}

/// Spreads DDD.MMmm or DDD.MMSSss into separate fields.
QString unpack(QString text, UnitAngle unit)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0 || text.contains(u' ') || SurveyUnits::GetUnitAngBase(unit) != UnitAngle::DegMinSec)
        return text;
    // The added zeros make short fractions long enough to cut: "45.3" becomes "45 30 00.0", so the
    // 3 counts as 30 minutes. The insertions run from right to left because an earlier one would
    // shift the later position.
    text.append(u"0000"_s)[point] = u' ';
    return unit == UnitAngle::DegMin ? text.insert(point + 3, u'.')
                                     : text.insert(point + 5, u'.').insert(point + 3, u' ');
}

std::optional<double> readDegrees(QString text, UnitAngle unit)
{
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    // The sign is noted before the minuses are blanked, since a minus also separates fields. Kept
    // apart, it covers the whole angle: "-0-30" gives -0.5, where a zero degrees field could carry
    // no sign.
    const bool negative = text.startsWith(u'-');
    blankOut(text, u"°^'\"-");
    if (!holdsOnly(text, u" .0123456789"))
        return std::nullopt;
    text = text.trimmed();
    // Without the zero, ".30" would unpack to an empty degrees field, which tokenValues skips, and
    // 30 minutes would become 30 degrees.
    if (text.startsWith(u'.'))
        text.prepend(u'0');

    std::vector<double> fields = tokenValues(unpack(text, unit));
    if (fields.size() > 3)
        return std::nullopt;
    fields.resize(3);
    const double degrees = fields[0] + fields[1] / 60 + fields[2] / 3600;
    return negative ? -degrees : degrees;
}

bool isDigit(const QString& text, qsizetype at)
{
    return at >= 0 && at < text.size() && text[at].isDigit();
}

/// Takes the degree marks out of "45.5d" or "d45.5", and turns the "d" of "45d30" into the space between
/// whole degrees and minutes. False for a text that no reading explains, such as "45.5d30" or "1d2d3".
bool takeDegreeMarks(QString& text)
{
    bool separated = false;
    // The search resumes at the same index, because a removal moves the next character there and a
    // replaced mark no longer matches.
    for (qsizetype at = text.indexOf(u'd'); at >= 0; at = text.indexOf(u'd', at)) {
        if (!isDigit(text, at - 1) || !isDigit(text, at + 1)) {
            text.remove(at, 1);
            continue;
        }
        // A decimal point may follow the separator but not precede it: "45d30.5" is 45° 30.5',
        // while "45.5d30" is refused.
        if (separated || text.first(at).contains(u'.'))
            return false;
        separated = true;
        text[at] = u' ';
    }
    return true;
}

/// Reads the number and sets `unit` to what it turns out to be in.
std::optional<double> readAngleValue(QString text, UnitAngle& unit)
{
    using enum UnitAngle;
    for (const auto& [marker, marked] : {std::pair{u"g"_s, Gon}, {u"r"_s, Radian}, {u"_°"_s, Degrees}}) {
        if (text.contains(marker)) {
            unit = marked;
            return readMarkedNumber(text);
        }
    }
    if (const auto marked = takeMarker<UnitAngle>(text, {{u"dms"_s, DegMinSec}, {u"dm"_s, DegMin}})) {
        unit = *marked;
    } else if (text.contains(u'd')) {
        if (!takeDegreeMarks(text))
            return std::nullopt;
        // Set before the number is read, so that unpack leaves the decimals alone: "45.5d" is
        // 45.5°, where "45.5" in a DDD.MMSS field is 45°50'.
        unit = Degrees;
    } else if (SurveyUnits::GetUnitAngBase(unit) != DegMinSec)
        return readMarkedNumber(text);
    return readDegrees(text.trimmed(), unit);
}

UnitLength takeLengthUnit(QString& text, UnitLength in)
{
    using enum UnitLength;
    if (const auto marked = takeMarker<UnitLength>(text, {{u"mm"_s, Millimetre},
                                                          {u"cm"_s, Centimetre},
                                                          {u"m"_s, Metre},
                                                          {u"ftus"_s, UsFoot},
                                                          {u"usft"_s, UsFoot},
                                                          {u"ft"_s, Foot},
                                                          {u"in"_s, Inch}}))
        return *marked;
    if (text.contains(u'"') && !text.contains(u'\''))
        return Inch;
    const UnitLength base = SurveyUnits::GetUnitLenBase(in);
    // Fields apart are feet and inches only where the project counts in feet: in metres "1 5" is a slip.
    const bool metric = base == Metre || base == Millimetre || base == Centimetre;
    // An apostrophe means feet even in a metric field; a blank does so just outside metric ones.
    if (text.contains(u'\'') || (text.contains(u' ') && !metric))
        return base == UsFoot ? UsFoot : Foot;
    return base;
}

/// Whole inches, a fraction, or both.
double inchesOf(std::span<const double> fields)
{
    switch (fields.size()) {
    case 0: return 0;
    case 1: return fields[0];
    // The slash has been blanked by now, so two fields are numerator and denominator: 1/2" gives
    // 0.5.
    case 2: return fields[0] / fields[1];
    case 3: return fields[0] + fields[1] / fields[2];
    // NaN passes through the caller's sum to the check that ends ReadLength.
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

std::optional<double> ReadLength(QString text, UnitLength in, UnitLength out)
{
    if (!holdsOneNumberAtLeast(text) || (text.contains(u'.') && text.contains(u'/')))
        return std::nullopt;
    // The sign is set aside until the parts are summed, so -5'6" is -5.5 feet and not -4.5.
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text.remove(0, 1);
    // The calculator hands a length back with its unit after an underscore: "3.048_m", "10_ft".
    static const QRegularExpression tagged(u"(?<=[0-9.])_(?=(m|ft|ftus)$)"_s);
    text.remove(tagged);
    // Must come before the marks are blanked, because the unit is judged from them.
    const UnitLength unit = takeLengthUnit(text, in);
    blankOut(text, u"'\"/");
    if (!holdsOnly(text, u" .0123456789"))
        return std::nullopt;

    const std::vector<double> fields = tokenValues(text);
    // The digit test at the top guarantees a first field. In feet, the rest are inches: 5'6 1/2"
    // gives 5 + 6.5 / 12, about 5.5417.
    double value = fields.front();
    if (unit == UnitLength::Foot || unit == UnitLength::UsFoot)
        value += inchesOf(std::span(fields).subspan(1)) / kInchesPerFoot;
    else if (unit == UnitLength::Inch)
        value = inchesOf(fields);
    else if (fields.size() > 1)
        return std::nullopt; // a metric length is one number: "25/2" is a division, "1 5m" a slip
    value = SurveyUnits::convert(negative ? -value : value, unit, out);
    return defined(value) ? std::optional(value) : std::nullopt;
}

QString lettersOf(const QString& word)
{
    // "deg" marks degrees before any "g" can mark gons, and before its "e" can be taken for east.
    return word.toLower().trimmed().replace(u"deg"_s, u"d"_s);
}

} // namespace

bool NamesGeographicDirection(const QString& word)
{
    QString text = lettersOf(word);
    // The length test keeps out the empty text and pieces such as "es", which "nesw" also
    // contains.
    return (text.size() == 1 && u"nesw"_s.contains(text)) || takeQuadrant(text) != 0;
}

std::optional<double> ReadAngle(const QString& word, UnitAngle in, UnitAngle out)
{
    QString text = lettersOf(word);
    // The position in "nesw" counts quarter turns from north, so "w" gives 270°.
    if (const qsizetype cardinal = u"nesw"_s.indexOf(text); text.size() == 1 && cardinal >= 0)
        return SurveyUnits::convert(90.0 * cardinal, UnitAngle::Degrees, out);
    if (!holdsOneNumberAtLeast(text))
        return std::nullopt;

    double sign = 1;
    // Hemisphere letters give a sign, "49 s" being -49, and are removed before takeQuadrant could
    // see them.
    if (in == UnitAngle::Latitude || in == UnitAngle::Longitude) {
        sign = text.contains(in == UnitAngle::Latitude ? u's' : u'w') ? -1 : 1;
        text.removeIf([](QChar c) { return QStringView(u"nsew").contains(c); });
    }
    const int quadrant = takeQuadrant(text);
    // Changes `in` to the unit that a marker names, so the conversions below must come after it.
    const std::optional<double> value = readAngleValue(text, in);
    if (!value || !defined(*value))
        return std::nullopt;
    if (quadrant == 0)
        return SurveyUnits::convert(sign * *value, in, out);
    const double degrees = SurveyUnits::convert(*value, in, UnitAngle::Degrees);
    if (!inQuadrant(degrees))
        return std::nullopt;
    return SurveyUnits::convert(azimuthOf(quadrant, degrees), UnitAngle::Degrees, out);
}

std::optional<double> ReadBearingWord(const QString& word, UnitAngle in, UnitAngle out)
{
    const QString text = word.trimmed();
    if (text.isEmpty() || text.startsWith(u'-'))
        return std::nullopt;
    // Other characters mean a written-out form: "N45E" goes by its letters, and "45-30" is an
    // azimuth without a quadrant digit.
    if (!holdsOnly(text, u".0123456789"))
        return ReadAngle(text, in, out);

    // In degrees, "445" is quadrant 4 and 45, hence 315°. A lone "4" leaves no angle and is
    // refused, as is a leading point, whose digitValue is -1.
    const int quadrant = text.front().digitValue();
    const std::optional<double> degrees = ReadAngle(text.sliced(1), in, UnitAngle::Degrees);
    if (!degrees || !inQuadrant(*degrees) || quadrant < 1 || quadrant > 4)
        return std::nullopt;
    return SurveyUnits::convert(azimuthOf(quadrant, *degrees), UnitAngle::Degrees, out);
}

std::optional<double> ReadDistanceWord(const QString& word, UnitLength in, UnitLength out)
{
    return ReadLength(word.toLower().trimmed(), in, out);
}

std::optional<double> ReadStationWord(const QString& word, UnitLength in, UnitLength out)
{
    QString text = word.toLower().trimmed();
    if (const qsizetype plus = text.indexOf(u'+'); plus >= 0) {
        if (text.count(u'+') > 1 || text.endsWith(u'+') || text.first(plus).contains(u'.'))
            return std::nullopt;
        // The digits are joined, not added: "1+234.500" is read as 1234.500.
        text.remove(plus, 1);
    }
    return ReadLength(text, in, out);
}
