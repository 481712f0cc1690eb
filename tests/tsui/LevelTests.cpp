#include "instrument/DriverTest.h"
#include "instrument/link/PortTable.h"
#include "support/ScriptedPeer.h"
#include "tsui/level/BubbleView.h"
#include "tsui/strip/CT2DialogBar.h"
#include "ui/dialogs/CZVDialog.h"

namespace {

/// Whether the bubble or a bar marker is drawn, in either of its colours.
bool drawsABubble(QWidget& level)
{
    const auto widgets = level.findChildren<QWidget*>();
    const auto view = std::ranges::find_if(widgets, [](QWidget* w) { return dynamic_cast<BubbleView*>(w); });
    if (view == widgets.end())
        throw std::runtime_error("The level shows no bubble view.");
    const QImage picture = (*view)->grab().toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (const QColor c = picture.pixelColor(x, y); c == QColor(0, 128, 0) || c == QColor(255, 0, 0))
                return true;
    return false;
}

class ScreenLevel : public DriverTest {
protected:
    /// Connects the robotic model to the simulated robot on port 5, which must be up by then; the level
    /// screen opens.
    void connectTheRobot()
    {
        driver.SelectModel(TsModel::TpsRobot, true);
        driver.SetPortSetting(LinkIndex::Primary, {.Port = 5});
        driver.SetPortSetting(LinkIndex::Secondary, {.Port = kNoPort});
        ui.run([&] { driver.Connect(); });
        ui.expectTitle("Level Instrument");
    }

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

// The tilt mode of this instrument is its laser plummet at level 1 ("/Dn 1,1"), so the dialog, which reads
// the instrument's settings once that mode is on, shows the plummet on; switching it off says so at once.
TEST_F(ScreenLevel, ThePlummetShowsAsTheTiltModeLeavesIt)
{
    useModel(TsModel::NorvikOnboard);
    driver.GetTsProfile().levelSecDiv = 45;
    driver.GetTsProfile().checkLevel = true;
    ui.run([&] { driver.Connect(); });
    ui.expectTitle("Level Instrument");
    EXPECT_TRUE(ui.isChecked("Check the level before each measurement"));
    EXPECT_TRUE(ui.isChecked("Laser plummet"));
    EXPECT_EQ(ui.value("Plummet brightness"), "Level 1");
    EXPECT_EQ(ui.value("Bubble sensitivity"), "30\"") << "a sensitivity other than 20, 30 or 60 reads as 30";
    EXPECT_FALSE(ui.isEnabled("Seen from behind")) << "this model's display is never mirrored";

    station.clearCommands();
    ui.setChecked("Laser plummet", false);
    ui.waitUntil([&] { return station.commands().contains("/Dn 1,0"); }, "the plummet switched off");
    EXPECT_FALSE(ui.isEnabled("Plummet brightness"));
    EXPECT_EQ(ui.value("Plummet brightness"), "") << "an unlit plummet has no brightness";
    ui.setChecked("Laser plummet", true);
    ui.waitUntil([&] { return station.commands().contains("/Dn 1,1"); }, "the plummet switched on");
    EXPECT_EQ(ui.value("Plummet brightness"), "Level 1");
    ui.tap("OK");
}

// This family's plummet has more steps than the three that the list offers. A brightness the list does not
// hold is shown as none chosen and left as the instrument has it, whatever else changes; only a step the
// user picks goes to the instrument.
TEST_F(ScreenLevel, APlummetBrighterThanTheListIsKeptAsTheInstrumentHasIt)
{
    ScriptedPeer peer;
    ASSERT_TRUE(succeeded(PortTable::assign(4, peer.devicePath())));
    peer.setHandler([&peer](QByteArray& pending) {
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray command = pending.left(end);
            pending.remove(0, end + 1);
            if (command.startsWith("03900"))
                peer.send("123456\r\n");
            else if (command.startsWith("02214"))
                peer.send("Plummet:5\r\n");
            else
                peer.send("i\r\n");
        }
        pending.clear();
    });
    useModel(TsModel::NorvikN20);
    clock.expireWaitsAfter(1s); // the pause that this model needs after waking
    ui.run([&] { driver.Connect(); });
    ui.expectTitle("Level Instrument");
    clock.keepWaits();
    EXPECT_TRUE(ui.isChecked("Laser plummet"));
    EXPECT_TRUE(ui.isEnabled("Plummet brightness"));
    EXPECT_EQ(ui.value("Plummet brightness"), "");
    ui.checkScreen();

    peer.clearReceived();
    ui.setChecked("Check the level before each measurement", true);
    ui.settle();
    EXPECT_FALSE(peer.received().contains("0221")) << peer.received().toStdString();
    EXPECT_EQ(driver.GetInstrumentSettings().PlummetLevel, 5);
    EXPECT_EQ(ui.value("Plummet brightness"), "");

    ui.choose("Plummet brightness", "Level 2");
    EXPECT_TRUE(peer.waitFor("02215\n002\n"));
    EXPECT_EQ(ui.value("Plummet brightness"), "Level 2");
    ui.tap("OK");
}

// A robot can switch its compensator off; its tilt then corrects nothing, so neither read-out gives one and
// the bubble goes, leaving the circle and its bars.
TEST_F(ScreenLevel, WithTheCompensatorOffBothReadoutsSaySoAndNoBubbleIsDrawn)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    connectTheRobot();
    ui.waitUntil([&] { return ui.shows("0°00'10.000\""); }, "the tilt");
    EXPECT_TRUE(drawsABubble(ui.screen()));

    robot.switchCompensatorOff();
    ui.waitUntil([&] { return ui.shows("Compensator Off"); }, "the compensator off");
    EXPECT_EQ(ui.value("Across"), "Compensator Off");
    EXPECT_EQ(ui.value("Along"), "Compensator Off");
    EXPECT_FALSE(drawsABubble(ui.screen()));
    ui.checkScreen();
    ui.tap("OK");
}

// A robot has no settings record to write: its laser pointer has commands of its own (the distance meter's
// pointer, request 1004, 1 on and 0 off), and its plummet none, so the screen shows the pointer as the robot
// has it and switches it there, and offers no plummet that it would only pretend to switch.
TEST_F(ScreenLevel, ARobotSwitchesItsOwnLaserPointerAndOffersNoPlummet)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    connectTheRobot();
    EXPECT_FALSE(ui.isChecked("Laser pointer")) << "the robot's pointer is off";
    EXPECT_FALSE(ui.isEnabled("Laser plummet"));
    EXPECT_FALSE(ui.isEnabled("Plummet brightness"));

    const auto pointerCommands = [&] {
        QByteArrayList sent;
        for (const QByteArray& command : robot.commands())
            if (command.startsWith("%R1Q,1004"))
                sent << command;
        return sent;
    };
    robot.clearCommands();
    ui.setChecked("Laser pointer", true);
    ui.waitUntil([&] { return !pointerCommands().isEmpty(); }, "the pointer switched on");
    EXPECT_TRUE(pointerCommands().last().endsWith(":1")) << pointerCommands().join(' ').toStdString();
    EXPECT_TRUE(driver.state().laserPointerOn);
    robot.clearCommands();
    ui.setChecked("Laser pointer", false);
    ui.waitUntil([&] { return !pointerCommands().isEmpty(); }, "the pointer switched off");
    EXPECT_TRUE(pointerCommands().last().endsWith(":0")) << pointerCommands().join(' ').toStdString();
    EXPECT_FALSE(driver.state().laserPointerOn);

    // The bubble is seen from behind the instrument until the surveyor turns it to be seen from the front.
    for (const auto& [tapped, shown] : {std::pair{"Seen from behind", "Seen from the front"},
                                        {"Seen from the front", "Seen from behind"}}) {
        ui.tap(tapped);
        EXPECT_TRUE(ui.shows(shown)) << tapped;
    }
    ui.tap("OK");
}

} // namespace
