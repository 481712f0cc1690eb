#include "gnss/G2.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/Tool.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedHollin.h"
#include "support/simulators/SimulatedKerrow.h"
#include "support/simulators/SimulatedZarn.h"

namespace {

constexpr int kReceiverPort = 7;

using Journey = AppTest;

/// What Settings.xml holds after `tag`'s first opening tag.
QByteArray settingsAfter(const QByteArray& file, const QByteArray& tag)
{
    const qsizetype at = file.indexOf("<" + tag + ">");
    return at < 0 ? QByteArray() : file.mid(at);
}

} // namespace

/// A second-generation rover whose modem dials its base directly over TCP/IP, connected through the
/// instrument selection: the modem is given the base's address and port from the modem page.
TEST_F(Journey, AReceiversModemDialsTheBaseAtTheAddressOfItsModemPage)
{
    FakeClock clock; // the modem's settling pauses pass at once
    SimulatedHollin receiver(kReceiverPort);
    receiver.setValue("NETWORK.STATUS", "418");
    bootWithProject();
    prepareRoverProfile(0x02000004, kReceiverPort);
    storeRoverProfile([](structProfileG2& profile) {
        profile.Correction.Mode = CorrectionLink::Modem;
        profile.Mobile.Mode = 32;
        profile.Mobile.GSM.APN = u"web.apn"_s;
        profile.PPP.IPAddress = u"10.1.2.3"_s;
        profile.PPP.Port = 9000;
        profile.DynamicDNS.HostName = u"base.example.net"_s;
        profile.DynamicDNS.Port = 0;
    });
    connectRoverBySelection(ui);
    const QList<QByteArray> sent = receiver.commands();
    const qsizetype dialled = sent.indexOf("SET,NETWORK.ADDR,10.1.2.3");
    ASSERT_GE(dialled, 0) << sent.join('|').toStdString();
    EXPECT_EQ(sent.value(dialled + 1), "SET,NETWORK.PORT,9000");
    EXPECT_FALSE(sent.contains("SET,NETWORK.PORT,0"));
    ui.run([] { G2::instance().Disconnect(); });
}

/// A rover whose radio sits behind the board's second port: the connection through the instrument selection
/// sets that port to 115200 baud with RTS/CTS, and the profile, also in Settings.xml, keeps both.
TEST_F(Journey, TheSecondPortsRateAndFlowControlAreKeptInTheProfile)
{
    FakeClock clock;
    clock.expireWaitsAfter(300ms); // what the scripted board leaves unanswered ends at once
    SimulatedKerrow receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(0x00010002, kReceiverPort);
    storeRoverProfile([](structProfileG2& profile) {
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Correction.Port = {.Port = 2, .Baud = 38400};
    });
    connectRoverBySelection(ui);
    EXPECT_TRUE(receiver.commands().contains("setCOMSettings, COM2, baud115200, bits8, No, bit1, RTS|CTS"));
    ui.waitUntil([] { return G2::instance().config().current.Correction.Port.Baud == 115200; },
                 u"the profile to take the rate"_s);
    EXPECT_EQ(G2::instance().config().current.Correction.Port.Flow, 2);
    const QByteArray correction = settingsAfter(settingsFile(u"Settings.xml"_s), "Correction");
    EXPECT_TRUE(correction.contains("<Baud>115200</Baud>")) << correction.left(400).toStdString();
    EXPECT_TRUE(correction.contains("<Flow>2</Flow>"));
    ui.run([] { G2::instance().Disconnect(); });
}

/// A float solution of the GSOF controller board comes one second after its corrections: with a tolerance
/// that allows half a second, the measurement shows it as made with old corrections.
TEST_F(Journey, AFloatSolutionOfTheGsofBoardComesWithItsCorrectionAge)
{
    SimulatedZarn receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(0x00020001, kReceiverPort);
    storeRoverProfile([](structProfileG2& profile) {
        structToleranceG2& mode = profile.Tolerances.Modes[2];
        mode.Solution = Solution::Dgps;
        mode.CorrectionAge = 0.5;
    });
    connectRoverBySelection(ui);
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle(u"GNSS Measurement"_s);
    SimulatedZarn::Epoch epoch{.flags2 = 3};
    for (int second = 1; second <= 3; ++second) {
        epoch.milliseconds = 345600000 + quint32(second) * 1000;
        epoch.transmission = quint8(second);
        receiver.send(SimulatedZarn::gsofEpoch(epoch));
    }
    ui.waitUntil([&] { return !ui.value(u"Solution"_s).isEmpty(); }, u"the float epochs"_s);
    EXPECT_EQ(ui.value(u"Solution"_s), u"Old"_s);
    ui.closeAll();
    ui.run([] { G2::instance().Disconnect(); });
}
