#include "instrument/DriverTest.h"
#include "tsui/strip/CT2DialogBar.h"
#include "ui/dialogs/CZVDialog.h"

namespace {

class ScreenLevel : public DriverTest {
protected:
    SimulatedTotalStation station;
    CT2DialogBar strip;
};

TEST_F(ScreenLevel, ConnectingShowsTheBubbleAndClosingByTheWindowLeavesTheTiltMode)
{
    bool connected = false;
    useModel(TsModel::NorvikOnboard);
    ui.run([&] { connected = driver.Connect(); });
    ui.expectTitle("Level Instrument");
    ui.waitUntil([&] { return ui.shows("0°00'10.000\""); }, "the tilt");
    EXPECT_TRUE(station.commands().contains("/Dn 1,1"));
    ui.checkScreen();

    station.clearCommands();
    auto& level = dynamic_cast<CZVDialog&>(ui.screen());
    ui.run([&] { level.dismiss(); });
    EXPECT_TRUE(connected);
    EXPECT_TRUE(station.commands().contains("/Dn 1,0")) << station.commands().join(' ').toStdString();
}

} // namespace
