/*
 * Drives the seed position dialog through its labels and buttons, then reads what it hands back
 * through GetPosition after Seed has closed it. The values arrive in three ways: typed as grid
 * coordinates, picked from the project's point database, or typed as deviations that are carried
 * between the geodetic and grid forms. The tests rely on the project that bootWithProject opens,
 * whose grid is UTM zone 11. One test connects a simulated receiver, to see the driver's refusal
 * reach the user; the others need no receiver.
 */
#include "coord/CGPSPosition.h"
#include "gnss/G2.h"
#include "gnssui/seed/CGPSDlgSeed.h"
#include "model/points/CSvPnts.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// Given to both the simulated receiver and the connection, which have to agree on it.
constexpr int kReceiverPort = 7;

using SeedPosition = AppTest;
using ScreenSeedPosition = AppTest;

/// Grid coordinates of UTM zone 11 give the geodetic seed: N 5427455.781, E 500000 is 49 N, 117 W.
TEST_F(SeedPosition, GridCoordinatesBecomeTheGeodeticSeed)
{
    bootWithProject();
    CGPSDlgSeed dialog;
    ui.open(dialog);
    // The dialog opens in its geodetic form, so the grid fields exist only after this choice.
    ui.choose(u"Entered as"_s, u"Cartesian"_s);
    ui.type(u"Northing"_s, u"5427455.781"_s);
    ui.type(u"Easting"_s, u"500000"_s);
    ui.type(u"Elevation"_s, u"600"_s);
    ui.type(u"SD Elevation"_s, u"0.5"_s);
    EXPECT_FALSE(ui.shows(u"SD latitude"_s)) << "the geodetic labels go with the geodetic form";
    ui.tap(u"Seed"_s);
    ASSERT_EQ(ui.result(), DialogResult::Ok);
    const G2DataPosGeod& seed = dialog.GetPosition();
    EXPECT_NEAR(seed.latitude, 49.0, 1e-8);
    // An easting of 500000 lies on the central meridian of a UTM zone, which for zone 11 is 117 W,
    // so the longitude comes out whole.
    EXPECT_NEAR(seed.longitude, -117.0, 1e-8);
    EXPECT_NEAR(seed.stdDevVertical, 0.5, 1e-12);
}

/// A project point seeds with its own geodetic position and deviations when it has them, a deviation it lacks
/// staying unknown; a point of grid coordinates only is converted, with deviations of 0: N 5427455.781,
/// E 500000 of UTM zone 11 is 49 N, 117 W.
TEST_F(SeedPosition, AProjectPointGivesItsPosition)
{
    bootWithProject();
    // Northing, easting, elevation and name, with no geodetic part, so the dialog has to convert
    // this point through the project's grid.
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5427455.781, 500000.0, 600.0, u"GRID"_s}));
    // The stored height of 672.25 differs from the elevation of 690, and the three deviations
    // differ from each other, so a value taken from the wrong place would show.
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5482000.0, 536000.0, 690.0, u"GEO"_s},
                                               {.geodetic = PointGeodetic{.latitude = 49.5,
                                                                          .longitude = -116.5,
                                                                          .height = 672.25,
                                                                          .latitudeStdDev = 0.011,
                                                                          .longitudeStdDev = 0.012,
                                                                          .heightStdDev = 0.025}}));
    // Has a geodetic position but no deviations, which must come back as kUndefined and not as 0,
    // since 0 would claim an exact position.
    ASSERT_TRUE(CSvPnts::instance().StorePoint(
        Pnt{5427455.781, 500000.0, 600.0, u"LL"_s},
        {.geodetic = PointGeodetic{.latitude = 49.0, .longitude = -117.0, .height = 582.75}}));
    const struct {
        const char* point;
        G2DataPosGeod seed;
    } rows[] = {
        {"GRID", {.latitude = 49.0, .longitude = -117.0}},
        {"GEO", {49.5, -116.5, 672.25, 0.011, 0.012, 0.025}},
        {"LL", {49.0, -117.0, 582.75, kUndefined, kUndefined, kUndefined}},
    };
    // Each row gets a fresh dialog, so nothing entered for one point can reach the next.
    for (const auto& [point, expected] : rows) {
        SCOPED_TRACE(point);
        CGPSDlgSeed dialog;
        ui.open(dialog);
        // Typed before the point is picked, to show that the point's deviations replace it: GRID
        // must give 0 here, GEO 0.011 and LL kUndefined, never the 0.5.
        ui.type(u"SD latitude"_s, u"0.5"_s);
        ui.tap(u"Project point"_s);
        ui.expectTitle(u"Point Database"_s);
        ui.tap(QString::fromLatin1(point));
        ui.tap(u"Select"_s);
        ui.expectTitle(u"Seed Position"_s);
        ui.tap(u"Seed"_s);
        ASSERT_EQ(ui.result(), DialogResult::Ok);
        const G2DataPosGeod& seed = dialog.GetPosition();
        EXPECT_NEAR(seed.latitude, expected.latitude, 1e-8);
        EXPECT_NEAR(seed.longitude, expected.longitude, 1e-8);
        // For LL this compares kUndefined with itself, which works only while that constant is an
        // ordinary number; a NaN is near nothing.
        EXPECT_NEAR(seed.stdDevNorth, expected.stdDevNorth, 1e-12);
        EXPECT_NEAR(seed.stdDevEast, expected.stdDevEast, 1e-12);
        EXPECT_NEAR(seed.stdDevVertical, expected.stdDevVertical, 1e-12);
        // A row whose expected height is 0 checks no height, which leaves out the height converted
        // for GRID.
        if (expected.height != 0.0) {
            EXPECT_NEAR(seed.height, expected.height, 1e-9);
        }
    }
}

/// The plain NMEA receiver takes no seed position, and the task menu says so.
TEST_F(SeedPosition, AReceiverWithoutTheOperationSaysSo)
{
    bootWithProject();
    SimulatedReceiver receiver{kReceiverPort};
    connectRoverWhileStreaming(receiver, kReceiverPort, {}, stillEpochAt);
    // The page opens from the menu even for this receiver; the refusal comes only when Seed is
    // tapped.
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.tap(u"Seed position"_s);
    ui.expectTitle(u"Seed Position"_s);
    ui.tap(u"Seed"_s);
    ui.answer(u"does not take a seed position"_s);
}

/// In grid form the deviations follow the project's order of coordinates: east first, its deviation first.
TEST_F(ScreenSeedPosition, GridDeviationsStandInTheProjectsOrder)
{
    bootWithProject();
    GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth;
    CGPSDlgSeed dialog;
    ui.open(dialog);
    // Two different values, so that a swap shows: latitude's 0.02 must become the northing's
    // deviation and longitude's 0.03 the easting's.
    ui.type(u"SD latitude"_s, u"0.02"_s);
    ui.type(u"SD longitude"_s, u"0.03"_s);
    ui.choose(u"Entered as"_s, u"Cartesian"_s);
    EXPECT_TRUE(ui.shows(CGPSPosition::jobCoordSysName())) << "the grid's coordinate system is named";
    EXPECT_EQ(ui.value(u"SD Easting"_s), u"0.030m"_s);
    EXPECT_EQ(ui.value(u"SD Northing"_s), u"0.020m"_s);
    const QStringList texts = ui.texts();
    EXPECT_LT(texts.indexOf(u"SD Easting"_s), texts.indexOf(u"SD Northing"_s));
    ui.checkScreen(u"grid"_s);
    // The way back: a deviation edited in grid form has to survive the return to the geodetic
    // form, the easting's 0.04 as longitude's.
    ui.type(u"SD Easting"_s, u"0.04"_s);
    ui.choose(u"Entered as"_s, u"Geodetic"_s);
    EXPECT_EQ(ui.value(u"SD longitude"_s), u"0.040m"_s);
    ui.tap(u"Cancel"_s);
}

// The form as it opens, with nothing entered.
TEST_F(ScreenSeedPosition, Geodetic)
{
    bootWithProject();
    CGPSDlgSeed dialog;
    ui.checkScreen(dialog);
}

} // namespace
