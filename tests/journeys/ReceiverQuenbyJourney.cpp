#include "gnss/G2.h"
#include "gnssui/nmea/CGPSDlgNMEA.h"
#include "gnssui/radio/CGPSDlgRadio.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedQuenby.h"

namespace {

constexpr int kReceiverPort = 7;
constexpr quint32 kQuenbyModel = 0x80000020;
constexpr quint32 kTextBoardModel = 0x80480001;

using Journey = AppTest;

} // namespace

/// A rover on the "$$" controller module, connected through the instrument selection, stores a fixed GSOF
/// epoch at 49 N 117 W on the ellipsoid: the grid position GeoConvert gives for it.
TEST_F(Journey, ReceiverQuenby)
{
    SimulatedQuenby receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(kQuenbyModel, kReceiverPort);
    connectRoverBySelection(ui);
    EXPECT_FALSE(receiver.framesOf("VC").isEmpty()) << "the module's information was read";

    SimulatedQuenby::Epoch epoch{.height = 0.0};
    storeGnssPoint(ui, [&](int second) {
        epoch.milliseconds = 345600000 + quint32(second) * 1000;
        epoch.transmission = quint8(second);
        receiver.send(SimulatedQuenby::gsofEpoch(epoch));
    });
    expectThe49N117WPoint();
    // The receiver is told to stop streaming while it still listens.
    ui.run([] { G2::instance().Disconnect(); });
}

using ScreenJourney = AppTest;

/// A base's own radio in the radio dialog: the module's channel, power and link rate read into it, and the
/// user's choice written back to the module.
TEST_F(ScreenJourney, ReceiverQuenbyRadio)
{
    FakeClock clock; // the module takes 8 s to settle on new settings
    SimulatedQuenby receiver(kReceiverPort);
    receiver.setModuleSettings(1, 0, 3, 0x81, 2);
    bootWithProject();
    storeReceiverProfile(InstrumentType::GnssReference, kQuenbyModel, kReceiverPort,
                         [](structProfileG2& profile) { profile.Correction.Mode = CorrectionLink::Radio; });
    ui.run([] { G2::instance().Connect(false); });
    ui.waitUntil([] { return G2::instance().isConnected(); }, u"the receiver connected"_s);
    ui.closeAll();

    CGPSDlgRadio dialog(G2::instance());
    ui.open(dialog);
    ui.expectTitle(u"Radio Setup"_s);
    expectValues(ui,
                 {{u"Channel"_s, u"3"_s}, {u"Link Rate"_s, u"9600"_s}, {u"Transmit Power"_s, u"Medium"_s}});
    ui.checkScreen();
    receiver.clear();
    ui.choose(u"Channel"_s, u"9"_s);
    ui.choose(u"Transmit Power"_s, u"High"_s);
    ui.choose(u"Link Rate"_s, u"19200"_s);
    ui.tap(u"OK"_s);
    ui.waitUntil([&] { return !receiver.framesOf("VC").isEmpty(); }, u"the radio programmed"_s);
    // Work mode as the module had it, radio link, channel 9, high power, 19200.
    EXPECT_EQ(receiver.framesOf("VC").front().payload, QByteArray::fromHex("0100ff098201ff"));
    ui.run([] { G2::instance().Disconnect(); });
}

/// The module's own radio, from the strip's GNSS tasks through the correction link page's device settings:
/// the radio dialog opens with what the module reports.
TEST_F(ScreenJourney, ReceiverQuenbyRadioFromTheLinkPage)
{
    FakeClock clock;
    SimulatedQuenby receiver(kReceiverPort);
    receiver.setModuleSettings(1, 0, 3, 0x81, 2);
    bootWithProject();
    G2& gnss = G2::instance();
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    structProfileG2& profile = gnss.config().current;
    profile.Model = int(kQuenbyModel);
    profile.Port = {.Port = kReceiverPort, .Baud = 115200};
    profile.Correction.Mode = CorrectionLink::Radio;
    profile.Radio.Model = 1; // its own radio
    gnss.config().StoreCurrentProfile();
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle(u"Select Instrument"_s);
    ui.tap(u"GNSS rover"_s);
    ui.tap(u"Connect"_s);
    ui.waitUntil([] { return G2::instance().isConnected(); }, u"the receiver connected"_s);
    ui.closeAll();

    ui.tap(u"Settings"_s);
    ui.tap(u"Correction link settings"_s);
    ui.expectTitle(u"Correction Link"_s);
    ui.tap(u"Device settings"_s);
    ui.expectTitle(u"Radio Setup"_s);
    EXPECT_EQ(ui.value(u"Channel"_s), u"3"_s);
    EXPECT_EQ(ui.value(u"Link Rate"_s), u"9600"_s);
    ui.closeAll();
    ui.run([] { G2::instance().Disconnect(); });
}

/// The link page offers what the module receivers can do: a rover every link, a base no controller
/// internet, which cannot carry its corrections away.
TEST_F(ScreenJourney, ReceiverQuenbyLinks)
{
    bootWithProject();
    const auto linksOffered = [&](int kind) {
        return correctionLinksOffered(ui, InstrumentType(kind), kQuenbyModel, [&] {
            ui.checkScreen(kind == int(InstrumentType::GnssRover) ? u"rover"_s : u"base"_s);
        });
    };
    const QStringList rover = linksOffered(int(InstrumentType::GnssRover));
    for (const QString& link : {u"Internal radio"_s, u"GSM modem"_s, u"Controller internet"_s})
        EXPECT_TRUE(rover.contains(link))
            << link.toStdString() << " in " << rover.join(u", "_s).toStdString();
    const QStringList base = linksOffered(int(InstrumentType::GnssReference));
    EXPECT_TRUE(base.contains(u"Internal radio"_s));
    EXPECT_TRUE(base.contains(u"GSM modem"_s));
    EXPECT_FALSE(base.contains(u"Controller internet"_s));
}

/// The GSOF board's NMEA output set from the NMEA Output screen: the port the receiver tells, each sentence
/// at its rate code.
TEST_F(ScreenJourney, ReceiverQuenbyNmeaOutput)
{
    FakeClock clock;
    SimulatedQuenby receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    gnss.config().current.Model = gnss.config().SelectModel(int(kQuenbyModel), ProfileKind::Rover);
    gnss.config().current.Port = {.Port = kReceiverPort, .Baud = 115200};
    gnss.config().StoreCurrentProfile();
    ui.run([] { G2::instance().Connect(false); });
    ui.waitUntil([] { return G2::instance().isConnected(); }, u"the receiver connected"_s);
    ui.closeAll();

    CGPSDlgNMEA dialog(G2::instance());
    ui.open(dialog);
    EXPECT_EQ(ui.value(u"Port"_s), u"Port 2"_s);
    ui.choose(u"GGA"_s, u"1 sec"_s);
    ui.choose(u"GST"_s, u"15 sec"_s);
    ui.checkScreen();
    receiver.clear();
    ui.tap(u"OK"_s);
    ui.waitUntil([&] { return receiver.packets().size() >= 2; }, u"the output sent"_s);
    // Out of the board's second port (1): all off, then GGA at code 3 and GST at code 12, the rest off.
    const QByteArray records = receiver.packets()[1].data;
    ASSERT_EQ(records.size(), 80);
    EXPECT_EQ(records.left(10), QByteArray::fromHex("0708ff01000000000000"));
    EXPECT_EQ(records.mid(10, 10), QByteArray::fromHex("07080601030000000000"));
    EXPECT_EQ(records.mid(70, 10), QByteArray::fromHex("07080d010c0000000000"));
    ui.run([] { G2::instance().Disconnect(); });
}

/// The text board's rover takes whatever format arrives: once it is connected the link page offers it no
/// other, until its model is chosen again. Its base keeps the formats it can send.
TEST_F(ScreenJourney, ReceiverQuenbyTextBoardRoverIsOfferedOnlyTheAutomaticFormat)
{
    FakeClock clock;
    SimulatedQuenby receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    const auto connectAs = [&](InstrumentType type) {
        ProgramSettings::instance().instrumentType = type;
        gnss.config().SelectProfileOfKind(int(type));
        structProfileG2& profile = gnss.config().current;
        profile.Model = gnss.config().SelectModel(int(kTextBoardModel), int(type));
        profile.Port = {.Port = kReceiverPort, .Baud = 115200};
        profile.Correction.Mode = CorrectionLink::ExternalDevice;
        gnss.config().StoreCurrentProfile();
        ui.run([] { G2::instance().Connect(false); });
        ui.waitUntil([] { return G2::instance().isConnected(); }, u"the receiver connected"_s);
        ui.closeAll();
    };
    connectAs(InstrumentType::GnssRover);
    EXPECT_EQ(offeredCorrectionFormats(ui), QStringList{u"Automatic"_s});
    ui.run([] { G2::instance().Disconnect(); });
    gnss.config().SelectModel(int(kTextBoardModel), ProfileKind::Rover);
    EXPECT_GT(gnss.config().FillCorrectionFormats().size(), 1U) << "the row's formats again";

    connectAs(InstrumentType::GnssReference);
    const QStringList base = offeredCorrectionFormats(ui);
    for (const QString& format : {u"RTCM 2"_s, u"RTCM 3"_s, u"CMR"_s, u"CMR+"_s})
        EXPECT_TRUE(base.contains(format))
            << format.toStdString() << " in " << base.join(u", "_s).toStdString();
    ui.run([] { G2::instance().Disconnect(); });
}
