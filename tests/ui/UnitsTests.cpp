/*
 * Tests both directions between text and numbers: typed distances and directions read by
 * CParseEngine, and values formatted by CSurveyUtility. The typed cases are tables of text and
 * expected value, which pass through one shared checker and a small set of known points, so that
 * point pairs such as 1..2 can be worked out. Distances come back in the unit under test and
 * directions in decimal degrees, whatever unit was typed. The formatting tests concentrate on
 * rounding, signs, carries and undefined values.
 */
#include "platform/base/Defined.h"
#include "support/Testing.h"
#include "ui/input/CParseEngine.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"

namespace {

// An empty optional, which marks input the parser has to reject.
constexpr std::optional<double> kRefused;

struct Typed {
    QString text;
    std::optional<double> value;
};

// The first coordinate is north and the second east. From 1 to 2 is 30 north and 40 east, hence a
// distance of 50 and a direction of 53.13°; 2 to 3 is 40 and 1 to 3 is 30. An unknown name gives
// an empty optional, whereas point 4 is found but has no usable position.
std::optional<Coord2> findPoint(const QString& name)
{
    // Point 4 exists without a plan position, as an unresolved reference of an imported file leaves it.
    // Points 100 and A-1 have names that also read as a value and as a sum.
    const std::map<QString, Coord2> points = {{"1", {1000, 2000}},   {"2", {1030, 2040}},
                                              {"3", {1030, 2000}},   {"4", {}},
                                              {"100", {1000, 2040}}, {"A-1", {1000, 2040}}};
    return points.contains(name) ? std::optional(points.at(name)) : std::nullopt;
}

// Checks acceptance first and compares numbers only if both sides have one, so a mismatch fails
// without reading an empty value. A refusal must quote the typed text in its message.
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

// The same unit is used for the project, for bare numbers and for the result, so the expected
// values are in the unit being typed.
void expectDistances(UnitLength unit, const std::vector<Typed>& cases, bool arithmetic = true,
                     bool pointPairs = true)
{
    const CParseEngine engine({.length = unit}, findPoint);
    expectReadings(cases, [&](const QString& text) {
        return engine.ParseDistance(
            text, {.in = unit, .out = unit, .pointPairs = pointPairs, .arithmetic = arithmetic});
    });
}

// Bare numbers are read in the project's angle unit, but the expected values are decimal degrees:
// 100 gon is listed as 90.
void expectDirections(const UnitSettings& project, const std::vector<Typed>& cases)
{
    const CParseEngine engine(project, findPoint);
    expectReadings(cases,
                   [&](const QString& text) { return engine.ParseDirection(text, {.in = project.angle}); });
}

} // namespace

TEST(TypedInput, Distances)
{
    // A chain adds its legs, so 1..2..3 is 50 + 40 = 90, and one operator may join values and
    // pairs: 1..2-2..3 is 50 - 40 = 10. A bare 100 is a value, but in 100..2 it names a point, 30
    // away from 2. A-1..2 could be read in two ways and is refused. The inch is 1/39.37 m, so 12in
    // gives 0.3048006, while 5'6" uses a foot of 0.3048 m and gives 1.6764.
    expectDistances(UnitLength::Metre, {{"1..2", 50},
                                        {"1..2..3", 90},
                                        {"1..2*2", 100},
                                        {"10+1..2", 60},
                                        {"1..2-2..3", 10},
                                        {"2-3", -1},
                                        {"5/2", 2.5},
                                        {"25/2", 12.5},
                                        {"25 / 2", 12.5},
                                        {"2.5/2", 1.25},
                                        {"150cm", 1.5},
                                        {"150 cm", 1.5},
                                        {"5'6\"", 1.6764},
                                        {"5 6", kRefused},
                                        {"1 5", kRefused},
                                        {"1 5m", kRefused},
                                        {"12in", 0.3048006},
                                        {"1..9", kRefused},
                                        {"1..4", kRefused},
                                        {"1..4*2", kRefused},
                                        {"10+4..1", kRefused},
                                        {"1..2..4", kRefused},
                                        {"1+2+3", kRefused},
                                        {"-2-3", kRefused},
                                        {"2.5/0", kRefused},
                                        {"m", kRefused},
                                        {"", kRefused},
                                        {QString(200, u'.'), kRefused},
                                        {"100..2", 30},
                                        {"100+1..2", 150},
                                        {"100", 100},
                                        {"A-1..2", kRefused},
                                        {"1", 1},
                                        {"3", 3},
                                        {"1500mm", 1.5},
                                        {"3/4\"", 0.01905004},
                                        {"+5", 5},
                                        // A number before a times sign scales the length after it.
                                        {"2*150cm", 3}});
    // In feet a space parts feet from inches: 5 6 1/2 is 5 + 6.5/12 = 5.5416667, and 5 3/4 is five
    // feet and three quarters of an inch. The minus of -5'6 covers the inches too. A US survey
    // foot is slightly longer than the foot used here, hence 10.00002.
    expectDistances(UnitLength::Foot, {{"5'6\"", 5.5},
                                       {"5 6 1/2", 5.5416667},
                                       {"5 3/4", 5.0625},
                                       {"-5'6", -5.5},
                                       {"10usft", 10.00002},
                                       {"10ftus", 10.00002},
                                       {"5 6", 5.5},
                                       {"2*5 6", 11},
                                       {"5 1/0", kRefused}});
    // With arithmetic off, a plus sign between numbers makes a station: 12+345.67 is 12 × 1000 +
    // 345.67. It needs a whole number before the sign and something after it; a leading plus is
    // still just a sign.
    expectDistances(UnitLength::Metre,
                    {{"12+345.67", 12345.67},
                     {"+5", 5},
                     {"2*3", kRefused},
                     {"1.2+3", kRefused},
                     {"1+2+3", kRefused},
                     {"12+", kRefused}},
                    false);
    // With point pairs off, 1..2 is refused even though both points exist.
    expectDistances(UnitLength::Metre, {{"1..2", kRefused}, {"12.5", 12.5}}, true, false);
}

TEST(TypedInput, Directions)
{
    // Bare numbers are packed degrees, minutes and seconds: 45.3012 is 45°30'12", and .5 is 50
    // minutes, or 0.833333°. They are unpacked before scaling, so 20*1.3000 is 20 × 1.5 = 30.
    // Three points give the angle at the middle one: from 2, point 1 lies at 233.13° and point 3
    // at 270°, which leaves 36.87°. The minus of -0 30 counts although the degrees are zero. A
    // quadrant bearing may reach 90 but not pass it.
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
                          {"1.2.3", kRefused},
                          {"45-30-12", 45.503333},
                          {"45.3012dms", 45.503333},
                          {"n45w", 315},
                          {"45ne", 45},
                          {" S ", 180},
                          {"100g", 90},
                          {"1.5r", 85.943669},
                          // Twice 45°30'12" either way round; twenty times 1°30'.
                          {"45.3012*2", 91.006667},
                          {"2*45.3012", 91.006667},
                          {"20*1.3000", 30},
                          {"2*45.5d", 91},
                          {"45x", kRefused}});
    // In bearing form the first digit is the quadrant and the rest the angle within it. 245.3015
    // is quadrant 2 with 45°30'15", so 180 - 45.504167 = 134.495833; 445 is 360 - 45 = 315.
    // Quadrant 5 does not exist, and 195 would exceed 90. For 245+10 the bearing is resolved to
    // 135 first and then turned by 10, giving 145.
    expectDirections({.direction = DirectionFormat::Bearing}, {{"245.3015", 134.495833},
                                                               {"1..2", 53.130102},
                                                               {"145", 45},
                                                               {"445", 315},
                                                               {"n45e", 45},
                                                               {"-145", kRefused},
                                                               {"5", kRefused},
                                                               {"S45°30'15\"E", 134.495833},
                                                               {"190", 90},
                                                               {"195", kRefused},
                                                               {"N95E", kRefused},
                                                               {"545", kRefused},
                                                               {"1.", kRefused},
                                                               // The term after the operator is a turn.
                                                               {"n45e+10", 55},
                                                               {"145+10", 55},
                                                               {"245+10", 145},
                                                               {"445+10", 325}});
    // N50gonE turned 10 gon: 60 gon from north.
    expectDirections({.angle = UnitAngle::Gon, .direction = DirectionFormat::Bearing}, {{"150+10", 54}});
    // Letters name a direction from north: S45E is 315 from south, and due south is 0.
    expectDirections({.direction = DirectionFormat::SouthAzimuth}, {{"1..2", 233.130102},
                                                                    {"1..4", kRefused},
                                                                    {"s45e", 315},
                                                                    {"n45w", 135},
                                                                    {" S ", 0},
                                                                    {"e", 270},
                                                                    {"s45e+10", 325},
                                                                    {"45.3012dms", 45.503333},
                                                                    {"135", 135}});
    // The letters put the direction 45° from north, which is 225° from south. The bare 50 is
    // measured from south already, so it is merely converted from gons.
    expectDirections({.angle = UnitAngle::Gon, .direction = DirectionFormat::SouthAzimuth},
                     {{"n50gone", 225}, {"50", 45}});
    // A times or divide sign scales what stands before it: 100 gon twice is 200 gon, half of it 50 gon.
    expectDirections({.angle = UnitAngle::Gon}, {{"100+50", 135},
                                                 {"100.0000gon", 90},
                                                 {"45deg", 45},
                                                 {"abc", kRefused},
                                                 {"100*2", 180},
                                                 {"2*100", 180},
                                                 {"100/2", 45},
                                                 {"100*2gon", 180},
                                                 {"2*1..2", 106.260204},
                                                 {"1..2*2", 106.260204}});
    // South and west come back negative, north and east positive.
    expectDirections({.angle = UnitAngle::Latitude}, {{"s 12 30", -12.5}, {"N49°30'00.00000\"", 49.5}});
    expectDirections({.angle = UnitAngle::Longitude}, {{"w 100", -100}});
    // In this unit the digits after the point are a decimal fraction, not minutes and seconds.
    expectDirections({.angle = UnitAngle::Degrees}, {{"45.3012", 45.3012}});
    // 45.30 is 45°30', or 45.5°, and doubles to 91.
    expectDirections({.angle = UnitAngle::DegMin}, {{"2*45.30", 91}});
}

TEST(Formatting, LengthsAndStations)
{
    CSurveyUtility units;
    // A value that rounds to zero must not keep its minus sign.
    EXPECT_EQ(units.FormatLength(-0.0004), "0.000m");
    EXPECT_EQ(units.FormatLength(kUndefined, {.to = UnitLength::Foot}), "");
    EXPECT_EQ(units.FormatLength(100, {.to = UnitLength::UsFoot}), "328.083'");
    EXPECT_EQ(units.FormatLength(0.3048, {.to = UnitLength::FootInch}), "1'0\"");
    // 0.3 m is 11.811 inches, and 0.811 × 16 rounds to 13 sixteenths. The sign has to stand before
    // the zero feet, or it would be lost.
    EXPECT_EQ(units.FormatLength(-0.3, {.to = UnitLength::FootInch}), "-0'11 13/16\"");
    // Halfway between one and two sixteenths of an inch takes the larger.
    EXPECT_EQ(units.FormatLength(0.09375, {.from = UnitLength::Inch, .to = UnitLength::FootInch}),
              "0'0 1/8\"");
    EXPECT_EQ(units.formatStation(1234.5), "1+234.500");
    EXPECT_EQ(units.FormatArea(4046.8564224, UnitArea::Project, UnitArea::Acre), "1.000 Acre");
    // Until a form is chosen, feet are stationed in hundreds and metres in thousands.
    for (const auto& [unit, chosen, station, text] :
         {std::tuple{UnitLength::UsFoot, std::optional<StationFormat>(), 1420.375, "14+20.375"},
          {UnitLength::Foot, std::nullopt, 600.0, "6+00.000"},
          {UnitLength::Metre, std::nullopt, 600.0, "0+600.000"},
          {UnitLength::UsFoot, StationFormat::Thousands, 600.0, "0+600.000"},
          {UnitLength::Metre, StationFormat::Hundreds, 600.0, "6+00.000"}}) {
        units.project.length = unit;
        units.project.station = chosen;
        EXPECT_EQ(units.formatStation(station), text) << int(unit);
    }
    // Undoes the units that the last round of the loop left behind, so that the stations below are
    // in the default length unit.
    units.project = {};
    units.project.station = StationFormat::Hundreds;
    // The minus stands before the whole station even though its hundreds are zero, and the rest is
    // padded to two digits.
    EXPECT_EQ(units.formatStation(-5, {.precision = 1}), "-0+05.0");
    EXPECT_EQ(units.formatStation(5, {.precision = 1}), "0+05.0");
    EXPECT_EQ(units.formatStation(1234.5, {.precision = 1}), "12+34.5");
    // An undefined value gives an empty text from these formatters, not a number or a lone unit.
    for (const QString& text :
         {units.formatStation(kUndefined), units.FormatAngle(kUndefined), units.formatDirection(kUndefined),
          units.FormatArea(kUndefined), units.FormatVolume(kUndefined), units.formatMetres(kUndefined)})
        EXPECT_EQ(text, "");
}

TEST(Formatting, TemperatureAndPressure)
{
    // (212 - 32) × 5/9 = 100.
    EXPECT_NEAR(SurveyUnits::ConvertTemperature(212, UnitTemperature::Fahrenheit, UnitTemperature::Celsius),
                100, 1e-9);
    // 760 mmHg is one standard atmosphere, 1013.25 millibars.
    EXPECT_NEAR(SurveyUnits::ConvertPressure(760, UnitPressure::MmHg, UnitPressure::Millibar), 1013.25, 1e-9);
}

TEST(Formatting, AnglesCarryIntoTheFieldBefore)
{
    CSurveyUtility units;
    // 59.9996 seconds round to 60.000 at three decimals, so the minute goes up to 01 instead of
    // the text showing 60 seconds.
    EXPECT_EQ(units.FormatAngle(10 + 59.9996 / 3600, {.precision = 3}), u"10°01'00.000\""_s);
    // Rounding reaches 360° here, which has to be written as 0.
    EXPECT_EQ(units.FormatAngle(359.99999, {.to = UnitAngle::DegMin}), u"0°00'"_s);
    EXPECT_EQ(units.FormatAngle(359.99999, {.to = UnitAngle::Degrees, .precision = 3}), u"0.000°"_s);
    // The packed form runs the fields together after the point, 34 minutes and then 56.78 seconds;
    // the precision counts decimals of the second.
    EXPECT_EQ(units.FormatAngle(12 + 34 / 60.0 + 56.78 / 3600, {.to = UnitAngle::Packed, .precision = 2}),
              "12.345678");
    EXPECT_EQ(units.FormatAngle(-117.5, {.to = UnitAngle::Longitude}), u"W117°30'00.00000\""_s);
    // A negative direction is first brought into the circle: -90° is 270°, or 300 gon.
    EXPECT_EQ(units.formatDirection(-90, {.to = UnitAngle::Gon, .precision = 1}), "300.0gon");
    // A turn of nothing, as a computation leaves it, is no full circle in gons or radians either.
    EXPECT_EQ(units.FormatAngle(360 - 1e-9, {.to = UnitAngle::Gon, .precision = 4}), "0.0000gon");
    EXPECT_EQ(units.FormatAngle(360 - 1e-9, {.to = UnitAngle::Radian, .precision = 4}), "0.0000rad");
    // The counterpart to the lines above: 399.99994 rounds down to 399.9999, short of the full
    // circle, and must not turn into 0.
    EXPECT_EQ(units.FormatAngle(399.99994, {.from = UnitAngle::Gon, .to = UnitAngle::Gon, .precision = 4}),
              "399.9999gon");
    units.project.direction = DirectionFormat::Bearing;
    // The same direction that the parser reads from 245.3015 in bearing form.
    EXPECT_EQ(units.formatDirection(134.495833), u"S45°30'15\"E"_s);
}

TEST(Formatting, CoordinateLabelsFollowTheOrder)
{
    CSurveyUtility units;
    // The index is a position in the display order and not a fixed axis: 0 is the northing by
    // default but the easting once the order is EastNorth. Position 2 is still the elevation after
    // that change.
    EXPECT_EQ(units.GetCoordLabel(0), "Northing");
    EXPECT_EQ(units.GetCoordLabel(1, CSurveyUtility::Label::Short), "E");
    units.project.coordinateOrder = CoordinateOrder::EastNorth;
    EXPECT_EQ(units.GetCoordLabel(0, CSurveyUtility::Label::Short), "E");
    EXPECT_EQ(units.GetCoordLabel(2), "Elevation");
    units.project.coordinateOrder = CoordinateOrder::YEastXNorth;
    EXPECT_EQ(units.GetCoordLabel(0), "Y");
}
