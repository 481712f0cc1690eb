#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Clock.h"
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

#include <array>

namespace {

using testing::Optional;

using SurveyDay = AppTest;

/// From the first screen after boot: the project "Day1SPC" in US survey feet, DMS, quadrant bearings and a
/// combined scale of 0.99996 on NAD83 / Colorado Central (ftUS), its point 1 stored at N 1700000, E 3150000,
/// El 5400 and occupied with the total-station demo. Returns at Occupy Point.
void startTheFeetProject(ScreenDriver& ui)
{
    chooseNewProjectUnits(ui, "Day1SPC", {{"Distance", "US survey feet"}, {"Directions", "Quadrant bearing"}},
                          "0.99996");
    ui.tap("Coordinate System");
    ui.expectTitle("Coordinate System");
    ui.type("Search", "2232");
    ui.tap("EPSG:2232");
    ui.tap("Details");
    ui.expectText("NAD83 / Colorado Central (ftUS)");
    ui.expectText("US survey foot");
    ui.tap("Close");
    ui.tap("OK");
    ui.tap("OK");
    ui.tap("OK");
    storeTheStationAndConnectTheDemo(ui, u"1"_s, {1700000, 3150000, 5400});
}

/// The heights of the day: instrument and every target 5.25 ft, or the instrument `instrument` high.
void setHeights(ScreenDriver& ui, double instrument = 5.25)
{
    ui.run([instrument] {
        const double target = GetUtility().toMetres(5.25);
        T2::instance().SetTargetHeight(target, TargetSource::Foresight);
        T2::instance().SetTargetHeight(target, TargetSource::Backsight);
        T2::instance().SetTargetHeight(GetUtility().toMetres(instrument), TargetSource::InstrumentHeight);
    });
}

/// From the map: sets up on the last traverse station, as Occupy Point proposes it, looking back at `back`
/// by the reading `backsight`, and accepts the backsight summary. Returns at the map.
void occupyTheNextStation(ScreenDriver& ui, const QString& station, const QString& back,
                          std::array<const char*, 3> backsight)
{
    walkMenu(ui, {u"Measure Modes"_s, u"Station Setup"_s, u"Occupy Point"_s});
    ui.expectTitle("Occupy Point");
    EXPECT_EQ(ui.value("Occupied point"), station);
    EXPECT_EQ(ui.value("Point"), back);
    ui.type("Instrument height", "5.25");
    ui.tap("OK");
    measureManualShot(ui, backsight[0], backsight[1], backsight[2]);
    ui.expectTitle("Backsight Summary");
}

/// Measures the foresight `reading` and stores it as the traverse station `name`.
void storeTraverseStation(ScreenDriver& ui, const QString& name, std::array<const char*, 3> reading)
{
    measureManualShot(ui, reading[0], reading[1], reading[2]);
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Point"), name);
    ui.choose("Store as", "Traverse");
    ui.tap("Store");
}

} // namespace

// A surveyor's day in US survey feet, DMS, quadrant bearings and N-E order on EPSG:2232 with a combined scale
// of 0.99996 (grid = ground x 0.99996), HI and HT 5.25 ft, with the total-station demo and its readings
// typed. Every expected figure is worked out with plane formulas in python from the readings: a traverse 1 ->
// 2 -> 3 -> 4 -> 5 onto 1, begun on the backsight bearing S45E, its first leg in both faces, closed and
// adjusted by the compass rule and in height; a resection; distance and angle offsets; a stake of the
// adjusted station 3 and one of a line at a station and offset; the cut sheets, the LandXML export and the
// project reopened after a restart.
TEST_F(SurveyDay, UsFeetBearingsTraverseStakeAndCutSheets)
{
    FakeClock clock;
    clock.setNow(QDateTime::fromString(u"2026-12-31T07:00:00"_s, Qt::ISODate));
    boot();
    startTheFeetProject(ui);
    ASSERT_EQ(GetUtility().project.length, UnitLength::UsFoot);
    ASSERT_EQ(GetUtility().project.direction, DirectionFormat::Bearing);
    ASSERT_EQ(GetUtility().project.scaleFactor, 0.99996);
    ASSERT_EQ(ProgramSettings::instance().jobCoordSys, u"EPSG:2232"_s);

    // On 1, toward S45E; the backsight read 0°00'00".
    setHeights(ui);
    ui.type("Instrument height", "5.25");
    ui.tap("Backsight bearing");
    ui.type("Bearing", "S45E");
    ui.tap("OK");
    measureManualShot(ui, "0", "90", "282.854");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");

    // The first leg in both faces: 261.5216 / 88.3731 / 500.194 and 81.5218 / 271.2233 / 500.196. The angle
    // right from the backsight is the mean itself.
    menu({"Measure Modes", "Multi-Set"});
    ui.answer("current setup", "Yes");
    ui.expectTitle("Multi-Set");
    ui.type("Target", "2");
    ui.tap("Add");
    ui.tap("Measure");
    measureManualShot(ui, "261.5216", "88.3731", "500.194");
    ui.expectTitle("Multi-Set");
    ui.tap("Measure");
    measureManualShot(ui, "81.5218", "271.2233", "500.196");
    ui.expectTitle("Multi-Set");
    ui.tap("Results");
    ui.expectTitle("Multi-Set Results");
    EXPECT_TRUE(ui.shows(u"Mean HA 261°52'17\", VA 88°37'29\", SD 500.195'"_s))
        << ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(ui.shows(u"261°52'17\""_s));
    EXPECT_FALSE(ui.shows(u"98°07'43\""_s)) << "the angle right, not what it lacks of a full circle";
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.choose("Store as", "Traverse");
    ui.tap("Store");
    ui.expectTitle("Multi-Set");
    ui.tap("Cancel");
    EXPECT_THAT(stored("2"), IsWithin(Coord3{1700400.0169, 3150300.0290, 5412.0051}, 6e-4));

    // 2 -> 3 -> 4 -> 5, on the means of the day's faces. At 2 the backsight on 1 is 500.051 on the ground and
    // 500.031 on the grid.
    occupyTheNextStation(ui, "2", "1", {"0", "91.2231", "500.195"});
    EXPECT_TRUE(ui.shows(u"HD:\u00a0500.051'"_s)) << "measured on the ground";
    EXPECT_EQ(ui.value("Computed distance"), "500.031'");
    EXPECT_EQ(ui.value("Distance difference"), "0.000'");
    ui.tap("Accept");
    storeTraverseStation(ui, "3", {"269.5958", "90.4806", "500.050"});
    EXPECT_THAT(stored("3"), IsWithin(Coord3{1700100.0218, 3150700.0089, 5405.0088}, 6e-4));
    occupyTheNextStation(ui, "3", "2", {"0", "89.1154", "500.050"});
    ui.tap("Accept");
    storeTraverseStation(ui, "4", {"292.1006", "90.5301", "583.204"});
    EXPECT_THAT(stored("4"), IsWithin(Coord3{1699800.0390, 3150199.9798, 5396.0150}, 6e-4));
    occupyTheNextStation(ui, "4", "3", {"0", "89.0659", "583.204"});
    ui.tap("Accept");
    storeTraverseStation(ui, "5", {"255.5749", "89.1121", "282.893"});
    EXPECT_THAT(stored("5"), IsWithin(Coord3{1700000.0562, 3149999.9819, 5400.0183}, 6e-4));

    // Closed on the foresight onto 1: 1865.977' round, 0.059' at N17°49'32"W (dN +0.0562, dE -0.0181),
    // 1:31614; vertically 5 lies 0.0183 above 1 (measured less known, as north and east), 1865.9766 /
    // 0.018273 = 1:102115. The typed direction is a bearing, as the project gives directions.
    menu({"Survey Tools", "Traverse Report"});
    ui.expectTitle("Traverse Report");
    ui.tap("Close on the foresight");
    ui.type("Closing point", "1");
    ui.press(Qt::Key_Return);
    EXPECT_TRUE(ui.shows(u"Close on a bearing"_s));
    EXPECT_TRUE(ui.shows(u"Closing bearing"_s));
    EXPECT_FALSE(ui.shows(u"azimuth"_s)) << ui.texts().join(u'|').toStdString();
    ui.tap("Closure");
    ui.expectTitle("Traverse Closure");
    EXPECT_EQ(ui.value("Length"), "1865.977'");
    EXPECT_EQ(ui.value("Legs"), "4");
    EXPECT_EQ(ui.value("Misclosure"), u"0.059' N17°49'32\"W"_s);
    EXPECT_EQ(ui.value("Precision"), "1:31614");
    EXPECT_EQ(ui.value("Vertical misclosure"), "0.018'");
    EXPECT_EQ(ui.value("Vertical precision"), "1:102115");

    // The compass rule, then the elevations by length. The closure after the compass rule is that of the
    // journalled points, the end's height to 0.0001 ft: 1865.9766 / 0.0183 = 1:101966.
    ui.tap("Compass Rule");
    ui.answer("compass rule", "Yes");
    EXPECT_EQ(ui.value("Precision"), "Exact");
    EXPECT_EQ(ui.value("Vertical precision"), "1:101966");
    ui.tap("Elevations");
    ui.answer("vertical misclosure", "Yes");
    EXPECT_EQ(ui.value("Vertical misclosure"), "0.000'");
    ui.tap("Close");
    ui.tap("Cancel");
    const Coord3 adjusted[] = {{1700400.0019, 3150300.0338, 5412.0002},
                               {1700099.9916, 3150700.0186, 5404.9990},
                               {1699799.9913, 3150199.9951, 5395.9995}};
    for (int i = 0; i < 3; ++i)
        EXPECT_THAT(stored(QString::number(i + 2)), IsWithin(adjusted[i], 6e-4)) << i + 2;
    EXPECT_THAT(stored("5"), IsWithin(Coord3{1700000, 3150000, 5400}, 1e-4));

    // A resection on 1, 3 and 2, 5.0 high: the readings were made from N 1700150, E 3150250, El 5403 with
    // the circle's zero at N20°00'00"E.
    setHeights(ui, 5.0);
    menu({"Measure Modes", "Station Setup", "Resection"});
    ui.type("Instrument height", "5.0");
    for (const auto& [known, reading] : {std::pair{"1", std::array{"219.0210", "90.3225", "291.572"}},
                                         std::pair{"3", std::array{"76.2027", "89.4256", "452.813"}},
                                         std::pair{"2", std::array{"351.1902", "87.5520", "255.138"}}}) {
        ui.type("Known point", known);
        measureManualShot(ui, reading[0], reading[1], reading[2]);
    }
    ASSERT_TRUE(ui.shows("Standard errors N")) << "solved";
    ui.tap("Store");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Point"), "6");
    ui.tap("Store");
    EXPECT_THAT(stored("6"), IsWithin(Coord3{1700150, 3150250, 5403}, 6e-4));
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
    // The readings were typed to the second, which moves a point 450 ft out by up to 0.0011; the station
    // solved from them lies within 0.0004 of where they were made from, and its circle within half a second.
    constexpr double kFromTheResection = 3e-3;

    // A distance offset: the prism due along the zero, 100 ft level, the point 3 beyond, 2 right and 1 up:
    // 103 x 0.99996 along N20°E and 2 x 0.99996 along S70°E from 6, at 5403 + 5.0 - 5.25 + 1.
    menu({"Measure Modes", "Offsets", "Distance Offset"});
    measureManualShot(ui, "0", "90", "100");
    ui.expectTitle("Distance Offsets");
    ui.type("Along the sight", "3");
    ui.type("Across the sight", "2");
    ui.type("Height", "1");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Point"), "7");
    ui.tap("Store");
    EXPECT_THAT(stored("7"), IsWithin(Coord3{1700246.1005, 3150287.1060, 5403.750}, 6e-4));

    // A horizontal angle offset: sighted at 100°, the prism at 95° and 150 ft level. The point lies along the
    // first sight, S60°00'E from 6 at the prism's distance, 150 x 0.99996 = 149.994: N 1700075.003,
    // E 3150379.899, at the prism's height 5402.750.
    menu({"Measure Modes", "Offsets", "Horizontal Offset"});
    ui.expectTitle("Horizontal Angle Offset");
    ui.tap("Sight Point");
    ui.tap("Measure");
    ui.expectTitle("Manual Shot");
    ui.type("Horizontal angle", "100");
    ui.type("Zenith angle", "88");
    ui.tap("OK");
    ui.expectTitle("Horizontal Angle Offset");
    ui.tap("Measure Prism");
    measureManualShot(ui, "95", "90", "150");
    ui.expectTitle("Horizontal Angle Offset");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Point"), "8");
    ui.tap("Store");
    ui.expectTitle("Horizontal Angle Offset");
    ui.tap("Cancel");
    EXPECT_THAT(stored("8"), IsWithin(Coord3{1700075.003, 3150379.899, 5402.750}, 1.5e-3));

    // Staking the adjusted station 3 (N 1700099.9916, E 3150700.0186, El 5404.9990): 452.807 ft on the
    // ground (452.7887 on the grid). The rod read 76.1728 / 89.4121 / 451.745 stands at N 1700100.5004,
    // E 3150699.0000, El 5405.2007: 0.5088 too far north, 1.0186 west and 0.2017 high.
    menu({"Staking", "Stake Points"});
    ui.expectTitle("Stake Points");
    ui.type("Point", "3");
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    ui.expectTitle("Stake 3");
    EXPECT_EQ(ui.value("Horizontal distance"), "452.807'");
    ui.tap("OK");
    clock.setNow(QDateTime::fromString(u"2026-12-31T07:14:33"_s, Qt::ISODate));
    measureManualShot(ui, "76.1728", "89.4121", "451.745");
    ui.tap("Store");
    ui.expectTitle("Staked Point");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    const QString stakedPoint = ui.value("Point");
    EXPECT_EQ(stakedPoint, "9");
    ui.tap("Store");
    ui.expectTitle("Stake Points");
    ui.tap("Cancel");
    EXPECT_THAT(stored(stakedPoint),
                IsWithin(Coord3{1700100.5004, 3150699.0000, 5405.2007}, kFromTheResection));
    // The design point is staked and stays what it was: the adjusted control that 2 and 4 are.
    const CgPoint* design = CSvPnts::instance().GetPoint(u"3"_s);
    ASSERT_TRUE(design);
    EXPECT_TRUE(design->IsPointStaked());
    EXPECT_EQ(design->pntSurv, SurveyType::Adjusted);
    EXPECT_EQ(design->pntSurv, CSvPnts::instance().GetPoint(u"2"_s)->pntSurv);
    EXPECT_THAT(stored("3"), IsWithin(adjusted[1], 6e-4));

    // The line from 4 to 3, begun at 10+00, at 13+00 and 10 right: N 1699945.7598, E 3150462.3909. The rod
    // read 113.5300 / 90.2444 / 294.700 is at 12+99.985 and 10.026 right, on the line's height 5400.630.
    chooseLineByPoints(
        ui, [this](const QStringList& captions) { menu(captions); }, u"4"_s, u"3"_s);
    ui.tap("A point at a station and offset");
    ui.type("Start station", "1000");
    ui.type("Station", "1300");
    ui.type("Offset", "10");
    ui.tap("Stake the Point");
    ui.expectText(u"Turn the instrument to the point"_s);
    EXPECT_EQ(ui.value("Horizontal distance"), "294.671'");
    ui.tap("OK");
    clock.setNow(QDateTime::fromString(u"2026-12-31T07:16:24"_s, Qt::ISODate));
    measureManualShot(ui, "113.5300", "90.2444", "294.700");
    ui.tap("Store");
    ui.expectTitle("Station and Offset Results");
    ui.expectText(u"Design: 13+00.000"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    const QString lineStake = ui.value("Point");
    EXPECT_EQ(lineStake, "10");
    ui.tap("Store");
    ui.expectTitle("Stake Line");
    ui.tap("Cancel");
    EXPECT_THAT(stored(lineStake),
                IsWithin(Coord3{1699945.7297, 3150462.3919, 5400.6298}, kFromTheResection));

    // The cut sheets, read back. Design less staked: 3 by -0.5088 N, 1.0186 E, -0.2018 in height, 1.1386 in
    // plan; the line's point by 0.0301 N, -0.0010 E and nothing in height.
    const auto sheet = [&](const QString& caption, const QString& file) {
        createCutSheet(
            ui, [this](const QStringList& captions) { menu(captions); }, caption, file);
        ui.tap("Back");
        return QString::fromUtf8(TempHome::read(projectFolder(u"Day1SPC"_s) + file + u".csv"_s)).split(u'\n');
    };
    const auto rowOf = [](const QStringList& rows, const QString& name) {
        const auto row =
            std::ranges::find_if(rows, [&](const QString& line) { return line.split(u',').contains(name); });
        return row == rows.end() ? QStringList() : row->split(u',');
    };
    const auto expectNumbers = [&](const QStringList& row, int from, std::initializer_list<double> values) {
        ASSERT_GE(row.size(), from + std::ssize(values)) << row.join(u',').toStdString();
        for (int i = from; const double value : values)
            EXPECT_NEAR(row[i++].toDouble(), value, kFromTheResection) << row.join(u',').toStdString();
    };
    const QStringList points =
        sheet(u"Staked points: design and staked point, cut or fill, deltas"_s, u"cs1"_s);
    const QStringList point = rowOf(points, stakedPoint);
    ASSERT_FALSE(point.isEmpty()) << points.join(u'\n').toStdString();
    EXPECT_EQ(point[0], "3");
    expectNumbers(point, 2, {-0.2018, 1700099.9916, 3150700.0186, 5404.9990, -0.5088, 1.0186});
    expectNumbers(rowOf(points, lineStake), 2, {0.0, 1699945.7598, 3150462.3909, 5400.6295, 0.0301, -0.0010});

    const QStringList deltas = sheet(u"Staked points with their northing and easting deltas"_s, u"cs2"_s);
    EXPECT_TRUE(deltas[0].startsWith(u"NAME,DESC,H-DELTA(usft),V-DELTA(usft),DESIGN-N(y),DESIGN-E(x)"_s))
        << deltas[0].toStdString();
    expectNumbers(rowOf(deltas, u"3"_s), 2, {1.1386, -0.2018});
    // To the last digit, the plan delta is that between the design and the staked point as stored.
    const Pnt staked = *stored(stakedPoint);
    EXPECT_EQ(rowOf(deltas, u"3"_s).value(2),
              QString::number(std::hypot(adjusted[1].north - staked.north, adjusted[1].east - staked.east),
                              'f', 3));

    // The station and offset sheet gives the station as the number it is, 1299.985, as the journal's
    // records do.
    const QStringList stations = sheet(u"Station and offset of staked points"_s, u"cs3"_s);
    ASSERT_GE(stations.size(), 2);
    const QStringList station = stations[1].split(u',');
    expectNumbers(station, 0, {1299.9854});
    EXPECT_EQ(station.value(1), "Right");
    expectNumbers(station, 2, {10.0263, 0.0, 5400.6298, 5400.6295});

    // Two stakes stored at 07:14:33 and 07:16:24: 1 min 51 s, 2 / (111 / 3600) = 64.9 an hour.
    const QStringList days = sheet(u"Staked points, day by day"_s, u"cs6"_s);
    EXPECT_EQ(days.mid(0, 2),
              (QStringList{u"Date, Staked Out Points, Time of First Point, Time of Last Point, Timespan, "
                           "Points//Hour"_s,
                           u"12-31-2026,2,07:14:33,07:16:24,00:01:51,64.9"_s}));

    // The LandXML export, read by python's XML reader: no survey section, as there is no scan; the staked
    // design point 3 stays a design point and control, like 2; the stake is the staked-out point.
    menu({"Import/Export", "Drawings and Images", "Export LandXML"});
    ui.type("File name", "day1");
    ui.tap("Save");
    ui.answer("day1.xml");
    const QByteArray read = runProgram(
        "python3",
        {"-c",
         "import sys, xml.etree.ElementTree as T\n"
         "n = '{http://www.landxml.org/schema/LandXML-1.0}'\n"
         "root = T.parse(sys.argv[1]).getroot()\n"
         "p = {c.get('name'): c for c in root.iter(n + 'CgPoint')}\n"
         "print(root.find(n + 'Survey') is None, root.find(n + 'Units')[0].get('linearUnit'))\n"
         "for name in ('2', '3', sys.argv[2]): print(name, p[name].get('role'), p[name].get('pntSurv'))\n"
         "print(['%.4f' % float(v) for v in p['3'].text.split()])",
         projectFolder(u"Day1SPC"_s) + "day1.xml", stakedPoint});
    EXPECT_EQ(read, "True USSurveyFoot\n2 calculated control\n3 to stake out control\n" +
                        stakedPoint.toUtf8() +
                        " staked out None\n['1700099.9916', '3150700.0186', '5404.9990']\n");

    // Reopened after a restart: the settings are the project's, and undo, whose list starts with the
    // opening, has nothing to take back.
    exitProgram();
    boot();
    openProject(u"Day1SPC"_s);
    EXPECT_EQ(GetUtility().project.length, UnitLength::UsFoot);
    EXPECT_EQ(GetUtility().project.direction, DirectionFormat::Bearing);
    EXPECT_EQ(GetUtility().project.scaleFactor, 0.99996);
    EXPECT_THAT(stored("3"), IsWithin(adjusted[1], 6e-4));
    EXPECT_TRUE(CSvPnts::instance().GetPoint(u"3"_s)->IsPointStaked());
    menu({"Survey Tools", "Undo Last Point"});
    ui.answer("There is no stored point to undo.", "Continue");
}
