#include "gnss/G2.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnss/profiles/G2LevelCtrl.h"
#include "gnssui/tilt/CGPSDlgLevel.h"
#include "gnssui/tilt/CGPSDlgLevelCalib.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/SimulatedZarn.h"
#include "support/simulators/StillEpochs.h"

#include <QtEndian>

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
/// calibration complete at its first poll, as the tilt models of the Zarn receivers need. The calibration
/// is the bubble's Calibrate tilt, and ends back on the bubble.
TEST_F(TiltSensor, ACalibrationWithoutProgressIsCompleteAtTheFirstPoll)
{
    bootWithProject();
    CalibratingReceiver& receiver = connect(true, false);
    CGPSDlgLevel bubble(G2::instance());
    ui.open(bubble);
    ui.tap(u"Calibrate tilt"_s);
    ui.expectTitle(u"Tilt Sensor Calibration"_s);
    ui.tap(u"Start Calibration"_s);
    ui.answer(u"successfully completed"_s);
    ui.expectTitle(u"Electronic Bubble"_s);
    EXPECT_EQ(receiver.levelStarts, 1);
    ui.tap(u"Close"_s);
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

/// The caret receiver's sensor frame: the level readings of both axes (1024 is level, 1024 + 512 leans the
/// first axis by asin 0.5 = 30 degrees) and the magnetometer's X, Y and Z.
QByteArray zarnSensorFrame(qint16 x, qint16 y, qint16 z, quint16 levelA = 1024)
{
    QByteArray payload(36, '\0');
    qToLittleEndian(levelA, payload.data() + 1);
    for (const int offset : {3, 7, 9, 11})
        qToLittleEndian(quint16(1024), payload.data() + offset);
    qToBigEndian(x, payload.data() + 13);
    qToBigEndian(y, payload.data() + 15);
    qToBigEndian(z, payload.data() + 17);
    return SimulatedZarn::frame(117, payload);
}

using ZarnTiltSensor = AppTest;

/// A tilt model of the caret receiver, its bubble opened with the key bound to it: the bubble follows the
/// sensor, and Calibrate compass samples the magnetometer from Start until Finish Calibration. Finish sends
/// frame 120: the centres of X, Z and Y, (maximum + minimum) / 2 cut towards zero, then the maximum and
/// minimum of X, Z and Y, each a signed little-endian 16-bit value. Here X spans -35..120 (centre 42), Z
/// -77..-9 (centre -43) and Y -200..14 (centre -93). With no sample the receiver gets nothing and the
/// surveyor is told. Either way the calibration closes on the bubble.
TEST_F(ZarnTiltSensor, TheCompassCalibrationSendsTheExtremesItSampled)
{
    struct Case {
        const char* name;
        QList<QByteArray> samples;
        QByteArray frame120; ///< hex; empty: none sent
    };
    const Case cases[] = {
        {.name = "two samples",
         .samples = {zarnSensorFrame(120, 14, -9), zarnSensorFrame(-35, -200, -77)},
         .frame120 = "2a00d5ffa3ff7800ddfff7ffb3ff0e0038ff"},
        {.name = "no sample", .samples = {}, .frame120 = {}},
    };
    SimulatedZarn receiver(kReceiverPort);
    bootWithProject();
    storeRoverProfile([](structProfileG2& profile) {
        profile.Model = 0x00020004;
        profile.Port = {.Port = kReceiverPort, .Baud = 115200};
        profile.ElectronicBubble.Enable = true;
        profile.ElectronicBubble.TiltReject = false;
    });
    connectRoverBySelection(ui);
    SimulatedZarn::Epoch epoch;
    const auto leaningBy = [](double degrees) {
        return [degrees] {
            G2Data data;
            return G2::instance().GetData(data) && std::abs(data.position.tilt.tiltX - degrees) < 1e-9;
        };
    };
    receiver.send(zarnSensorFrame(1, 1, 1, 1024 + 512) + SimulatedZarn::gsofEpoch(epoch));
    ui.waitUntil(leaningBy(30), u"the first sensor frame"_s);
    ProgramSettings::instance().shortcutKeys[u"EleBubble"_s] = 0x72;
    ui.press(Qt::Key_F3);
    ui.expectTitle(u"Electronic Bubble"_s);
    const auto* level = ui.screen().findChild<G2LevelCtrl*>();
    ASSERT_TRUE(level);
    ui.waitUntil([&] { return std::abs(level->reading().tiltX - 30) < 1e-9; }, u"the bubble's refresh"_s);

    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ui.tap(u"Calibrate compass"_s);
        ui.expectTitle(u"Magnetic Sensor Calibration"_s);
        ui.tap(u"Start Calibration"_s);
        ASSERT_TRUE(ui.shows(u"Finish Calibration"_s));
        if (!row.samples.isEmpty()) {
            // The last frame, a sample within the others, leans the pole the other way: when it is read, so
            // are the samples before it.
            receiver.send(row.samples.join() + zarnSensorFrame(10, -50, -20, 1024 - 512) +
                          SimulatedZarn::gsofEpoch(epoch));
            ui.waitUntil(leaningBy(-30), u"the samples"_s);
        }
        receiver.clear();
        ui.tap(u"Finish Calibration"_s);
        if (row.frame120.isEmpty())
            ui.answer(u"error occurred while trying to finish"_s);
        ui.expectTitle(u"Electronic Bubble"_s);
        QList<QByteArray> sent;
        for (const SimulatedZarn::Frame& frame : receiver.frames())
            if (frame.id == 120)
                sent << frame.payload.toHex();
        EXPECT_EQ(sent, row.frame120.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{row.frame120});
    }
    ui.tap(u"Close"_s);
    // The receiver is told to stop streaming while it still listens.
    ui.run([] { G2::instance().Disconnect(); });
}

} // namespace
