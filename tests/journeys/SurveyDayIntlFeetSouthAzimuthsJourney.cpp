#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/StoredPoints.h"
#include "support/ui/ScreenDriver.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundLayers.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

using SurveyDay = AppTest;

/// At the New Project page, its name typed: international feet and south azimuths, the rest as offered.
void chooseFeetAndSouthAzimuths(ScreenDriver& ui)
{
    ui.tap("Project Settings");
    ui.tap("Units and Scale");
    ui.choose("Distance", "International feet");
    ui.choose("Directions", "South azimuth");
    ui.tap("OK");
    ui.tap("OK");
}

/// Program Settings > Points: the coordinate order, which takes effect at the next start.
void chooseCoordinateOrder(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu,
                           const QString& order)
{
    menu(QStringList{"Settings", "Options"});
    ui.expectTitle("Program Settings");
    ui.tap("Points");
    ui.choose("Coordinate order", order);
    ui.tap("OK");
    ui.answer("started again", "Continue");
}

/// Measures a sideshot by its typed reading and stores it as `name` with `code`.
void storeSideshot(ScreenDriver& ui, const QString& name, const QString& code,
                   std::array<const char*, 3> reading)
{
    measureManualShot(ui, reading[0], reading[1], reading[2]);
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Point"), name);
    ui.type("Code", code);
    ui.tap("Store");
    if (ui.shows(u"is not in the code library"_s))
        ui.tap("Yes");
}

/// Exports through the Import/Export menu item `path` into `file` of the project's folder.
void exportTo(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu, const QStringList& path,
              const QString& file)
{
    menu(path);
    ui.type("File name", file);
    ui.tap("Save");
    ui.answer(file);
}

} // namespace

// A surveyor's day in international feet, DMS and south azimuths in a job on the offered grid at scale 1,
// with the total-station demo and its readings typed; the screens first easting before northing, then, after
// a restart, northing before easting. Every expected figure is worked out with plane formulas in python from
// the readings: the set-up on 1 (E 1000, N 5000, Z 100, HI 5.25) toward the south azimuth 225°30'15" (north
// 45°30'15"), four sideshots with the target 5 ft high, the SIMA file written in one order and read back in
// the other, the last shot undone and left out of the QXF file, a stake of 2 and its cut sheet, and a second
// project.
TEST_F(SurveyDay, IntlFeetDmsSouthAzimuthsExportsInBothOrdersAndTwoProjects)
{
    const auto walk = [this](const QStringList& captions) { menu(captions); };
    boot();
    ui.tap("New");
    ui.type("DAY8A");
    chooseFeetAndSouthAzimuths(ui);
    ui.tap("OK");
    ui.answer("store the point that the instrument stands on", "No");
    chooseCoordinateOrder(ui, walk, "Easting, Northing");
    exitProgram();
    boot();
    openProject(u"DAY8A"_s);
    ASSERT_EQ(GetUtility().project.length, UnitLength::Foot);
    ASSERT_EQ(GetUtility().project.direction, DirectionFormat::SouthAzimuth);
    ASSERT_EQ(GetUtility().project.coordinateOrder, CoordinateOrder::EastNorth);

    // The total-station demo; the station 1 stored as the set-up asks for it, easting first.
    ui.tap("Connect");
    ui.expectTitle("Select Instrument");
    ui.tap("Demo");
    ui.choose("Profile", "Total Station Demo");
    ui.tap("Connect");
    // Not set up yet, the measure modes open on the station setups.
    menu({"Measure Modes"});
    ui.expectTitle("Station Setup");
    ui.tap("Occupy Point");
    ui.expectTitle("Store Point");
    const QStringList captions = ui.texts();
    EXPECT_TRUE(captions.contains(u"Easting"_s) &&
                captions.indexOf(u"Easting"_s) < captions.indexOf(u"Northing"_s))
        << captions.join(u'|').toStdString();
    ui.type("Point", "1");
    ui.type("Easting", "1000");
    ui.type("Northing", "5000");
    ui.type("Elevation", "100");
    ui.type("Code", "STN");
    ui.tap("Store");
    ui.answer("not in the code library", "Yes");
    ui.expectTitle("Occupy Point");
    ASSERT_THAT(stored("1"), IsWithin(Coord3{5000, 1000, 100}, 1e-9));
    EXPECT_EQ(ui.value("Occupied point"), "1");

    // Toward the south azimuth 225°30'15", read 0°00'00" 90°00'00" 100 ft.
    ui.type("Instrument height", "5.25");
    ui.tap("Backsight azimuth");
    ui.type("Azimuth", "225.3015");
    ui.tap("OK");
    measureManualShot(ui, "0", "90", "100");
    ui.expectTitle("Backsight Summary");
    EXPECT_TRUE(ui.shows(u"HD:\u00a0100.000'"_s)) << ui.texts().join(u'|').toStdString();
    ui.tap("Accept");

    // The target 5 ft high; four sideshots: E, N, Z of each from the set-up.
    ui.tap("HT: 0.000'");
    ui.expectTitle("Target Manager");
    ui.type("Target height", "5");
    ui.tap("OK");
    const struct {
        const char* name;
        const char* code;
        std::array<const char*, 3> reading;
        Coord3 expected;
    } shots[] = {
        {"2", "CURB", {"30", "88.30", "150"}, {5037.5336, 1145.1751, 104.1765}},
        {"3", "CURB", {"90.1530", "91.1020", "120.5"}, {4913.6853, 1084.0473, 97.7848}},
        {"4", "CURB", {"200", "90", "80"}, {4966.8298, 927.2007, 100.2500}},
        {"5", "TREE", {"315.4510", "89.59", "60.25"}, {5060.2355, 1001.3216, 100.2675}},
    };
    for (const auto& shot : shots) {
        storeSideshot(ui, QString::fromLatin1(shot.name), QString::fromLatin1(shot.code), shot.reading);
        EXPECT_THAT(stored(QString::fromLatin1(shot.name)), IsWithin(shot.expected, 1e-4)) << shot.name;
    }

    // The SIMA file gives the northing first although the screens give the easting first.
    exportTo(ui, walk, {"Import/Export", "Points and Reports", "Export SIMA"}, "sima_EN");
    const QByteArray sima = TempHome::read(projectFolder() + "sima_EN.sim");
    EXPECT_TRUE(sima.contains("\nA01,1,STN,5000.000000,1000.000000,+100.000000,\n")) << sima.toStdString();
    EXPECT_TRUE(sima.contains("\nA01,2,CURB,5037.533573,1145.175112,+104.176542,\n")) << sima.toStdString();

    // The last shot undone: the QXF file leaves it out, and keeps the three before it.
    menu({"Survey Tools", "Undo Last Point"});
    ui.answer("Delete point 5", "Yes");
    EXPECT_FALSE(stored("5"));
    ui.tap("Back");
    exportTo(ui, walk, {"Import/Export", "Points and Reports", "Export QXF"}, "qxf_EN");
    const QStringList qxf = QString::fromUtf8(TempHome::read(projectFolder() + "qxf_EN.qxf")).split(u'\n');
    const auto sideshotOf = [&](const char* point) {
        return std::ranges::count_if(qxf, [&](const QString& line) {
            return line.startsWith(u"09F1"_s) && line.mid(20, 16).trimmed() == QLatin1StringView(point);
        });
    };
    EXPECT_EQ(sideshotOf("2") + sideshotOf("3") + sideshotOf("4"), 3) << qxf.join(u'\n').toStdString();
    EXPECT_EQ(sideshotOf("5"), 0) << qxf.join(u'\n').toStdString();

    // An exported LandXML file is no map layer of the project.
    exportTo(ui, walk, {"Import/Export", "Drawings and Images", "Export LandXML"}, "lx_EN");
    EXPECT_FALSE(BackgroundLayers::instance().findFile(projectFolder() + "lx_EN.xml"));
    menu({"Data Management", "Map Layers"});
    ui.expectTitle("Map Layers");
    EXPECT_FALSE(ui.shows(u"lx_EN"_s)) << ui.texts().join(u'|').toStdString();
    ui.tap("Close");
    ui.tap("Back");

    // Northing first from the next start, in portrait; the project reopened is set up as it was.
    chooseCoordinateOrder(ui, walk, "Northing, Easting");
    exitProgram();
    ui.resize({480, 800});
    boot();
    openProject(u"DAY8A"_s);
    ASSERT_EQ(GetUtility().project.coordinateOrder, CoordinateOrder::NorthEast);
    EXPECT_FALSE(stored("5"));
    ui.tap("Connect");
    EXPECT_TRUE(std::ranges::any_of(ui.texts(), [](const QString& text) {
        return text.startsWith(u"HT:\u00a05.000'"_s);
    })) << ui.texts().join(u'|').toStdString();

    // Staking 2: the rod read 30°00'10" 88°30'00" 150.05 stands at N 5037.5390 E 1145.2253 Z 104.1779, the
    // design less the stake N -0.0055, E -0.0502, Z -0.0013: 0.0505 off in plan.
    menu({"Staking", "Stake Points"});
    ui.expectTitle("Stake Points");
    ui.type("Point", "2");
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    ui.expectTitle("Stake 2");
    EXPECT_EQ(ui.value("Horizontal distance"), "149.949'");
    ui.tap("OK");
    measureManualShot(ui, "30.0010", "88.30", "150.05");
    ui.tap("Store");
    ui.expectTitle("Staked Point");
    const QString staked = storeUnderProposedId(ui);
    ui.expectTitle("Stake Points");
    ui.tap("Cancel");
    EXPECT_THAT(stored(staked), IsWithin(Coord3{5037.5390, 1145.2253, 104.1779}, 1e-4));

    // The deltas sheet gives the 0.0505 as the stake screen does, northing before easting.
    createCutSheet(ui, walk, u"Staked points with their northing and easting deltas"_s, u"cs2"_s);
    ui.tap("Back");
    const QStringList deltas = QString::fromUtf8(TempHome::read(projectFolder() + "cs2.csv")).split(u'\n');
    ASSERT_GE(deltas.size(), 2);
    EXPECT_TRUE(deltas[0].startsWith(u"NAME,DESC,H-DELTA(ft),V-DELTA(ft),DESIGN-N(y),DESIGN-E(x)"_s))
        << deltas[0].toStdString();
    EXPECT_EQ(deltas[1], u"2,CURB,0.051,-0.001,5037.534,1145.175,104.177,5037.5390,1145.2253,104.1779"_s);

    // A second project reads the SIMA file that the first wrote easting first on the screens: every point
    // where it was stored, although the screens now give the northing first.
    menu({"Project Manager"});
    ui.expectTitle("Project Manager");
    ui.tap("New");
    ui.type("DAY8B");
    chooseFeetAndSouthAzimuths(ui);
    ui.tap("OK");
    ui.answer("store the point that the instrument stands on", "No");
    menu({"Import/Export", "Points and Reports", "Import SIMA"});
    openProjectFile(ui, u"DAY8A"_s, u"sima_EN.sim"_s);
    ui.answer("5 data successfully imported.");
    EXPECT_THAT(stored("1"), IsWithin(Coord3{5000, 1000, 100}, 1e-6));
    for (const auto& shot : shots)
        EXPECT_THAT(stored(QString::fromLatin1(shot.name)), IsWithin(shot.expected, 1e-4)) << shot.name;
}
