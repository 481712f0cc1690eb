/*
 * Gives the unit declarations for metres, international feet and US survey feet, reads and writes
 * the "Units" element, and converts between a linear unit's name and its length. The names stay
 * text throughout; just the linear unit is ever turned into a number, through one table that
 * serves both directions.
 */
#include "platform/landxml/Units.h"

#include "platform/landxml/Attribute.h"

#include <cmath>

namespace {

constexpr std::tuple kAttributes{
    Attribute{"areaUnit", &Units::areaUnit},         Attribute{"linearUnit", &Units::linearUnit},
    Attribute{"volumeUnit", &Units::volumeUnit},     Attribute{"temperatureUnit", &Units::temperatureUnit},
    Attribute{"pressureUnit", &Units::pressureUnit}, Attribute{"diameterUnit", &Units::diameterUnit},
    Attribute{"angularUnit", &Units::angularUnit},   Attribute{"directionUnit", &Units::directionUnit},
};

struct LinearUnitLength {
    const char* name;
    double metres;
};

// US survey foot and foot differ by about 0.0000006 m, which adds up to roughly 0.6 m over a
// coordinate of 1,000,000 feet, so the two must stay separate entries.
constexpr LinearUnitLength kLinearUnits[] = {
    {"millimeter", 0.001}, {"centimeter", 0.01}, {"meter", 1.0},     {"kilometer", 1000.0},
    {"inch", 0.0254},      {"foot", 0.3048},     {"mile", 1609.344}, {"USSurveyFoot", 1200.0 / 3937.0},
};

constexpr QLatin1String kDecimalDegrees("decimal degrees");

} // namespace

Units Units::metres()
{
    // The initializers must keep the order in which the members are declared. `diameterUnit` is
    // left empty.
    return {.system = System::Metric,
            .areaUnit = QStringLiteral("squareMeter"),
            .linearUnit = QStringLiteral("meter"),
            .volumeUnit = QStringLiteral("cubicMeter"),
            .temperatureUnit = QStringLiteral("celsius"),
            .pressureUnit = QStringLiteral("mmHG"),
            .angularUnit = kDecimalDegrees,
            .directionUnit = kDecimalDegrees};
}

Units Units::internationalFeet()
{
    return {.system = System::Imperial,
            .areaUnit = QStringLiteral("squareFoot"),
            .linearUnit = QStringLiteral("foot"),
            .volumeUnit = QStringLiteral("cubicYard"),
            .temperatureUnit = QStringLiteral("fahrenheit"),
            .pressureUnit = QStringLiteral("inHG"),
            .angularUnit = kDecimalDegrees,
            .directionUnit = kDecimalDegrees};
}

Units Units::usSurveyFeet()
{
    // Only the linear unit differs; area and volume keep the names "squareFoot" and "cubicYard".
    Units units = internationalFeet();
    units.linearUnit = QStringLiteral("USSurveyFoot");
    return units;
}

Units Units::read(System system, const XmlAttributes& attributes)
{
    Units units{.system = system};
    readAttributes(attributes, units, kAttributes);
    return units;
}

std::optional<double> Units::metresPerUnit() const
{
    // Letter case does not matter, so "Meter" gives 1.0. An empty name matches no entry.
    for (const auto& [name, length] : kLinearUnits) {
        if (linearUnit.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return length;
    }
    return std::nullopt;
}

QString Units::linearUnitOf(double metres)
{
    // Absorbs rounding in a computed length, yet is far smaller than the gap between the two feet,
    // so 0.3048 finds "foot" and not "USSurveyFoot".
    constexpr double kSameLength = 1e-12;
    for (const auto& [name, length] : kLinearUnits) {
        if (std::abs(length - metres) < kSameLength)
            return QString::fromLatin1(name);
    }
    return {};
}

void Units::toXml(XmlWriter& out) const
{
    out.start("Units");
    startElement(out, system == System::Metric ? "Metric" : "Imperial", *this, kAttributes);
    // The first `end` closes "Metric" or "Imperial", the second "Units".
    out.end();
    out.end();
}
