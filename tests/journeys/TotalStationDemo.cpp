#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseApp.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"

namespace {

using Journey = AppTest;

} // namespace

// A new user with no instrument: the demo takes typed shots through the real strip.
TEST_F(Journey, TotalStationDemo)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);

    measureManualShot(ui, "45", "88", "50");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    const std::optional<Pnt> shot = CSvPnts::instance().GetPointCoords(u"2"_s);
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->north, 135.3338, 1e-4);
    EXPECT_NEAR(shot->east, 135.3338, 1e-4);
    EXPECT_NEAR(shot->elev, 103.2450, 1e-4);
}
