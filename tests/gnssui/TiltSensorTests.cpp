#include "gnss/G2.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnss/profiles/G2LevelCtrl.h"
#include "gnssui/tilt/CGPSDlgLevel.h"
#include "gnssui/tilt/CGPSDlgLevelCalib.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"

#include <functional>

namespace {

constexpr int kReceiverPort = 7;

/// An NMEA receiver with a tilt sensor and compass whose calibrations run; `reportsProgress` false is a
/// driver that lacks the progress operation.
class CalibratingReceiver : public G2Nmea {
public:
    using G2Nmea::G2Nmea;
    bool HasTiltSensor() override { return true; }
    bool HasElectronicBubble() override { return true; }
    bool CanCalibrateTilt() override { return calibrates; }
    bool CanCalibrateCompass() override { return calibrates; }
    bool StartCompassCalibration() override { return true; }
    bool StartLevelCalibration() override
    {
        ++levelStarts;
        return true;
    }
    bool CompassCalibrationCancellable() override { return cancellable; }
    bool CancelCompassCalibration() override
    {
        ++cancels;
        return true;
    }
    CalibrationProgress GetCompassCalibrationProgress() override
    {
        if (!reportsProgress)
            return {};
        ++calls;
        return calls < 2 ? CalibrationProgress{.running = true, .percent = 50}
                         : CalibrationProgress{.running = false, .percent = 100};
    }

    bool calibrates = true;
    bool reportsProgress = true;
    bool cancellable = true;
    int cancels = 0;
    int calls = 0;
    int levelStarts = 0;
};

class TiltSensor : public AppTest {
protected:
    CalibratingReceiver& connect(bool calibrates, bool reportsProgress = true)
    {
        G2::instance().setDriverFactory(
            [this, calibrates, reportsProgress](const G2ReceiverSettings& settings) {
                auto made = std::make_unique<CalibratingReceiver>(settings);
                made->calibrates = calibrates;
                made->reportsProgress = reportsProgress;
                driver = made.get();
                return made;
            });
        connectRoverWhileStreaming(receiver, kReceiverPort, {}, stillEpochAt);
        return *driver;
    }

    /// Boots, connects a receiver that cannot cancel its compass calibration and starts one; `whileRunning`
    /// runs before the receiver completes it and the dialog closes.
    CalibratingReceiver&
    calibrateCompassWithoutCancel(const std::function<void(CalibratingReceiver&)>& whileRunning)
    {
        bootWithProject();
        CalibratingReceiver& running = connect(true);
        running.cancellable = false;
        CGPSDlgLevelCalib dialog(running, CGPSDlgLevelCalib::Kind::Compass);
        ui.open(dialog);
        ui.tap(u"Start Calibration"_s);
        whileRunning(running);
        ui.answer(u"successfully completed"_s);
        ui.waitUntil([&] { return ui.result().has_value(); }, u"closed"_s);
        return running;
    }

    SimulatedReceiver receiver{kReceiverPort};
    CalibratingReceiver* driver = nullptr;
};

using ScreenTiltSensor = TiltSensor;

/// Without calibrations the dialog opens on its settings, and Close applies and saves them; the connected
/// receiver's parser works with them from its next message on.
TEST_F(TiltSensor, TheSettingsAreKeptOnClose)
{
    bootWithProject();
    CalibratingReceiver& tilted = connect(false);
    auto& bubble = G2::instance().config().current.ElectronicBubble;
    bubble.TiltRejectValue = 5;
    bubble.MagneticDeclinationComputed = false;
    bubble.MagneticDeclinationValue = 12.26;
    CGPSDlgLevel dialog(G2::instance());
    ui.open(dialog);
    // The rejection angle with two decimals, the declination with one.
    EXPECT_EQ(ui.value(u"Tilt Rejection (Deg)"_s), u"5.00"_s);
    EXPECT_EQ(ui.value(u"Magnetic Declination (Deg)"_s), u"12.3"_s);
    ui.choose(u"Magnetic Declination"_s, u"User Value"_s);
    ui.type(u"Magnetic Declination (Deg)"_s, u"12.5"_s);
    ui.setChecked(u"Tilt Rejection"_s, false);
    ui.tap(u"Close"_s);
    ui.waitUntil([&] { return ui.result().has_value(); }, u"closed"_s);
    EXPECT_FALSE(bubble.MagneticDeclinationComputed);
    EXPECT_EQ(bubble.MagneticDeclinationValue, 12.5);
    EXPECT_FALSE(bubble.TiltReject);
    EXPECT_TRUE(settingsFile(u"Settings.xml"_s).contains("<MagneticDeclinationValue>12.5"));
    EXPECT_TRUE(tilted.settings().profile.ElectronicBubble == bubble) << "the receiver follows at once";
}

/// The bubble's own page shows the sensor and the Settings button also while the profile leaves the bubble
/// off; reached with the key bound to it.
TEST_F(TiltSensor, ItsPageShowsTheBubbleWhileTheProfileLeavesItOff)
{
    bootWithProject();
    connect(true);
    G2::instance().config().current.ElectronicBubble.Enable = false;
    ProgramSettings::instance().shortcutKeys[u"EleBubble"_s] = 0x72;
    ui.press(Qt::Key_F3);
    ui.expectTitle(u"Electronic Bubble"_s);
    const auto* level = ui.screen().findChild<G2LevelCtrl*>();
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->isVisible());
    EXPECT_TRUE(ui.shows(u"Settings"_s));
    ui.tap(u"Settings"_s);
    EXPECT_FALSE(level->isVisible()) << "the settings page shows the settings alone";
    EXPECT_FALSE(ui.isChecked(u"Electronic Bubble"_s));
    ui.tap(u"Close"_s);
    EXPECT_TRUE(level->isVisible()) << "back on the bubble's page";
    ui.tap(u"Close"_s);
}

TEST_F(TiltSensor, ACompassCalibrationFollowsItsProgress)
{
    bootWithProject();
    CalibratingReceiver& receiver = connect(true);
    CGPSDlgLevelCalib dialog(receiver, CGPSDlgLevelCalib::Kind::Compass);
    ui.open(dialog);
    ui.tap(u"Start Calibration"_s);
    ui.answer(u"successfully completed"_s);
    ui.waitUntil([&] { return ui.result().has_value(); }, u"closed"_s);
    EXPECT_EQ(receiver.calls, 2);
}

/// A calibration the receiver cannot cancel shows no Cancel, and the key mapped to Cancel leaves it running
/// too: the dialog closes when the receiver is done.
TEST_F(TiltSensor, TheCancelKeyLeavesACalibrationThatCannotBeCancelledRunning)
{
    const CalibratingReceiver& receiver = calibrateCompassWithoutCancel([this](CalibratingReceiver& running) {
        EXPECT_FALSE(ui.shows(u"Cancel"_s));
        ui.press(Qt::Key_F5);
        EXPECT_FALSE(ui.result().has_value());
        EXPECT_EQ(running.cancels, 0);
    });
    EXPECT_EQ(receiver.calls, 2);
}

/// A receiver that acknowledged the start calibrates by itself: a driver that cannot follow it counts the
/// calibration complete at its first poll, as the tilt models of the Zarn receivers need.
TEST_F(TiltSensor, ACalibrationWithoutProgressIsCompleteAtTheFirstPoll)
{
    bootWithProject();
    CalibratingReceiver& receiver = connect(true, false);
    CGPSDlgLevelCalib dialog(receiver, CGPSDlgLevelCalib::Kind::Tilt);
    ui.open(dialog);
    ui.tap(u"Start Calibration"_s);
    ui.answer(u"successfully completed"_s);
    ui.waitUntil([&] { return ui.result().has_value(); }, u"closed"_s);
    EXPECT_EQ(receiver.levelStarts, 1);
}

/// A running calibration shows its progress once, in the text under the message: the receiver's first report
/// of 50 % is "50% Complete".
TEST_F(ScreenTiltSensor, ACalibrationUnderWay)
{
    calibrateCompassWithoutCancel([this](CalibratingReceiver&) {
        ui.waitUntil([&] { return ui.shows(u"50% Complete"_s); }, u"the first report"_s);
        ui.checkScreen(u"calibrating"_s);
    });
}

TEST_F(ScreenTiltSensor, BubbleAndSettings)
{
    bootWithProject();
    connect(true);
    CGPSDlgLevel dialog(G2::instance());
    ui.open(dialog);
    ui.checkScreen(u"bubble"_s);
    ui.tap(u"Settings"_s);
    ui.checkScreen(u"settings"_s);
}

} // namespace
