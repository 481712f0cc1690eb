#include "model/points/CSvPnts.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedTotalStation.h"

namespace {

using Journey = AppTest;

} // namespace

// A robot set up on point 1 scans all round from the Scan mode: 0 to 360 by 90 on the horizon is the five
// directions 0, 90, 180, 270 and 360 again, each stored.
TEST_F(Journey, AScanFromZeroTo360GoesAllRound)
{
    FakeClock clock;
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    robot.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(connectRobotOnPort(ui, 5));
    standOrientedOnPointOne(ui, robot, {5000, 1000, 100}, 1.5);
    const size_t before = CSvPnts::instance().points().size();

    menu({"Measure Modes", "Scan"});
    ui.expectTitle("Point Scanning");
    ui.type("From direction", "0");
    ui.type("To direction", "360");
    ui.type("Top zenith angle", "90");
    ui.type("Bottom zenith angle", "90");
    ui.type("Step", "90");
    ui.press(Qt::Key_Return);
    ui.expectText("5 points");
    ui.tap("Scan");
    ui.tap("RL Standard");
    ui.answer("5 points", "Yes");
    ui.answer("5 points measured, 0 of them failed", "Continue");
    EXPECT_EQ(CSvPnts::instance().points().size(), before + 5);
    ui.tap("Cancel");
}
