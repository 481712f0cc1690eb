#include "coord/localisation/CTransform.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/StoredPoints.h"
#include "support/ui/ScreenDriver.h"
#include "ui/units/CSurveyUtility.h"

#include <QAbstractButton>

namespace {

using SurveyDay = AppTest;

/// Four points given by latitude, longitude and ellipsoidal height alone, with their precisions.
const QByteArray kGeodetic = "P1,,,,CTL,import,48.99990000000,-117.00050000000,580.000,0.01,0.01,0.02\n"
                             "P2,,,,CTL,import,49.00030000000,-117.00050000000,581.500,0.01,0.01,0.02\n"
                             "P3,,,,CTL,import,49.00030000000,-116.99990000000,582.250,0.01,0.01,0.02\n"
                             "P4,,,,CTL,import,48.99990000000,-116.99990000000,579.125,0.01,0.01,0.02\n";
/// The site's own control over the same marks.
const QByteArray kSite = "C1,1000.004,1999.997,550.005,CTL\nC2,1043.618,2008.682,551.496,CTL\n"
                         "C3,1035.060,2051.730,552.256,CTL\nC4,991.432,2043.047,549.118,CTL\n";

/// The four marks on the bare UTM zone 11 grid, by cs2cs EPSG:4326 EPSG:32611 (no geoid, so the elevation is
/// the ellipsoidal height).
constexpr Coord3 kOnTheGrid[] = {{5427444.6648, 499963.4287, 580.000},
                                 {5427489.1309, 499963.4290, 581.500},
                                 {5427489.1308, 500007.3142, 582.250},
                                 {5427444.6647, 500007.3143, 579.125}};

/// Imports `file` of the data folder through Import ASCII in `layout`, its latitudes and longitudes in
/// `angles` unless that is empty, and takes the message that counts the points stored.
void importAscii(ScreenDriver& ui, const QString& file, const QString& layout, const QString& angles,
                 const QString& stored)
{
    walkMenu(ui, {u"Import/Export"_s, u"Points and Reports"_s, u"Import ASCII"_s});
    ui.tap(u"Browse"_s);
    ui.tap(file);
    ui.tap(u"Open"_s);
    ui.choose(u"Layout"_s, layout);
    if (!angles.isEmpty())
        ui.choose(u"Latitude and longitude"_s, angles);
    ui.tap(u"Import"_s);
    ui.answer(stored);
}

void expectOnTheGrid()
{
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(stored(u"P%1"_s.arg(i + 1)), IsWithin(kOnTheGrid[i], 1e-4)) << i + 1;
}

} // namespace

// A surveyor's day in metres, gons, north azimuths and N-E order on UTM84-11N, the job tied to the site by a
// similarity fitted on four control pairs. Every expected figure is worked out apart from the program: grid
// positions by cs2cs EPSG:4326 EPSG:32611 (and EPSG:3005), the site's similarity (about the grid centroid,
// turned clockwise, with a height shift and a plane tilted north and east) by least squares in python, shots
// and turns by plane formulas. Marks imported by latitude and longitude are paired with the site's control;
// the fitted job places a point imported by latitude and longitude as a rover there would store it; the
// total station sets up on the control; undo, recompute and a turn put back leave every point in place; the
// KML takes the site back to WGS 84; the extended export, in packed DMS with its precisions, is read back to
// the same place; the coordinate calculator converts between systems; the reset puts the marks back on the
// grid and an imported copy of the localisation brings them back; a second project keeps nothing of the
// first's localisation, and the first reopens with it after a restart.
TEST_F(SurveyDay, MetresGonsLocalisedJobImportedByLatitudeAndLongitude)
{
    boot();
    chooseNewProjectUnits(ui, u"Day7"_s, {{u"Angle"_s, u"Gon"_s}, {u"Directions"_s, u"North azimuth"_s}});
    ui.tap(u"Coordinate System"_s);
    ui.type(u"Search"_s, u"32611"_s);
    ui.tap(u"UTM84-11N"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"store the point that the instrument stands on"_s, u"No"_s);
    ui.closeAll();
    ASSERT_EQ(GetUtility().project.angle, UnitAngle::Gon);
    ASSERT_EQ(GetUtility().project.coordinateOrder, CoordinateOrder::NorthEast);
    ASSERT_EQ(ProgramSettings::instance().jobCoordSys, u"UTM84-11N"_s);

    ASSERT_TRUE(putInDataFolder(u"ll.csv"_s, kGeodetic));
    ASSERT_TRUE(putInDataFolder(u"local.csv"_s, kSite));
    importAscii(ui, u"ll.csv"_s, u"Extended"_s, {}, u"4 points stored"_s);
    expectOnTheGrid();
    importAscii(ui, u"local.csv"_s, u"Name, N, E, Z, Code"_s, {}, u"4 points stored"_s);

    // The similarity from control points, its scale and slope calculated, on C1-P1 .. C4-P4. Least squares:
    // 12.50640 gon (11.255762°) clockwise, scale 1.00020675, height -30.0000 at the centroid, slopes
    // 4.4978e-5 north and -2.2787e-5 east.
    menu({u"Survey Tools"_s, u"Localisation"_s, u"Localisation Settings"_s});
    ui.choose(u"Method"_s, u"Similarity"_s);
    ui.tap(u"OK"_s);
    ui.closeAll();
    menu({u"Survey Tools"_s, u"Localisation"_s, u"Control Points"_s});
    for (int i = 1; i <= 4; ++i) {
        ui.tap(u"Add"_s);
        pickForPair(ui, 0, u"C%1"_s.arg(i));
        pickForPair(ui, 1, u"P%1"_s.arg(i));
        ui.tap(u"OK"_s);
    }
    ui.tap(u"OK"_s);
    ui.closeAll();
    const CTransSimilarity& fitted = CTransform::instance().current().similarity;
    EXPECT_NEAR(fitted.rotation, 11.255762, 2e-6);
    EXPECT_NEAR(fitted.scale, 1.00020675, 2e-8);
    EXPECT_NEAR(fitted.slope.north, 4.4978e-5, 1e-8);
    EXPECT_NEAR(fitted.slope.east, -2.2787e-5, 1e-8);

    // C3's horizontal left out: the three-pair fit leaves C3 11.0 mm south and 0.8 mm west (scale
    // 1.0001523, 12.51081 gon); cancelled, the four-pair fit stays.
    menu({u"Survey Tools"_s, u"Localisation"_s, u"Control Points"_s});
    ui.tap(u"C3"_s);
    ui.tap(u"Edit"_s);
    ui.setChecked(u"Apply Horizontal"_s, false);
    ui.tap(u"OK"_s);
    EXPECT_TRUE(ui.shows(u"-0.011m"_s)) << ui.texts().join(u'|').toStdString();
    ui.tap(u"Cancel"_s);
    ui.answer(u"lose all changes"_s, u"Yes"_s);
    ui.closeAll();
    EXPECT_NEAR(CTransform::instance().current().similarity.scale, 1.00020675, 2e-8);

    // The marks computed again through it.
    menu({u"Survey Tools"_s, u"Localisation"_s, u"Adjust GNSS Points"_s});
    ui.answer(u"Compute all GNSS points again"_s, u"Yes"_s);
    ui.answer(u"4 GNSS points were computed again"_s);
    ui.closeAll();
    const Coord3 onSite[] = {{1000.0025, 1999.9982, 549.9995},
                             {1043.6223, 2008.6796, 551.5015},
                             {1035.0545, 2051.7296, 552.2505},
                             {991.4347, 2043.0486, 549.1235}};
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(stored(u"P%1"_s.arg(i + 1)), IsWithin(onSite[i], 1e-4)) << i + 1;

    // A point imported by latitude and longitude alone lands where the rover stores one there: grid
    // 5427455.7800 / 500000.0006, on site 1003.7663 / 2038.0441 / 549.9968.
    constexpr Coord3 kRoverOnSite{1003.7663, 2038.0441, 549.9968};
    ASSERT_TRUE(putInDataFolder(u"rt.csv"_s, "X2,,,,,,48.99999998928,-116.99999999201,579.9976,,,\n"));
    importAscii(ui, u"rt.csv"_s, u"Extended"_s, {}, u"1 points stored"_s);
    EXPECT_THAT(stored(u"X2"_s), IsWithin(kRoverOnSite, 1e-4));

    // The extended export in its packed form: 48°59'59.64" N 117°00'01.8" W for P1 with the precisions it
    // came with, and X2 to 1e-5" as 48°59'59.99996" N 116°59'59.99997" W.
    menu({u"Import/Export"_s, u"Points and Reports"_s, u"Export ASCII"_s});
    ui.expectTitle(u"Export ASCII"_s);
    ui.choose(u"Format"_s, u"Extended"_s);
    EXPECT_EQ(ui.value(u"Latitude and longitude"_s), u"DDD.MMSSsssss"_s);
    ui.tap(u"OK"_s);
    ui.type(u"File name"_s, u"ext7"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"points written to ext7.csv"_s);
    ui.closeAll();
    const QStringList rows = QString::fromUtf8(TempHome::read(projectFolder(u"Day7"_s) + u"ext7.csv"_s))
                                 .split(u'\n', Qt::SkipEmptyParts);
    const auto rowOf = [&](const QString& name) {
        const auto row =
            std::ranges::find_if(rows, [&](const QString& line) { return line.startsWith(name); });
        return row == rows.end() ? QStringList() : row->split(u',');
    };
    const QStringList p1 = rowOf(u"P1,"_s);
    ASSERT_EQ(p1.size(), 12) << rows.join(u'\n').toStdString();
    EXPECT_EQ(p1.mid(6), (QStringList{u"48.595964000"_s, u"-117.000180000"_s, u"580.000"_s, u"0.0100"_s,
                                      u"0.0100"_s, u"0.0200"_s}));
    const QStringList x2 = rowOf(u"X2,"_s);
    ASSERT_EQ(x2.size(), 12) << rows.join(u'\n').toStdString();
    EXPECT_EQ(x2.mid(6, 2), (QStringList{u"48.595999996"_s, u"-116.595999997"_s}));

    // That line, its grid columns left out, read back in the form it was written in: its height went out
    // to the millimetre, 579.998, and so it comes in 0.0004 higher.
    QStringList back = x2;
    back[0] = u"X1"_s;
    back[1] = back[2] = back[3] = QString();
    ASSERT_TRUE(putInDataFolder(u"back.csv"_s, (back.join(u',') + u'\n').toUtf8()));
    importAscii(ui, u"back.csv"_s, u"Extended"_s, u"DDD.MMSSsssss"_s, u"1 points stored"_s);
    EXPECT_THAT(stored(u"X1"_s), IsWithin((Coord3{1003.7663, 2038.0441, 549.9972}), 1e-4));

    // The total-station demo on C1, 1.5 high, backsighting C2 at 12.51353 gon and 44.4703 m; read at 0,
    // 100 gon and 44.47 m, the backsight's own height comes out 9 mm above the stored one. T1 and T2 by plane
    // formulas from C1.
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle(u"Select Instrument"_s);
    ui.tap(u"Demo"_s);
    ui.choose(u"Profile"_s, u"Total Station Demo"_s);
    ui.tap(u"Connect"_s);
    // No station yet: the strip's setup button offers the setups.
    ui.tap(u"No Setup"_s);
    ui.tap(u"Occupy Point"_s);
    ui.expectTitle(u"Occupy Point"_s);
    ui.type(u"Occupied point"_s, u"C1"_s);
    ui.type(u"Point"_s, u"C2"_s);
    ui.type(u"Instrument height"_s, u"1.5"_s);
    ui.tap(u"OK"_s);
    measureManualShot(ui, u"0"_s, u"100"_s, u"44.47"_s);
    ui.expectTitle(u"Backsight Summary"_s);
    expectValues(ui, {{u"Computed distance"_s, u"44.470m"_s},
                      {u"Distance difference"_s, u"0.000m"_s},
                      {u"Computed BS elevation"_s, u"551.505m"_s},
                      {u"Elevation difference"_s, u"0.009m"_s}});
    ui.tap(u"Accept"_s);
    const auto shoot = [&](const QString& name, const QString& horizontal, const QString& zenith,
                           const QString& slope) {
        measureManualShot(ui, horizontal, zenith, slope);
        ui.expectTitle(u"Store Point"_s);
        ui.type(u"Point"_s, name);
        ui.tap(u"Store"_s);
    };
    constexpr Coord3 kT1{1035.0601, 2051.7302, 551.5050};
    constexpr Coord3 kT2{991.4326, 2043.0441, 550.6776};
    shoot(u"T1"_s, u"49.5722"_s, u"100"_s, u"62.492"_s);
    shoot(u"T2"_s, u"99.999"_s, u"101.2"_s, u"43.9"_s);
    EXPECT_THAT(stored(u"T1"_s), IsWithin(kT1, 1e-4));
    EXPECT_THAT(stored(u"T2"_s), IsWithin(kT2, 1e-4));

    // T2 undone, the journal computed again, T2 measured again: nothing moves.
    menu({u"Survey Tools"_s, u"Undo Last Point"_s});
    ui.answer(u"Delete point T2"_s, u"Yes"_s);
    EXPECT_FALSE(stored(u"T2"_s));
    ui.tap(u"Raw File"_s);
    ui.tap(u"Recompute"_s);
    ui.answer(u"Points computed again from the raw journal"_s);
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);
    ui.tap(u"Map View"_s);
    EXPECT_THAT(stored(u"T1"_s), IsWithin(kT1, 1e-4));
    EXPECT_THAT(stored(u"X2"_s), IsWithin(kRoverOnSite, 1e-4));
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(stored(u"P%1"_s.arg(i + 1)), IsWithin(onSite[i], 1e-4)) << i + 1;
    shoot(u"T2"_s, u"99.999"_s, u"101.2"_s, u"43.9"_s);
    EXPECT_THAT(stored(u"T2"_s), IsWithin(kT2, 1e-4));

    // T1, T2 and X2 turned 10 gon clockwise about C1, and put back.
    rotateByEnteredValues(ui, u"C1"_s, u"10"_s, u"T1-T2,X2"_s);
    ui.answer(u"3 points were moved"_s);
    EXPECT_THAT(stored(u"T1"_s), IsWithin((Coord3{1026.5356, 2056.5773, kT1.elev}), 2e-4));
    EXPECT_THAT(stored(u"T2"_s), IsWithin((Coord3{984.8041, 2041.1733, kT2.elev}), 2e-4));
    EXPECT_THAT(stored(u"X2"_s), IsWithin((Coord3{997.7681, 2038.1642, kRoverOnSite.elev}), 2e-4));
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"Undo Last Transformation"_s});
    ui.answer(u"Put the points of the last run back"_s, u"Yes"_s);
    ui.answer(u"3 points were put back"_s);
    EXPECT_THAT(stored(u"T1"_s), IsWithin(kT1, 1e-4));
    EXPECT_THAT(stored(u"T2"_s), IsWithin(kT2, 1e-4));
    EXPECT_THAT(stored(u"X2"_s), IsWithin(kRoverOnSite, 1e-4));
    ui.closeAll();

    // The KML of the localised job takes the site's points back to WGS 84: the inverse of the fitted
    // similarity and height plane, then cs2cs EPSG:32611 EPSG:4326.
    menu({u"Import/Export"_s, u"GIS Files"_s, u"Export KML"_s});
    ui.type(u"File name"_s, u"day7"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"day7.kml"_s);
    const QString kml = QString::fromUtf8(TempHome::read(projectFolder(u"Day7"_s) + u"day7.kml"_s));
    const auto placed = [&](const QString& name) {
        const qsizetype at = kml.indexOf(u"<name>"_s + name + u"</name>"_s);
        const qsizetype from = kml.indexOf(u"<coordinates>"_s, at);
        const qsizetype to = kml.indexOf(u"</coordinates>"_s, from);
        return at < 0 || from < 0 || to < 0 ? QString() : kml.sliced(from + 13, to - from - 13);
    };
    EXPECT_EQ(placed(u"C1"_s), u"-117.000500020,48.999900011,+580.005"_s) << kml.toStdString();
    EXPECT_EQ(placed(u"T1"_s), u"-116.999900007,49.000300050,+581.504"_s);

    // The coordinate calculator between systems, whatever the job's localisation: P2's mark, typed in
    // degrees, minutes and seconds, on UTM84-11N and on NAD83 / BC Albers as cs2cs EPSG:4326 EPSG:32611 and
    // EPSG:3005 give it, and back by Swap.
    menu({u"Calculations"_s, u"Convert Coordinates"_s});
    ui.type(u"Latitude (DMS)"_s, u"49 00 01.08 N"_s);
    ui.type(u"Longitude (DMS)"_s, u"117 00 01.8 W"_s);
    ui.type(u"Height"_s, u"581.5"_s);
    ui.press(Qt::Key_Tab);
    expectValues(ui, {{u"Northing"_s, u"5427489.131m"_s},
                      {u"Easting"_s, u"499963.429m"_s},
                      {u"Elevation"_s, u"581.500m"_s}});
    ui.tap(u"To: UTM84-11N, No geoid (WGS84)"_s);
    ui.expectTitle(u"Coordinate System"_s);
    ui.type(u"Search"_s, u"3005"_s);
    ui.tap(u"EPSG:3005"_s);
    ui.tap(u"OK"_s);
    expectValues(ui, {{u"Northing"_s, u"484521.303m"_s},
                      {u"Easting"_s, u"1657577.252m"_s},
                      {u"Elevation"_s, u"581.500m"_s}});
    ui.tap(u"Swap"_s);
    expectValues(ui, {{u"Latitude (DMS)"_s, u"N49°00'01.08000\""_s},
                      {u"Longitude (DMS)"_s, u"W117°00'01.80000\""_s},
                      {u"Height"_s, u"581.500m"_s}});
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);

    // The transformation undone: every GNSS point back on the bare grid; then a copy of it imported, and the
    // points computed through it again.
    ASSERT_TRUE(putInDataFolder(u"site.loc"_s, TempHome::read(projectFolder(u"Day7"_s) + u"Day7.loc"_s)));
    menu({u"Survey Tools"_s, u"Localisation"_s, u"Reset Localisation"_s});
    ui.answer(u"Remove the localisation"_s, u"Yes"_s);
    ui.answer(u"Compute them again on the grid now"_s, u"Yes"_s);
    ui.answer(u"GNSS points were computed again"_s);
    ui.closeAll();
    expectOnTheGrid();
    EXPECT_THAT(stored(u"X2"_s), IsWithin((Coord3{5427455.7800, 500000.0006, 579.9976}), 1e-4));

    menu({u"Survey Tools"_s, u"Localisation"_s, u"Import Localisation"_s});
    ui.answer(u"replaces the current localisation"_s, u"Yes"_s);
    ui.tap(u"site.loc"_s);
    ui.tap(u"Open"_s);
    ui.expectText(u"Adjust GNSS Points"_s);
    EXPECT_NEAR(CTransform::instance().current().similarity.scale, 1.00020675, 2e-8);
    ui.tap(u"Adjust GNSS Points"_s);
    ui.answer(u"Compute all GNSS points again"_s, u"Yes"_s);
    ui.answer(u"GNSS points were computed again"_s);
    ui.closeAll();
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(stored(u"P%1"_s.arg(i + 1)), IsWithin(onSite[i], 1e-4)) << i + 1;
    EXPECT_THAT(stored(u"X2"_s), IsWithin(kRoverOnSite, 1e-4));

    // A second project, not localised: the same file gives the bare grid.
    createProject(u"Day7b"_s);
    ui.run([] { ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s; });
    importAscii(ui, u"ll.csv"_s, u"Extended"_s, {}, u"4 points stored"_s);
    expectOnTheGrid();

    // The first project reopened after a restart keeps its localisation and its points.
    exitProgram();
    boot();
    openProject(u"Day7"_s);
    EXPECT_EQ(GetUtility().project.angle, UnitAngle::Gon);
    EXPECT_NEAR(CTransform::instance().current().similarity.scale, 1.00020675, 2e-8);
    EXPECT_THAT(stored(u"X2"_s), IsWithin(kRoverOnSite, 1e-4));
    EXPECT_THAT(stored(u"T2"_s), IsWithin(kT2, 1e-4));
}
