#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseApp.h"
#include "support/app/AppTest.h"

namespace {

using Journey = AppTest;

} // namespace

// A new user with no instrument: the demo takes typed shots through the real strip.
TEST_F(Journey, TotalStationDemo)
{
    boot();
    ui.tap("New");
    ui.type("Site");
    ui.tap("OK");
    ui.answer("store the point that the instrument stands on", "Yes");
    ui.type("Point", "1");
    ui.tap("Store");
    ui.answer("occupy this point", "Yes");
    ui.expectTitle("Select Instrument");
    ui.tap("Demo");
    ui.choose("Profile", "Total Station Demo");
    ui.tap("Connect");
    ui.expectTitle("Occupy Point");
    ui.type("Instrument height", "1.5");
    ui.tap("Backsight azimuth");
    ui.type("Azimuth", "0");
    ui.tap("OK");
    ui.tap("Measure");
    ui.expectTitle("Manual Shot");
    ui.type("Horizontal angle", "0");
    ui.type("Zenith angle", "90");
    ui.type("Slope distance", "50");
    ui.tap("OK");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");

    ui.tap("Measure");
    ui.expectTitle("Manual Shot");
    ui.type("Horizontal angle", "45");
    ui.type("Zenith angle", "88");
    ui.type("Slope distance", "50");
    ui.tap("OK");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    const std::optional<Pnt> shot = CSvPnts::instance().GetPointCoords(u"2"_s);
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->north, 135.3338, 1e-4);
    EXPECT_NEAR(shot->east, 135.3338, 1e-4);
    EXPECT_NEAR(shot->elev, 103.2450, 1e-4);
}
