#include "gnss/G2.h"
#include "gnss/drivers/DriverTable.h"
#include "gnssui/radio/CGPSDlgRadio.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedChc.h"
#include "support/simulators/SimulatedHemisphere.h"
#include "support/simulators/SimulatedKerrow.h"
#include "support/simulators/SimulatedLedmore.h"
#include "support/simulators/SimulatedZarn.h"
#include "ui/controls/CGridCtrl.h"

#include <QtEndian>

namespace {

constexpr int kReceiverPort = 7;
constexpr int kZarn = 0x00020001;
constexpr int kLm9 = 0x00030100;

using Journey = AppTest;

/// Makes the rover profile's receiver `model` on the scripted port and connects it through the instrument
/// selection.
void connectRoverThroughSelection(ScreenDriver& ui, int model, int baud)
{
    storeRoverProfile([&](structProfileG2& profile) {
        profile.Model = model;
        profile.Port = {.Port = kReceiverPort, .Baud = baud};
    });
    connectRoverBySelection(ui);
}

/// The first-generation "$J" board takes its corrections from an L-band service: the strip's GNSS tasks offer
/// the service; the dialog reads and sends it through the driver, or says that the driver cannot.
TEST_F(Journey, LBandServiceFromTheStrip)
{
    SimulatedHemisphere receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    connectRoverThroughSelection(ui, int(GnssModel::Hemisphere), 19200);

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

/// A Kerrow board's precise-positioning service from the strip's GNSS tasks: the dialog shows the beams the
/// receiver lists and the one it uses; a user beam typed and chosen goes to the receiver.
TEST_F(Journey, KerrowPppServiceFromTheStrip)
{
    FakeClock clock; // the receiver's settling pauses pass at once
    SimulatedKerrow receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    connectRoverThroughSelection(ui, 0x00010001, 115200);

    ui.tap(u"Settings"_s);
    ui.expectTitle(u"GNSS"_s);
    ui.tap(u"L-band service"_s);
    ui.expectTitle(u"PPP Service"_s);
    // The receiver selects "VORA1|POR", the second beam it lists: 1545525000 Hz.
    EXPECT_EQ(ui.value(u"Beam"_s), u"1545.5250 MHz (POR)"_s);
    EXPECT_EQ(ui.value(u"Service ID"_s), u"4F2A9C"_s);
    EXPECT_EQ(ui.value(u"Band - User1"_s), u"1545.0000 MHz"_s);
    ui.choose(u"Beam"_s, u"User1"_s);
    ui.type(u"Band - User1"_s, u"1546"_s);
    ui.press(Qt::Key_Return);
    ui.waitUntil([&] { return ui.value(u"Band - User1"_s) == u"1546.0000 MHz"_s; }, u"the beam formatted"_s);
    receiver.clearCommands();
    ui.tap(u"OK"_s);
    ui.waitUntil([&] { return receiver.commands().contains("setLBandSelectMode, manual, VORA1, User1"); },
                 u"the beam chosen"_s);
    EXPECT_TRUE(receiver.commands().contains("SetLBandBeams, User1, 1546000000, baud1200, User1, , Enabled"));
    ui.closeAll();
    gnss.Disconnect();
}

/// The status of a Kerrow board's precise-positioning service from the strip's GNSS tasks: its own rows, not
/// those of the profile's correction link, with the beam and the access its status blocks report.
TEST_F(Journey, KerrowPppStatusFromTheStrip)
{
    FakeClock clock;
    SimulatedKerrow receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    connectRoverThroughSelection(ui, 0x00010001, 115200);
    // The tracker on 1545.545 MHz at 1200 bps; the decoder locked, access enabled, expiring 1 March 2027.
    QByteArray tracker(24, '\0');
    tracker[0] = 1;
    qToLittleEndian<quint32>(1545545000, tracker.data() + 2);
    qToLittleEndian<quint16>(1200, tracker.data() + 6);
    qToLittleEndian<quint16>(4250, tracker.data() + 14);
    tracker[20] = 3;
    qToLittleEndian<quint16>(310, tracker.data() + 22);
    QByteArray decoder(54, '\0');
    decoder[2] = 2;
    decoder[3] = 1;
    decoder[30] = 27;
    decoder[31] = 3;
    decoder[32] = 1;
    receiver.send(SimulatedKerrow::block(4201, tracker) + SimulatedKerrow::block(4202, decoder) +
                  SimulatedKerrow::epoch({}));
    ui.waitUntil([&] { return gnss.epochTime().isValid(); }, u"the receiver's epoch"_s);

    ui.tap(u"Settings"_s);
    ui.expectTitle(u"GNSS"_s);
    ui.tap(u"L-band status"_s);
    ui.expectTitle(u"L-Band Status"_s);
    CGridCtrl& grid = ui.grid();
    ui.waitUntil([&] { return grid.GetRowCount() > 0; }, u"the first fill"_s);
    QStringList rows;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        rows << grid.GetItemText(row, 0) + u'=' + grid.GetItemText(row, 1);
    EXPECT_EQ(rows.first(), u"Beam frequency=1545.545000 MHz"_s) << rows.join(u'|').toStdString();
    EXPECT_TRUE(rows.contains(u"Lock status=Locked"_s)) << rows.join(u'|').toStdString();
    EXPECT_TRUE(rows.contains(u"Service name=Access enabled - Locked"_s)) << rows.join(u'|').toStdString();
    EXPECT_TRUE(rows.contains(u"Subscription end=2027-03-01"_s)) << rows.join(u'|').toStdString();
    EXPECT_TRUE(rows.last().startsWith(u"Seeding="_s)) << "a Kerrow receiver ends with its seeding";
    ui.closeAll();
    gnss.Disconnect();
}

/// The radio dialog against the caret-frame board's own radio on its port 2: it shows what the radio reports
/// and programs the chosen channel spacing. (The link page's device settings send radio model 1 to the radio
/// page, so the dialog is opened here as the launcher opens it.)
TEST_F(Journey, ZarnRadioInTheRadioDialog)
{
    FakeClock clock; // the radio's restart pauses pass at once
    SimulatedZarn receiver(kReceiverPort);
    // A SATEL radio (kind 2): protocol 0x31, 450.125 MHz as a big-endian float (43E11000), bandwidth 2.
    receiver.answerWith(26, {QByteArray(1, '\2')});
    receiver.answerWith(66, {QByteArray::fromHex("203143e1100002")});
    receiver.answerWith(68, {QByteArray::fromHex("0101")});
    bootWithProject();
    storeRoverProfile([](structProfileG2& profile) {
        profile.Model = kZarn;
        profile.Port = {.Port = kReceiverPort, .Baud = 115200};
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Correction.Port.Port = 2;
        profile.Radio.Model = 1;
    });
    connectRoverBySelection(ui);

    ui.run([] { CGPSDlgRadio(G2::instance()).DoModal(); });
    ui.expectTitle(u"Radio Setup"_s);
    EXPECT_EQ(ui.value(u"Model"_s), u"SATEL"_s);
    EXPECT_EQ(ui.value(u"Frequency (MHz)"_s), u"450.1250"_s);
    EXPECT_EQ(ui.value(u"Protocol"_s), u"PacCrest 4FSK"_s);
    EXPECT_EQ(ui.value(u"Channel Spacing"_s), u"12.5kHz"_s);
    ui.choose(u"Channel Spacing"_s, u"25kHz"_s);
    receiver.clear();
    ui.tap(u"OK"_s);
    ui.waitUntil([&] { return ui.title() != u"Radio Setup"_s; }, u"the radio programmed"_s);
    // Protocol 0x31 less 0x30, the frequency as it came, bandwidth 4.
    QList<QByteArray> programmed;
    for (const SimulatedZarn::Frame& frame : receiver.frames())
        if (frame.id == 68)
            programmed << frame.payload;
    EXPECT_EQ(programmed, QList<QByteArray>{QByteArray::fromHex("0143e1100004")});
    ui.run([] { G2::instance().Disconnect(); });
}

/// The "$$" controller's own radio, from the strip's GNSS tasks through the correction link page's device
/// settings: the dialog shows its model, frequency and protocols as the controller reports them; a new
/// protocol goes back with the frequency in steps of 12.5 kHz.
TEST_F(Journey, ChcRadioFromTheLinkPage)
{
    FakeClock clock;
    SimulatedChc receiver(kReceiverPort);
    bootWithProject();
    storeRoverProfile([](structProfileG2& profile) {
        profile.Model = int(GnssModel::Chc);
        profile.Port = {.Port = kReceiverPort, .Baud = 115200};
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Radio.Model = 1;
    });
    connectRoverBySelection(ui);

    openRadioSetup(ui);
    EXPECT_EQ(ui.value(u"Model"_s), u"CHC-FX909 (450-470MHz)"_s);
    EXPECT_EQ(ui.value(u"Frequency (MHz)"_s), u"450.0125"_s);
    ui.choose(u"Protocol"_s, u"TRIMTALK"_s);
    receiver.clear();
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Correction Link"_s);
    // Module 0x60 with protocol 6, module 0x6D with 450.0125 MHz / 12.5 kHz = 36001 = 0x8CA1 steps.
    QList<QByteArray> modules;
    for (const SimulatedChc::Frame& frame : receiver.frames())
        if (frame.code == "VS")
            modules << frame.data.mid(1, 1).toHex() + ' ' + frame.data.mid(5, quint8(frame.data[3])).toHex();
    EXPECT_TRUE(modules.contains("60 06")) << modules.join('|').toStdString();
    EXPECT_TRUE(modules.contains("6d 8ca1")) << modules.join('|').toStdString();
    ui.closeAll();
    ui.run([] { G2::instance().Disconnect(); });
}

/// A receiver that has the radio dialog whatever its radio: the LM-9's own radio, from the strip's GNSS tasks
/// through the correction link page's device settings. The dialog shows the radio's channels and protocol
/// and programs the chosen channel.
TEST_F(Journey, LedmoreRadioFromTheLinkPage)
{
    FakeClock clock; // the radio's settling pauses pass at once
    SimulatedLedmore receiver(kReceiverPort);
    receiver.setValue("radio.info.model", "XDL35");
    receiver.setValue("radio.frequency", "430.125|431.125|432.125|433.125|434.125|435.125|436.125|437.125");
    receiver.setValue("radio.protocol", "TRIMTALK");
    receiver.setValue("radio.cur_channel", "3");
    bootWithProject();
    storeRoverProfile([](structProfileG2& profile) {
        profile.Model = kLm9;
        profile.Port = {.Port = kReceiverPort, .Baud = 115200};
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Radio.Model = 1; // its internal radio
    });
    connectRoverBySelection(ui);

    openRadioSetup(ui);
    expectValues(ui, {{u"Model"_s, u"XDL35"_s}, {u"Channel"_s, u"3"_s}});
    ui.choose(u"Channel"_s, u"2"_s);
    const qsizetype before = receiver.commands().size();
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Correction Link"_s);
    EXPECT_TRUE(receiver.commands().mid(before).contains("#sic,,set,radio.cur_channel,2"))
        << receiver.commands().mid(before).join('|').toStdString();
    ui.closeAll();
    ui.run([] { G2::instance().Disconnect(); });
}

/// A receiver whose firmware stops in the middle of the caster's table: the mount points that came are
/// offered, and the surveyor is told that the list is not whole.
TEST_F(Journey, LedmorePartialSourceTableIsOfferedAndSaidToBePartial)
{
    FakeClock clock; // the table's long wait ends at once
    clock.expireWaitsAfter(500ms);
    SimulatedLedmore receiver(kReceiverPort);
    receiver.answerWith("network.sourcetable",
                        "STR;NEAR;Near;RTCM 3;;2;GPS;NET;DEU;48.10;11.50;1;0;x;none;B;N;9600;\r\n");
    bootWithProject();
    storeRoverProfile([](structProfileG2& profile) {
        profile.Model = 0x00030008; // the SIC 1.2 receiver without a version command
        profile.Port = {.Port = kReceiverPort, .Baud = 115200};
        profile.Correction.Mode = CorrectionLink::Modem;
        profile.Mobile.Mode = 8;
        profile.Mobile.GSM.APN = u"internet.example"_s;
        profile.NTRIP.IPAddress = u"10.0.0.5"_s;
        profile.NTRIP.Port = 2101;
    });
    connectRoverBySelection(ui);

    restartLinkToChooseAMountPoint(ui);
    ui.answer(u"Failed to retrieve complete source table due to firmware issue, displaying partial table."_s);
    ui.expectTitle("NTRIP Mount Points");
    EXPECT_TRUE(ui.shows(u"NEAR"_s));
    ui.closeAll();
    ui.run([] { G2::instance().Disconnect(); });
}

} // namespace
