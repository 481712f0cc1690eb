#include "gnss/G2.h"
#include "gnss/drivers/DriverTable.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedHemisphere.h"

namespace {

constexpr int kReceiverPort = 7;

using Journey = AppTest;

/// The first-generation "$J" board takes its corrections from an L-band service: the strip's GNSS tasks offer
/// the service; the dialog reads and sends it through the driver, or says that the driver cannot.
TEST_F(Journey, LBandServiceFromTheStrip)
{
    SimulatedHemisphere receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    structProfileG2& profile = gnss.config().current;
    profile.Model = int(GnssModel::Hemisphere);
    profile.Port = {.Port = kReceiverPort, .Baud = 19200};
    gnss.config().StoreCurrentProfile();
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle(u"Select Instrument"_s);
    ui.tap(u"GNSS rover"_s);
    ui.tap(u"Connect"_s);
    ui.waitUntil([] { return G2::instance().isConnected(); }, u"the receiver connected"_s);
    ui.closeAll();

    ui.tap(u"Settings"_s);
    ui.expectTitle(u"GNSS"_s);
    ui.tap(u"L-band service"_s);
    if (!gnss.driver()->HasLBandConfig()) {
        ui.answer(u"cannot read or send its L-band set-up"_s);
    } else {
        // What the board reported goes back as it was: this model's service has no choices of its own.
        ui.expectTitle(u"L-Band Service"_s);
        receiver.clearCommands();
        ui.tap(u"OK"_s);
        ui.waitUntil([&] { return receiver.commands().contains("$JFREQ,1557845,1200"); }, u"the beam sent"_s);
    }
    ui.closeAll();
    gnss.Disconnect();
}

} // namespace
