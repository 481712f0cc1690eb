/*
 * Tests the joystick and the set-angle dialog against a simulated robot, which the fixture
 * connects before each test. Joystick tests read the motor requests the robot received, as speed
 * and stopping show only there; the set-angle test reads where the telescope ends up. The log
 * grows until cleared, so the joystick tests clear it before each action they check.
 */
#include "instrument/DriverTest.h"
#include "tsui/motion/CT2JoystickDlg.h"
#include "tsui/motion/CT2SetAngleDlg.h"

namespace {

class ScreenMotion : public DriverTest {
protected:
    ScreenMotion()
    {
        driver.SelectModel(TsModel::TpsRobot, true);
        driver.SetPortSetting(LinkIndex::Primary, {.Port = 5});
        driver.SetPortSetting(LinkIndex::Secondary, {.Port = kNoPort});
        ui.run([this] { driver.Connect(); });
    }

    // Matches anywhere in the command, so callers pass a number pair such as "6004,6004" that
    // other requests are unlikely to contain.
    [[nodiscard]] QByteArrayList requests(const char* number) const
    {
        QByteArrayList found;
        for (const QByteArray& command : robot.commands())
            if (command.contains(number))
                found << command;
        return found;
    }

    // Initialised before the constructor's body runs, so the robot is already listening on port 5
    // when Connect is called there.
    SimulatedTotalStation robot{SimulatedTotalStation::Protocol::GeoCom, 5};
};

TEST_F(ScreenMotion, JoystickSpeedsUpByKeyAndStopsWhenClosedByTheWindow)
{
    ASSERT_TRUE(driver.CheckLink());
    CT2JoystickDlg joystick;
    ui.open(joystick);
    ui.checkScreen();
    QByteArrayList velocities;
    // Three speeds need a fourth press to show the return to the first: 0.06, 0.13, 0.26, then
    // 0.06. Upward speeds are negative because the zenith angle shrinks as the telescope rises.
    for (int press = 0; press < 4; ++press) {
        ui.press(Qt::Key_Up);
        ui.waitUntil([&] { return !requests("6004,6004").isEmpty(); }, "a velocity");
        // Takes the text after the last colon, the horizontal and vertical speeds.
        velocities << requests("6004,6004").last().split(':').last();
        robot.clearCommands();
    }
    EXPECT_THAT(velocities, testing::ElementsAre("0.000000,-0.060000", "0.000000,-0.130000",
                                                 "0.000000,-0.260000", "0.000000,-0.060000"));
    EXPECT_TRUE(ui.control("Up, speed 1").hasFocus()) << "speeds 1, 2, 3 and 1 again";

    robot.clearCommands();
    ui.tap("Left, speed 2");
    ui.waitUntil([&] { return requests("6004,6004").size() == 2; }, "two velocities");
    EXPECT_EQ(requests("6004,6004").size(), 2u) << "the other way first, then left";

    robot.clearCommands();
    // The motors are still turning left here, so closing by the window has to send the stop
    // itself.
    ui.run([&] { joystick.dismiss(); });
    ui.waitUntil([&] { return !requests("6002,6002").isEmpty(); }, "the stop");
}

// The stop button stops the motors even when the dialog has not turned them itself.
TEST_F(ScreenMotion, StopAlwaysStopsTheMotors)
{
    ASSERT_TRUE(driver.CheckLink());
    CT2JoystickDlg joystick;
    ui.open(joystick);
    robot.clearCommands();
    ui.tap("Stop");
    ui.waitUntil([&] { return !requests("6002,6002").isEmpty(); }, "the stop");
    ui.tap("Close");
}

TEST_F(ScreenMotion, SetAngleTurnsToALevelSightAndChangesFace)
{
    CT2SetAngleDlg dialog;
    ui.open(dialog);
    ui.checkScreen();
    ui.type("Horizontal angle", "30");
    ui.tap("Turn To");
    EXPECT_NEAR(robot.reading().horizontal, 30, 1e-4);
    // No zenith was typed, so the turn levels the telescope at 90.
    EXPECT_NEAR(robot.reading().zenith, 90, 1e-4);

    robot.sight(30, 85, 10);
    ui.tap("Change Face");
    // The other face sees the same point at 30 + 180 = 210 and 360 - 85 = 275.
    EXPECT_NEAR(robot.reading().horizontal, 210, 1e-4);
    EXPECT_NEAR(robot.reading().zenith, 275, 1e-4);

    // A cleared field is not entered: turning by nothing stays put, turning to a cleared zenith levels.
    ui.type("Zenith angle", "80");
    // The horizontal field still holds 30, so this turn also brings the robot back from 210, which
    // the next check relies on.
    ui.tap("Turn To");
    EXPECT_NEAR(robot.reading().zenith, 80, 1e-4);
    ui.type("Horizontal angle", "");
    ui.type("Zenith angle", "");
    ui.tap("Turn By");
    EXPECT_NEAR(robot.reading().horizontal, 30, 1e-4);
    EXPECT_NEAR(robot.reading().zenith, 80, 1e-4);
    ui.tap("Turn To");
    EXPECT_NEAR(robot.reading().horizontal, 0, 1e-4);
    EXPECT_NEAR(robot.reading().zenith, 90, 1e-4);

    // The quarter turns go from where the telescope points, and keep its zenith: 0 + 90, then 90 - 90 - 90.
    ui.tap("90° Right");
    EXPECT_NEAR(robot.reading().horizontal, 90, 1e-4);
    ui.tap("90° Left");
    ui.tap("90° Left");
    // 90 - 90 - 90 = -90, which the circle reads as 270.
    EXPECT_NEAR(robot.reading().horizontal, 270, 1e-4);
    EXPECT_NEAR(robot.reading().zenith, 90, 1e-4);
}

} // namespace
