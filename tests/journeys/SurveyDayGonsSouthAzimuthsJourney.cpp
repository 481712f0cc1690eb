#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "services/ProgramSettings.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/StoredPoints.h"
#include "support/ui/ScreenDriver.h"
#include "ui/units/CSurveyUtility.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using SurveyDay = AppTest;

/// From the first screen after boot: the project "Day2A" in metres, gons to 0.0001 and south azimuths at a
/// scale of 1, shown easting first, its point 1 stored at E 1000, N 2000, H 100 and occupied with the
/// total-station demo; the other control keyed in, and every height 0 but the instrument's. Returns at
/// Occupy Point.
void startTheGonProject(ScreenDriver& ui)
{
    chooseNewProjectUnits(ui, "Day2A", {{"Angle", "Gon"}, {"Directions", "South azimuth"}});
    ui.tap("OK");
    ui.tap("OK");
    storeTheStationAndConnectTheDemo(ui, u"1"_s, {2000, 1000, 100});
    ui.run([] {
        // E, N, H of the day's control.
        const std::array<std::pair<const char*, Coord3>, 7> control{{{"2", {2100, 1000, 101}},
                                                                     {"10", {2010.3, 1020.5, 100}},
                                                                     {"11", {2140.7, 1180.2, 100}},
                                                                     {"12", {2160, 1030, 100}},
                                                                     {"13", {2020, 1170, 100}},
                                                                     {"20", {2000, 1200, 100}},
                                                                     {"21", {2080, 1260, 102}}}};
        for (const auto& [name, at] : control)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                {.north = at.north, .east = at.east, .elev = at.elev, .name = QString::fromLatin1(name)},
                {.role = SurveyRole::Control}));
        T2::instance().SetTargetHeight(0, TargetSource::Foresight);
        T2::instance().SetTargetHeight(0, TargetSource::Backsight);
    });
}

/// Measures `reading` as a side shot and stores it under the proposed id, which it returns.
QString storeSideShot(ScreenDriver& ui, std::array<const char*, 3> reading)
{
    measureManualShot(ui, reading[0], reading[1], reading[2]);
    ui.expectTitle("Store Point");
    const QString name = ui.value("Point");
    ui.tap("Store");
    return name;
}

/// From the map: the point of the line 20 -> 21 at `station` and `offset` staked by the rod `reading`
/// and stored under the proposed id, which it returns. The line's turn-to distance is `distance`.
QString stakeOnTheLine(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu,
                       const char* station, const char* offset, const char* distance,
                       std::array<const char*, 3> reading)
{
    chooseLineByPoints(ui, menu, u"20"_s, u"21"_s);
    ui.tap("A point at a station and offset");
    ui.type("Station", station);
    ui.type("Offset", offset);
    const QString name = stakeStationOffset(
        ui, u"Stake the Point"_s, u"Turn the instrument to the point"_s, QString::fromUtf8(distance),
        {QString::fromUtf8(reading[0]), QString::fromUtf8(reading[1]), QString::fromUtf8(reading[2])});
    ui.expectTitle("Stake Line");
    ui.tap("Cancel");
    return name;
}

} // namespace

// A surveyor's day in metres, gons and south azimuths, easting first, on a plain job at scale 1, HI 1.550 and
// every target 0 high, with the total-station demo and its readings typed. Every expected figure is worked
// out with plane formulas in python from the readings (a south azimuth is the north azimuth plus 200 gon):
// the backsight check; rounds in two sets, the second on a circle moved by 100 gon, that leave the setup's
// orientation as it was; a remote height; two directions intersected; a line stake undone, the journal
// computed again and the next stake taking the freed id, and the cut sheet that follows; the inverse report
// easting first; a road made in the program and staked on its curve and on its template; the ASCII export; a
// second project, and the first reopened after a restart.
TEST_F(SurveyDay, MetresGonsSouthAzimuthsEastNorthRoundsLineStakesAndUndo)
{
    FakeClock clock;
    clock.setNow(QDateTime::fromString(u"2026-12-31T08:30:00"_s, Qt::ISODate));
    boot();
    startTheGonProject(ui);
    ASSERT_EQ(GetUtility().project.angle, UnitAngle::Gon);
    ASSERT_EQ(GetUtility().project.anglePrecision, 4);
    ASSERT_EQ(GetUtility().project.direction, DirectionFormat::SouthAzimuth);

    // On 1 toward 2, due north: 200.0000 gon from south, 100.000 m. The backsight reads 0 / 100.3501 /
    // 100.0015: 100.000 m level and 1.000 up, as the points are.
    ui.type("Instrument height", "1.550");
    ui.type("Point", "2");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Azimuth"), "200.0000gon");
    EXPECT_EQ(ui.value("Distance"), "100.000m");
    ui.tap("OK");
    measureManualShot(ui, "0", "100.3501", "100.0015");
    ui.expectTitle("Backsight Summary");
    EXPECT_EQ(ui.value("Computed distance"), "100.000m");
    EXPECT_EQ(ui.value("Distance difference"), "0.000m");
    ui.tap("Accept");

    // Easting first, from the program's settings on.
    menu({"Settings", "Options"});
    ui.tap("Points");
    ui.choose("Coordinate order", "Easting, Northing");
    ui.tap("OK");
    ui.answer("Coordinate order", "Continue");
    ASSERT_EQ(GetUtility().axes()[0], Axis::East);

    // Two sets on 30 and 31, the second with the circle moved by 100 gon. Turned onto the first circle by
    // the backsight's means (0.0003 and 100.0002), 30 lies 100.00125 from the backsight, 99.50045 zenith,
    // 50.0010 away: E 1049.9995, N 1999.9990, H 101.9423; 31 250.0024, 97.9997, 80.0020: E 943.4558,
    // N 1943.4601, H 104.0633. The spread of the directions is about a second, inside the 30" tolerance.
    menu({"Measure Modes", "Multi-Set"});
    ui.answer("current setup", "Yes");
    ui.expectTitle("Multi-Set");
    for (const char* target : {"30", "31"}) {
        ui.type("Target", target);
        ui.tap("Add");
    }
    struct Round {
        const char* target;
        std::array<const char*, 3> reading;
    };
    const Round rounds[] = {
        {"31", {"250.0020", "98.0000", "80.001"}},    {"30", {"100.0010", "99.5000", "50.002"}},
        {"30", {"300.0016", "300.4992", "50.000"}},   {"31", {"50.0030", "302.0010", "80.003"}},
        {"BS", {"200.0006", "299.6499", "100.0015"}}, {"BS", {"100.0000", "100.3500", "100.0016"}},
        {"30", {"200.0014", "99.5004", "50.001"}},    {"31", {"350.0026", "98.0004", "80.002"}},
        {"31", {"150.0030", "302.0006", "80.002"}},   {"30", {"0.0020", "300.4994", "50.001"}},
        {"BS", {"300.0004", "299.6502", "100.0014"}},
    };
    for (const Round& round : rounds) {
        ui.tap(round.target);
        ui.tap("Measure");
        measureManualShot(ui, round.reading[0], round.reading[1], round.reading[2]);
        ui.expectTitle("Multi-Set");
    }
    for (const char* target : {"30", "31"}) {
        ui.tap(target);
        ui.tap("Results");
        ui.expectTitle("Multi-Set Results");
        EXPECT_TRUE(ui.shows(u"Read on 2 circle positions"_s)) << ui.texts().join(u'|').toStdString();
        if (target == std::string_view("31")) {
            EXPECT_TRUE(ui.shows(u"Angle from the backsight 250.0024gon"_s));
        }
        ui.tap("Store");
        EXPECT_FALSE(ui.shows(u"exceeds its tolerance"_s));
        ui.expectTitle("Store Point");
        EXPECT_EQ(ui.value("Point"), target);
        ui.tap("Store");
        ui.expectTitle("Multi-Set");
    }
    ui.tap("Cancel");
    EXPECT_THAT(stored("30"), IsWithin(Coord3{1999.99902, 1049.99946, 101.94235}, 1e-4));
    EXPECT_THAT(stored("31"), IsWithin(Coord3{1943.46008, 943.45578, 104.06330}, 1e-4));
    // The setup kept its orientation: the backsight's own reading lands on 2.
    const QString check = storeSideShot(ui, {"0", "100.3501", "100.0015"});
    EXPECT_THAT(stored(check), IsWithin(Coord3{2099.99999, 1000.0, 101.00006}, 1e-4));

    // Remote height: the prism 300 / 101 / 40 stands on 100.9217, 39.9951 level; the point sighted at 300 /
    // 85 lies 10.2303 above it, at E 960.0049, N 2000.0000, H 111.1520.
    menu({"Measure Modes", "Offsets", "Vertical Offset"});
    ui.expectTitle("Remote Height");
    ui.tap("Measure Prism");
    measureManualShot(ui, "300", "101", "40");
    ui.expectTitle("Remote Height");
    ui.tap("Sight Point");
    ui.tap("Measure");
    ui.expectTitle("Manual Shot");
    ui.type("Horizontal angle", "300");
    ui.type("Zenith angle", "85");
    ui.tap("OK");
    ui.expectTitle("Remote Height");
    EXPECT_TRUE(ui.shows(u"Point above prism: 10.230m"_s)) << ui.texts().join(u'|').toStdString();
    const QString wire = storeUnderProposedId(ui);
    ui.expectTitle("Remote Height");
    ui.tap("Cancel");
    EXPECT_THAT(stored(wire), IsWithin(Coord3{2000.0, 960.00493, 111.15197}, 1e-4));

    // Two directions, from 10 at 256.4081 and from 12 at 350.0000 gon, meet 113.1441 and 110.5060 out, at
    // E 1108.1396, N 2081.8604; the height is A's.
    menu({"Calculations", "Traverse/Intersect"});
    ui.choose("Computation", "Intersect: two directions");
    ui.type("A", "10\n");
    ui.type("Direction from A", "256.4081");
    ui.type("B", "12\n");
    ui.type("Direction from B", "350.0000\n");
    ui.tap("Store");
    ui.type("Point", "40");
    ui.tap("Store");
    ui.tap("Close");
    ui.tap("Back");
    EXPECT_THAT(stored("40"), IsWithin(Coord3{2081.86044, 1108.13956, 100.0}, 1e-4));

    // The line 20 -> 21 (100 m at 40.9666 gon from north, rising 2 m), at 30 and 4 left: E 1214.8000,
    // N 2026.4000, H 100.6000, 216.416 m off. The rod read 92.2474 / 100.2940 / 216.5057 stands at E
    // 1214.9000, N 2026.3001, H 100.5501. Undone, its id is free again.
    const auto walk = [this](const QStringList& captions) { menu(captions); };
    const QString undone =
        stakeOnTheLine(ui, walk, "30", "-4", "216.416m", {"92.2474", "100.2940", "216.5057"});
    EXPECT_THAT(stored(undone), IsWithin(Coord3{2026.30014, 1214.90003, 100.55015}, 1e-4));
    menu({"Survey Tools", "Undo Last Point"});
    ui.answer(u"Delete point "_s + undone, "Yes");
    EXPECT_FALSE(stored(undone));
    // Computed again from the journal, the rounds and the shots after them stay where they were, and the
    // undone stake stays gone.
    ui.tap("Raw File");
    ui.expectTitle("Raw File Editor");
    ui.tap("Recompute");
    ui.answer("Points computed again");
    ui.tap("Close");
    EXPECT_THAT(stored("30"), IsWithin(Coord3{1999.99902, 1049.99946, 101.94235}, 1e-4));
    EXPECT_THAT(stored("31"), IsWithin(Coord3{1943.46008, 943.45578, 104.06330}, 1e-4));
    EXPECT_THAT(stored(check), IsWithin(Coord3{2099.99999, 1000.0, 101.00006}, 1e-4));
    EXPECT_FALSE(stored(undone));
    ui.tap("Back");

    // At 50 and 3.5 right: E 1232.8000, N 2037.9000, H 101.0000, 235.865 m off. The rod read 89.7295 /
    // 100.1430 / 235.8836 stands at E 1232.8200, N 2037.8898, H 101.0201, and takes the freed id.
    const QString next =
        stakeOnTheLine(ui, walk, "50", "3.5", "235.865m", {"89.7295", "100.1430", "235.8836"});
    EXPECT_EQ(next, undone);
    EXPECT_THAT(stored(next), IsWithin(Coord3{2037.88982, 1232.82000, 101.02015}, 1e-4));

    // The cut sheet of deltas holds the second stake alone, easting first, against its own design: 0.022 off
    // in plan (0.0200 west, 0.0102 south of it in design less staked), 0.020 above.
    createCutSheet(ui, walk, u"Staked points with their northing and easting deltas"_s, u"cs2"_s);
    ui.tap("Back");
    const QStringList deltas = QString::fromUtf8(TempHome::read(projectFolder(u"Day2A"_s) + u"cs2.csv"_s))
                                   .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(deltas.size(), 2) << deltas.join(u'\n').toStdString();
    EXPECT_TRUE(deltas[0].startsWith(u"NAME,DESC,H-DELTA(Metres),V-DELTA(Metres),DESIGN-E(x),DESIGN-N(y)"_s));
    const QStringList row = deltas[1].split(u',');
    ASSERT_EQ(row.size(), 10) << deltas[1].toStdString();
    const double expected[] = {0.0224, -0.0201, 1232.8, 2037.9, 101.0, 1232.8200, 2037.8898, 101.0201};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(row[i + 2].toDouble(), expected[i], 6e-4) << deltas[1].toStdString();

    // Inverse 10 -> 11: 159.700 east and 130.400 north, 206.175 m at 256.4081 gon from south; the report
    // gives dE before dN.
    menu({"Calculations", "Inverse"});
    ui.type("From", "10\n");
    ui.type("To", "11\n");
    ui.expectText(u"10-11: 206.175m at 256.4081gon"_s);
    ui.tap("Report");
    const QString report = ui.texts().join(u'\n');
    const qsizetype east = report.indexOf(u"dE: 159.700m"_s);
    const qsizetype north = report.indexOf(u"dN: 130.400m"_s);
    EXPECT_TRUE(east >= 0 && east < north) << report.toStdString();
    ui.tap("Close");
    ui.tap("Close");
    ui.tap("Back");

    // A road from E 1300, N 2000 at 0+000: a line at 230 gon from south for 60 m ends at E 1327.2394,
    // N 2053.4604; a curve right of R 100 through 40 gon, 62.832 m long, about E 1416.3401, N 2008.0613, ends
    // the road at 0+122.832. Graded 2 % from 100.000 at 0+000, it lies at 101.800 at 0+090.
    menu({"Roads"});
    ui.expectTitle("Roads");
    ui.tap("New");
    ui.tap("OK");
    ui.tap("Start Point");
    ui.type("Start station", "0");
    ui.type("Northing", "2000");
    ui.type("Easting", "1300\n");
    ui.tap("OK");
    ui.tap("Edit Alignment");
    ui.tap("Add");
    ui.tap("Line");
    ui.type("Direction", "230");
    ui.type("Length", "60\n");
    ui.tap("OK");
    ui.expectText(u"0+060.000"_s);
    ui.tap("Add");
    ui.tap("Curve");
    ui.choose("Known", "Radius and delta");
    ui.choose("Turn", "Right");
    ui.type("Radius", "100");
    ui.type("Delta", "40\n");
    EXPECT_EQ(ui.value("Length"), "62.832m");
    ui.tap("OK");
    ui.expectText(u"0+122.832"_s);
    ui.tap("OK"); // the alignment editor
    ui.tap("New Vertical");
    ui.tap("OK");
    addPvi(ui, u"0"_s, u"100"_s);
    addPvi(ui, u"122.832"_s, u"102.45664"_s);
    EXPECT_EQ(elevationAt(ui, u"90"_s), u"101.800m"_s);
    ui.tap("OK"); // the profile editor
    ui.tap("OK"); // the road settings
    ui.tap("Close");

    // 0+090, 5 right, on the curve: E 1348.2206, N 2074.2786, H 101.800, 356.055 m off. The rod read
    // 86.6375 / 99.9642 / 356.1160 stands at E 1348.3000, N 2074.2002, H 101.7503: at 0+089.999, 5.112 right.
    walkMenu(ui, {u"Staking"_s, u"Stake Alignment"_s});
    ui.type("Station", "90");
    ui.type("Offset", "5");
    ui.press(Qt::Key_Return);
    const QString roadStake = stakeStationOffset(ui, u"Stake"_s, u"Stake Station 0+090.000, right 5.000m"_s,
                                                 u"356.055m"_s, {u"86.6375"_s, u"99.9642"_s, u"356.1160"_s},
                                                 {u"  Staked: 0+089.999"_s, u"  Staked: 5.112m"_s});
    ui.tap("Cancel");
    EXPECT_THAT(stored(roadStake), IsWithin(Coord3{2074.20025, 1348.30000, 101.75026}, 1e-4));

    // A template of one lane, 3.5 m at -2 %, on both sides: at 0+050 the centre lies at 101.000 and the
    // lane's edge 0.070 lower.
    menu({"Roads"});
    ui.tap("Alignment 1");
    ui.tap("Road Settings");
    ui.tap("New Template");
    ui.tap("OK");
    ui.tap("Add");
    ui.tap("Edit");
    ui.type("Name", "Lane");
    ui.type("Start width", "3.5");
    ui.type("Start value", "-2\n");
    ui.tap("OK");
    ui.tap("Copy to Other Side");
    ui.type("Section at station", "50\n");
    ui.expectText(u"-3.500m: 100.930m"_s);
    ui.expectText(u"3.500m: 100.930m"_s);
    ui.tap("OK"); // the template editor
    ui.tap("OK"); // the road settings
    ui.tap("Close");

    // 0+050, 3.5 right, on the lane's edge: E 1325.8180, N 2042.9614, H 100.930, 328.638 m off. The rod read
    // 91.6563 / 100.1162 / 328.6573 stands at E 1325.8381, N 2042.9514, H 100.9501: at 0+050.000, 3.522
    // right, 0.020 above the design.
    walkMenu(ui, {u"Staking"_s, u"Stake Alignment"_s});
    ui.type("Station", "50");
    ui.type("Offset", "3.5");
    ui.press(Qt::Key_Return);
    const QString laneStake =
        stakeStationOffset(ui, u"Stake"_s, u"Stake Station 0+050.000, right 3.500m"_s, u"328.638m"_s,
                           {u"91.6563"_s, u"100.1162"_s, u"328.6573"_s},
                           {u"  Staked: 0+050.000"_s, u"  Staked: 3.522m"_s, u"Cut: 0.020m"_s});
    ui.tap("Cancel");
    EXPECT_THAT(stored(laneStake), IsWithin(Coord3{2042.95137, 1325.83806, 100.95011}, 1e-4));

    // The standard ASCII export with a header line, easting first as the project shows it: 30 at E 1049.9995,
    // N 1999.9990, H 101.9423.
    walkMenu(ui, {u"Import/Export"_s, u"Points and Reports"_s, u"Export ASCII"_s});
    ui.expectTitle("Export ASCII");
    ui.setChecked("Header line", true);
    ui.tap("OK");
    ui.type("File name", "day2");
    ui.tap("Save");
    ui.answer("points written to day2.csv.");
    const QStringList ascii =
        QString::fromUtf8(TempHome::read(projectFolder(u"Day2A"_s) + u"day2.csv"_s)).split(u'\n');
    EXPECT_EQ(ascii.value(0), "Point ID,Easting,Northing,Elevation,Code");
    EXPECT_TRUE(std::ranges::any_of(ascii, [](const QString& line) {
        return line.startsWith(u"30,1049.999,1999.999,101.942,"_s);
    })) << ascii.join(u'\n').toStdString();

    // A second project, then the first reopened after a restart: gons, south azimuths, easting first, and the
    // setup as it was, so that the backsight's reading still lands on 2.
    createProject(u"Day2B"_s);
    exitProgram();
    boot();
    openProject(u"Day2A"_s);
    EXPECT_EQ(GetUtility().project.angle, UnitAngle::Gon);
    EXPECT_EQ(GetUtility().project.direction, DirectionFormat::SouthAzimuth);
    EXPECT_EQ(GetUtility().axes()[0], Axis::East);
    menu({"Measure Modes"});
    ui.expectTitle("Select Instrument");
    EXPECT_EQ(ui.value("Profile"), "Total Station Demo");
    ui.tap("Connect");
    ui.expectTitle("Measurement Modes");
    ui.tap("Sideshot");
    ui.run([] { T2::instance().SetTargetHeight(0, TargetSource::Foresight); });
    const QString again = storeSideShot(ui, {"0", "100.3501", "100.0015"});
    EXPECT_THAT(stored(again), IsWithin(Coord3{2099.99999, 1000.0, 101.00006}, 1e-4));
}
