#include "gnss/G2.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedKqgeo.h"
#include "support/simulators/SimulatedReceiver.h"

namespace {

constexpr int kReceiverPort = 7;
constexpr quint32 kM8 = 0x80180001;

using Journey = AppTest;

} // namespace

/// A rover of "$$KQ1" frames, connected through the instrument selection, stores a fixed epoch at 49 N 117 W
/// on the ellipsoid: the grid position GeoConvert gives for it.
TEST_F(Journey, ReceiverKqgeo)
{
    SimulatedKqgeo receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    structProfileG2& profile = gnss.config().current;
    profile.Model = int(kM8);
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
    EXPECT_EQ(receiver.ids().mid(0, 2), (QList<quint8>{203, 210})) << "identity, then the receiver's state";

    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle("GNSS Measurement");
    SimulatedReceiver::Epoch epoch{.height = 0.0, .separation = 0.0};
    for (int second = 1; second <= 8 && !ui.isEnabled("Store"); ++second) {
        epoch.time = epoch.time.addSecs(1);
        receiver.send(SimulatedReceiver::sentences(epoch));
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
    EXPECT_NEAR(point.east, 500000.000, 0.0005);
    EXPECT_NEAR(point.north, 5427455.781, 0.0005);
    ui.run([] { G2::instance().Disconnect(); });
}
