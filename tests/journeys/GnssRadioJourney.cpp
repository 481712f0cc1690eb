#include "gnss/G2.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedHemisphere.h"
#include "support/simulators/SimulatedJavad.h"

#include <QComboBox>

#include <algorithm>

namespace {

constexpr int kReceiverPort = 7;
constexpr int kS320 = 0x00040004;        ///< the second-generation "$J" receiver with a radio of its own
constexpr int kBuiltInRadio = 0x1000000; ///< its UHF radio behind the receiver's third port
constexpr int kCrescent = 0x00040001;    ///< the first-generation board, with an L-band service
constexpr int kJavad = 0x00080001;
constexpr int kUhfModem = 8192; ///< a UHF radio; on the receiver's port D it is the receiver's own modem

using Journey = AppTest;

/// Stores the rover profile of the S320 on its port, taking corrections by its built-in radio, and connects
/// it through the instrument selection.
void connectTheS320WithItsRadio(ScreenDriver& ui)
{
    storeRoverProfile([](structProfileG2& profile) {
        profile.Model = kS320;
        profile.Port = {.Port = kReceiverPort, .Baud = 19200};
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Radio.Model = kBuiltInRadio;
    });
    connectRoverBySelection(ui);
}

/// The S320's own radio, from the strip's GNSS tasks through the correction link page's device settings:
/// the dialog shows what the radio reports and programs the typed frequency.
TEST_F(Journey, S320RadioFromTheLinkPage)
{
    FakeClock clock; // the radio's power-up pauses pass at once
    SimulatedHemisphere receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    connectTheS320WithItsRadio(ui);

    openRadioSetup(ui);
    EXPECT_EQ(ui.value(u"Model"_s), u"HDL450 UHF"_s);
    EXPECT_EQ(ui.value(u"Firmware"_s), u"2.19"_s);
    EXPECT_EQ(ui.value(u"Frequency (MHz)"_s), u"450.1250"_s);
    ui.type(u"Frequency (MHz)"_s, u"450.5"_s);
    receiver.clearCommands();
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Correction Link"_s);
    EXPECT_TRUE(receiver.commands().contains("$JRELAY,PORTC,$JRADIO,FREQUENCY,450.500000,12.5"))
        << receiver.commands().join('|').toStdString();
    ui.closeAll();
    gnss.Disconnect();
}

/// Choosing no correction link on the link page and going on tells the receiver to take no corrections,
/// so that it gives up the radio it listened to; the page then offers to go on again, not to stop a link.
TEST_F(Journey, NoCorrectionLinkIsSentToTheReceiver)
{
    FakeClock clock;
    SimulatedHemisphere receiver(kReceiverPort);
    bootWithProject();
    connectTheS320WithItsRadio(ui);

    const auto openLinkPage = [&] {
        ui.tap(u"Settings"_s);
        ui.expectTitle(u"GNSS"_s);
        ui.tap(u"Correction link settings"_s);
        ui.expectTitle(u"Correction Link"_s);
    };
    openLinkPage();
    ui.choose(u"Corrections by"_s, u"No corrections"_s);
    receiver.clearCommands();
    ui.tap(u"Continue"_s);
    ui.waitUntil([&] { return receiver.commands().contains("$JDIFF,NONE"); }, u"the link given up"_s);
    EXPECT_NE(ui.title(), u"Correction Link"_s) << "the page closed";
    EXPECT_EQ(G2::instance().config().current.Correction.Mode, CorrectionLink::None);
    EXPECT_FALSE(G2::instance().driver()->isLinkActive());
    ui.closeAll();

    openLinkPage();
    EXPECT_TRUE(ui.shows(u"Continue"_s)) << "no link runs that the page would stop";
    ui.closeAll();
    G2::instance().Disconnect();
}

/// The first-generation "$J" board's L-band beam, from the link page's device settings: the beam the
/// receiver tracks is shown, the chosen one is sent with its rate.
TEST_F(Journey, LBandBeamFromTheLinkPage)
{
    FakeClock clock; // the radio's power-up pauses pass at once
    SimulatedHemisphere receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    storeRoverProfile([](structProfileG2& profile) {
        profile.Model = kCrescent;
        profile.Port = {.Port = kReceiverPort, .Baud = 19200};
        profile.Correction.Mode = CorrectionLink::LBand;
    });
    connectRoverBySelection(ui);

    openLinkDeviceSettings(ui);
    ui.expectTitle(u"L-Band Service"_s);
    // The scripted board tracks 1557.845 MHz.
    EXPECT_EQ(ui.value(u"Beam"_s), u"1557.8450 MHz (MSVEN)"_s);
    EXPECT_EQ(ui.value(u"Data rate (bps)"_s), u"1200"_s);
    ui.choose(u"Beam"_s, u"1539.9725 MHz (AORE)"_s);
    receiver.clearCommands();
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Correction Link"_s);
    // 1539.9725 MHz in kHz, as the board takes it.
    EXPECT_TRUE(std::ranges::any_of(receiver.commands(), [](const QByteArray& line) {
        return line.startsWith("$JFREQ,153997");
    })) << receiver.commands().join('|').toStdString();
    ui.closeAll();
    gnss.Disconnect();
}

/// The receiver's own UHF modem on its port D, through the correction link page: the page offers the port,
/// and its device settings open the radio page, whose rows show what the driver reads and whose choices go
/// back through the driver. 27 dBm is 501 mW, nearest the page's "500 mW"; "1 W" goes back as 30 dBm.
TEST_F(Journey, ReceiverUhfModemOnTheRadioPage)
{
    FakeClock clock;
    SimulatedJavad receiver(kReceiverPort);
    receiver.setValue("/par/modem/c/uhf/link/freq", "433125000");
    receiver.setValue("/par/modem/c/uhf/link/pwr", "27");
    receiver.setValue("/par/modem/c/uhf/link/prot", "trmtx");
    receiver.setValue("/par/modem/c/uhf/link/protst/trm/scr", "5");
    receiver.setValue("/par/modem/c/uhf/link/protst/trm/space", "12500");
    receiver.setStates("/par/modem/c/state", {"off"});
    bootWithProject();
    storeRoverProfile([](structProfileG2& profile) {
        profile.Model = kJavad;
        profile.Port = {.Port = kReceiverPort, .Baud = 115200};
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Correction.Port.Port = -1; // as a profile stored before the receiver's ports were named
        profile.Radio.Model = kUhfModem;
    });
    connectRoverBySelection(ui);
    const structProfileG2& profile = G2::instance().config().current;

    ui.tap(u"Settings"_s);
    ui.tap(u"Correction link settings"_s);
    ui.expectTitle(u"Correction Link"_s);
    auto* ports = qobject_cast<QComboBox*>(&ui.control(u"Receiver port"_s));
    ASSERT_NE(ports, nullptr);
    QStringList entries;
    for (int i = 0; i < ports->count(); ++i)
        entries << ports->itemText(i);
    EXPECT_EQ(entries, (QStringList{u"Port A"_s, u"Port B"_s, u"Port D"_s}));
    ui.choose(u"Receiver port"_s, u"Port D"_s);
    EXPECT_EQ(profile.Correction.Port.Port, 2);
    ui.tap(u"Device settings"_s);
    ui.expectTitle(u"Radio"_s);
    EXPECT_EQ(ui.value(u"Frequency (MHz)"_s), u"433.1250"_s);
    EXPECT_EQ(ui.value(u"Protocol"_s), u"Trimble Tx"_s);
    EXPECT_EQ(ui.value(u"Channel spacing"_s), u"12.5kHz"_s);
    EXPECT_EQ(ui.value(u"Scrambling code"_s), u"5"_s);
    EXPECT_EQ(ui.value(u"Power"_s), u"500 mW"_s);
    ui.type(u"Frequency (MHz)"_s, u"434.5"_s);
    ui.press(Qt::Key_Tab);
    ui.choose(u"Power"_s, u"1 W"_s);
    const qsizetype before = receiver.commands().size();
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Correction Link"_s);
    const QList<QByteArray> sent = receiver.commands().mid(before);
    EXPECT_TRUE(sent.contains("%ack%set,/par/modem/c/uhf/link/freq,434500000"))
        << sent.join('|').toStdString();
    EXPECT_TRUE(sent.contains("%ack%set,/par/modem/c/uhf/link/pwr,30")) << sent.join('|').toStdString();
    EXPECT_TRUE(sent.contains("%ack%set,/par/modem/c/uhf/link/protst/trm/scr,5"));
    ui.closeAll();
    ui.run([] { G2::instance().Disconnect(); });
}

} // namespace
