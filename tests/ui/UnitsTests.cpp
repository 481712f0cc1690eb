#include "platform/base/Defined.h"
#include "support/Testing.h"
#include "ui/input/CParseEngine.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr std::optional<double> kRefused;

struct Typed {
    QString text;
    std::optional<double> value;
};

std::optional<Coord2> findPoint(const QString& name)
{
    // Point 4 exists without a plan position, as an unresolved reference of an imported file leaves it.
    const std::map<QString, Coord2> points = {
        {"1", {1000, 2000}}, {"2", {1030, 2040}}, {"3", {1030, 2000}}, {"4", {}}};
    return points.contains(name) ? std::optional(points.at(name)) : std::nullopt;
}

void expectReadings(const std::vector<Typed>& cases,
                    const std::function<Result<double>(const QString&)>& read)
{
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        const Result<double> value = read(text);
        EXPECT_EQ(bool(value), expected.has_value());
        if (value && expected) {
            EXPECT_NEAR(*value, *expected, 1e-6);
        } else if (!value) {
            EXPECT_TRUE(value.message().contains(text));
        }
    }
}

void expectDistances(UnitLength unit, const std::vector<Typed>& cases, bool arithmetic = true)
{
    const CParseEngine engine({.length = unit}, findPoint);
    expectReadings(cases, [&](const QString& text) {
        return engine.ParseDistance(text, {.in = unit, .out = unit, .arithmetic = arithmetic});
    });
}

void expectDirections(const UnitSettings& project, const std::vector<Typed>& cases)
{
    const CParseEngine engine(project, findPoint);
    expectReadings(cases,
                   [&](const QString& text) { return engine.ParseDirection(text, {.in = project.angle}); });
}

} // namespace

TEST(TypedInput, Distances)
{
    expectDistances(
        UnitLength::Metre,
        {{"1..2", 50},          {"1..2..3", 90},       {"1..2*2", 100},     {"10+1..2", 60},
         {"1..2-2..3", 10},     {"2-3", -1},           {"5/2", 2.5},        {"25/2", 12.5},
         {"25 / 2", 12.5},      {"2.5/2", 1.25},       {"150cm", 1.5},      {"150 cm", 1.5},
         {"5'6\"", 1.6764},     {"5 6", kRefused},     {"1 5", kRefused},   {"1 5m", kRefused},
         {"12in", 0.3048006},   {"1..9", kRefused},    {"1..4", kRefused},  {"1..4*2", kRefused},
         {"10+4..1", kRefused}, {"1..2..4", kRefused}, {"1+2+3", kRefused}, {"-2-3", kRefused},
         {"2.5/0", kRefused},   {"m", kRefused},       {"", kRefused},      {QString(200, u'.'), kRefused}});
    expectDistances(UnitLength::Foot, {{"5'6\"", 5.5},
                                       {"5 6 1/2", 5.5416667},
                                       {"5 3/4", 5.0625},
                                       {"-5'6", -5.5},
                                       {"10usft", 10.00002},
                                       {"5 1/0", kRefused}});
    expectDistances(UnitLength::Metre, {{"12+345.67", 12345.67}, {"2*3", kRefused}, {"1.2+3", kRefused}},
                    false);
}

TEST(TypedInput, Directions)
{
    expectDirections({}, {{"1..2", 53.130102},
                          {"1..2..3", 36.869898},
                          {"1..2+90", 143.130102},
                          {"45.3012", 45.503333},
                          {"45°30'12\"", 45.503333},
                          {"45-30", 45.5},
                          {"-0 30", -0.5},
                          {".5", 0.833333},
                          {"45d30", 45.5},
                          {"45d30'15\"", 45.5041667},
                          {"-45d30", -45.5},
                          {"45.5d", 45.5},
                          {"45.5d30", kRefused},
                          {"45deg", 45},
                          {"n45dege", 45},
                          {"n90e", 90},
                          {"N95E", kRefused},
                          {"1..4", kRefused},
                          {"1..4+90", kRefused},
                          {"1..2..4", kRefused},
                          {"s45w", 225},
                          {" w ", 270},
                          {"n45e+10", 55},
                          {"road", kRefused},
                          {"45 30 12 5", kRefused},
                          {"1.2.3", kRefused}});
    expectDirections({.direction = DirectionFormat::Bearing}, {{"245.3015", 134.495833},
                                                               {"S45°30'15\"E", 134.495833},
                                                               {"190", 90},
                                                               {"195", kRefused},
                                                               {"N95E", kRefused},
                                                               {"545", kRefused},
                                                               {"1.", kRefused}});
    expectDirections({.direction = DirectionFormat::SouthAzimuth},
                     {{"1..2", 233.130102}, {"1..4", kRefused}});
    expectDirections({.angle = UnitAngle::Gon},
                     {{"100+50", 135}, {"100.0000gon", 90}, {"45deg", 45}, {"abc", kRefused}});
    expectDirections({.angle = UnitAngle::Latitude}, {{"s 12 30", -12.5}, {"N49°30'00.00000\"", 49.5}});
}

TEST(Formatting, LengthsAndStations)
{
    CSurveyUtility units;
    EXPECT_EQ(units.FormatLength(-0.0004), "0.000m");
    EXPECT_EQ(units.FormatLength(kUndefined, {.to = UnitLength::Foot}), "");
    EXPECT_EQ(units.FormatLength(100, {.to = UnitLength::UsFoot}), "328.083'");
    EXPECT_EQ(units.FormatLength(0.3048, {.to = UnitLength::FootInch}), "1'0\"");
    EXPECT_EQ(units.FormatLength(-0.3, {.to = UnitLength::FootInch}), "-0'11 13/16\"");
    EXPECT_EQ(units.formatStation(1234.5), "1+234.500");
    EXPECT_EQ(units.FormatArea(4046.8564224, UnitArea::Project, UnitArea::Acre), "1.000Acre");
    units.project.station = StationFormat::Hundreds;
    EXPECT_EQ(units.formatStation(-5, {.precision = 1}), "-0+05.0");
}

TEST(Formatting, AnglesCarryIntoTheFieldBefore)
{
    CSurveyUtility units;
    EXPECT_EQ(units.FormatAngle(10 + 59.9996 / 3600, {.precision = 3}), u"10°01'00.000\""_s);
    EXPECT_EQ(units.FormatAngle(359.99999, {.to = UnitAngle::DegMin}), u"0°00'"_s);
    EXPECT_EQ(units.FormatAngle(359.99999, {.to = UnitAngle::Degrees, .precision = 3}), u"0.000°"_s);
    EXPECT_EQ(units.FormatAngle(12 + 34 / 60.0 + 56.78 / 3600, {.to = UnitAngle::Packed, .precision = 2}),
              "12.345678");
    EXPECT_EQ(units.FormatAngle(-117.5, {.to = UnitAngle::Longitude}), u"W117°30'00.00000\""_s);
    EXPECT_EQ(units.formatDirection(-90, {.to = UnitAngle::Gon, .precision = 1}), "300.0gon");
    units.project.direction = DirectionFormat::Bearing;
    EXPECT_EQ(units.formatDirection(134.495833), u"S45°30'15\"E"_s);
}

TEST(Formatting, CoordinateLabelsFollowTheOrder)
{
    CSurveyUtility units;
    EXPECT_EQ(units.GetCoordLabel(0), "Northing");
    EXPECT_EQ(units.GetCoordLabel(1, CSurveyUtility::Label::Short), "E");
    units.project.coordinateOrder = CoordinateOrder::EastNorth;
    EXPECT_EQ(units.GetCoordLabel(0, CSurveyUtility::Label::Short), "E");
    EXPECT_EQ(units.GetCoordLabel(2), "Elevation");
    units.project.coordinateOrder = CoordinateOrder::YEastXNorth;
    EXPECT_EQ(units.GetCoordLabel(0), "Y");
}
