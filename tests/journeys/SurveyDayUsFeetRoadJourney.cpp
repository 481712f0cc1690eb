#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "support/MainStreetRoad.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/StoredPoints.h"
#include "support/ui/ScreenDriver.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

#include <array>
#include <span>

namespace {

using SurveyDay = AppTest;

// The rover's control of the day as its journal holds it: the antenna 6.5 ft high, points 1, 2 and 3 from
// the epochs the demo gave, in US survey feet on NAD83 / Washington North (ftUS).
constexpr char kRoverControl[] =
    "JB,NMDay5Road,DT12-31-2026,TM08:36:56\n"
    "MO,AD0,UN2,SF1.000000,EC0,EO0.0,AU0\n"
    "CS,CO3,ZGEPSG,ZNEPSG:2285,DN\n"
    "--Instrument Selected: Type=GNSS Rover Demo,Profile=GNSS Rover Demo,Model=NMEA Basic\n"
    "AH,DC2,MA6.500,ME2,RA6.500\n"
    "EP,TM16:00:38.0000,LA48.99999999453,LN-116.99999997713,HT1896.3769,RN0.0138,RE0.0138,RV0.0274,DH0.8,"
    "DV1.1,GM4,CL1\n"
    "GS,PN1,N 752506.1666,E 2560339.4669,EL1896.3769,--CTL\n"
    "EP,TM16:01:28.0000,LA49.00004486074,LN-116.99952080406,HT1896.6934,RN0.0145,RE0.0145,RV0.0289,DH0.8,"
    "DV1.1,GM4,CL1\n"
    "GS,PN2,N 752528.2455,E 2560453.5484,EL1896.6934,--CTL\n"
    "EP,TM16:02:03.0000,LA49.00016227622,LN-116.99945789354,HT1897.5918,RN2.6442,RE0.9284,RV0.0451,DH0.8,"
    "DV1.1,GM4,CL1\n"
    "GS,PN3,N 752571.7874,E 2560466.4997,EL1897.5918,--CTL\n";

/// A stake of the road MainSt at a station and offset, worked out apart: where the design lies from 1, the
/// reading typed at the rod, where the rod stands on the road, and the point stored there.
struct RoadStake {
    const char* station;
    const char* offset;
    const char* designElevation;
    std::array<const char*, 4> setOut; ///< horizontal and zenith angle, slope and horizontal distance
    std::array<const char*, 3> reading;
    const char* stakedStation;
    const char* stakedOffset;
    const char* side;
    Coord3 point;
};

// From python: the clothoids and the arc integrated numerically, the profile's parabola by hand, the
// readings reduced with plane formulas. 15+20 and 16+00 lie beyond the equation, at continuous 1420 and 1500.
const RoadStake kStakes[] = {
    {"1250",
     "10",
     "1894.750'",
     {"346°37.560'", "90°43.343'", "144.904'", "144.893'"},
     {"346.38", "90.43342", "144.95"},
     "12+50.045",
     "10.022'",
     "Right",
     {752565.8571, 2560471.5434, 1894.7495}},
    {"1520",
     "0",
     "1893.600'",
     {"347°04.407'", "90°32.701'", "312.961'", "312.947'"},
     {"347.04", "90.327", "313"},
     "15+20.030",
     "0.045'",
     "Left",
     {752632.9039, 2560625.6448, 1893.5997}},
    {"1350",
     "-15",
     "1894.750'",
     {"340°57.301'", "90°25.454'", "246.741'", "246.734'"},
     {"340.57301", "90.25453", "246.8"},
     "13+50.056",
     "15.012'",
     "Left",
     {752629.5571, 2560553.1996, 1894.7496}},
    {"1600",
     "12",
     "1892.000'",
     {"352°20.015'", "90°40.715'", "386.456'", "386.429'"},
     {"352.20015", "90.40715", "386.456"},
     "16+00.000",
     "12.000'",
     "Right",
     {752629.5483, 2560705.6694, 1892.0000}},
    {"1800",
     "-20",
     "1888.000'",
     {"355°05.844'", "90°50.190'", "587.493'", "587.430'"},
     {"355.05844", "90.5019", "587.6"},
     "18+00.104",
     "20.027'",
     "Left",
     {752666.6938, 2560904.6493, 1887.9984}},
};

/// At the road's staking page: stakes `stake` and stores the rod's point. Returns at the staking page.
void stakeOnTheRoad(ScreenDriver& ui, const RoadStake& stake)
{
    SCOPED_TRACE(stake.station);
    ui.type("Station", stake.station);
    ui.type("Offset", stake.offset);
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Design elevation"), stake.designElevation);
    ui.tap("Stake");
    expectValues(ui, {{"Horizontal angle", stake.setOut[0]},
                      {"Zenith angle", stake.setOut[1]},
                      {"Slope distance", stake.setOut[2]},
                      {"Horizontal distance", stake.setOut[3]}});
    ui.tap("OK");
    measureManualShot(ui, stake.reading[0], stake.reading[1], stake.reading[2]);
    ui.tap("Store");
    ui.expectTitle("Station and Offset Results");
    EXPECT_TRUE(ui.shows(u"Staked: "_s + stake.stakedStation)) << ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(ui.shows(u"Staked: "_s + stake.stakedOffset));
    EXPECT_TRUE(ui.shows(u"Side: "_s + stake.side));
    const QString name = storeUnderProposedId(ui);
    ui.expectTitle("Stake MainSt");
    EXPECT_THAT(stored(name), IsWithin(stake.point, 1e-4)) << name.toStdString();
}

} // namespace

// A surveyor's day in US survey feet, degrees and decimal minutes, north azimuths and N-E order on EPSG:2285
// with a scale of 1, both instruments in one job: the rover's control, then the total-station demo set up on
// its point 1 looking at 2, HI 5.2 ft and targets 5.0 ft, its readings typed. The road MainSt of a map
// layer's LandXML file has clothoids, an arc and a station equation (continuous 1400 is 14+00 back and
// 15+00 ahead). Every expected figure is worked out apart: the grid positions with cs2cs (EPSG:4269 to
// EPSG:2285), the shots with plane formulas in python, the road by integrating its clothoids.
TEST_F(SurveyDay, UsFeetDegreesMinutesRoadWithAnEquationStakedFromGnssControl)
{
    boot();
    ASSERT_TRUE(putInDataFolder(u"Day5Gnss.raw"_s, kRoverControl));
    ASSERT_TRUE(putInDataFolder(u"mainst.xml"_s, kMainStreetRoad));
    chooseNewProjectUnits(ui, "Day5Road",
                          {{"Distance", "US survey feet"},
                           {"Angle shown as", "DDD°MM.m'"},
                           {"Angle precision", "0.001'"},
                           {"Directions", "North azimuth"}});
    ui.tap("Coordinate System");
    ui.type("Search", "2285");
    ui.tap("EPSG:2285");
    ui.tap("OK");
    ui.tap("OK");
    chooseJournalToStartFrom(ui, u"Day5Gnss.raw"_s);
    ui.tap("Accept");
    ui.answer("Compute the points again", "Yes");
    ui.answer("replace", "No");
    ui.tap("OK");
    ui.tap("OK");
    if (ui.shows(u"store the point that the instrument stands on"_s))
        ui.tap("No");
    ASSERT_EQ(GetUtility().project.length, UnitLength::UsFoot);
    ASSERT_EQ(GetUtility().project.angle, UnitAngle::DegMin);
    ASSERT_EQ(GetUtility().project.direction, DirectionFormat::NorthAzimuth);
    ASSERT_EQ(GetUtility().project.coordinateOrder, CoordinateOrder::NorthEast);
    ASSERT_EQ(ProgramSettings::instance().jobCoordSys, u"EPSG:2285"_s);
    // The rover's points on the grid, as cs2cs EPSG:4269 EPSG:2285 puts their latitudes and longitudes.
    EXPECT_THAT(stored("1"), IsWithin(Coord3{752506.1666, 2560339.4669, 1896.3769}, 1e-4));
    EXPECT_THAT(stored("2"), IsWithin(Coord3{752528.2455, 2560453.5484, 1896.6934}, 1e-4));
    EXPECT_THAT(stored("3"), IsWithin(Coord3{752571.7874, 2560466.4997, 1897.5918}, 1e-4));
    // The calculator, from 49 N 117 W: cs2cs gives N 752506.1683, E 2560339.4613.
    menu({"Calculations", "Convert Coordinates"});
    ui.type("Latitude (DMS)", "49");
    ui.type("Longitude (DMS)", "-117");
    ui.type("Height", "0");
    ui.press(Qt::Key_Tab);
    expectValues(ui, {{"Northing", "752506.168'"}, {"Easting", "2560339.461'"}});
    ui.tap("Close");
    ui.tap("Back");
    ui.tap("Map View");
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap("Demo");
    ui.choose("Profile", "Total Station Demo");
    ui.tap("Connect");
    // With no setup yet, the measure modes open on the station setups.
    menu({"Measure Modes"});
    ui.expectTitle("Station Setup");
    ui.tap("Occupy Point");
    ui.expectTitle("Occupy Point");
    ui.run([] {
        const double target = GetUtility().toMetres(5.0);
        T2::instance().SetTargetHeight(target, TargetSource::Foresight);
        T2::instance().SetTargetHeight(target, TargetSource::Backsight);
    });
    ui.type("Occupied point", "1");
    ui.press(Qt::Key_Return);
    ui.type("Instrument height", "5.2");
    ui.type("Point", "2");
    ui.press(Qt::Key_Return);
    // Toward 2: atan2(114.0815, 22.0789) = 79.046610° = 79°02.797', hypot = 116.1984.
    expectValues(ui, {{"Azimuth", "79°02.797'"}, {"Distance", "116.198'"}, {"Target height", "5.000'"}});
    ui.tap("OK");
    measureManualShot(ui, "0", "90", "116.2");
    ui.expectTitle("Backsight Summary");
    // 116.2 read against 116.1984; the backsight's elevation 1896.3769 + 5.2 - 5.0 = 1896.5769 against its
    // 1896.6934.
    expectValues(ui, {{"Computed distance", "116.198'"},
                      {"Distance difference", "0.002'"},
                      {"Computed BS elevation", "1896.577'"},
                      {"Elevation difference", "-0.117'"}});
    ui.tap("Accept");

    // The check shot on 3, typed in degrees and decimal minutes: 343°38.044' from the backsight, 142.98
    // level, lands 0.0003 from the rover's 3 at N 752571.7871, E 2560466.4992, Z 1896.5769.
    measureManualShot(ui, "343.38044", "90", "142.98");
    ui.expectTitle("Store Point");
    ui.type("Code", "CHK");
    ui.tap("Store");
    ui.answer("is not in the code library", "Yes");
    EXPECT_THAT(stored("4"), IsWithin(Coord3{752571.7871, 2560466.4992, 1896.5769}, 1e-4));

    menu({"Data Management", "Map Layers"});
    ui.expectTitle("Map Layers");
    ui.tap("Add");
    ui.tap("mainst.xml");
    ui.tap("Open");
    ui.expectTitle("Map Layers");
    ui.tap("Close");
    ui.tap("Back");
    menu({"Roads"});
    ui.tap("MainSt");
    ui.tap("Road Settings");
    expectValues(ui, {{"Start station", "10+00.000"}, {"Length", "750.000'"}, {"Vertical alignment", "FG"}});
    ui.tap("Stake");
    ui.expectTitle("Stake MainSt");
    // Each stake: the design's set-out from 1 (HI 5.2 on 1896.3769, target 5.0, the circle's 0 on 2), the
    // rod's reading typed, its station, offset and fill on the road, and the point stored.
    for (const RoadStake& stake : std::span(kStakes).first(4))
        stakeOnTheRoad(ui, stake);
    // 14+50 lies between the back and the ahead station; 10 on from 13+90 is 15+00.
    ui.type("Station", "1450");
    ui.press(Qt::Key_Return);
    ui.answer(u"does not exist on this alignment"_s);
    ui.type("Station", "1390");
    ui.press(Qt::Key_Return);
    ui.tap("Ahead");
    EXPECT_EQ(ui.value("Station"), "15+00.000");
    ui.tap("Cancel");

    // The sheets give each stake at the road's station, the rod's station as the record gives it to the
    // thousandth: the design's station and how far the rod lies on from it.
    const auto sheet = [&](const QString& caption, const QString& file) {
        createCutSheet(
            ui, [this](const QStringList& captions) { menu(captions); }, caption, file);
        ui.tap("Back");
        return QString::fromUtf8(TempHome::read(projectFolder(u"Day5Road"_s) + file + u".csv"_s))
            .split(u'\n');
    };
    const auto column = [](const QStringList& rows, int index) {
        QStringList values;
        for (const QString& row : rows.mid(1))
            if (!row.isEmpty())
                values << row.section(u',', index, index);
        return values;
    };
    const QStringList stations{u"1250.045"_s, u"1520.030"_s, u"1350.056"_s, u"1600.000"_s};
    const QStringList stationSheet = sheet(u"Station and offset of staked points"_s, u"cs3"_s);
    EXPECT_EQ(column(stationSheet, 0), stations) << stationSheet.join(u'\n').toStdString();
    EXPECT_EQ(column(stationSheet, 2), (QStringList{u"10.022"_s, u"0.045"_s, u"15.012"_s, u"12.000"_s}));
    EXPECT_EQ(column(sheet(u"Alignment stations, offsets and cut or fill"_s, u"cs4"_s), 0), stations);

    // The check shot's distance edited in the journal to 143.08 and computed again: 4 moves 0.1 out along
    // 343°38.044' from the backsight, to N 752571.8331, E 2560466.5881. Undone, it is back where it was shot.
    menu({"Survey Tools", "Raw File"});
    ui.expectTitle("Raw File Editor");
    CGridCtrl& journal = ui.grid();
    const QString checkShot = u"SS,OP1,FP4,AR343.38026,ZE90.00000,SD142.9800,--CHK"_s;
    int row = 0;
    while (row < journal.GetRowCount() && journal.GetItemText(row, 0) != checkShot)
        ++row;
    ASSERT_LT(row, journal.GetRowCount()) << "343°38.044' is 343°38'02.6\" in the journal";
    ui.tap(*journal.viewport(), journal.visualRect(journal.model()->index(row, 0)).center());
    ui.tap("Edit");
    ui.type("Line", u"SS,OP1,FP4,AR343.38026,ZE90.00000,SD143.0800,--CHK"_s);
    ui.tap("Accept");
    ui.answer("Store the change", "Yes");
    ui.tap("Recompute");
    ui.answer("Points computed again");
    ui.tap("Close");
    EXPECT_THAT(stored("4"), IsWithin(Coord3{752571.8331, 2560466.5881, 1896.5769}, 1e-4));
    ui.tap("Undo Last Point");
    ui.answer("Put point 4 back", "Yes");
    EXPECT_THAT(stored("4"), IsWithin(Coord3{752571.7871, 2560466.4992, 1896.5769}, 1e-4));
    ui.expectTitle("Survey Tools");
    ui.tap("Back");
    ui.tap("Map View");

    // A second project in the same run, then the first one opened again after a restart, still set up on 1.
    createProject(u"Day5Second"_s);
    EXPECT_FALSE(stored("1"));
    exitProgram();
    boot();
    openProject(u"Day5Road"_s);
    EXPECT_EQ(TraverseCtrlBase::instance().GetSetup().occupiedName, u"1"_s);
    EXPECT_THAT(stored("4"), IsWithin(Coord3{752571.7871, 2560466.4992, 1896.5769}, 1e-4));

    // Staked from the Staking menu, the road still has its profile FG: 18+00, 20 left, at 1888.000.
    // Staking asks for the instrument again, the demo as before.
    menu({"Staking"});
    ui.expectTitle("Select Instrument");
    EXPECT_EQ(ui.value("Profile"), "Total Station Demo");
    ui.tap("Connect");
    ui.expectTitle("Staking");
    ui.tap("Stake Alignment");
    ui.expectTitle("Stake MainSt");
    EXPECT_EQ(ui.value("Elevations"), "Profile: FG");
    stakeOnTheRoad(ui, kStakes[4]);
    ui.tap("Cancel");

    // 2 to 9: dN 138.4483, dE 451.1009, 471.8686 at 72.938119° = 72°56.287'.
    menu({"Calculations", "Inverse"});
    ui.type("From", "2\n");
    ui.type("To", "9\n");
    ui.expectText(u"2-9: 471.869' at 72°56.287'"_s);
    ui.tap("Close");

    // The Station/Offset calculation on the road finds 9 where it was staked.
    ui.tap("Station/Offset");
    ui.choose("Line", "Alignment");
    ui.choose("Alignment", "MainSt");
    ui.tap("OK");
    EXPECT_EQ(ui.value("Start station"), "10+00.000");
    ui.choose("Compute", "Point to station/offset");
    ui.type("Point", "9");
    ui.press(Qt::Key_Tab);
    expectValues(ui, {{"Station", "18+00.104"}, {"Offset", "-20.027'"}});
    ui.tap("Close");

    // The stake after the restart is on the sheet too, at 18+00.104.
    EXPECT_EQ(column(sheet(u"Station and offset of staked points"_s, u"cs3b"_s), 0),
              stations + QStringList{u"1800.104"_s});

    // The LandXML export, read by python's XML reader: in US survey feet, and the rover's 1, which the total
    // station stood on and the journal was computed again with, is measured as 2 and 3 are.
    menu({"Import/Export", "Drawings and Images", "Export LandXML"});
    ui.type("File name", "day5");
    ui.tap("Save");
    ui.answer("day5.xml");
    const QByteArray read =
        runProgram("python3", {"-c",
                               "import sys, xml.etree.ElementTree as T\n"
                               "n = '{http://www.landxml.org/schema/LandXML-1.0}'\n"
                               "root = T.parse(sys.argv[1]).getroot()\n"
                               "p = {c.get('name'): c for c in root.iter(n + 'CgPoint')}\n"
                               "print(root.find(n + 'Units')[0].get('linearUnit'))\n"
                               "for name in ('1', '2', '3'): print(name, p[name].get('role'))\n"
                               "print(['%.4f' % float(v) for v in p['1'].text.split()])",
                               projectFolder(u"Day5Road"_s) + "day5.xml"});
    EXPECT_EQ(read, "USSurveyFoot\n1 measured\n2 measured\n3 measured\n"
                    "['752506.1666', '2560339.4669', '1896.3769']\n");
}
