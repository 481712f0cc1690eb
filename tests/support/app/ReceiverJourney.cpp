/*
 * Takes a GNSS rover through a measuring session. The profile is written straight into the
 * configuration of the shared G2 instance, while connecting, measuring and disconnecting run
 * through the program's own pages. A profile has to be stored before connecting, and a point
 * stored before its position is checked.
 */
#include "support/app/ReceiverJourney.h"

#include "gnss/G2.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/ui/ScreenDriver.h"

#include <gtest/gtest.h>

void prepareRoverProfile(quint32 model, int port, int baud)
{
    G2& gnss = G2::instance();
    // Selecting comes first, because the lines below edit whichever profile is current; fields not
    // set here keep what that profile held.
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    structProfileG2& profile = gnss.config().current;
    profile.Model = int(model);
    profile.Port = {.Port = port, .Baud = baud};
    profile.Antenna.Height = 0;
    profile.Tolerances.Selected_Tolerance = 2;
    gnss.config().StoreCurrentProfile();
}

void connectThroughSelection(ScreenDriver& ui)
{
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle("Select Instrument");
    ui.tap("GNSS rover");
    ui.tap("Connect");
    ui.waitUntil([] { return G2::instance().isConnected(); }, QStringLiteral("the receiver connected"));
    ui.closeAll();
}

void disconnectThroughSelection(ScreenDriver& ui)
{
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap("Disconnect");
    ui.waitUntil([] { return !G2::instance().isConnected(); }, QStringLiteral("the receiver disconnected"));
    ui.closeAll();
}

void storePoint(ScreenDriver& ui, const std::function<void(int second)>& sendEpoch)
{
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle("GNSS Measurement");
    // Stops at the first epoch that enables Store: if the fifth does, `sendEpoch` has seen 1 to 5.
    // Settling after each epoch lets the screen take it in before Store is looked at again.
    for (int second = 1; second <= 8 && !ui.isEnabled("Store"); ++second) {
        sendEpoch(second);
        ui.settle();
    }
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, QStringLiteral("the tolerance met"));
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, QStringLiteral("the point stored"));
}

void expectThePointAt49North117West()
{
    const auto points = PointStoreBase::instance().points();
    // Ends the check here when nothing is stored, since back() needs a non-empty list.
    ASSERT_FALSE(points.empty());
    const Pnt point = points.back()->getPnt();
    // 117 W is the central meridian of UTM zone 11, so the easting is exactly the false easting of
    // 500000.
    EXPECT_NEAR(point.east, 500000.000, 0.0005);
    EXPECT_NEAR(point.north, 5427455.781, 0.0005);
}
