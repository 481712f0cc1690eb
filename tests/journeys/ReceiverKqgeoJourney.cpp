#include "gnss/G2.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedKqgeo.h"
#include "support/simulators/SimulatedReceiver.h"
#include "ui/controls/CGridCtrl.h"

#include <QTimer>

#include <cstring>

namespace {

constexpr int kReceiverPort = 7;
constexpr quint32 kM8 = 0x80180001;

using Journey = AppTest;

/// The value beside `label` in the grid on the screen.
QString row(ScreenDriver& ui, const QString& label)
{
    CGridCtrl& grid = ui.grid();
    for (int r = 0; r < grid.GetRowCount(); ++r)
        if (grid.GetItemText(r, 0) == label)
            return grid.GetItemText(r, 1);
    return u"(no row)"_s;
}

} // namespace

/// A rover of "$$KQ1" frames, connected through the instrument selection, stores a fixed epoch at 49 N 117 W
/// on the ellipsoid: the grid position GeoConvert gives for it.
TEST_F(Journey, ReceiverKqgeo)
{
    SimulatedKqgeo receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(kM8, kReceiverPort);
    connectRoverBySelection(ui);
    EXPECT_EQ(receiver.ids().mid(0, 2), (QList<quint8>{203, 210})) << "identity, then the receiver's state";

    // The receiver's battery and texts, as its identity and battery replies give them.
    openGnssTask(ui, u"Receiver information"_s);
    ui.waitUntil([&] { return ui.shows(u"KQ0123456789"_s); }, u"the serial number"_s);
    EXPECT_TRUE(ui.shows(u"100%"_s)) << "(8400 - 6300) / 21 % of the M8's battery";
    ui.checkScreen(u"receiver information"_s);
    ui.closeAll();

    SimulatedReceiver::Epoch epoch{.height = 0.0, .separation = 0.0};
    const QDateTime start = epoch.time;
    storeGnssPoint(ui, [&](int second) {
        epoch.time = start.addSecs(second);
        receiver.send(SimulatedReceiver::sentences(epoch));
    });
    expectThe49N117WPoint();
    ui.run([] { G2::instance().Disconnect(); });
}

/// A rover whose receiver reaches the caster through its own GSM modem: from the correction link settings
/// the link starts, the receiver reads the caster's table, and the chosen mount point goes to it in its link
/// frame.
TEST_F(Journey, ReceiverKqgeoModemCaster)
{
    SimulatedKqgeo receiver(kReceiverPort);
    receiver.setSourceTable("STR,MOUNT1,RTCM 3,STR,MOUNT2,CMR,ENDSOURCETABLE");
    receiver.setGsmStates({5, 6});
    bootWithProject();
    storeReceiverProfile(InstrumentType::GnssRover, kM8, kReceiverPort, [](structProfileG2& profile) {
        profile.Correction.Mode = CorrectionLink::Modem;
        profile.Correction.Message = CorrectionFormat::Rtcm3;
        profile.Mobile.Model = 2;
        profile.Mobile.Mode = 8;
        profile.Mobile.GSM.APN = u"internet.example"_s;
        profile.NTRIP.IPAddress = u"10.0.0.5"_s;
        profile.NTRIP.Port = 2101;
        profile.NTRIP.Username = u"rover"_s;
        profile.NTRIP.Password = u"s3cret"_s;
    });
    G2& gnss = G2::instance();
    ASSERT_TRUE(connectWithoutTheUser());
    receiver.clear();

    // The connection started the modem's link; without a mount point it waits for one.
    restartLinkToChooseAMountPoint(ui);
    ui.expectTitle(u"NTRIP Mount Points"_s);
    EXPECT_EQ(receiver.framesOf(211).size(), 1) << "the receiver reads the caster's table";
    ui.checkScreen(u"mount points"_s);
    ui.doubleTap("MOUNT2");
    ui.tap("Select");
    ui.waitUntil([&] { return ui.title() != u"NTRIP Mount Points"_s; }, u"the mount point connected"_s);
    ui.closeAll();

    const auto links = receiver.framesOf(104);
    ASSERT_FALSE(links.isEmpty());
    EXPECT_EQ(links.back().payload.mid(56, 6), "MOUNT2");
    EXPECT_EQ(gnss.config().current.NTRIP.CasterMountpoint.text(), "MOUNT2");
    ui.run([] { G2::instance().Disconnect(); });
}

/// A rover on the controller's caster: the caster's bytes reach the receiver in its correction frames, and
/// the correction link screen shows what the receiver tells of them, the age and the station.
TEST_F(Journey, ReceiverKqgeoControllerCaster)
{
    SimulatedKqgeo receiver(kReceiverPort);
    SimulatedCaster caster;
    const QByteArray rtcm("\xD3\x00\x02\x01\x02\x03\x04\x05", 8);
    caster.addStream("RTCM3", rtcm);
    caster.setCredentials("rover", "pw");
    bootWithProject();
    storeReceiverProfile(InstrumentType::GnssRover, kM8, kReceiverPort, [&](structProfileG2& profile) {
        useLoopbackCaster(profile, caster.port(), u"RTCM3"_s, u"rover"_s, u"pw"_s);
    });
    // The receiver streams its epochs, whether anyone listens or not.
    QTimer stream;
    SimulatedReceiver::Epoch epoch{.correctionAge = 2.0};
    QObject::connect(&stream, &QTimer::timeout, [&] {
        epoch.time = epoch.time.addSecs(1);
        receiver.send(SimulatedReceiver::sentences(epoch));
    });
    stream.start(100);
    ASSERT_TRUE(connectWithoutTheUser());
    ui.waitUntil([&] { return receiver.corrections().startsWith(rtcm + rtcm); }, u"the caster's bytes"_s);

    openGnssTask(ui, u"Correction link"_s);
    ui.expectTitle("Correction Link");
    ui.waitUntil([&] { return row(ui, u"Station ID"_s) == u"0042"_s; }, u"the receiver's epoch"_s);
    EXPECT_EQ(row(ui, u"Age"_s), u"2.0 s"_s);
    ui.checkScreen(u"correction link"_s);
    ui.closeAll();
    stream.stop();
    ui.run([] { G2::instance().Disconnect(); });
}

/// A reference receiver started on a known position through the measure modes: the position goes to the
/// receiver in its base frame when the radio link starts from the correction link page.
TEST_F(Journey, ReceiverKqgeoBaseByRadio)
{
    SimulatedKqgeo receiver(kReceiverPort);
    receiver.setState({.workState = 1, .highPower = 1, .channel = 5});
    bootWithProject();
    storeReceiverProfile(InstrumentType::GnssReference, kM8, kReceiverPort, [](structProfileG2& profile) {
        profile.Antenna.Height = 0;
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Correction.Message = CorrectionFormat::Rtcm3;
    });
    G2& gnss = G2::instance();
    QTimer stream;
    SimulatedReceiver::Epoch epoch{.height = 600.0, .separation = 0.0, .quality = 1};
    QObject::connect(&stream, &QTimer::timeout, [&] {
        epoch.time = epoch.time.addSecs(1);
        receiver.send(SimulatedReceiver::sentences(epoch));
    });
    stream.start(100);
    ASSERT_TRUE(connectWithoutTheUser());
    ui.waitUntil([&] { return gnss.epochTime().isValid(); }, u"the receiver's epochs"_s);

    openKnownPositionOnGrid(ui, [this](const QStringList& captions) { menu(captions); });
    // Where the receiver stands: 49 N 117 W is N 5427455.781, E 500000.000 of UTM zone 11 (GeoConvert).
    ui.type(u"Northing"_s, u"5427455.781"_s);
    ui.type(u"Easting"_s, u"500000"_s);
    ui.type(u"Elevation"_s, u"600"_s);
    ui.tap(u"Start Base"_s);
    ui.answer(u"Store the base position as a point?"_s, u"No"_s);
    ui.expectTitle(u"Antenna"_s);
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Correction Link"_s);
    receiver.clear();
    ui.tap(u"Start Link"_s);
    ui.waitUntil([&] { return !receiver.framesOf(105).isEmpty(); }, u"the base frame"_s);
    ui.closeAll();
    stream.stop();

    const QByteArray frame = receiver.framesOf(105).front().payload;
    ASSERT_EQ(frame.size(), 126);
    double latitude = 0, longitude = 0, height = 0;
    std::memcpy(&latitude, frame.constData() + 6, 8);
    std::memcpy(&longitude, frame.constData() + 14, 8);
    std::memcpy(&height, frame.constData() + 22, 8);
    EXPECT_NEAR(latitude, 49.0, 1e-8);
    EXPECT_NEAR(longitude, -117.0, 1e-8);
    EXPECT_NEAR(height, 600.0, 0.001);
    // RTCM 3 is base format 1, the radio link 1, on the receiver's channel 5 at high power.
    EXPECT_EQ(frame.mid(30, 4), QByteArray::fromHex("01010568"));
    EXPECT_EQ(receiver.ids().count(105), 1);
    ui.run([] { G2::instance().Disconnect(); });
}

/// What the receiver streams besides its own frames tells which of its output formats it has: the link page
/// then offers neither the other board's format nor, after the second kind of packet, sCMRx.
TEST_F(Journey, ReceiverKqgeoOffersOnlyTheFormatsOfTheBoardItStreamsFrom)
{
    SimulatedKqgeo receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    const auto connect = [&] {
        structProfileG2& profile = gnss.config().current;
        profile.Model = gnss.config().SelectModel(int(kM8), ProfileKind::Rover);
        profile.Port = {.Port = kReceiverPort, .Baud = 115200};
        profile.Correction.Mode = CorrectionLink::ExternalDevice;
        gnss.config().StoreCurrentProfile();
        ui.run([] { G2::instance().Connect(false); });
        ui.waitUntil([] { return G2::instance().isConnected(); }, u"the receiver connected"_s);
        ui.closeAll();
    };
    connect();
    const QStringList all{u"RTCM 2"_s, u"RTCM 3"_s, u"CMR/CMR+/sCMRx"_s, u"Novatel X"_s};
    EXPECT_EQ(offeredCorrectionFormats(ui), all);

    // An STX packet, "@" at its third byte, its sum over the m + 3 bytes from the second (by hand).
    QByteArray stx = QByteArray::fromHex("020040030102034903");
    receiver.send(stx);
    ui.waitUntil([&] { return !(gnss.config().model().formats & CorrectionFormat::NovatelX); },
                 u"the packet seen"_s);
    EXPECT_EQ(offeredCorrectionFormats(ui), (QStringList{u"RTCM 2"_s, u"RTCM 3"_s, u"CMR/CMR+/sCMRx"_s}));
    ui.run([] { G2::instance().Disconnect(); });

    // Connected afresh with the row chosen again: a binary log (header 28, message 4, CRC not compared).
    connect();
    EXPECT_EQ(offeredCorrectionFormats(ui), all);
    QByteArray log = QByteArray::fromHex("AA44121C") + QByteArray(24, '\0') + QByteArray(8, '\0');
    log[8] = 4;
    receiver.send(log);
    ui.waitUntil([&] { return !(gnss.config().model().formats & CorrectionFormat::Scmrx); },
                 u"the log seen"_s);
    EXPECT_EQ(offeredCorrectionFormats(ui),
              (QStringList{u"RTCM 2"_s, u"RTCM 3"_s, u"CMR/CMR+"_s, u"Novatel X"_s}));
    ui.run([] { G2::instance().Disconnect(); });
}

using ScreenJourney = AppTest;

/// The receiver's own radio from the correction link page's device settings: the channel its state reply
/// gave, and the one chosen there goes to the receiver in the rover frame when the link starts.
TEST_F(ScreenJourney, ReceiverKqgeoRadioFromTheLinkPage)
{
    SimulatedKqgeo receiver(kReceiverPort);
    receiver.setState({.workState = 1, .highPower = 1, .channel = 3});
    bootWithProject();
    storeReceiverProfile(InstrumentType::GnssRover, kM8, kReceiverPort, [](structProfileG2& profile) {
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Radio.Model = 1; // its own radio
    });
    connectRoverBySelection(ui);
    openRadioSetup(ui);
    EXPECT_EQ(ui.value(u"Channel"_s), u"3"_s);
    ui.checkScreen();
    ui.choose(u"Channel"_s, u"5"_s);
    receiver.clear();
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Correction Link"_s);
    ui.tap(u"Start Link"_s);
    ui.waitUntil([&] { return !receiver.framesOf(106).isEmpty(); }, u"the rover frame"_s);
    ui.closeAll();
    // Byte 8 of the rover frame is the radio channel.
    EXPECT_EQ(receiver.framesOf(106).front().payload.at(8), 5);
    ui.run([] { G2::instance().Disconnect(); });
}
