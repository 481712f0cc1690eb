/*
 * Drives the program's screens as a user would, to check that directions and angles survive
 * typing, display and storage in each unit and direction format of a project. The first two tests
 * look at single fields: the value behind a field stays in degrees, directions from north, while
 * its text follows the project's units. The last two set up a station on point 1 through the
 * dialogs, measure shots by hand and compare the stored coordinates with the expected offsets.
 * Units come either from assigning the project settings directly or from the settings screens.
 */
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"

#include <functional>
#include <numbers>

namespace {

using Journey = AppTest;

/// A direction or an angle as each format shows it and is typed in it.
struct Format {
    UnitSettings units;
    QString southEast; ///< the direction 135° from north
    QString angle;     ///< an angle of 135°
};

// Units not named in a row keep their defaults, degrees and azimuths from north. A south azimuth
// adds half a circle, so 135° shows as 315° and 150 gon as 350 gon; a bearing counts back from
// south, 180 - 135 = 45 towards east. The last column changes with the angle unit alone, since a
// plain angle has no reference direction.
const Format kFormats[] = {
    {{}, u"135°00'00\""_s, u"135°00'00\""_s},
    {{.direction = DirectionFormat::SouthAzimuth}, u"315°00'00\""_s, u"135°00'00\""_s},
    {{.direction = DirectionFormat::Bearing}, u"S45°00'00\"E"_s, u"135°00'00\""_s},
    {{.angle = UnitAngle::Gon}, u"150gon"_s, u"150gon"_s},
    {{.angle = UnitAngle::Gon, .direction = DirectionFormat::SouthAzimuth}, u"350gon"_s, u"150gon"_s},
    {{.angle = UnitAngle::Gon, .direction = DirectionFormat::Bearing}, u"S50gonE"_s, u"150gon"_s},
};

TEST_F(Journey, EveryAngleAndDirectionFieldHoldsWhatItShowsInEveryFormat)
{
    bootWithProject();
    // The drawing tool below takes this point as the start of its line.
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 100, .east = 100, .name = u"1"_s})); });
    enum Kind { Direction, Angle };
    const struct {
        QStringList menu;
        // Empty when the field is there as soon as the screen opens.
        std::function<void()> prepare;
        QString label;
        Kind kind;
        QString close;
    } fields[] = {
        {{u"Calculations"_s, u"Triangle Solutions"_s},
         [&] { ui.choose(u"Known parts"_s, u"Two sides, opposite angle (SSA)"_s); },
         u"Angle A"_s,
         Angle,
         u"Cancel"_s},
        {{u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s},
         {},
         u"Angle"_s,
         Angle,
         u"Cancel"_s},
        {{u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s},
         [&] {
             // An earlier row has already typed into this screen, so opening it again brings up
             // this question. The first visit has none to answer, which makes the order of these
             // rows matter.
             ui.answer(u"Clear the values"_s, u"Yes"_s);
             ui.tap(u"By two azimuths"_s);
         },
         u"Azimuth before"_s,
         Direction,
         u"Cancel"_s},
        {{u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s},
         [&] {
             ui.answer(u"Clear the values"_s, u"Yes"_s);
             ui.tap(u"Translate"_s);
         },
         u"Azimuth"_s,
         Direction,
         u"Cancel"_s},
        {{u"Calculations"_s, u"Traverse/Intersect"_s},
         [&] { ui.choose(u"Computation"_s, u"Intersect: two directions"_s); },
         u"Direction from A"_s,
         Direction,
         u"Close"_s},
        {{u"Calculations"_s, u"Traverse/Intersect"_s},
         [&] { ui.choose(u"Computation"_s, u"Traverse: angle, distance"_s); },
         u"Angle right"_s,
         Angle,
         u"Close"_s},
        {{u"Calculations"_s, u"Curve Calculator"_s},
         [&] { ui.choose(u"Known"_s, u"Radius and delta"_s); },
         u"Delta"_s,
         Angle,
         u"Cancel"_s},
        {{u"Calculations"_s, u"Curve Calculator"_s}, {}, u"Start direction"_s, Direction, u"Cancel"_s},
        {{u"Survey Tools"_s, u"Draw"_s},
         [&] {
             ui.choose(u"Drawing"_s, u"Line"_s);
             ui.type(u"From"_s, u"1\n"_s);
         },
         u"Direction"_s,
         Direction,
         u"Close"_s},
        {{u"Survey Tools"_s, u"Point Patterns"_s}, {}, u"Rotation"_s, Direction, u"Close"_s},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.label.toStdString());
        menu(field.menu);
        // Calling an empty std::function would throw, so rows without a step are passed over here.
        if (field.prepare)
            field.prepare();
        for (const Format& format : kFormats) {
            SCOPED_TRACE(format.southEast.toStdString());
            // The units change while the screen stays open, so the same field must both read and
            // show the next text in the new format.
            ui.run([&] { GetUtility().project = format.units; });
            const QString& typed = field.kind == Angle ? format.angle : format.southEast;
            ui.type(field.label, typed);
            // Leaving the field ends the entry, so the text compared below is what the field shows
            // afterwards and not just the keys typed.
            ui.press(Qt::Key_Tab);
            const auto& shown = dynamic_cast<const ValueField&>(ui.control(field.label));
            // For example 350 gon from south is 150 gon from north, and 150 * 0.9 = 135 degrees.
            EXPECT_NEAR(shown.value(), 135, 1e-9);
            EXPECT_EQ(shown.text(), typed);
        }
        // Back to the defaults, so that the next screen does not open in the last format, gon with
        // bearings.
        ui.run([] { GetUtility().project = {}; });
        ui.tap(field.close);
        // Closing a tool may return to a submenu, whereas the next row's path starts from the top,
        // so this backs out to the map, which has no title, or to the main page.
        while (!ui.title().isEmpty() && !ui.title().startsWith(u"Project: "_s))
            ui.tap(u"Back"_s);
    }
}

// Guards against a direction being converted twice or not at all between two tools: 90 handed over
// as if it were from north would show here as 270 from south.
TEST_F(Journey, TheInverseToolHandsADirectionFieldWhatItShows)
{
    bootWithProject();
    ui.run([] {
        for (const Pnt& point :
             {Pnt{.north = 100, .east = 100, .name = u"1"_s}, Pnt{.north = 100, .east = 50, .name = u"2"_s}})
            ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
        GetUtility().project.direction = DirectionFormat::SouthAzimuth;
    });
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s});
    ui.tap(u"By two azimuths"_s);
    ui.tap(ui.control(u"Azimuth before"_s));
    ui.press(Qt::Key_Down, Qt::AltModifier);
    ui.tap(u"Inverse"_s);
    ui.type(u"From"_s, u"1\n"_s);
    ui.type(u"To"_s, u"2\n"_s);
    // Due west: 270 from north, 90 from south.
    ui.expectText(u"1-2: 50.000m at 90°00'00\""_s);
    ui.tap(u"Close"_s);
    ui.expectTitle(u"Rotate/Translate/Scale"_s);
    const auto& field = dynamic_cast<const ValueField&>(ui.control(u"Azimuth before"_s));
    EXPECT_EQ(field.text(), u"90°00'00\""_s);
    EXPECT_NEAR(field.value(), 270, 1e-9) << "held as the azimuth from north of due west";
    ui.tap(u"Cancel"_s);
}

/// From the first screen after boot: a new project "Site" in these units, its point 1 stored and occupied
/// with the total-station demo. Returns at Occupy Point.
void occupyPoint1InANewProject(ScreenDriver& ui, const QString& angle, const QString& directions)
{
    startSiteStandingOnPoint1(ui, [&] {
        ui.tap(u"Project Settings"_s);
        ui.tap(u"Units and Scale"_s);
        ui.choose(u"Angle"_s, angle);
        ui.choose(u"Directions"_s, directions);
        // One OK for the units page, one for the project settings behind it.
        ui.tap(u"OK"_s);
        ui.tap(u"OK"_s);
    });
    connectTheTotalStationDemo(ui);
}

TEST_F(Journey, ASouthAzimuthGonProjectIsSetUpByTheAzimuthTyped)
{
    boot();
    occupyPoint1InANewProject(ui, u"Gon"_s, u"South azimuth"_s);
    ASSERT_EQ(GetUtility().project.direction, DirectionFormat::SouthAzimuth);

    // 0 gon from south: the backsight is due south, and so is a shot turned 0 from it.
    ui.type(u"Instrument height"_s, u"1.5"_s);
    ui.tap(u"Backsight azimuth"_s);
    ui.type(u"Azimuth"_s, u"0"_s);
    ui.tap(u"OK"_s);
    // Circle reading, zenith angle and slope distance. A zenith angle of 100 gon is level, so the
    // whole distance is horizontal.
    measureManualShot(ui, u"0"_s, u"100"_s, u"50"_s);
    ui.tap(u"Accept"_s);
    const Pnt station = *CSvPnts::instance().GetPointCoords(u"1"_s);
    measureManualShot(ui, u"0"_s, u"100"_s, u"10"_s);
    ui.tap(u"Store"_s);
    // A direction of 0 from south is 180 from north, which takes the full 10 m off the northing
    // and leaves the easting alone.
    EXPECT_THAT(*CSvPnts::instance().GetPointCoords(u"2"_s), IsAt(station.north - 10, station.east));
    // 100 gon to the right of south is west.
    measureManualShot(ui, u"100"_s, u"100"_s, u"10"_s);
    ui.tap(u"Store"_s);
    EXPECT_THAT(*CSvPnts::instance().GetPointCoords(u"3"_s), IsAt(station.north, station.east - 10));
    const QByteArray raw = TempHome::read(projectFolder(u"Site"_s) + u"Site.raw"_s);
    EXPECT_TRUE(raw.contains(",BP0,BS0.00000,")) << raw.toStdString();
}

TEST_F(Journey, ABearingProjectShowsTheQuadrantDigitBearingBeforeSettingUp)
{
    boot();
    occupyPoint1InANewProject(ui, u"Degrees"_s, u"Quadrant bearing"_s);
    ui.type(u"Instrument height"_s, u"1.5"_s);
    ui.tap(u"Backsight bearing"_s);
    // The leading 3 picks the south-west quadrant and the rest is degrees, minutes and seconds
    // packed as 12.2257, giving S12°22'57"W, or 192°22'57" from north.
    ui.type(u"Bearing"_s, u"312.2257"_s);
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Occupy Point"_s);
    EXPECT_EQ(ui.value(u"Bearing"_s), u"S12°22'57\"W"_s);
    ui.tap(u"OK"_s);
    // Sighting the backsight at a reading of 0 makes the later reading of 90 the angle turned from
    // it.
    measureManualShot(ui, u"0"_s, u"90"_s, u"50"_s);
    ui.tap(u"Accept"_s);
    // Turned 90° right of S12°22'57"W is N77°37'03"W: 10 m that way.
    const Pnt station = *CSvPnts::instance().GetPointCoords(u"1"_s);
    measureManualShot(ui, u"90"_s, u"90"_s, u"10"_s);
    ui.tap(u"Store"_s);
    // 192°22'57" + 90° = 282°22'57" from north, in radians for the functions below: about 2.14 m
    // north and 9.77 m west of the station.
    const double azimuth = (282 + 22 / 60.0 + 57 / 3600.0) * std::numbers::pi / 180;
    EXPECT_THAT(*CSvPnts::instance().GetPointCoords(u"2"_s),
                IsAt(station.north + 10 * std::cos(azimuth), station.east + 10 * std::sin(azimuth)));
}

} // namespace
