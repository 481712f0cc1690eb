/*
 * Drives the whole path of a GNSS point through the user interface: a rover profile is stored, the
 * simulated receiver is connected, position logs are fed to it until the point can be stored, and
 * the stored grid coordinates are checked. The profile must be stored before connecting, and
 * positions are sent only once the measurement screen is open.
 */
#include "gnss/G2.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedComNav.h"

namespace {

// Used both by the simulator and by the profile's port; the two must agree for the connection to
// reach the simulator.
constexpr int kReceiverPort = 7;
constexpr quint32 kModel = 0x80120001;
/// 2026-06-15 16:00:00 UTC in GPS time.
constexpr quint16 kGpsWeek = 2423;
// Milliseconds into the week, which starts on Sunday: 86400 s to Monday, 57600 s to 16:00 and 18
// leap seconds give 144018 s.
constexpr quint32 kGpsTimeOfWeek = 144018000;

using Journey = AppTest;

} // namespace

/// The point of RoverJob, through the receiver of "OK!" commands and AA 44 12 logs: the same grid position.
TEST_F(Journey, ReceiverComNav)
{
    SimulatedComNav receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    structProfileG2& profile = gnss.config().current;
    // The top bit of the constant is set, so as an int it is negative with the same bits.
    profile.Model = int(kModel);
    profile.Port = {.Port = kReceiverPort, .Baud = 115200};
    profile.Antenna.Height = 0;
    profile.Tolerances.Selected_Tolerance = 2;
    gnss.config().StoreCurrentProfile();

    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle("Select Instrument");
    ui.tap("GNSS rover");
    ui.tap("Connect");
    ui.waitUntil([] { return G2::instance().isConnected(); }, u"the receiver connected"_s);
    ui.closeAll();
    EXPECT_TRUE(receiver.commands().contains("log bestposb ontime 1.0")) << "the stream was switched on";

    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle("GNSS Measurement");
    // Epochs run one second apart from 144019000 ms, eight at most, ending early once Store is
    // enabled.
    for (int second = 1; second <= 8 && !ui.isEnabled("Store"); ++second) {
        receiver.send(SimulatedComNav::bestPos({.week = kGpsWeek,
                                                .milliseconds = kGpsTimeOfWeek + quint32(second) * 1000,
                                                .latitude = 49.0,
                                                .longitude = -117.0,
                                                .height = 0.0,
                                                .sigmaLatitude = 0.01F,
                                                .sigmaLongitude = 0.01F,
                                                .sigmaHeight = 0.01F}));
        ui.settle();
    }
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"the tolerance met"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);

    const auto points = PointStoreBase::instance().points();
    ASSERT_FALSE(points.empty());
    const Pnt point = points.back()->getPnt();
    // GeoConvert (geographiclib-tools): 49 N 117 W is 11N 500000.000 5427455.781.
    EXPECT_NEAR(point.east, 500000.000, 0.0005);
    // Half a millimetre, as the reference value is given to three decimals.
    EXPECT_NEAR(point.north, 5427455.781, 0.0005);

    // Disconnects while the simulator, a local of this test, still exists.
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap("Disconnect");
    ui.waitUntil([] { return !G2::instance().isConnected(); }, u"the receiver disconnected"_s);
    ui.closeAll();
}
