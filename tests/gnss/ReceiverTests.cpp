/*
 * Runs the G2 manager with its NMEA driver against a simulated receiver and, for corrections, a
 * simulated caster. The Receiver fixture connects while sentences are streaming and collects what
 * epochArrived reports; a test then sends epochs with chosen faults or values and waits for the
 * results to turn up. Settings are handed to the manager on connecting, so a test changes them
 * before that. The FakeClock lets the tests on stale data pass without real waiting. The last two
 * tests do without the fixture and look at how a profile becomes receiver settings.
 */
#include "coord/CGPSPosition.h"
#include "gnss/G2.h"
#include "gnss/drivers/CasterSources.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/profiles/GnssReceiverLink.h"
#include "platform/base/Defined.h"
#include "services/ProgramSettings.h"
#include "support/FakeClock.h"
#include "support/FakeJournal.h"
#include "support/FakeShell.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"

namespace {

// The simulator and the settings have to name the same port, or the manager would find nothing to
// connect to.
constexpr int kReceiverPort = 7;

/// A correction frame that carries no transformation.
const QByteArray kStationFrame("\xD3\x00\x13\x3E\xD0\x00\x03\x8A\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07"
                               "\x08\x09\x0A\xAB\xCD\xEF",
                               25);
// A network's transformation: a shift of 1 m along X, and UTM zone 11.
const QByteArray kDatumFrame =
    QByteArray::fromHex("D300343FD000040400200000000000000000001F400000000000000000000000000000000000000000"
                        "07C292833841D3E149419C20E80079CD95");
// The caster test expects this frame to read as "Transverse Mercator (1025)" and the one before it
// as a text ending in "(1021)". Both must also reach the receiver byte for byte.
const QByteArray kProjectionFrame =
    QByteArray::fromHex("D30019401010400000000B0C0BF1193AB668000EE6B2800000000000402FDF");

/// A generic NMEA receiver on a pseudo-terminal, connected through the manager.
class Receiver : public testing::Test {
protected:
    Receiver()
    {
        settings.model = GnssModel::NmeaBasic;
        settings.port = {.Port = kReceiverPort, .Baud = 115200};
        // The stream during connect() starts at second -100, before first.time, while the tests
        // number their own epochs from 1. The comparison of times therefore separates the two.
        QObject::connect(&manager, &G2::epochArrived, [this](const G2Data& data, bool newPosition) {
            // What streamed while connecting is not part of the test.
            if (newPosition && data.position.time >= first.time)
                epochs.push_back(data);
        });
    }

    /// Connects while the receiver streams.
    bool connect()
    {
        // Handed over here and not in the constructor, so that a test can still change the
        // settings up to its call of connect().
        manager.setReceiverSettings(settings);
        QString error;
        bool connected = false;
        // Connect runs inside the callback, so the receiver is heard throughout the attempt. The
        // result comes back through the captured variables.
        simulated.streamWhile([this](int second) { return at(second); }, -100,
                              [&] { connected = manager.Connect(false, &error); });
        EXPECT_TRUE(connected) << error.toStdString();
        return connected;
    }

    // Copies first and moves the time alone, so a change to first carries over to the epochs made
    // afterwards, including those streamed by connect().
    SimulatedReceiver::Epoch at(int second) const
    {
        SimulatedReceiver::Epoch epoch = first;
        epoch.time = first.time.addSecs(second);
        return epoch;
    }

    // Waits for at least this many; more may have arrived, so tests look at epochs by index.
    bool receivedEpochs(size_t count)
    {
        return eventually([&] { return epochs.size() >= count; });
    }

    // Declared first, so the fake time is in place before the simulator and the manager are built
    // and outlasts them both.
    FakeClock clock;
    SimulatedReceiver simulated{kReceiverPort};
    G2ReceiverSettings settings;
    // The pattern for the epochs sent and the origin of their times; the filter in the constructor
    // compares with it too.
    SimulatedReceiver::Epoch first;
    G2 manager;
    std::vector<G2Data> epochs;
};

TEST_F(Receiver, DecodesEachEpochOnceWithItsDeviationsAndAntennaTakenOff)
{
    settings.antennaHeightToPhaseCentre = 2.0;
    ASSERT_TRUE(connect());
    SimulatedReceiver::Epoch epoch = at(1);
    epoch.latitude = 49.5;
    epoch.longitude = -117.25;
    epoch.sigmaNorth = 0.012;
    epoch.pdop = 1.9;
    simulated.epoch(epoch);
    simulated.epoch(at(2));
    ASSERT_TRUE(receivedEpochs(2));
    const G2DataPosition& p = epochs[0].position;
    EXPECT_EQ(p.time, epoch.time);
    EXPECT_NEAR(p.geodetic.latitude, 49.5, 1e-9);
    EXPECT_NEAR(p.geodetic.longitude, -117.25, 1e-9);
    // 600 m above the ellipsoid less the 2 m to the phase centre. The amount taken off is kept in
    // antennaHeightApplied, so later steps can tell that it was done.
    EXPECT_NEAR(p.geodetic.height, 598.0, 1e-6);
    EXPECT_EQ(p.antennaHeightApplied, 2.0);
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_EQ(p.satellites, 14);
    EXPECT_TRUE(p.hasDeviations);
    EXPECT_DOUBLE_EQ(p.geodetic.stdDevNorth, 0.012);
    EXPECT_DOUBLE_EQ(epochs[0].satellites.pdop, 1.9);
    EXPECT_EQ(epochs[0].correction.age, 1.0);
    EXPECT_EQ(epochs[0].correction.stationId, u"0042"_s);
    const G2DataSatelliteList& satellites = epochs[1].satellites;
    // The satellite list keeps its own count: six GPS satellites in view, five of them used,
    // beside the 14 that the position itself reports. Satellite 18 is in view but unused and has
    // to stay in the list.
    EXPECT_EQ(satellites.count(Constellation::Gps), 6);
    ASSERT_TRUE(satellites.find(15, Constellation::Gps));
    EXPECT_TRUE(satellites.find(15, Constellation::Gps)->used);
    EXPECT_EQ(satellites.find(15, Constellation::Gps)->elevation, 90);
    EXPECT_FALSE(satellites.find(18, Constellation::Gps)->used);
    EXPECT_EQ(satellites.satellitesUsed, 5);
    EXPECT_TRUE(eventually([&] { return manager.currentEpoch().has_value(); }));
    EXPECT_NE(epochs[0].position.time, epochs[1].position.time);
}

TEST_F(Receiver, AChangeOfSolutionIsHeard)
{
    // Set up before connecting, so a sound made by the connection itself would be recorded as well
    // and fail the exact list below.
    FakeApp app;
    ASSERT_TRUE(connect());
    simulated.epoch(at(1));
    SimulatedReceiver::Epoch floating = at(2);
    // Quality 5 is a float solution. The epochs around it are fixed, so one sound is due on the
    // way down and one on the way back, and none for an epoch that repeats the solution before it.
    floating.quality = 5;
    simulated.epoch(floating);
    simulated.epoch(at(3));
    simulated.epoch(at(4));
    ASSERT_TRUE(receivedEpochs(3));
    EXPECT_THAT(app.sounds, testing::ElementsAre(AppSound::SolutionFloat, AppSound::SolutionFixed));
}

TEST_F(Receiver, AStreamWithoutGstStillGivesEpochs)
{
    // Set on the pattern before connecting, so that the driver does not meet a GST during the
    // connection either.
    first.gst = false;
    ASSERT_TRUE(connect());
    for (int second = 1; second <= 3; ++second) {
        SimulatedReceiver::Epoch epoch = at(second);
        epoch.gst = false;
        simulated.epoch(epoch);
    }
    // An epoch must not be held back for a sentence that does not come; it is reported without
    // deviations instead.
    ASSERT_TRUE(receivedEpochs(3));
    EXPECT_FALSE(epochs[2].position.hasDeviations);
    EXPECT_EQ(epochs[2].position.time, at(3).time);
}

TEST_F(Receiver, DropsDamagedSentencesAndEpochsWithoutACoordinate)
{
    ASSERT_TRUE(connect());
    QByteArray damaged = SimulatedReceiver::sentences(at(1));
    // Flipping a single bit of the GGA changes the XOR over the sentence, so its checksum cannot
    // match any more. The epoch of second 1 is then not reported at all.
    damaged[damaged.indexOf("$GPGGA") + 20] ^= 1;
    simulated.send(damaged);
    SimulatedReceiver::Epoch unreadable = at(2);
    unreadable.gst = false;
    QByteArray noLatitude = SimulatedReceiver::sentences(unreadable);
    const qsizetype gga = noLatitude.indexOf("$GPGGA");
    // Takes the GGA from its dollar sign through the line end, the 2 being the length of CR LF.
    const QByteArray line = noLatitude.mid(gga, noLatitude.indexOf("\r\n", gga) + 2 - gga);
    // Leaves out the dollar sign and everything from the asterisk on, so that the fields can be
    // framed anew.
    QList<QByteArray> fields = line.mid(1, line.indexOf('*') - 1).split(',');
    fields[2] = "49x0.00";
    // The new frame carries a matching checksum. The sentence is thus accepted and it is the
    // unreadable latitude alone that leaves the epoch without a position.
    noLatitude.replace(line, nmeaFrame(fields.join(',')));
    simulated.send(noLatitude);
    simulated.epoch(at(3));
    ASSERT_TRUE(receivedEpochs(2));
    EXPECT_EQ(epochs[0].position.time, at(2).time);
    EXPECT_FALSE(epochs[0].position.hasPosition()) << "no 0 or half-read coordinate passes for a position";
    EXPECT_EQ(epochs[1].position.time, at(3).time);
    EXPECT_TRUE(epochs[1].position.hasPosition());
}

TEST_F(Receiver, AHeightWithoutTheGeoidsSeparationIsPlacedByTheJobsGeoidOrLeftUnknown)
{
    ProgramSettings program;
    program.jobCoordSys = u"UTM84-11N"_s;
    CGPSPosition engine;
    FakeJournal journal;
    ASSERT_TRUE(connect());
    for (int second = 1; second <= 4; ++second) {
        SimulatedReceiver::Epoch epoch = at(second);
        // Leaves the geoid separation out of the GGA, so its altitude cannot be turned into a
        // height above the ellipsoid.
        epoch.separationTold = false;
        simulated.epoch(epoch);
    }
    ASSERT_TRUE(receivedEpochs(3));
    // The altitude 617 m above the receiver's geoid is no height above the ellipsoid.
    const G2DataPosition& unknown = epochs[0].position;
    // Latitude and longitude do not depend on the separation, so the position and its grid
    // coordinates stay usable. Just the two vertical values are undefined, and heightNote gives
    // the reason.
    EXPECT_TRUE(unknown.hasPosition());
    EXPECT_FALSE(defined(unknown.geodetic.height));
    ASSERT_TRUE(unknown.grid);
    EXPECT_FALSE(defined(unknown.grid->elevation));
    EXPECT_THAT(unknown.heightNote.toStdString(), testing::HasSubstr("does not send its geoid separation"));
    // Several epochs lacked the separation, yet the journal holds a single record; one for each
    // epoch would flood it.
    EXPECT_EQ(journal.records, QStringList{u"--"_s + unknown.heightNote}) << "said once";

    // With the job's geoid, EGM96 lies 15.794 m below the ellipsoid there (as for the grid's elevations).
    program.jobGeoidKind = GeoidKind::Catalogue;
    const size_t before = epochs.size();
    for (int second = 5; second <= 6; ++second) {
        SimulatedReceiver::Epoch epoch = at(second);
        epoch.separationTold = false;
        simulated.epoch(epoch);
    }
    ASSERT_TRUE(receivedEpochs(before + 1));
    const G2DataPosition& placed = epochs[before].position;
    // The job's geoid supplies the separation: 617 - 15.794 = 601.206 m above the ellipsoid. Going
    // back to the grid takes the same separation out again, which returns the 617 m.
    EXPECT_NEAR(placed.geodetic.height, 617 - 15.794, 0.001);
    EXPECT_NEAR(placed.grid->elevation, 617, 1e-6);
    EXPECT_TRUE(placed.heightNote.isEmpty());
}

TEST_F(Receiver, KeepsUpWithTwentyEpochsASecond)
{
    ASSERT_TRUE(connect());
    QByteArray burst;
    constexpr int kEpochs = 200;
    for (int i = 1; i <= kEpochs; ++i) {
        SimulatedReceiver::Epoch epoch = first;
        // 50 ms apart makes 20 epochs a second. The 200 epochs, ten seconds' worth, are sent in
        // one piece, so the reader has to split them by itself.
        epoch.time = first.time.addMSecs(50 * i);
        burst += SimulatedReceiver::sentences(epoch);
    }
    simulated.send(burst);
    // Second 100 lies well behind the burst, whose last epoch is at second 10, and cannot be
    // confused with it.
    simulated.epoch(at(100));
    ASSERT_TRUE(receivedEpochs(kEpochs));
    // Compares the times in order, so an epoch lost, doubled or merged with its neighbour shows up
    // at its index.
    for (int i = 0; i < kEpochs; ++i)
        ASSERT_EQ(epochs[size_t(i)].position.time, first.time.addMSecs(50 * (i + 1))) << i;
}

TEST_F(Receiver, WhenTheStreamStopsThereIsNoCurrentPosition)
{
    ASSERT_TRUE(connect());
    simulated.epoch(at(1));
    simulated.epoch(at(2));
    ASSERT_TRUE(eventually([&] { return manager.currentEpoch().has_value(); }));
    // Moves the fake time one second past the limit without anything new from the receiver.
    clock.advance(G2::kStaleAfter + 1s);
    EXPECT_FALSE(manager.currentEpoch()) << "an old epoch is stale even before the port notices";
    // Staleness is no final state: new epochs bring the current position back without another
    // Connect.
    simulated.epoch(at(5));
    simulated.epoch(at(6));
    ASSERT_TRUE(eventually([&] { return manager.currentEpoch().has_value(); }));
    clock.advance(10s);
    // The receiver counts as inactive after a longer silence than the one that makes an epoch
    // stale. The change is waited for, whereas the age of an epoch is judged at the moment of
    // asking.
    EXPECT_TRUE(eventually([&] { return !manager.IsReceiverActive(); }));
    EXPECT_FALSE(manager.currentEpoch());
}

TEST_F(Receiver, ACasterThatRefusesTheLoginSaysSoAndTheReceiverStaysConnected)
{
    SimulatedCaster caster;
    caster.addStream("RTCM3", "bytes");
    caster.setCredentials("rover", "right");
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = {.address = u"127.0.0.1"_s,
                         .port = caster.port(),
                         .mountpoint = u"RTCM3"_s,
                         .user = u"rover"_s,
                         .password = u"wrong"_s};
    manager.setReceiverSettings(settings);
    QString error;
    bool connected = false;
    simulated.streamWhile([this](int second) { return at(second); }, -100,
                          [&] { connected = manager.Connect(false, &error); });
    // Losing the corrections does not undo the connection to the receiver. Connect returns true
    // and still fills in the error, so a caller has to look at the text even on success.
    EXPECT_TRUE(connected);
    EXPECT_THAT(error.toStdString(), testing::HasSubstr("refused the user name or password"));
    EXPECT_FALSE(manager.driver()->isLinkActive());
    EXPECT_FALSE(simulated.received().contains("bytes"));
}

TEST_F(Receiver, AModelWithoutDriverIsRefusedWithAMessage)
{
    settings.model = 0x00101000; // a make whose receivers have no driver
    manager.setReceiverSettings(settings);
    QString error;
    // Called without a stream, since the refusal depends on the model and not on what the receiver
    // sends.
    EXPECT_FALSE(manager.Connect(false, &error));
    EXPECT_THAT(error.toStdString(), testing::HasSubstr("NMEA"));
    EXPECT_FALSE(manager.isConnected());
}

TEST_F(Receiver, CorrectionsFromTheCasterReachTheReceiverUnchanged)
{
    SimulatedCaster caster;
    const QByteArray rtcm = kStationFrame;
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = roverOnRtcm3(caster, rtcm);
    settings.internet.sendPosition = true;
    ASSERT_TRUE(connect());
    ASSERT_TRUE(manager.driver()->isLinkActive());
    // The simulated caster sends its content over and over, so three frames in a row also show
    // that nothing slips in between two rounds.
    ASSERT_TRUE(simulated.waitFor(rtcm + rtcm + rtcm));
    const QByteArray received = simulated.received();
    // Integer division cuts a frame still on its way: of 90 bytes with 25 to a frame, 90 / 25 * 25
    // = 75 are compared, which is three whole frames.
    EXPECT_EQ(received.left(received.size() / rtcm.size() * rtcm.size()),
              rtcm.repeated(received.size() / rtcm.size()));

    // The caster hears the rover's position once there is one.
    simulated.epoch(at(1));
    simulated.epoch(at(2));
    ASSERT_TRUE(eventually([&] { return !caster.positions().isEmpty(); }));
    EXPECT_THAT(caster.positions().front().toStdString(), testing::StartsWith("$GPGGA,"));
    // The rover's own epoch comes back out as a GGA with seven decimals of a minute and quality 4
    // for a fixed solution.
    EXPECT_THAT(caster.positions().front().toStdString(),
                testing::HasSubstr(",4900.0000000,N,11700.0000000,W,4,"));
}

TEST_F(Receiver, TheNetworksTransformationFromTheCasterPlacesPositionsWhenTheProfileAsks)
{
    ProgramSettings program;
    program.jobCoordSys = u"UTM83-11"_s;
    CGPSPosition engine;
    GnssReceiverLink link;
    SimulatedCaster caster;
    caster.addStream("RTCM3", kStationFrame + kDatumFrame + kProjectionFrame);
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"RTCM3"_s};
    // A reference into the manager's own configuration: switching Enable below takes effect on the
    // next epoch, without connecting again.
    auto& use = manager.config().current.RTCMTransformation;
    // Starts switched off, so that the first grid position is the job's own and can serve for
    // comparison. The projection and the datum shift are chosen already, the geoid is not.
    use = {.Enable = false, .UseProjection = true, .UseGeoid = false, .UseTransformation = true};
    ASSERT_TRUE(connect());
    ASSERT_TRUE(manager.driver()->isLinkActive());

    const CRTCMTransformaitonMessages& received = manager.driver()->transformationMessages();
    // The frames arrive some time after Connect returns, so the text is polled, with a new
    // snapshot at each try.
    ASSERT_TRUE(eventually([&] { return received.snapshot().GetDatumMessageText().endsWith(u"(1021)"); }));
    EXPECT_EQ(received.snapshot().GetProjectionMessageText(), "Transverse Mercator (1025)");
    EXPECT_TRUE(simulated.waitFor(kStationFrame + kDatumFrame + kProjectionFrame));

    // Sends one epoch and returns the grid position of the latest one received, or nothing if it
    // has none. The epochs differ in time alone, so a difference between two results comes from
    // the transformation.
    const auto gridOf = [&](int second) -> std::optional<G2DataPosGrid> {
        const size_t before = epochs.size();
        simulated.epoch(at(second));
        EXPECT_TRUE(receivedEpochs(before + 1)) << second;
        return epochs.size() > before ? epochs.back().position.grid : std::nullopt;
    };
    const std::optional<G2DataPosGrid> own = gridOf(1);
    use.Enable = true;
    const std::optional<G2DataPosGrid> network = gridOf(2);
    ASSERT_TRUE(own && network);
    // 1 m along X at 49 N 117 W, on the zone's central meridian.
    EXPECT_NEAR(network->north - own->north, 0.343, 0.002);
    // A unit step along X has the parts -sin(lat) cos(lon) = 0.343 north, -sin(lon) = 0.891 east
    // and cos(lat) cos(lon) = -0.298 up. On the central meridian grid north is true north, so the
    // parts need no turning, and the scale of 0.9996 stays within the tolerance.
    EXPECT_NEAR(network->east - own->east, 0.891, 0.002);
    EXPECT_NEAR(network->elevation - own->elevation, -0.298, 0.002);

    // Another stream without the network's messages: once they are forgotten, there is nothing to place
    // positions by.
    caster.addStream("RTCM3", kStationFrame);
    // In the old stream one station frame is followed by a datum frame, so two in a row can come
    // from the new stream alone. Resetting earlier would let a late frame of the old one bring the
    // messages back.
    ASSERT_TRUE(simulated.waitFor(kProjectionFrame + kStationFrame.repeated(2)));
    link.ResetTransformationMessages();
    EXPECT_EQ(received.snapshot().GetDatumMessageText(), "Not received");
    EXPECT_EQ(received.snapshot().GetProjectionMessageText(), "Not received");
    // With Enable still on and no transformation known there is no grid position. Falling back to
    // the job's own would shift points by about a metre unnoticed.
    EXPECT_FALSE(gridOf(3));
    use.Enable = false;
    EXPECT_TRUE(gridOf(4));
}

} // namespace

namespace {

TEST(ReceiverRate, TheProfileStoresTheModelsRateOrTheOneFound)
{
    TempHome home;
    ProgramSettings program;
    program.instrumentType = InstrumentType::GnssRover;
    G2 manager;
    structProfileG2 profile = manager.config().current;
    profile.Model = GnssModel::NmeaBasic;
    // kModelBaud stands for the model's rate and settingsOf has to replace it by a real one;
    // kAutomaticBaud asks for a search instead and sets autoBaud.
    profile.Port = {.Port = kReceiverPort, .Baud = G2::kModelBaud};
    const G2ReceiverSettings model = manager.settingsOf(profile);
    EXPECT_FALSE(model.autoBaud);
    EXPECT_GT(model.port.Baud, 1) << "the model's own rate";

    profile.Port.Baud = G2::kAutomaticBaud;
    EXPECT_TRUE(manager.settingsOf(profile).autoBaud);

    SimulatedReceiver simulated(kReceiverPort);
    manager.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    // Set after the profile is selected, because selecting one may change what current holds, and
    // before it is stored.
    manager.config().current.Port = {.Port = kReceiverPort, .Baud = G2::kAutomaticBaud};
    manager.config().StoreCurrentProfile();
    QString error;
    bool connected = false;
    simulated.streamWhile(stillEpochAt, 0, [&] { connected = manager.Connect(false, &error); });
    ASSERT_TRUE(connected) << error.toStdString();
    // The rate found replaces the automatic marker in the current profile.
    EXPECT_EQ(manager.config().current.Port.Baud, 115200) << "found at the first rate tried";
}

// The leap seconds of the program's settings reach every profile's driver, which turns GPS time into UTC.
TEST(ReceiverTime, DriversTakeTheLeapSecondsOfTheSettings)
{
    TempHome home;
    ProgramSettings program;
    G2 manager;
    structProfileG2 profile = manager.config().current;
    profile.Model = GnssModel::NmeaBasic;
    EXPECT_EQ(manager.settingsOf(profile).leapSeconds, 18) << "the default";
    // Changed after the first call of settingsOf: the value is read anew at each call and not kept
    // from the first.
    program.gpsLeapSecondValue = 17;
    const G2ReceiverSettings settings = manager.settingsOf(profile);
    ASSERT_EQ(settings.leapSeconds, 17);
    G2DataPosition position;
    // GPS time runs ahead of UTC by the leap seconds, so 16:00:17 less 17 s is 16:00:00 UTC. With
    // the default of 18 the result would be a second too early.
    position.SetTime(QDateTime(QDate(2026, 6, 15), QTime(16, 0, 17), Qt::UTC), TimeBase::Gps,
                     settings.leapSeconds);
    EXPECT_EQ(position.time, QDateTime(QDate(2026, 6, 15), QTime(16, 0, 0), Qt::UTC));
}

} // namespace
