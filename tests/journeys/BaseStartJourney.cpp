#include "coord/localisation/CTransform.h"
#include "gnss/G2.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/profiles/structProfileG2.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedChc.h"
#include "support/simulators/SimulatedComNav.h"
#include "support/simulators/SimulatedHollin.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"

#include <QtEndian>

namespace {

constexpr int kReceiverPort = 7;

using Journey = AppTest;

SimulatedReceiver::Epoch at(int second)
{
    SimulatedReceiver::Epoch epoch = stillEpochAt(second);
    epoch.separation = 0;
    epoch.quality = 1; // autonomous, as a base without corrections
    return epoch;
}

/// The reference receiver on the simulated port, streaming 49 N, 117 W, 600 m.
void connectReference(SimulatedReceiver& receiver, ScreenDriver& ui)
{
    G2& gnss = G2::instance();
    ProgramSettings::instance().instrumentType = InstrumentType::GnssReference;
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssReference));
    structProfileG2& profile = gnss.config().current;
    profile.Port = {.Port = kReceiverPort, .Baud = 115200};
    profile.Antenna.Height = 1.5;
    gnss.config().StoreCurrentProfile();
    QString error;
    bool connected = false;
    receiver.streamWhile(at, -50, [&] { connected = gnss.Connect(false, &error); });
    ASSERT_TRUE(connected) << error.toStdString();
    receiver.epoch(at(0));
    ui.waitUntil([&] { return gnss.epochTime() >= at(0).time; }, u"the receiver's epochs"_s);
}

/// Connects the reference receiver `model`, which starts its own base: no antenna height, RTCM 3 to an
/// external device, station 42.
testing::AssertionResult connectSelfStartingBase(quint32 model)
{
    storeReceiverProfile(InstrumentType::GnssReference, model, kReceiverPort, [](structProfileG2& profile) {
        profile.Antenna.Height = 0;
        profile.Correction.Mode = CorrectionLink::ExternalDevice;
        profile.Correction.Message = CorrectionFormat::Rtcm3;
        profile.Reference.ID = 42;
    });
    return connectWithoutTheUser();
}

/// From the map, with the receiver's epochs coming: starts the base on grid coordinates 10 m north of the
/// receiver, which stands at N 5427455.781, E 500000.000 of UTM zone 11, 600 m up. `epoch(1)` sends the
/// next epoch once the position is typed. Returns at the correction link page.
void startBaseTenMetresNorth(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu,
                             const std::function<void(int second)>& epoch)
{
    openKnownPositionOnGrid(ui, menu);
    // 10 m north of the receiver, which stands at N 5427455.781, E 500000.000 of UTM zone 11.
    ui.type(u"Northing"_s, u"5427465.781"_s);
    ui.type(u"Easting"_s, u"500000"_s);
    ui.type(u"Elevation"_s, u"600"_s);
    epoch(1);
    ui.tap(u"Start Base"_s);
    ui.answer(u"Store the base position as a point?"_s, u"No"_s);
    ui.expectTitle(u"Antenna"_s);
    ui.tap(u"OK"_s);
    ui.waitUntil(
        [&] { return ui.title() == u"Correction Link"_s || ui.shows(u"did not take the antenna"_s); },
        u"the link page"_s);
    if (ui.title() != u"Correction Link"_s)
        ui.tap(u"OK"_s);
    ui.expectTitle(u"Correction Link"_s);
}

/// A known position 1 km from the receiver is refused; 10 m away it starts the base: the height is confirmed
/// on the antenna page, the journal gets the antenna, the base position and its point, and the correction
/// link page follows.
TEST_F(Journey, BaseStart)
{
    bootWithProject();
    SimulatedReceiver receiver{kReceiverPort};
    connectReference(receiver, ui);

    openKnownPositionOnGrid(ui, [this](const QStringList& captions) { menu(captions); });
    // The receiver stands at N 5427455.781, E 500000.000 of UTM zone 11.
    ui.type(u"Northing"_s, u"5428455.781"_s);
    ui.type(u"Easting"_s, u"500000"_s);
    ui.type(u"Elevation"_s, u"600"_s);
    ui.tap(u"Start Base"_s);
    ui.answer(u"1.000 km from where the receiver finds itself"_s);
    ui.expectTitle(u"Base on a Known Position"_s);

    ui.type(u"Northing"_s, u"5427465.781"_s);
    ui.tap(u"Start Base"_s);
    ui.answer(u"Store the base position as a point?"_s, u"Yes"_s);
    ui.expectTitle(u"Store the Base Point"_s);
    ui.type(u"Point"_s, u"BASE1"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Antenna"_s);
    ui.type(u"Antenna height"_s, u"1.8"_s);
    ui.tap(u"OK"_s);
    // An NMEA receiver is told nothing; its antenna stays as it is set on the receiver.
    ui.answer(u"The receiver did not take the antenna."_s);
    ui.expectTitle(u"Correction Link"_s);
    ui.closeAll();

    const structProfileG2& profile = G2::instance().config().current;
    EXPECT_NEAR(profile.Reference.Latitude, 49.0 + 10 / 111200.0, 2e-6) << "10 m north of the receiver";
    EXPECT_NEAR(profile.Reference.Longitude, -117.0, 1e-9);
    EXPECT_NEAR(profile.Reference.Height, 600.0, 0.001);
    EXPECT_TRUE(G2::instance().driver()->isBaseStarted());

    const QByteArray journal = projectFile(u".raw"_s);
    const qsizetype antenna = journal.indexOf("AH,DC1,MA1.800,");
    const qsizetype position = journal.indexOf("BP,");
    const qsizetype point = journal.indexOf("GS,PNBASE1,N 5427465.7810,E 500000.0000,EL600.0000");
    EXPECT_TRUE(antenna >= 0 && antenna < position && position < point) << journal.toStdString();
    // The antenna of the reference profile, as for a rover point.
    EXPECT_TRUE(journal.contains("\n--Antenna: Desc=User Defined,True=1.800m,Meas=1.800m,ARP_V=0.0mm,"))
        << journal.toStdString();
    const auto stored = PointStoreBase::instance().GetPoint(u"BASE1"_s);
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->HasGeodetic()) << "the base point keeps its geodetic position";
    EXPECT_NEAR(stored->geodetic->latitude, profile.Reference.Latitude, 1e-12);
}

/// Averaged alone: Restart drops the positions averaged so far, here three 2e-5 degrees north, and the base
/// starts on the mean of those that follow, 49 N 117 W.
TEST_F(Journey, BaseStartAveragedAfterARestart)
{
    bootWithProject();
    SimulatedReceiver receiver{kReceiverPort};
    connectReference(receiver, ui);

    menu({u"Measure Modes"_s, u"Averaged Position"_s});
    ui.tap(G2::instance().GetSolutionText(Solution::Autonomous, true));
    ui.expectTitle(u"Base on an Averaged Position"_s);
    for (int second = 1; second <= 3; ++second) {
        SimulatedReceiver::Epoch epoch = at(second);
        epoch.latitude += 2e-5;
        receiver.epoch(epoch);
    }
    ui.waitUntil([&] { return ui.value(u"Status"_s).startsWith(u"3 positions averaged"_s); },
                 u"three epochs"_s);
    // The display keeps the old average until the next epoch.
    ui.tap(u"Restart"_s);
    for (int second = 4; second <= 5; ++second) {
        SimulatedReceiver::Epoch epoch = at(second);
        epoch.latitude += (second == 4 ? -1 : 1) * 1e-5;
        receiver.epoch(epoch);
    }
    ui.waitUntil([&] { return ui.value(u"Status"_s).startsWith(u"2 positions averaged"_s); },
                 u"two epochs"_s);
    EXPECT_EQ(ui.value(u"Latitude"_s), u"N49°00'00.00000\""_s);
    ui.tap(u"Start Base"_s);
    ui.answer(u"Store the averaged base position as a point?"_s, u"No"_s);
    ui.expectTitle(u"Antenna"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"The receiver did not take the antenna."_s);
    ui.expectTitle(u"Correction Link"_s);
    ui.closeAll();

    const structProfileG2& profile = G2::instance().config().current;
    EXPECT_NEAR(profile.Reference.Latitude, 49.0, 1e-12);
    EXPECT_NEAR(profile.Reference.Longitude, -117.0, 1e-12);
    // The profile names no antenna: its 1.5 m is taken straight down from the antenna at 600 m.
    EXPECT_NEAR(profile.Reference.Height, 598.5, 1e-6);
}

/// Cancelled while it averages, the base does not start: the profile keeps the position it had, and the
/// journal gets no base position.
TEST_F(Journey, BaseStartAveragedCancelled)
{
    bootWithProject();
    SimulatedReceiver receiver{kReceiverPort};
    connectReference(receiver, ui);
    const structProfileG2& profile = G2::instance().config().current;
    const double latitude = profile.Reference.Latitude;
    const double height = profile.Reference.Height;

    menu({u"Measure Modes"_s, u"Averaged Position"_s});
    ui.tap(G2::instance().GetSolutionText(Solution::Autonomous, true));
    ui.expectTitle(u"Base on an Averaged Position"_s);
    for (int second = 1; second <= 2; ++second)
        receiver.epoch(at(second));
    ui.waitUntil([&] { return ui.value(u"Status"_s).startsWith(u"2 positions averaged"_s); },
                 u"two epochs"_s);
    ui.tap(u"Cancel"_s);
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the map"_s);
    receiver.epoch(at(3));
    ui.waitUntil([&] { return G2::instance().epochTime() >= at(3).time; }, u"the next epoch"_s);

    EXPECT_FALSE(G2::instance().driver()->isBaseStarted());
    EXPECT_EQ(profile.Reference.Latitude, latitude);
    EXPECT_EQ(profile.Reference.Height, height);
    EXPECT_FALSE(projectFile(u".raw"_s).contains("\nBP,"));
}

/// Averaged on a known point: the mean of the autonomous positions is tied to the point by a one-point
/// localisation, so that it then converts to the point's coordinates.
TEST_F(Journey, BaseStartAveragedOnAKnownPoint)
{
    bootWithProject();
    ASSERT_TRUE(
        PointStoreBase::instance().StorePoint({.north = 1000, .east = 2000, .elev = 100, .name = u"KP"_s}));
    SimulatedReceiver receiver{kReceiverPort};
    connectReference(receiver, ui);

    menu({u"Measure Modes"_s, u"Local Point"_s});
    ui.tap(G2::instance().GetSolutionText(Solution::Autonomous, true));
    ui.expectTitle(u"Base on an Averaged Position"_s);
    EXPECT_FALSE(ui.isEnabled(u"Start Base"_s)) << "nothing averaged yet";
    // 49 N 117 W, and 1e-5 degrees either side of it.
    for (int second = 1; second <= 3; ++second) {
        SimulatedReceiver::Epoch epoch = at(second);
        epoch.latitude += (second - 2) * 1e-5;
        receiver.epoch(epoch);
    }
    ui.waitUntil([&] { return ui.value(u"Status"_s).startsWith(u"3 positions averaged"_s); },
                 u"three epochs"_s);
    EXPECT_EQ(ui.value(u"Latitude"_s), u"N49°00'00.00000\""_s);
    ui.tap(u"Start Base"_s);
    ui.answer(u"Enter the name of the point the base stands on."_s);
    ui.type(u"Base point"_s, u"KP"_s);
    ui.press(Qt::Key_Return);
    ui.tap(u"Start Base"_s);
    ui.answer(u"Store the averaged position as a point too?"_s, u"No"_s);
    ui.expectTitle(u"Antenna"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"The receiver did not take the antenna."_s);
    ui.answer(u"Calculate and apply the elevation factor"_s, u"No"_s);
    ui.expectTitle(u"Correction Link"_s);
    ui.closeAll();

    const structProfileG2& profile = G2::instance().config().current;
    EXPECT_NEAR(profile.Reference.Latitude, 49.0, 1e-12);
    // The profile names no antenna, so its 1.5 m is taken straight down to the mark: the point lies that far
    // below the averaged position of the antenna.
    const Result<Coord3> local = CTransform::instance().toProject({49.0, -117.0, 600.0 - 1.5});
    ASSERT_TRUE(local) << local.message().toStdString();
    EXPECT_NEAR(local->north, 1000, 0.001);
    EXPECT_NEAR(local->east, 2000, 0.001);
    EXPECT_NEAR(local->elev, 100, 0.001);
    const QByteArray journal = projectFile(u".raw"_s);
    EXPECT_TRUE(journal.contains("BP,")) << journal.toStdString();
}

/// A receiver that starts its own base: the position typed on the known-position screen and the profile's
/// station id reach the receiver when the surveyor starts the link on the page that follows.
TEST_F(Journey, BaseStartHandsThePositionToTheReceiver)
{
    bootWithProject();
    SimulatedComNav receiver(kReceiverPort);
    ASSERT_TRUE(connectSelfStartingBase(0x80120001));
    G2& gnss = G2::instance();
    const structProfileG2& profile = gnss.config().current;
    // Autonomous at 49 N 117 W, 600 m above the ellipsoid.
    const auto epoch = [&](int second) {
        receiver.send(SimulatedComNav::bestPos({.week = 2000,
                                                .milliseconds = 302400000 + quint32(second) * 1000,
                                                .type = 16,
                                                .latitude = 49.0,
                                                .longitude = -117.0,
                                                .height = 600.0}));
    };
    epoch(0);
    ui.waitUntil([&] { return gnss.epochTime().isValid(); }, u"the receiver's epochs"_s);
    // The strip's mode button chooses how the base is to start.
    ui.waitUntil([&] { return ui.isEnabled(u"Known Position"_s); }, u"the mode button"_s);

    startBaseTenMetresNorth(
        ui, [this](const QStringList& captions) { menu(captions); }, epoch);
    receiver.clearCommands();
    ui.tap(u"Start Link"_s);
    ui.waitUntil([&] { return receiver.commands().contains("saveconfig"); }, u"the base set up"_s);
    ui.closeAll();

    EXPECT_NEAR(profile.Reference.Latitude, 49.0 + 10 / 111200.0, 2e-6);
    const QByteArray fix = "fix position " + QByteArray::number(profile.Reference.Latitude, 'f', 10) +
                           " -117.0000000000 600.000";
    EXPECT_TRUE(receiver.commands().contains(fix)) << receiver.commands().join('|').toStdString();
    EXPECT_TRUE(receiver.commands().contains("dgpstxid rtcmv3 42"))
        << receiver.commands().join('|').toStdString();

    // While the base sends, the way it was started stands; the measure button stops it and frees the mode.
    const QString measure = gnss.GetSolutionText(Solution::Autonomous, true);
    epoch(2);
    ui.waitUntil([&] { return ui.isEnabled(measure); }, u"the receiver active"_s);
    EXPECT_TRUE(gnss.driver()->isLinkActive());
    EXPECT_FALSE(ui.isEnabled(u"Known Position"_s));
    ui.tap(measure);
    ui.waitUntil([&] { return !gnss.driver()->isLinkActive(); }, u"the base stopped"_s);
    epoch(3);
    ui.waitUntil([&] { return ui.isEnabled(u"Known Position"_s); }, u"the mode button free again"_s);
    gnss.Disconnect();
}

/// The same through the "$$" controller, whose board takes the base position and station id when the
/// link starts.
TEST_F(Journey, BaseStartHandsThePositionToTheControllersBoard)
{
    bootWithProject();
    SimulatedChc receiver(kReceiverPort);
    ASSERT_TRUE(connectSelfStartingBase(GnssModel::Chc));
    G2& gnss = G2::instance();
    const structProfileG2& profile = gnss.config().current;
    // The board's BESTPOS: a single-point solution at 49 N 117 W, 600 m above the ellipsoid.
    const auto epoch = [&](int second) {
        QByteArray body(72, '\0');
        qToLittleEndian<quint32>(16, body.data() + 4);
        qToLittleEndian<double>(49.0, body.data() + 8);
        qToLittleEndian<double>(-117.0, body.data() + 16);
        qToLittleEndian<double>(600.0, body.data() + 24);
        for (int at : {40, 44, 48})
            qToLittleEndian<float>(1.0f, body.data() + at);
        body[64] = 10;
        body[65] = 10;
        receiver.send(SimulatedChc::outputFrames(
            NovAtel::frame(NovAtelRecords::kBestPosId, 2000, quint32(345600 + second) * 1000, body)));
    };
    epoch(0);
    ui.waitUntil([&] { return gnss.epochTime().isValid(); }, u"the receiver's epochs"_s);

    startBaseTenMetresNorth(
        ui, [this](const QStringList& captions) { menu(captions); }, epoch);
    receiver.clear();
    ui.tap(u"Start Link"_s);
    ui.waitUntil([&] { return receiver.boardTexts().contains("saveconfig"); }, u"the base set up"_s);
    ui.closeAll();

    EXPECT_NEAR(profile.Reference.Latitude, 49.0 + 10 / 111200.0, 2e-6);
    const QList<QByteArray> texts = receiver.boardTexts();
    const QByteArray fix = "fix position " + QByteArray::number(profile.Reference.Latitude, 'f', 10) +
                           " -117.0000000000 600.0000";
    EXPECT_TRUE(texts.contains(fix)) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("dgpstxid rtcmv3 \"42\"")) << texts.join('|').toStdString();
    gnss.Disconnect();
}

/// A base and its rover in one job. The base is started on its known position, its point stored; the rover,
/// which takes the corrections of station 42 alone, refuses the fixed epochs of another station and stores
/// its point from the base's, 0.0001 degrees north of the base's receiver: cs2cs +proj=utm +zone=11
/// +ellps=GRS80 gives N 5427466.8976 E 500000.0000. The journal keeps the base's antenna, position and point
/// before the rover's point, whose statistics name the base.
TEST_F(Journey, BaseThenItsRoverInOneJob)
{
    bootWithProject();
    {
        SimulatedReceiver reference{kReceiverPort};
        connectReference(reference, ui);
        ui.run([] {
            G2::instance().config().current.Reference.ID = 42;
            G2::instance().config().StoreCurrentProfile();
        });
        openKnownPositionOnGrid(ui, [this](const QStringList& captions) { menu(captions); });
        ui.type(u"Northing"_s, u"5427465.781"_s);
        ui.type(u"Easting"_s, u"500000"_s);
        ui.type(u"Elevation"_s, u"600"_s);
        ui.tap(u"Start Base"_s);
        ui.answer(u"Store the base position as a point?"_s, u"Yes"_s);
        ui.type(u"Point"_s, u"BASE1"_s);
        ui.tap(u"Store"_s);
        ui.expectTitle(u"Antenna"_s);
        ui.tap(u"OK"_s);
        ui.answer(u"The receiver did not take the antenna."_s);
        ui.expectTitle(u"Correction Link"_s);
        ui.closeAll();
        ui.run([] { G2::instance().Disconnect(); });
    }

    SimulatedReceiver rover{kReceiverPort};
    const auto roverAt = [](int second, const char* station = "0042") {
        SimulatedReceiver::Epoch epoch = stillEpochAt(second);
        epoch.latitude = 49.0001;
        epoch.separation = 0;
        epoch.station = station;
        return epoch;
    };
    connectRoverWhileStreaming(
        rover, kReceiverPort,
        [](structProfileG2& profile) {
            profile.Antenna.Height = 0;
            profile.Reference.ID = 42;
        },
        [&](int second) { return roverAt(second); });
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle(u"GNSS Measurement"_s);
    for (int second = 1; second <= 6; ++second)
        rover.epoch(roverAt(second, "0043"));
    ui.waitUntil([&] { return ui.shows(u"Corrections from another reference station"_s); },
                 u"the other station refused"_s);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s));
    for (int second = 7; second <= 12 && !ui.isEnabled(u"Store"_s); ++second) {
        rover.epoch(roverAt(second));
        ui.settle();
    }
    ui.waitUntil([&] { return ui.isEnabled(u"Store"_s); }, u"five epochs of the base"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.type(u"Point"_s, u"R1"_s);
    ui.tap(u"Store"_s);
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the rover's point stored"_s);

    const std::optional<Pnt> r1 = PointStoreBase::instance().GetPointCoords(u"R1"_s);
    ASSERT_TRUE(r1);
    EXPECT_NEAR(r1->north, 5427466.8976, 0.0005);
    EXPECT_NEAR(r1->east, 500000.0000, 0.0005);
    EXPECT_NEAR(r1->elev, 600.0, 0.0005);
    const QByteArray journal = projectFile(u".raw"_s);
    const qsizetype base = journal.indexOf("AH,DC1,");
    const qsizetype position = journal.indexOf("\nBP,");
    const qsizetype basePoint = journal.indexOf("GS,PNBASE1,N 5427465.7810,E 500000.0000,EL600.0000");
    const qsizetype roverPoint = journal.indexOf("GS,PNR1,N 5427466.8976,E 500000.0000,EL600.0000");
    EXPECT_TRUE(base >= 0 && base < position && position < basePoint && basePoint < roverPoint)
        << journal.toStdString();
    const qsizetype statistics = journal.lastIndexOf("--GNSS Statistics RT:", roverPoint);
    EXPECT_GT(statistics, basePoint) << journal.toStdString();
    EXPECT_TRUE(journal.mid(statistics, roverPoint - statistics).contains("RefID=0042"))
        << journal.toStdString();
    ui.run([] { G2::instance().Disconnect(); });
}

/// The same with a key-path receiver, which is given the base's position, format and station before the
/// base starts.
TEST_F(Journey, BaseStartHandsThePositionToAKeyPathReceiver)
{
    bootWithProject();
    SimulatedHollin receiver(kReceiverPort);
    ASSERT_TRUE(connectSelfStartingBase(0x80110004));
    G2& gnss = G2::instance();
    const structProfileG2& profile = gnss.config().current;
    const auto epoch = [&](int second) { receiver.epoch(at(second)); };
    epoch(0);
    ui.waitUntil([&] { return gnss.epochTime().isValid(); }, u"the receiver's epochs"_s);
    ui.waitUntil([&] { return ui.isEnabled(u"Known Position"_s); }, u"the mode button"_s);

    startBaseTenMetresNorth(
        ui, [this](const QStringList& captions) { menu(captions); }, epoch);
    const qsizetype before = receiver.commands().size();
    ui.tap(u"Start Link"_s);
    ui.waitUntil([&] { return receiver.commands().mid(before).contains("SET,DEVICE.STARTBASE"); },
                 u"the base started"_s);
    ui.closeAll();

    // Longitude first, then latitude and the height at the antenna (no antenna height here).
    const QByteArray position = "SET,GPS.BASE.POSITION,REPEAT,-117.00000000|" +
                                QByteArray::number(profile.Reference.Latitude, 'f', 8) + "|600.000";
    const QList<QByteArray> sent = receiver.commands().mid(before);
    const qsizetype at = sent.indexOf(position);
    ASSERT_GE(at, 0) << sent.join('|').toStdString();
    EXPECT_EQ(sent.mid(at + 1, 2),
              (QList<QByteArray>{"SET,GPS.BASE.DIFF_TYPE,RTCM3", "SET,GPS.BASE.SITE_ID,42"}));
    EXPECT_GT(sent.indexOf("SET,DEVICE.STARTBASE"), at);
    gnss.Disconnect();
}

} // namespace
