/*
 * Drives the program's own screens to choose the rover demo, connect it and drop it again. Taps go
 * through the screen driver, while results are read from the G2 singleton: its connected state and
 * its epochArrived signal, which fills a local list that the position checks then read.
 */
#include "gnss/G2.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/app/AppTest.h"

namespace {

using Journey = AppTest;

/// The rover demo needs no receiver and no set-up: choosing it and connecting gives positions.
TEST_F(Journey, RoverJobDemoGivesFixedPositionsWithoutHardware)
{
    bootWithProject();
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle("Select Instrument");
    ui.tap("Demo");
    EXPECT_EQ(ProgramSettings::instance().instrumentType, InstrumentType::GnssRoverDemo);
    ui.tap("Connect");
    EXPECT_EQ(ui.title(), "");
    ASSERT_TRUE(G2::instance().isConnected());

    std::vector<G2Data> epochs;
    QObject::connect(&G2::instance(), &G2::epochArrived, [&](const G2Data& data, bool newPosition) {
        // Epochs that bring no new position are left out, so the count below and back() concern
        // positions only.
        if (newPosition)
            epochs.push_back(data);
    });
    // Asserted, since back() on an empty vector is undefined.
    ASSERT_TRUE(eventually([&] { return epochs.size() >= 2; }));
    const G2DataPosition& position = epochs.back().position;
    EXPECT_EQ(position.solution, Solution::RtkFixed);
    EXPECT_NEAR(position.geodetic.latitude, 49.0, 0.01);
    EXPECT_NEAR(position.geodetic.longitude, -117.0, 0.01);
    EXPECT_TRUE(position.hasDeviations);
    EXPECT_TRUE(position.grid.has_value()) << "the demo's positions reach the grid";
    EXPECT_GT(epochs.back().satellites.count(), 8);
    EXPECT_TRUE(G2::instance().IsReceiverActive());

    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap("Disconnect");
    EXPECT_FALSE(G2::instance().isConnected());
}

} // namespace
