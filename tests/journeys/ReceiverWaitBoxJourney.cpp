#include "gnss/G2.h"
#include "instrument/link/PortTable.h"
#include "services/CTYBaseApp.h"
#include "services/Tool.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"

namespace {

constexpr int kReceiverPort = 7;
constexpr quint32 kHollin2Model = 0x02000004;

using Journey = AppTest;

} // namespace

/// A rover profile on automatic baud whose receiver is switched off: Escape on the connection's wait box
/// gives the instrument selection back at once, with no receiver connected, long before the search over every
/// rate would have ended.
TEST_F(Journey, EscapeOnTheConnectionsWaitBoxGivesTheScreenBack)
{
    FakeClock clock;
    ScriptedPeer switchedOff;
    ASSERT_TRUE(succeeded(PortTable::assign(kReceiverPort, switchedOff.devicePath())));
    bootWithProject();
    prepareRoverProfile(kHollin2Model, kReceiverPort, G2::kAutomaticBaud);
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle(u"Select Instrument"_s);
    ui.tap(u"GNSS rover"_s);
    ui.stopAtProgress();
    ui.tap(u"Connect"_s);
    ui.expectText(u"Looking for the receiver at 115200 baud..."_s);
    const Clock::Duration pressed = clock.elapsed();
    ui.press(Qt::Key_Escape);
    ui.stopAtProgress(false);
    ui.expectTitle(u"Select Instrument"_s);
    EXPECT_LT(clock.elapsed() - pressed, 2s) << "no command of the search waited out its time";
    EXPECT_FALSE(G2::instance().isConnected());
    EXPECT_FALSE(ui.shows(u"Looking for the receiver"_s));
    ui.closeAll();
}
