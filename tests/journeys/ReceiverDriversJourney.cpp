/*
 * Runs one end-to-end journey per simulated receiver: boot with a project, connect a rover through
 * the instrument selection, check that the receiver got its output command, then store a point
 * from streamed epochs. The tests differ in the simulator, the model number and the expected
 * command. They share the port number, which has to be the same in the simulator and in the stored
 * profile.
 */
#include "gnss/G2.h"
#include "platform/base/Clock.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedHollin.h"
#include "support/simulators/SimulatedJavad.h"
#include "support/simulators/SimulatedLedmore.h"
#include "support/simulators/StillEpochs.h"

#include <QTimer>

namespace {

constexpr int kReceiverPort = 7;

using Journey = AppTest;

SimulatedReceiver::Epoch at(int second)
{
    SimulatedReceiver::Epoch epoch = stillEpochAt(second);
    epoch.separation = 0;
    epoch.sigmaNorth = epoch.sigmaEast = epoch.sigmaUp = 0.01;
    return epoch;
}

/// The rover profile of `model` on the receiver's port, chosen and connected through Select Instrument.
void connectRoverBySelection(ScreenDriver& ui, quint32 model)
{
    prepareRoverProfile(model, kReceiverPort);
    // With no correction link in the profile, connecting involves the receiver alone. The change
    // has to be stored before the connection below is made.
    storeRoverProfile([](structProfileG2& profile) { profile.Correction.Mode = CorrectionLink::None; });
    connectRoverBySelection(ui);
}

/// Measures a point from the fixed epochs that `stream` sends, and stores it.
void storeFixedPoint(ScreenDriver& ui, const std::function<void(int second)>& stream)
{
    QTimer timer;
    int second = 1;
    // The post-increment sends second 1 on the first tick, then 2, 3 and so on. Ticks arrive only
    // while events are processed, so epochs flow during the waits below.
    QObject::connect(&timer, &QTimer::timeout, [&] { stream(second++); });
    // Epoch time runs ten times faster than real time: one epoch second every 100 ms.
    timer.start(100);
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle("GNSS Measurement");
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"the fixed epochs"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const auto points = PointStoreBase::instance().points();
    // A failed ASSERT returns from this helper only, before back() could be called on an empty
    // list.
    ASSERT_FALSE(points.empty());
    // 49 N, 117 W in the default UTM zone 11.
    EXPECT_NEAR(points.back()->getPnt().east, 500000.000, 0.0005);
    // The tolerance is half a millimetre: 5427455.7813 passes, 5427455.7820 fails.
    EXPECT_NEAR(points.back()->getPnt().north, 5427455.781, 0.0005);
}

TEST_F(Journey, ReceiverHollin)
{
    SimulatedHollin receiver(kReceiverPort);
    bootWithProject();
    connectRoverBySelection(ui, 0x80110004);
    EXPECT_TRUE(receiver.commands().contains("LOG,GGA,ONTIME,1HZ"));
    storeFixedPoint(ui, [&](int second) { receiver.epoch(at(second)); });
}

// Same simulator as the test above, but this model number must lead to a different log at 5 Hz.
// The whole command has to match.
TEST_F(Journey, ReceiverHollin2)
{
    SimulatedHollin receiver(kReceiverPort);
    bootWithProject();
    connectRoverBySelection(ui, 0x02000004);
    EXPECT_TRUE(receiver.commands().contains("LOG,GEPOSE,ONTIME,5HZ"));
    storeFixedPoint(ui, [&](int second) { receiver.epoch(at(second)); });
}

TEST_F(Journey, ReceiverLedmore)
{
    SimulatedLedmore receiver(kReceiverPort);
    bootWithProject();
    connectRoverBySelection(ui, 0x00030200);
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,gnss.nmea.gga,1"));
    storeFixedPoint(ui, [&](int second) { receiver.epoch(at(second)); });
}

TEST_F(Journey, ReceiverJavad)
{
    SimulatedJavad receiver(kReceiverPort);
    bootWithProject();
    connectRoverBySelection(ui, 0x00080001);
    EXPECT_TRUE(receiver.commands().contains("%ack%em,/cur/term,/msg/jps/NP:1"));
    // The fix takes its time from the application's clock instead of at(): odd ticks add 1 ms,
    // even ticks add nothing.
    storeFixedPoint(
        ui, [&](int second) { receiver.fix({.time = Clock::instance().nowUtc().addMSecs(second % 2)}); });
}

} // namespace
