/*
 * Checks how a measured epoch interval becomes an NMEA rate code, and how the output dialog
 * behaves on a receiver that streams NMEA but takes no commands. The dialog test feeds simulated
 * epochs through the shared G2 instance and waits for them before it opens the dialog on a fixed
 * model row. It then presses OK twice, once stopped by the link question and once by the
 * receiver's refusal.
 */
#include "gnss/G2.h"
#include "gnss/nmea/NmeaOutput.h"
#include "gnssui/nmea/CGPSDlgNMEA.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"

namespace {

constexpr int kReceiverPort = 7;

TEST(NmeaOutputRate, TheNearestRateByRatio)
{
    using std::chrono::milliseconds;
    EXPECT_EQ(nearestNmeaRate(milliseconds(1000)), 16);
    EXPECT_EQ(nearestNmeaRate(milliseconds(900)), 16);
    EXPECT_EQ(nearestNmeaRate(milliseconds(50)), 1);
    // Zero has no logarithm to compare by ratio, yet it must still give the shortest rate's code.
    EXPECT_EQ(nearestNmeaRate(milliseconds(0)), 1);
    // log(3.5 / 3) = 0.154 against log(4 / 3.5) = 0.134: nearer 4 s.
    EXPECT_EQ(nearestNmeaRate(milliseconds(3500)), 4096);
    EXPECT_EQ(nearestNmeaRate(milliseconds(7200000)), 67108864);
}

constexpr G2ModelRow kModel{.code = 0x00010004,
                            .name = "KR-4",
                            .portNames = {"Data Port", "Port B"},
                            .nmeaSentences = 1 | 2 | 4 | 8 | 256,
                            .nmeaPorts = 2 | 4,
                            .controllerLinkPorts = 2,
                            .nmeaBauds = BaudBit::B9600 | BaudBit::B115200,
                            .nmeaRates = 16 | 64};

using ScreenNmeaOutput = AppTest;

/// The plain NMEA receiver tells what it streams, each sentence at the interval of the epochs that carried
/// it, and refuses to be set: NMEA has no command for that.
TEST_F(ScreenNmeaOutput, ShowsWhatTheStreamCarriesAndSaysThatItCannotSetIt)
{
    bootWithProject();
    SimulatedReceiver receiver{kReceiverPort};
    connectRoverWhileStreaming(receiver, kReceiverPort, {}, stillEpochAt);
    for (int second = 1; second <= 3; ++second)
        receiver.epoch(stillEpochAt(second));
    // The intervals come from epochs already received, so the dialog must not open before at least
    // two have arrived, one second apart.
    ui.waitUntil([&] { return G2::instance().epochTime() >= stillEpochAt(2).time; }, u"epochs"_s);

    CGPSDlgNMEA dialog(G2::instance(), kModel);
    ui.open(dialog);
    EXPECT_EQ(ui.value(u"GGA"_s), u"1 sec"_s);
    EXPECT_EQ(ui.value(u"GST"_s), u"1 sec"_s);
    EXPECT_EQ(ui.value(u"Port"_s), u"Data Port"_s);
    EXPECT_EQ(ui.value(u"Baud rate"_s), u"Not reported"_s) << "NMEA does not tell the rate";
    ui.checkScreen();
    ui.tap(u"OK"_s);
    // No abandons the change: the link stays up and the dialog stays open for the next attempt.
    ui.answer(u"carries the receiver's link to the controller"_s, u"No"_s);
    EXPECT_TRUE(G2::instance().isConnected());
    // Port B is outside controllerLinkPorts, so the second OK meets the refusal without the link
    // question.
    ui.choose(u"Port"_s, u"Port B"_s);
    ui.choose(u"GSA"_s, u"5 sec"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"did not take the NMEA output"_s);
    ui.expectTitle(u"NMEA Output"_s);
    ui.tap(u"Cancel"_s);
}

} // namespace
