#include "instrument/ts/T2.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedTotalStation.h"

#include <functional>

namespace {

using InstrumentKeys = AppTest;

} // namespace

// The instrument's commands bound to a key in the shortcuts switch the robot's accessories on and off, or
// open the instrument's own screens, from the map.
TEST_F(InstrumentKeys, BoundKeysSwitchTheRobotAndOpenItsScreens)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    robot.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(connectRobotOnPort(ui, 5));
    standOrientedOnPointOne(ui, robot, {5000, 1000, 100}, 1.5);
    const T2& station = T2::instance();

    const struct {
        const char* command;
        std::function<bool()> isOn;
    } switches[] = {
        {"Laser", [&] { return station.GetLaserPointerState(); }},
        {"PrismATR", [&] { return station.state().atrOn; }},
        {"EGL", [&] { return station.state().guideLightOn; }},
        {"PrismTrk", [&] { return station.state().continuous; }},
    };
    for (const auto& [command, isOn] : switches) {
        SCOPED_TRACE(command);
        ProgramSettings::instance().shortcutKeys = {{QString::fromLatin1(command), 0x72}};
        const bool before = isOn();
        ui.press(Qt::Key_F3);
        EXPECT_NE(isOn(), before) << "the first press switches it";
        ui.press(Qt::Key_F3);
        EXPECT_EQ(isOn(), before) << "the second press switches it back";
    }

    const struct {
        const char* command;
        QString title;
    } screens[] = {
        {"Level", u"Level Instrument"_s},
        {"Joystick", u"Joystick"_s},
        {"TargetMgr", u"Target Manager"_s},
        {"MeasMode", u"Measurement Modes"_s},
    };
    for (const auto& [command, title] : screens) {
        SCOPED_TRACE(command);
        ProgramSettings::instance().shortcutKeys = {{QString::fromLatin1(command), 0x72}};
        ui.press(Qt::Key_F3);
        EXPECT_EQ(ui.title(), title);
        ui.closeAll();
    }

    // The prism search key searches as the strip's button does: the robot locks onto the prism.
    ProgramSettings::instance().shortcutKeys = {{u"PrismSrch"_s, 0x72}};
    ASSERT_FALSE(robot.isLocked());
    ui.press(Qt::Key_F3);
    EXPECT_TRUE(robot.isLocked());
    EXPECT_EQ(ui.title(), "") << "a search that found the prism says nothing";

    // A tool key waits while a setup or measuring workflow is under way, here the backsight check.
    ProgramSettings::instance().shortcutKeys = {{u"Inverse"_s, 0x72}};
    menu({u"Measure Modes"_s, u"Station Setup"_s, u"Check Backsight"_s});
    ui.answer(u"Turn to the backsight"_s, u"No"_s);
    ASSERT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::CheckBacksight);
    ui.press(Qt::Key_F3);
    EXPECT_NE(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Inverse);
    ui.run([] { ObservationStripBase::instance().SetMeasureMode(MeasureMode::Sideshot); });
    ui.press(Qt::Key_F3);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Inverse);
}
