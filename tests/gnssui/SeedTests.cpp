#include "gnss/G2.h"
#include "gnssui/seed/CGPSDlgSeed.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"

namespace {

constexpr int kReceiverPort = 7;

using SeedPosition = AppTest;
using ScreenSeedPosition = AppTest;

/// Grid coordinates of UTM zone 11 give the geodetic seed: N 5427455.781, E 500000 is 49 N, 117 W.
TEST_F(SeedPosition, GridCoordinatesBecomeTheGeodeticSeed)
{
    bootWithProject();
    CGPSDlgSeed dialog;
    ui.open(dialog);
    ui.choose(u"Entered as"_s, u"Cartesian"_s);
    ui.type(u"Northing"_s, u"5427455.781"_s);
    ui.type(u"Easting"_s, u"500000"_s);
    ui.type(u"Elevation"_s, u"600"_s);
    ui.type(u"SD height"_s, u"0.5"_s);
    ui.tap(u"Seed"_s);
    ASSERT_EQ(ui.result(), DialogResult::Ok);
    const G2DataPosGeod& seed = dialog.GetPosition();
    EXPECT_NEAR(seed.latitude, 49.0, 1e-8);
    EXPECT_NEAR(seed.longitude, -117.0, 1e-8);
    EXPECT_NEAR(seed.stdDevVertical, 0.5, 1e-12);
}

/// The plain NMEA receiver takes no seed position, and the task menu says so.
TEST_F(SeedPosition, AReceiverWithoutTheOperationSaysSo)
{
    bootWithProject();
    SimulatedReceiver receiver{kReceiverPort};
    connectRoverWhileStreaming(receiver, kReceiverPort, {}, [](int second) {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(second);
        return epoch;
    });
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.tap(u"Seed position"_s);
    ui.expectTitle(u"Seed Position"_s);
    ui.tap(u"Seed"_s);
    ui.answer(u"does not take a seed position"_s);
}

TEST_F(ScreenSeedPosition, Geodetic)
{
    bootWithProject();
    CGPSDlgSeed dialog;
    ui.checkScreen(dialog);
}

} // namespace
