#include "gnss/G2.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/nmea/NmeaSentence.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedChc.h"
#include "support/simulators/SimulatedComNav.h"
#include "support/simulators/SimulatedHemisphere.h"
#include "support/simulators/SimulatedKerrow.h"

#include <QtEndian>

#include <thread>

namespace {

constexpr int kReceiverPort = 7;
/// 2026-06-15 16:00:00 UTC in GPS time, as the binary receivers tell it.
constexpr quint16 kGpsWeek = 2423;
constexpr quint32 kGpsTimeOfWeek = 144018000;

using Journey = AppTest;
using ScreenJourney = AppTest;

/// One fixed epoch of the "$J" receiver at 49 N 117 W on the ellipsoid, `second` after 16:00.
QByteArray hemisphereEpoch(int second)
{
    const QByteArray time = "1600" + QByteArray::number(second).rightJustified(2, '0') + ".00";
    return nmeaFrame("GPZDA," + time + ",15,06,2026,00,00") +
           nmeaFrame("GPGGA," + time + ",4900.0000000,N,11700.0000000,W,4,14,0.8,0.000,M,0.000,M,1.0,0042") +
           nmeaFrame("GPGST," + time + ",0.010,0.010,0.010,0.0,0.010,0.010,0.010");
}

/// Ends at once the waits for the commands that `receiver` leaves unanswered, as the ones whose replies the
/// receiver sends to another of its ports.
/// A fake clock whose long pauses also give a real moment, so that what the receiver sent in one breath (a
/// card's whole listing) is read before the driver's quiet spell after it is over.
class ListingClock : public FakeClock {
public:
    void pause(Duration duration, const std::function<bool()>& interrupted = {}) override
    {
        FakeClock::pause(duration, interrupted);
        constexpr Duration kLong = std::chrono::milliseconds(500);
        if (duration >= kLong)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

void expireUnansweredWaits(FakeClock& clock, const SimulatedHemisphere& receiver)
{
    clock.expireWaitsWhen([&receiver] {
        const G2Base* driver = G2::instance().driver();
        return driver && receiver.leftUnanswered(driver->pendingCommand());
    });
}

/// One fixed BESTPOS of the board behind the "$$" controller at 49 N 117 W on the ellipsoid, `second` into
/// a Thursday of GPS week 2000.
QByteArray chcEpoch(int second)
{
    QByteArray body(72, '\0');
    qToLittleEndian<quint32>(50, body.data() + 4);
    qToLittleEndian<double>(49.0, body.data() + 8);
    qToLittleEndian<double>(-117.0, body.data() + 16);
    for (int at : {40, 44, 48})
        qToLittleEndian<float>(0.010f, body.data() + at);
    qToLittleEndian<float>(1.0f, body.data() + 56);
    body[64] = 14;
    body[65] = 14;
    return SimulatedChc::outputFrames(
        NovAtel::frame(NovAtelRecords::kBestPosId, 2000, quint32(345600 + second) * 1000, body));
}

} // namespace

/// The point of RoverJob, through the first-generation "$J" receiver: the same grid position.
TEST_F(Journey, ReceiverHemisphere)
{
    SimulatedHemisphere receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(GnssModel::Hemisphere, kReceiverPort, 19200);
    connectRoverBySelection(ui);
    EXPECT_TRUE(receiver.commands().contains("$JASC,GPGGA,1")) << "the stream was switched on";

    storeGnssPoint(ui, [&](int second) { receiver.send(hemisphereEpoch(second)); });
    expectThe49N117WPoint();
    disconnectBySelection(ui);
}

/// The S320 records on the data card behind its third port: the logging dialog asks the receiver what it
/// records, says when no card answers, lists the card's files, and stops and starts the recording there.
TEST_F(Journey, TheS320sLoggingDialogFollowsItsCard)
{
    ListingClock clock;
    SimulatedHemisphere receiver(kReceiverPort);
    // The commands whose replies go to the card's port are answered nowhere.
    expireUnansweredWaits(clock, receiver);
    const QByteArray query = "$JRELAY,PORTC,$JSD,QUERYCONNECT";
    receiver.answerWith(query, SimulatedHemisphere::relayed("$>JSD,NOTCONNECTED"));
    bootWithProject();
    prepareRoverProfile(0x00040004, kReceiverPort, 19200);
    connectRoverBySelection(ui);
    const auto openLogging = [&] {
        openGnssTask(ui, u"Raw data logging"_s);
        ui.expectTitle(u"Raw Data Logging"_s);
    };
    openLogging();
    EXPECT_EQ(ui.value(u"File name"_s), u"NO SD-CARD"_s);
    EXPECT_FALSE(ui.isEnabled(u"Start"_s));
    EXPECT_FALSE(ui.isEnabled(u"Files"_s));
    ui.tap(u"Close"_s);

    // With its card it records into JOB1.bin.
    receiver.answerWith(query, SimulatedHemisphere::relayed("$>JSD,CONNECTED"));
    openLogging();
    EXPECT_EQ(ui.value(u"File name"_s), u"JOB1.bin"_s);
    ASSERT_TRUE(ui.isEnabled(u"Stop"_s));
    // 1048576 bytes free are 1024 kB, shown from 1000 kB on in MB: 1024 / 1024 = 1.0 MB.
    ui.waitUntil([&] { return ui.shows(u"1.0 MB"_s); }, u"the card's free memory"_s);
    ui.tap(u"Files"_s);
    ui.expectTitle(u"Receiver Files"_s);
    ui.waitUntil([&] { return ui.shows(u"JOB1.bin"_s) && ui.shows(u"BASE.bin"_s); }, u"the card's files"_s);
    EXPECT_FALSE(ui.shows(u"Date"_s)) << "the card tells no dates, so no column shows them";
    ui.tap(u"Close"_s);
    ui.expectTitle(u"Raw Data Logging"_s);

    receiver.answerWith("$JRELAY,PORTC,$JSD,FILE,NAME", SimulatedHemisphere::relayed("$>JSD,FILE,NAME,"));
    receiver.clearCommands();
    ui.tap(u"Stop"_s);
    ASSERT_TRUE(ui.isEnabled(u"Start"_s));
    EXPECT_TRUE(receiver.commands().contains("$JOFF,PORTM"));
    EXPECT_TRUE(receiver.commands().contains("$JRELAY,PORTC,$JSD,FILE,CLOSE"));

    // A name the card holds already is appended to once the surveyor agrees; 5 s is 0.2 Hz.
    ui.type(u"File name"_s, u"JOB1"_s);
    ui.choose(u"Logging rate"_s, u"5 s"_s);
    receiver.clearCommands();
    ui.tap(u"Start"_s);
    ui.answer(u"Would you like to append the data?"_s, u"Yes"_s);
    ui.waitUntil([&] { return receiver.commands().contains("$JRELAY,PORTC,$JBIN,66,0.2,PORTM"); },
                 u"the recording started"_s);
    EXPECT_TRUE(receiver.commands().contains("$JRELAY,PORTC,$JSD,FILE,NAME,JOB1.bin,APPEND"));
    ui.tap(u"Close"_s);
    disconnectBySelection(ui);
}

/// The second-generation "$J" receivers let the surveyor choose their satellite systems from the sky plot:
/// the boards that switch only GLONASS ("$JMODE,GPSONLY") offer only that, the L-band board all five, as
/// the receiver reports them.
TEST_F(Journey, TheSecondGenerationSkyPlotChoosesTheSystemsTheReceiverSwitches)
{
    FakeClock clock;
    SimulatedHemisphere receiver(kReceiverPort);
    expireUnansweredWaits(clock, receiver);
    bootWithProject();
    const auto openSystems = [&] {
        openGnssTask(ui, u"Satellites"_s);
        ui.tap(u"Satellite Systems"_s);
        ui.expectTitle(u"Satellite Systems"_s);
    };
    // Switches `system` and leaves the receiver once it was sent `command`.
    const auto switchSystem = [&](const QString& system, bool on, const QByteArray& command) {
        ui.setChecked(system, on);
        receiver.clearCommands();
        ui.tap(u"OK"_s);
        EXPECT_TRUE(receiver.commands().contains(command)) << command.toStdString();
        ui.closeAll();
        disconnectBySelection(ui);
    };
    prepareRoverProfile(0x00040008, kReceiverPort, 19200);
    connectRoverBySelection(ui);
    openSystems();
    EXPECT_TRUE(ui.isChecked(u"GLONASS"_s)) << "switched on as it connected";
    EXPECT_FALSE(ui.shows(u"Galileo"_s) || ui.shows(u"BDS"_s) || ui.shows(u"SBAS"_s));
    switchSystem(u"GLONASS"_s, false, "$JMODE,GPSONLY,YES");

    // The L-band board reports GPS, GLONASS and BeiDou in use and Galileo left out, and takes SBAS.
    prepareRoverProfile(0x80400040, kReceiverPort, 19200);
    connectRoverBySelection(ui);
    openSystems();
    for (const QString& system : {u"GPS"_s, u"GLONASS"_s, u"BDS"_s, u"SBAS"_s})
        EXPECT_TRUE(ui.isChecked(system)) << system.toStdString();
    EXPECT_FALSE(ui.isChecked(u"Galileo"_s));
    switchSystem(u"Galileo"_s, true, "$JPRN,EXCLUDE,GAL,NONE");
}

/// The same point through the first-generation receiver of text commands and binary blocks.
TEST_F(Journey, ReceiverKerrow)
{
    SimulatedKerrow receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(0x00010001, kReceiverPort, 115200);
    connectRoverBySelection(ui);
    EXPECT_TRUE(receiver.commands().contains("getReceiverCapabilities"));

    storeGnssPoint(ui, [&](int second) {
        const quint32 time = kGpsTimeOfWeek + quint32(second) * 1000;
        receiver.send(SimulatedKerrow::epoch({.height = 0}, time, kGpsWeek));
    });
    expectThe49N117WPoint();
    disconnectBySelection(ui);
}

/// A first-generation board of the make whose "at*e2" modem reaches the caster: from the correction link
/// settings the link starts, the caster's table comes through the modem, and the chosen mount point is
/// opened through it.
TEST_F(Journey, ReceiverKerrowModemCaster)
{
    FakeClock clock; // the modem's pauses pass at once
    clock.expireWaitsAfter(300ms);
    SimulatedKerrow receiver(kReceiverPort);
    bootWithProject();
    storeReceiverProfile(InstrumentType::GnssRover, 0x00010001, kReceiverPort, [](structProfileG2& profile) {
        profile.Port.Baud = 115200;
        profile.Correction.Mode = CorrectionLink::Modem;
        profile.Correction.Message = CorrectionFormat::Rtcm3;
        profile.Mobile.Mode = 8;
        profile.Mobile.GSM.APN = u"internet.example"_s;
        profile.NTRIP.IPAddress = u"caster.example"_s;
        profile.NTRIP.Port = 2101;
    });
    G2& gnss = G2::instance();
    ASSERT_TRUE(connectWithoutTheUser());
    receiver.clearCommands();

    restartLinkToChooseAMountPoint(ui);
    ui.expectTitle(u"NTRIP Mount Points"_s);
    EXPECT_TRUE(receiver.commands().contains("at*e2ipo=1,\"caster.example\",2101"));
    // The caster wants the rover's position: the receiver has one.
    receiver.send(SimulatedKerrow::epoch({}));
    ui.waitUntil(
        [] {
            G2Data data;
            return G2::instance().GetData(data) && data.position.hasPosition();
        },
        u"a position"_s);
    ui.doubleTap("NEAR");
    ui.tap("Select");
    ui.waitUntil([&] { return ui.title() != u"NTRIP Mount Points"_s; }, u"the mount point connected"_s);
    ui.closeAll();
    const QList<QByteArray> sent = receiver.commands();
    const qsizetype open = sent.lastIndexOf("at*e2ipo=1,\"caster.example\",2101");
    EXPECT_GT(open, 0);
    EXPECT_GT(sent.indexOf("GET /NEAR HTTP/1.0", open), open) << "the mount point asked through the modem";
    EXPECT_TRUE(sent.contains("setNMEAOutput, Stream8, COM2, GGA, sec5")) << "with the position it wants";
    EXPECT_EQ(gnss.config().current.NTRIP.CasterMountpoint.text(), "NEAR");
    ui.run([] { G2::instance().Disconnect(); });
}

/// Raw data on a first-generation board's disk from the GNSS tasks: the dialog says what the receiver records
/// into, stops it, and starts a named file at a rate of the receiver's own; the files it lists can go.
TEST_F(Journey, ReceiverKerrowLogsToItsDisk)
{
    FakeClock clock; // the receiver's settling pauses pass at once
    SimulatedKerrow receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(0x00010001, kReceiverPort, 115200);
    connectRoverBySelection(ui);

    openGnssTask(ui, u"Raw data logging"_s);
    ui.expectTitle("Raw Data Logging");
    ui.waitUntil([&] { return ui.isEnabled(u"Stop"_s); }, u"the recording the receiver reports"_s);
    EXPECT_EQ(ui.value(u"File name"_s), u"base.sbf"_s);
    receiver.clearCommands();
    ui.tap("Stop");
    ui.waitUntil([&] { return ui.isEnabled(u"Start"_s); }, u"the recording stopped"_s);
    EXPECT_TRUE(receiver.commands().contains("setVRXOutput, Stream7, none, none, off"));

    ui.type(u"File name"_s, u"PT12"_s);
    ui.choose(u"Logging rate"_s, u"5 s"_s);
    ui.tap("Start");
    ui.waitUntil([&] { return ui.isEnabled(u"Stop"_s); }, u"the recording started"_s);
    EXPECT_EQ(ui.value(u"File name"_s), u"PT12"_s);
    const QList<QByteArray> sent = receiver.commands();
    EXPECT_TRUE(sent.contains("setFileNaming, DSK1, FileName, PT12"));
    EXPECT_TRUE(
        sent.contains("setVRXOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, sec5"));

    receiver.clearCommands();
    ui.tap("Files");
    ui.waitUntil([&] { return ui.shows(u"old.sbf"_s); }, u"the receiver's files"_s);
    ui.checkScreen(u"kerrow files"_s);
    ui.closeAll();
    EXPECT_TRUE(receiver.commands().contains("lstDiskInfo, DSK1"));
    ui.run([] { G2::instance().Disconnect(); });
}

/// The same point through the second-generation "$J" receiver and its binary positions.
TEST_F(Journey, ReceiverHemisphere2)
{
    SimulatedHemisphere receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(0x00040008, kReceiverPort, 19200);
    connectRoverBySelection(ui);
    EXPECT_TRUE(receiver.commands().contains("$JBIN,1,1")) << "the binary positions were switched on";

    storeGnssPoint(ui, [&](int second) {
        const double time = kGpsTimeOfWeek / 1000.0 + second;
        const QByteArray hhmmss = QTime(16, 0).addSecs(second).toString(u"hhmmss"_s).toLatin1() + ".00";
        receiver.send(
            nmeaFrame("GPGST," + hhmmss + ",0.010,0.010,0.010,0.0,0.010,0.010,0.010") +
            SimulatedHemisphere::binaryPosition({.week = kGpsWeek, .timeOfWeek = time, .height = 0.0F}));
    });
    expectThe49N117WPoint();
    disconnectBySelection(ui);
}

/// The same point through the second-generation receiver of the make, on its Bluetooth port.
TEST_F(Journey, ReceiverKerrow2)
{
    SimulatedKerrow receiver(kReceiverPort, "BT01>");
    bootWithProject();
    prepareRoverProfile(0x00010004, kReceiverPort, 115200);
    connectRoverBySelection(ui);
    EXPECT_TRUE(receiver.commands().contains("exeVRXOnce, BT01, ReceiverStatus"));

    storeGnssPoint(ui, [&](int second) {
        receiver.send(
            SimulatedKerrow::epoch({.height = 0}, kGpsTimeOfWeek + quint32(second) * 1000, kGpsWeek));
    });
    expectThe49N117WPoint();
    disconnectBySelection(ui);
}

/// The same point through the receiver of "OK!" commands and AA 44 12 logs.
TEST_F(Journey, ReceiverComNav)
{
    SimulatedComNav receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(0x80120001, kReceiverPort, 115200);
    connectRoverBySelection(ui);
    EXPECT_TRUE(receiver.commands().contains("log bestposb ontime 1.0")) << "the stream was switched on";

    storeGnssPoint(ui, [&](int second) {
        receiver.send(SimulatedComNav::bestPos({.week = kGpsWeek,
                                                .milliseconds = kGpsTimeOfWeek + quint32(second) * 1000,
                                                .latitude = 49.0,
                                                .longitude = -117.0,
                                                .height = 0.0,
                                                .sigmaLatitude = 0.01F,
                                                .sigmaLongitude = 0.01F,
                                                .sigmaHeight = 0.01F}));
    });
    // GeoConvert (geographiclib-tools): 49 N 117 W is 11N 500000.000 5427455.781.
    expectThe49N117WPoint();
    disconnectBySelection(ui);
}

/// The NMEA output of its Data port from the GNSS tasks: the screen shows what the port and log lists tell,
/// and sends the sentence changed at its interval.
TEST_F(ScreenJourney, ReceiverComNavNmeaOutput)
{
    SimulatedComNav receiver(kReceiverPort);
    receiver.answerWith("log comconfiga", "COM1|19200|N|8|1|N|OFF|ON\r\nOK!\r\n");
    receiver.answerWith("log loglista", "COM1,GPGGA,ASCII,ONTIME,1.000000\r\nOK!\r\n");
    bootWithProject();
    prepareRoverProfile(0x80120001, kReceiverPort, 115200);
    connectRoverBySelection(ui);

    openGnssTask(ui, u"NMEA output"_s);
    ui.expectTitle("NMEA Output");
    EXPECT_EQ(ui.value(u"Port"_s), u"Data"_s);
    EXPECT_EQ(ui.value(u"GGA"_s), u"1 sec"_s);
    EXPECT_EQ(ui.value(u"GLL"_s), u"Off"_s);
    ui.choose(u"GLL"_s, u"10 sec"_s);
    ui.checkScreen();
    receiver.clearCommands();
    ui.tap(u"OK"_s);
    ui.waitUntil([&] { return receiver.commands().contains("log com1 gpgll ontime 10.000"); },
                 u"the output sent"_s);
    const QList<QByteArray> commands = receiver.commands();
    EXPECT_TRUE(commands.contains("com com1 19200"));
    EXPECT_TRUE(commands.contains("log com1 gpgga ontime 1.000"));
    ui.closeAll();
    disconnectBySelection(ui);
}

/// The receiver's own radio and modem are offered on the link page; its radio is read into the radio dialog
/// from the strip's GNSS settings, and what the surveyor changes there is programmed into it.
TEST_F(ScreenJourney, ReceiverComNavRadioFromTheLinkPage)
{
    FakeClock clock; // the radio takes 10 s to come up
    SimulatedComNav receiver(kReceiverPort);
    bootWithProject();
    for (const InstrumentType kind : {InstrumentType::GnssReference, InstrumentType::GnssRover}) {
        const QStringList links = correctionLinksOffered(ui, kind, 0x80120001);
        EXPECT_TRUE(links.contains(u"Internal radio"_s)) << links.join(u", "_s).toStdString();
        EXPECT_TRUE(links.contains(u"GSM modem"_s)) << links.join(u", "_s).toStdString();
    }

    G2& gnss = G2::instance();
    structProfileG2& profile = gnss.config().current;
    profile.Port = {.Port = kReceiverPort, .Baud = 115200};
    profile.Correction.Mode = CorrectionLink::Radio;
    profile.Radio.Model = 1; // its own radio
    gnss.config().StoreCurrentProfile();
    connectRoverBySelection(ui);
    openRadioSetup(ui);
    // What the radio answered, "$$SW4631250121": 463.125 MHz, TT450S.
    expectValues(ui, {{u"Frequency (MHz)"_s, u"463.1250"_s}, {u"Protocol"_s, u"TT450S"_s}});
    ui.checkScreen();
    receiver.clearCommands();
    ui.type(u"Frequency (MHz)"_s, u"450.125"_s);
    ui.choose(u"Protocol"_s, u"Transparent"_s);
    ui.tap(u"OK"_s);
    // A rover, Transparent, the 1 W it had: the XOR of "$$0000A4501250131" is 45.
    ui.waitUntil([&] { return receiver.commands().contains("$$0000A4501250131*45"); },
                 u"the radio programmed"_s);
    ui.closeAll();
    ui.run([] { G2::instance().Disconnect(); });
}

/// A base that the maker's network server pairs with its rovers: the server knows it by the serial number of
/// its version log without the leading zeros, "0001234567" giving 1234567, which the modem page shows as the
/// base id for the surveyor to give to the rovers.
TEST_F(ScreenJourney, ReceiverComNavBaseTellsItsNetworkServerId)
{
    SimulatedComNav receiver(kReceiverPort);
    bootWithProject();
    storeReceiverProfile(InstrumentType::GnssReference, 0x80120001, kReceiverPort,
                         [](structProfileG2& profile) {
                             profile.Correction.Mode = CorrectionLink::Modem;
                             profile.Mobile.Model = 2; // GSM
                             profile.Mobile.Mode = 2048;
                             profile.NetServer.IPAddress = u"10.0.0.9"_s;
                             profile.NetServer.Port = 9902;
                         });
    G2& gnss = G2::instance();
    ASSERT_EQ(gnss.config().current.NetServer.BaseID.text(), QString());
    ui.run([] { G2::instance().Connect(false); });
    ui.waitUntil([] { return G2::instance().isConnected(); }, u"the receiver connected"_s);
    ui.waitUntil([&] { return !gnss.config().current.NetServer.BaseID.isEmpty(); }, u"the base id"_s);
    EXPECT_EQ(gnss.config().current.NetServer.BaseID.text(), u"1234567"_s);

    openLinkDeviceSettings(ui);
    ui.expectTitle(u"Modem and Internet"_s);
    EXPECT_EQ(ui.value(u"Mode"_s), u"Network base"_s);
    EXPECT_EQ(ui.value(u"Base ID"_s), u"1234567"_s);
    ui.checkScreen();
    ui.closeAll();
    ui.run([] { G2::instance().Disconnect(); });
}

/// The same point through a receiver of "$$" controller frames and its board's binary logs.
TEST_F(Journey, ReceiverChc)
{
    SimulatedChc receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(GnssModel::Chc, kReceiverPort, 115200);
    connectRoverBySelection(ui);
    EXPECT_TRUE(receiver.boardTexts().contains("log bestposb ontime 1.0")) << "the board was set up";

    storeGnssPoint(ui, [&](int second) { receiver.send(chcEpoch(second)); });
    // GeoConvert (geographiclib-tools): 49 N 117 W is 11N 500000.000 5427455.781.
    expectThe49N117WPoint();
    disconnectBySelection(ui);
}
