#include "coord/CGPSPosition.h"
#include "coord/engine/CGeoCoordSys.h"
#include "coord/engine/CGeocsCollection.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"

using CoordSysJourney = AppTest;

namespace {

constexpr double kMillimetre = 0.001;
constexpr GeoPos kBorder{49, -117, 500};

void expectOnGrid(const GeoPos& at, Coord3 expected)
{
    const Result<Coord3> grid = CGPSPosition::instance().ConvertToGrid(at);
    ASSERT_TRUE(succeeded(grid.status()));
    EXPECT_NEAR(grid->north, expected.north, kMillimetre);
    EXPECT_NEAR(grid->east, expected.east, kMillimetre);
    EXPECT_NEAR(grid->elev, expected.elev, kMillimetre);
}

} // namespace

// The chooser's groups and search lead to a system, its details say what it is, and OK makes it and the geoid
// the job's: the next position converts by them and the journal says so.
TEST_F(CoordSysJourney, TheChosenSystemAndGeoidAreTheJobsFromOK)
{
    bootWithProject();
    menu({"Settings", "Coordinate System"});
    ui.choose("Group", "UTM, WGS84");
    ui.tap("UTM84-11N");
    ui.choose("Geoid", "EGM96");
    ui.tap("Details");
    ui.expectText("WGS 84 / UTM zone 11N");
    ui.expectText("Transverse Mercator");
    ui.expectText("Semi-major axis: 6378137 metre");
    ui.expectText("Longitude of natural origin: -117 degree");
    ui.tap("Close");
    ui.tap("OK");
    EXPECT_EQ(ProgramSettings::instance().jobCoordSys, u"UTM84-11N"_s);
    EXPECT_TRUE(projectFile(".raw").contains("CS,CO3,ZGEPSG,ZNUTM84-11N,DN"));
    // cs2cs EPSG:4326 EPSG:32611 for the plan; cct +proj=vgridshift +grids=egm96_15.gtx gives the geoid
    // -15.7935 m there.
    expectOnGrid(kBorder, {5427455.7812, 500000.0000, 515.7935});

    // A search looks through the whole catalogue; the one system found is the one chosen.
    menu({"Settings", "Coordinate System"});
    ui.type("Search", "27700");
    ui.choose("Geoid", "No geoid (WGS84)");
    ui.tap("OK");
    EXPECT_EQ(ProgramSettings::instance().jobCoordSys, u"EPSG:27700"_s);
    // cs2cs EPSG:4979 EPSG:27700, through the published shift from WGS84 to OSGB36.
    expectOnGrid({52, -1, 100}, {233978.3396, 468748.5539, 100});
}

// The calculator converts what is typed, to another system chosen on its own button, and Swap turns the
// conversion round with the result as what is to be converted.
TEST_F(CoordSysJourney, TheCalculatorConvertsBetweenAnyTwoSystemsAndSwaps)
{
    bootWithProject();
    menu({"Calculations", "Convert Coordinates"});
    ui.type("Latitude", "49");
    ui.type("Longitude", "-117");
    ui.type("Height", "500");
    ui.press(Qt::Key_Tab);
    // cs2cs EPSG:4326 EPSG:26911: the job's default system, with no geoid.
    expectValues(ui, {{"Northing", "5427455.781m"}, {"Easting", "500000.000m"}, {"Elevation", "500.000m"}});

    ui.tap("To: UTM83-11, No geoid (WGS84)");
    ui.expectTitle("Coordinate System");
    ui.choose("Group", "UTM, WGS84");
    ui.tap("UTM84-11N");
    ui.choose("Geoid", "EGM96");
    ui.tap("OK");
    // The EGM96 geoid lies 15.793532 m below the ellipsoid there (cct +proj=vgridshift +grids=egm96_15.gtx).
    expectValues(ui, {{"Northing", "5427455.781m"}, {"Easting", "500000.000m"}, {"Elevation", "515.794m"}});

    ui.tap("Swap");
    EXPECT_TRUE(ui.shows("From: UTM84-11N, EGM96"));
    EXPECT_TRUE(ui.shows("To: LL84, No geoid (WGS84)"));
    expectValues(
        ui, {{"Latitude", "N49°00'00.00000\""}, {"Longitude", "W117°00'00.00000\""}, {"Height", "500.000m"}});

    // Both systems are there the next time.
    ui.tap("Close");
    ui.tap("Convert Coordinates");
    EXPECT_TRUE(ui.shows("From: UTM84-11N, EGM96"));
    EXPECT_TRUE(ui.shows("To: LL84, No geoid (WGS84)"));
}

// A user system imported from a file is kept with a backup, is offered among the user's systems and converts
// by its definition; the export writes it out again.
TEST_F(CoordSysJourney, AnImportedUserSystemIsChosenLikeAnyOtherAndExportedAgain)
{
    bootWithProject();
    TempHome::write(u"mapping/site.csmap"_s,
                    "[CSMAP]\nVersion=1\n[SYSTEM1]\nName=Quarry\nDescription=Quarry grid\n"
                    "Definition=+proj=tmerc +lat_0=49 +lon_0=-117 +x_0=1000 +y_0=5000 +datum=WGS84\n");
    menu({"Import/Export", "Coordinate Systems", "Import User Systems"});
    ui.tap(u"site.csmap"_s);
    ui.tap(u"Open"_s);
    ui.answer("1 coordinate system(s) imported.");
    EXPECT_TRUE(TempHome::read(u"mapping/BackupUserCoordSys.csmap"_s).contains("Name=Quarry"));

    menu({"Settings", "Coordinate System"});
    ui.choose("Group", "User systems");
    ui.tap("Quarry");
    ui.tap("OK");
    // The projection's origin, where the definition puts it.
    expectOnGrid(kBorder, {5000, 1000, 500});

    menu({"Import/Export", "Coordinate Systems", "Export User Systems"});
    ui.type("File name", "all");
    ui.tap("Save");
    ui.answer("1 coordinate system(s) exported.");
    EXPECT_TRUE(
        TempHome::read(projectFolder() + u"all.csmap"_s).contains("+proj=tmerc +lat_0=49 +lon_0=-117"));
}

// A system whose datum no transformation from WGS84 reaches is taken only when the surveyor agrees, and then
// without a datum shift.
TEST_F(CoordSysJourney, ASystemWithoutAKnownDatumShiftIsTakenOnlyAfterTheWarning)
{
    bootWithProject();
    ASSERT_TRUE(CGeocsCollection::ImportUserFile(TempHome::write(
        u"old.csmap"_s, "[CSMAP]\nVersion=1\n[SYSTEM1]\nName=OldGrid\nDescription=Old estate grid\n"
                        "Definition=+proj=tmerc +lat_0=49 +lon_0=-117 +x_0=1000 +y_0=5000 +ellps=bessel\n")));
    const QString before = CGPSPosition::jobCoordSysName();
    menu({"Settings", "Coordinate System"});
    ui.choose("Group", "User systems");
    ui.tap("OldGrid");
    ui.tap("OK");
    ui.answer("No transformation from WGS84 to the datum of Old estate grid is known", "No");
    ui.expectTitle("Coordinate System");
    EXPECT_EQ(CGPSPosition::jobCoordSysName(), before);
    ui.tap("OK");
    ui.answer("Use this system?", "Yes");
    EXPECT_EQ(ProgramSettings::instance().jobCoordSys, u"OldGrid"_s);
    // Latitude and longitude are taken as they come, so the projection's origin is where it is defined.
    expectOnGrid(kBorder, {5000, 1000, 500});
}

// At start a recently used user system that is not installed is offered from the backup: imported it stays
// among the recent systems, declined it is forgotten.
TEST_F(CoordSysJourney, AMissingRecentSystemIsOfferedFromTheBackupAtStart)
{
    boot();
    TempHome::write(u"mapping/BackupUserCoordSys.csmap"_s,
                    "[CSMAP]\nVersion=1\n[SYSTEM1]\nName=Quarry\nDescription=Quarry grid\n"
                    "Definition=+proj=tmerc +lat_0=49 +lon_0=-117 +x_0=1000 +y_0=5000 +datum=WGS84\n");
    for (const bool imported : {false, true}) {
        SCOPED_TRACE(imported);
        ProgramSettings::instance().coordSysList = {u"Quarry"_s, u"UTM83-11"_s};
        CTYBaseApp::instance().SaveIniSettings();
        exitProgram();
        launch();
        ui.answer("These recently used coordinate systems are not installed:\nQuarry",
                  imported ? u"Yes"_s : u"No"_s);
        if (imported) {
            ui.tap(u"BackupUserCoordSys.csmap"_s);
            ui.tap(u"Open"_s);
            ui.answer("1 coordinate system(s) imported.");
        }
        ui.expectTitle(u"Project Manager"_s);
        EXPECT_EQ(ProgramSettings::instance().coordSysList.contains(u"Quarry"_s), imported);
        EXPECT_EQ(CGeoCoordSys(u"Quarry"_s).Exists(), imported);
    }
}
