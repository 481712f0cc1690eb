#include "gnss/G2.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/kerrow/G2Kerrow.h"
#include "gnss/drivers/kerrow/KerrowReplies.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/profiles/CGPSConfig.h"
#include "instrument/link/PortTable.h"
#include "platform/base/Paths.h"
#include "support/ChildProcess.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedKerrow.h"
#include "support/simulators/SimulatedRadio.h"

#include <QFile>
#include <QtEndian>

#include <thread>

namespace {

constexpr int kCorrectionPort = 8;
constexpr quint32 kModel = 0x00010001;

/// A first-generation receiver of the make, connected through the manager.
class Kerrow : public DriverFixture<SimulatedKerrow> {
protected:
    Kerrow() : DriverFixture(kModel, 115200) {}
    G2Kerrow& driver() { return driverAs<G2Kerrow>(); }
    /// The commands since the last look.
    QList<QByteArray> commands()
    {
        QList<QByteArray> list = simulated.commands();
        simulated.clearCommands();
        return list;
    }
};

const QList<QByteArray> kStreamOff{"setVRXOutput, Stream5, none, none, off",
                                   "setVRXOutput, Stream6, none, none, off"};
const QList<QByteArray> kStreamOn{
    "setVRXOutput, Stream5, COM3, PVTGeodetic+PosCovGeodetic+PosCart+ChannelStatus+EndOfPVT, sec1",
    "setVRXOutput, Stream6, COM3, BaseStation+InputLink, Onchange",
    "setVRXOutput, Stream6, COM3, +ASCIIIn, Onchange",
    "setVRXOutput, Stream6, COM3, +LBandTrackerStatus+VORA1DecoderStatus, Onchange"};

template <class T>
void put(QByteArray& bytes, qsizetype offset, T value)
{
    qToLittleEndian<T>(value, bytes.data() + offset);
}

} // namespace

TEST_F(Kerrow, ConnectsAndSetsTheReceiverUp)
{
    settings.elevationMask = 10;
    manager.setReceiverSettings(settings);
    ASSERT_TRUE(manager.Connect(false));
    const QList<QByteArray> sent = simulated.commands();
    ASSERT_GE(sent.size(), 4);
    EXPECT_EQ(sent.mid(0, 3), kStreamOff + QList<QByteArray>{"getReceiverCapabilities"});
    for (const QByteArray& expected :
         {QByteArray("exeVRXOnce, COM3, ReceiverStatus"), QByteArray("setGeodeticDatum, WGS84"),
          QByteArray("getPVTMode"), QByteArray("setElevationMask, PVT,10"),
          QByteArray("setElevationMask, Tracking,5"),
          QByteArray("setAntennaOffset, MAIN, 0.0000, 0.0000, 2.0000, \"NULL                \", ZLR-3"),
          QByteArray("setPVTMode, Rover")})
        EXPECT_TRUE(sent.contains(expected)) << expected.toStdString();
    EXPECT_EQ(sent.mid(sent.size() - 4), kStreamOn);
    EXPECT_EQ(driver().supportedConstellations(),
              Constellation::Gps | Constellation::Glonass | Constellation::Galileo | Constellation::Sbas);
}

TEST_F(Kerrow, GivesTheFixedEpochOfItsBlocksWithTheHeightAsReduced)
{
    ASSERT_TRUE(connect());
    simulated.send(SimulatedKerrow::positionBlock({}));
    ASSERT_TRUE(eventually([&] { return manager.driver()->isDataFlowing(); }));
    EXPECT_TRUE(epochs.empty()) << "the end of the epoch publishes it";
    simulated.send(SimulatedKerrow::block(5921, QByteArray(2, '\0')));
    ASSERT_TRUE(eventually([&] { return epochs.size() == 1; }));
    const G2DataPosition& p = epochs[0].position;
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    // Week 2000 and 4 days is 2018-05-10 00:00:00 GPS, 18 s ahead of UTC.
    EXPECT_EQ(p.time, QDateTime(QDate(2018, 5, 9), QTime(23, 59, 42), Qt::UTC));
    EXPECT_NEAR(p.geodetic.latitude, 49.0, 1e-12);
    EXPECT_NEAR(p.geodetic.longitude, -117.0, 1e-12);
    EXPECT_DOUBLE_EQ(p.geodetic.height, 500.0) << "the receiver took the antenna off";
    EXPECT_EQ(p.antennaHeightApplied, 2.0);
    EXPECT_NEAR(p.speed.value_or(0), 0.5, 1e-6);
    EXPECT_NEAR(epochs[0].correction.age.value_or(0), 1.5, 1e-12);
}

TEST_F(Kerrow, TellsHowItsPrecisePositionWasSeeded)
{
    ASSERT_TRUE(connect());
    // The top three bits are the kind of seed, the low twelve its age; without a seed there is no age.
    const struct {
        quint16 word;
        int seeding;
        double age;
    } cases[] = {
        {(2 << 13) | 37, 2, 37.0}, {(3 << 13) | 0x1000 | 5, 3, 5.0}, {37, 0, 0.0}, {0xFFFF, 7, 4095.0}};
    for (const auto& c : cases) {
        epochs.clear();
        simulated.send(SimulatedKerrow::epoch({.seed = c.word}));
        ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
        EXPECT_EQ(epochs.back().lband.seeding, c.seeding) << c.word;
        EXPECT_EQ(epochs.back().lband.seedAge, c.age) << c.word;
    }
}

TEST_F(Kerrow, ReadsWhatTheBlocksMarkAsUnusable)
{
    ASSERT_TRUE(connect());
    const struct {
        SimulatedKerrow::Position position;
        int solution;
        double speed; ///< without the receiver's, the manager's from a position that stands still
        bool age;
    } cases[] = {
        {{.mode = 0x84}, Solution::None, 0.5, true},
        {{.mode = 5, .correctionAge = 65535}, Solution::RtkFloat, 0.5, false},
        {{.mode = 10, .velocityNorth = -2e10F}, Solution::LBandDifferential, 0.0, true},
        {{.mode = 1}, Solution::Autonomous, 0.5, true},
    };
    quint32 time = SimulatedKerrow::kTimeOfWeek;
    for (const auto& c : cases) {
        epochs.clear();
        simulated.send(SimulatedKerrow::epoch(c.position, time += 1000));
        ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
        const G2Data& data = epochs.back();
        EXPECT_EQ(data.position.solution, c.solution) << int(c.position.mode);
        EXPECT_NEAR(data.position.speed.value_or(-1), c.speed, 1e-6) << int(c.position.mode);
        EXPECT_EQ(data.correction.age.has_value(), c.age) << int(c.position.mode);
    }
    EXPECT_NEAR(epochs.back().position.geodetic.stdDevVertical, 0.02, 1e-6);
}

TEST_F(Kerrow, ResynchronisesAfterGarbageAndReadsAStreamCutAnywhere)
{
    ASSERT_TRUE(connect());
    simulated.line().setChunkSize(7);
    QByteArray lying = SimulatedKerrow::positionBlock({.latitude = 10.0});
    // A block that claims to be shorter than its header cannot be one.
    put<quint16>(lying, 6, 10);
    QByteArray truncated = SimulatedKerrow::positionBlock({.latitude = 11.0});
    put<quint16>(truncated, 6, 200);
    simulated.send("\x01\xFF$@\x00" + lying + "noise\r" +
                   SimulatedKerrow::epoch({}, SimulatedKerrow::kTimeOfWeek + 1000) +
                   SimulatedKerrow::epoch({.latitude = 49.5}, SimulatedKerrow::kTimeOfWeek + 2000));
    ASSERT_TRUE(eventually([&] { return epochs.size() >= 2; }));
    EXPECT_NEAR(epochs[epochs.size() - 2].position.geodetic.latitude, 49.0, 1e-12);
    EXPECT_NEAR(epochs.back().position.geodetic.latitude, 49.5, 1e-12);
    for (const G2Data& data : epochs)
        EXPECT_GT(data.position.geodetic.latitude, 40.0);
}

/// The precise-positioning service's tracker and decoder blocks: the beam, its signal and lock, the access
/// and the expiry. Offsets are the blocks' own, less the 14 bytes of the header.
TEST_F(Kerrow, ReadsItsLBandTrackerAndDecoder)
{
    ASSERT_TRUE(connect());
    QByteArray tracker(24, '\0');
    tracker[0] = 1;                                           // one beam
    qToLittleEndian<quint32>(1545545000, tracker.data() + 2); // Hz
    qToLittleEndian<quint16>(1200, tracker.data() + 6);
    qToLittleEndian<float>(125.5F, tracker.data() + 10); // Hz off the beam
    qToLittleEndian<quint16>(4250, tracker.data() + 14); // 0.01 dB-Hz
    tracker[20] = 2;                                     // frame searching
    qToLittleEndian<quint16>(310, tracker.data() + 22);  // s
    QByteArray decoder(54, '\0');
    decoder[2] = 2; // locked
    decoder[3] = 1; // access enabled
    decoder[30] = 27;
    decoder[31] = 3;
    decoder[32] = 1;
    decoder.replace(34, 12, "VORA1 4F2A9C");
    simulated.send(SimulatedKerrow::block(4201, tracker) + SimulatedKerrow::block(4202, decoder) +
                   SimulatedKerrow::epoch({}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    const G2DataLBandInfo& l = epochs.back().lband;
    EXPECT_DOUBLE_EQ(l.beamFrequency, 1545545000.0);
    EXPECT_DOUBLE_EQ(l.trackedFrequency, 1545545125.5);
    EXPECT_EQ(l.bitRate, 1200);
    EXPECT_DOUBLE_EQ(l.signal, 42.5);
    EXPECT_EQ(l.lockStatus, u"Frame Searching"_s);
    EXPECT_DOUBLE_EQ(l.lockTime, 310.0);
    EXPECT_EQ(l.serviceName, u"Access enabled - Locked"_s);
    EXPECT_EQ(l.serviceExpiry.date(), QDate(2027, 3, 1));
    EXPECT_EQ(l.serviceDetail, u"VORA1 4F2A9C"_s);

    // No beam tracked leaves the beam as it was; a date of -128 is the receiver's 1 January 2000.
    epochs.clear();
    tracker[0] = 0;
    tracker[20] = 3;
    decoder[3] = 0;
    decoder[30] = char(-128);
    simulated.send(SimulatedKerrow::block(4201, tracker) + SimulatedKerrow::block(4202, decoder) +
                   SimulatedKerrow::epoch({}, SimulatedKerrow::kTimeOfWeek + 1000));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    EXPECT_EQ(epochs.back().lband.lockStatus, u"Frame Searching"_s);
    EXPECT_EQ(epochs.back().lband.serviceName, u"Access disabled - Locked"_s);
    EXPECT_EQ(epochs.back().lband.serviceExpiry.date(), QDate(2000, 1, 1));
}

TEST_F(Kerrow, ListsTheSatellitesItTracksOnItsMainAntenna)
{
    ASSERT_TRUE(connect());
    constexpr int kSatellite = 12;
    constexpr int kState = 8;
    const struct {
        quint8 number;
        qint8 elevation;
        quint8 antenna;
        quint16 health;
    } tracked[] = {{38, 20, 0, 1}, {62, 30, 0, 1}, {141, 40, 0, 1}, {5, -1, 0, 1},
                   {6, 10, 1, 1},  {7, 10, 0, 2},  {65, 10, 0, 1}};
    QByteArray body(6, '\0');
    body[0] = char(std::size(tracked));
    body[1] = char(kSatellite);
    body[2] = char(kState);
    for (const auto& s : tracked) {
        QByteArray satellite(kSatellite, '\0');
        satellite[0] = char(s.number);
        put<quint16>(satellite, 4, 123);
        put<quint16>(satellite, 6, s.health);
        satellite[8] = char(s.elevation);
        satellite[9] = 1;
        QByteArray state(kState, '\0');
        state[0] = char(s.antenna);
        put<quint16>(state, 4, 0x0002);
        body += satellite + state;
    }
    simulated.send(SimulatedKerrow::block(4013, body) + SimulatedKerrow::epoch({}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    const G2DataSatelliteList& list = epochs.back().satellites;
    ASSERT_EQ(list.count(), 4);
    std::vector<std::pair<int, int>> seen;
    for (const G2DataSatellite& s : list.satellites())
        seen.emplace_back(s.constellation, s.prn);
    EXPECT_THAT(seen, testing::UnorderedElementsAre(
                          std::pair(Constellation::Glonass, 1), std::pair(Constellation::Glonass, 0),
                          std::pair(Constellation::BeiDou, 1), std::pair(Constellation::Unknown, 0)));
    EXPECT_EQ(list.satellitesUsed, 4);
}

TEST_F(Kerrow, PlacesItsBaseStationAsCartConvertDoes)
{
    ASSERT_TRUE(connect());
    const double x = -1903504.3396, y = -3735837.6141, z = 4791011.5732;
    QByteArray body(36, '\0');
    put<quint16>(body, 0, 42);
    body[3] = 8;
    put<double>(body, 6, x);
    put<double>(body, 14, y);
    put<double>(body, 22, z);
    simulated.send(SimulatedKerrow::block(5949, body) + SimulatedKerrow::epoch({}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    const G2DataCorrection& c = epochs.back().correction;
    EXPECT_EQ(c.stationId, u"42"_s);
    EXPECT_EQ(c.format, u"RTCM3"_s);

    ChildProcess cartConvert;
    ASSERT_TRUE(cartConvert.start(u"CartConvert"_s, {u"-r"_s, u"-p"_s, u"9"_s}))
        << "CartConvert (geographiclib-tools)";
    cartConvert.write(QByteArray::number(x, 'f', 4) + ' ' + QByteArray::number(y, 'f', 4) + ' ' +
                      QByteArray::number(z, 'f', 4) + '\n');
    cartConvert.closeWriteChannel();
    cartConvert.waitForFinished();
    const QList<QByteArray> geodetic = cartConvert.readAllStandardOutput().simplified().split(' ');
    ASSERT_EQ(geodetic.size(), 3);
    EXPECT_NEAR(c.reference.latitude, geodetic[0].toDouble(), 1e-9);
    EXPECT_NEAR(c.reference.longitude, geodetic[1].toDouble(), 1e-9);
    EXPECT_NEAR(c.reference.height, geodetic[2].toDouble(), 1e-4);
}

TEST_F(Kerrow, SendsItsSettingsInTheReceiversWords)
{
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().SetElevationMaskValue(3));
    EXPECT_TRUE(driver().SetConstellations(Constellation::Glonass | Constellation::BeiDou));
    EXPECT_EQ(commands(), (QList<QByteArray>{"setElevationMask, PVT,3", "setElevationMask, Tracking,3",
                                             "setSatelliteTracking, GPS+GLONASS+COMPASS"}));
    EXPECT_EQ(driver().GetConstellations(), Constellation::Gps | Constellation::Glonass);

    commands();
    EXPECT_TRUE(driver().SetRoverModes("RTKFloat+RTKFixed", {}));
    EXPECT_EQ(commands(),
              (QList<QByteArray>{"getPVTMode", "setPVTMode, Rover, standalone+dgps+rtkfloat+rtkfixed",
                                 "getPVTMode"}));
    // The mode that stands first goes as well as any other.
    EXPECT_TRUE(driver().SetRoverModes({}, "StandAlone"));
    EXPECT_EQ(commands(),
              (QList<QByteArray>{"getPVTMode", "setPVTMode, Rover, dgps+rtkfloat+rtkfixed", "getPVTMode"}));
    EXPECT_TRUE(driver().SetRoverModes("DGPS", {}));
    EXPECT_EQ(commands(), (QList<QByteArray>{"getPVTMode", "getPVTMode"}));

    // The engine starts again with every satellite acquired afresh; leaving the work stops the streams.
    EXPECT_TRUE(driver().ResetRTKEngine());
    EXPECT_TRUE(driver().ClearWorkMode());
    EXPECT_EQ(commands(), (QList<QByteArray>{
                              "exeResetNavFilter, all", "getSatelliteTracking", "setSatelliteTracking, none",
                              "setSatelliteTracking, +G01+G02+R01", "setVRXOutput, Stream5, none, none, off",
                              "setVRXOutput, Stream6, none, none, off"}));

    simulated.refuse("setElevationMask, Tracking,5");
    const auto before = clock.elapsed();
    EXPECT_FALSE(driver().SetElevationMaskValue(10)) << "a refusal fails the command";
    EXPECT_LT(clock.elapsed() - before, 3s) << "at once, not at its time-out";
}

TEST_F(Kerrow, ReadsItsIdentityAndPowerAndAlwaysGivesThePortsBack)
{
    ASSERT_TRUE(connect());
    clock.expireWaitsAfter(300ms);
    ASSERT_TRUE(driver().QueryReceiverInfo());
    const G2DataHardware& hardware = driver().hardware();
    EXPECT_EQ(hardware.information[0], u"7.4 V (50%) In Use"_s);
    EXPECT_EQ(hardware.information[1], u"Not Present"_s);
    EXPECT_EQ(hardware.information[2], u"12.0 V In Use"_s);
    EXPECT_EQ(hardware.information[3], u"KR-1 Board"_s);
    EXPECT_EQ(hardware.information[4], u"4.10.1"_s);
    EXPECT_EQ(hardware.information[5], u"3001234"_s);

    // The power controller falls silent: the receiver's ports are still put back to commands.
    simulated.refuse("#BBFG");
    commands();
    EXPECT_FALSE(driver().QueryReceiverInfo());
    const QList<QByteArray> sent = commands();
    EXPECT_TRUE(sent.contains("setDataInOut, COM3, CMD, VRX+NMEA"));
    EXPECT_TRUE(sent.contains("setDataInOut, COM1, CMD, VRX+NMEA"));
    EXPECT_TRUE(driver().hardware().information[3].isEmpty()) << "nothing stale is shown";
}

TEST_F(Kerrow, TakesNtripCorrectionsOnItsCorrectionPort)
{
    SimulatedCaster caster;
    const QByteArray rtcm("\xD3\x00\x03\x3E\xD0\x00\x9A\x1B\x2C", 9);
    caster.addStream("NEAR", rtcm);
    ScriptedPeer correctionLine;
    ASSERT_TRUE(succeeded(PortTable::assign(kCorrectionPort, correctionLine.devicePath())));
    settings.correctionMode = CorrectionLink::Internet;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.correctionPort = 1;
    settings.correctionOutput = {.Port = kCorrectionPort, .Baud = 115200};
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"NEAR"_s};
    ASSERT_TRUE(connect());
    ASSERT_TRUE(correctionLine.waitFor(rtcm + rtcm)) << "the corrections leave by the correction port";
    EXPECT_TRUE(manager.driver()->isLinkActive());
    EXPECT_TRUE(connecting.contains("setDataInOut, COM2, RTCMv3, VRX+NMEA"));
    EXPECT_FALSE(simulated.line().received().contains(rtcm)) << "and not by the command port";
}

TEST_F(Kerrow, ABaseUploadsWhatItsCorrectionPortPutsOutToTheCaster)
{
    // The receiver acknowledges some routing commands with nothing the driver waits for.
    clock.expireWaitsAfter(1s * kSanitizerSlowdown);
    SimulatedCaster caster;
    caster.setServerPassword("upload");
    ScriptedPeer correctionLine; // the receiver's correction port, as the controller's data port sees it
    ASSERT_TRUE(succeeded(PortTable::assign(kCorrectionPort, correctionLine.devicePath())));
    settings.rover = false;
    settings.reference = G2DataPosGeod{.latitude = 48.1173, .longitude = 11.5, .height = 500.0};
    settings.correctionMode = CorrectionLink::Internet;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.correctionPort = 1;
    settings.correctionOutput = {.Port = kCorrectionPort, .Baud = 115200};
    settings.internetMode = InternetLink::NtripServer;
    settings.internet = {
        .address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"BASE"_s, .password = u"upload"_s};
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Base)) << driver().lastError().toStdString();
    EXPECT_TRUE(simulated.commands().contains("setPVTMode, Static, , Geodetic1"));
    ASSERT_TRUE(caster.requests().contains("SOURCE upload /BASE"));

    const QByteArray rtcm("\xD3\x00\x03\x3E\xD0\x00\x9A\x1B\x2C", 9);
    correctionLine.send(rtcm);
    correctionLine.send(rtcm);
    ASSERT_TRUE(eventually([&] { return caster.uploaded("BASE").size() >= 2 * rtcm.size(); }));
    EXPECT_EQ(caster.uploaded("BASE"), rtcm + rtcm);

    ASSERT_TRUE(driver().StopLink());
    EXPECT_FALSE(driver().internet().IsOpen());
    correctionLine.send(rtcm);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(caster.uploaded("BASE"), rtcm + rtcm) << "a stopped base uploads nothing more";

    // A data port that cannot be opened fails the start.
    driver().settings().correctionOutput.Port = 43;
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Base));
    EXPECT_THAT(driver().lastError().toStdString(), testing::HasSubstr("cannot be opened"));
}

TEST_F(Kerrow, AStoppedLinkSaysSoInTheEpochsThatStreamOn)
{
    // The receiver acknowledges some routing commands with nothing the driver waits for.
    clock.expireWaitsAfter(1s * kSanitizerSlowdown);
    settings.correctionMode = CorrectionLink::ExternalDevice;
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover));
    streamDuring(SimulatedKerrow::epoch({}), [&] {
        // A running link says in each epoch whether corrections arrive; none do here.
        ASSERT_TRUE(eventually([&] {
            return !epochs.empty() && epochs.back().correction.linkStatus == u"Not receiving data"_s;
        }));
        ASSERT_TRUE(driver().StopLink());
        ASSERT_TRUE(waitForEpochs(epochs.size() + 3));
    });
    ASSERT_GE(epochs.size(), 2U);
    for (auto epoch = epochs.end() - 2; epoch != epochs.end(); ++epoch) {
        EXPECT_EQ(epoch->correction.linkStatus, u"Disconnected"_s);
        EXPECT_EQ(epoch->position.solution, Solution::RtkFixed);
        EXPECT_DOUBLE_EQ(epoch->position.geodetic.latitude, 49.0);
        EXPECT_DOUBLE_EQ(epoch->position.geodetic.longitude, -117.0);
    }
}

TEST_F(Kerrow, StartsABaseOnlyWhenItsPositionAndOutputTook)
{
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.correctionPort = 1;
    settings.referenceId = 7;
    ASSERT_TRUE(connect());
    // No port sends corrections yet: no base runs, and its position is not asked.
    EXPECT_FALSE(driver().QueryBasePosition());
    EXPECT_EQ(commands(), (QList<QByteArray>{"getDataInOut, COM2", "getDataInOut, COM3"}));
    const G2DataPosGeod position{.latitude = 49.0, .longitude = -117.0, .height = 600.0};
    ASSERT_TRUE(driver().StartBase(position, u"7"_s));
    const QList<QByteArray> sent = commands();
    EXPECT_EQ(
        sent.mid(0, 2),
        (QList<QByteArray>{"setStaticPosGeodetic, Geodetic1, 49.00000000, -117.00000000, 602.000, WGS84",
                           "setPVTMode, Static, , Geodetic1"}));
    EXPECT_EQ(
        sent.mid(sent.size() - 3),
        (QList<QByteArray>{"setRTCMv3Formatting, 7", "setDataInOut, COM2, none, RTCMv3",
                           "setRTCMv3Output, COM2, RTCM1004+RTCM1006+RTCM1008+RTCM1012+RTCM1013+RTCM1033"}));
    // COM2 now sends RTCM 3: the base's position is read back as the receiver holds it.
    const auto running = driver().QueryBasePosition();
    ASSERT_TRUE(running);
    EXPECT_EQ(commands().back(), "getStaticPosGeodetic, Geodetic1");
    EXPECT_DOUBLE_EQ(running->latitude, 49.0);
    EXPECT_DOUBLE_EQ(running->longitude, -117.0);
    EXPECT_DOUBLE_EQ(running->height, 600.0);
    simulated.refuse("setPVTMode, Static, , Geodetic1");
    EXPECT_FALSE(driver().StartBase(position, u"7"_s));
    settings.correctionFormat = CorrectionFormat::Scmrx;
    manager.driver()->settings().correctionFormat = CorrectionFormat::Scmrx;
    EXPECT_FALSE(driver().StartBase(position, u"7"_s)) << "no output for the format";
}

TEST_F(Kerrow, LogsToItsDiskAndPutsItsFileNamingBack)
{
    ASSERT_TRUE(connect());
    ASSERT_TRUE(manager.driver()->StartLogging(u"PT12"_s, 16, 1));
    EXPECT_EQ(commands(),
              (QList<QByteArray>{
                  "getFileNaming", "setFileNaming, DSK1, FileName, PT12", "setMarkerParameters, \"PT12\"",
                  "setVRXOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, sec1",
                  "setObserverComment, \"ANTENNA;ZLR_ZLR-3       NONE;0.114;0.094\""}));
    ASSERT_TRUE(manager.driver()->StopLogging());
    EXPECT_EQ(commands(), (QList<QByteArray>{"setVRXOutput, Stream1, none, none, off",
                                             "setVRXOutput, Stream7, none, none, off",
                                             "setFileNaming, DSK1, Incremental, \"base\""}));
    EXPECT_FALSE(manager.driver()->StartRawLogging("PT,13", 16, 1)) << "no delimiter enters a command";
    EXPECT_FALSE(manager.driver()->StartRawLogging("PT13", 3, 1)) << "a rate the receiver has not got";
}

namespace {

/// A board whose internal modem names itself (the family of "ati7"), on correction port COM2.
class KerrowModem : public DriverFixture<SimulatedKerrow> {
protected:
    static constexpr quint32 kModemModel = 0x00010002;
    KerrowModem() : DriverFixture(kModemModel, 115200)
    {
        // The modem acknowledges some commands with nothing the driver waits for.
        clock.expireWaitsAfter(300ms);
        settings.correctionMode = CorrectionLink::Modem;
        settings.correctionFormat = CorrectionFormat::Rtcm3;
        settings.correctionPort = 1;
        settings.profile.Correction.Port.Baud = 38400;
        settings.profile.Mobile.Mode = InternetMode::NtripClient;
        settings.profile.Mobile.GSM.APN = u"web.example"_s;
        settings.profile.Mobile.GSM.Username = u"gsm"_s;
        settings.profile.Mobile.GSM.Password = u"secret"_s;
        settings.profile.NTRIP.IPAddress = u"caster.example"_s;
        settings.profile.NTRIP.Port = 2101;
    }
    G2Kerrow& driver() { return driverAs<G2Kerrow>(); }
    QList<QByteArray> take()
    {
        QList<QByteArray> list = simulated.commands();
        simulated.clearCommands();
        return list;
    }
    static QByteArray receivedText(const QByteArray& text)
    {
        QByteArray body(80 - 14, '\0');
        qToLittleEndian<quint16>(quint16(text.size()), body.data() + 18 - 14);
        return SimulatedKerrow::block(4075, body + text);
    }
};

/// Whether `list` holds `wanted` in this order, with anything between them.
bool inOrder(const QList<QByteArray>& list, const QList<QByteArray>& wanted)
{
    qsizetype at = 0;
    for (const QByteArray& item : wanted) {
        at = list.indexOf(item, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

} // namespace

/// An antenna whose model the receiver holds gets the height to its reference point and its code; the
/// receiver's report tells whether it has that model.
TEST_F(Kerrow, GivesAnIntegratedAntennaItsModelAndSaysWhenTheReceiverLacksIt)
{
    settings.antenna.id = 101;
    settings.antenna.receiverModel = true;
    settings.antennaHeightToReferencePoint = 1.8;
    ASSERT_TRUE(connect());
    QString warning;
    EXPECT_TRUE(driver().SetAntenna(&warning));
    EXPECT_TRUE(warning.isEmpty());
    const QList<QByteArray> sent = commands();
    EXPECT_TRUE(
        inOrder(sent, {"setAntennaOffset, MAIN, 0.0000, 0.0000, 1.8000, \"ZLRZLR-3        NONE\", ZLR-3",
                       "lstAntennaInfo, Main"}))
        << sent.join('|').toStdString();
    EXPECT_FALSE(
        sent.contains("setAntennaOffset, MAIN, 0.0000, 0.0000, 2.0000, \"NULL                \", ZLR-3"));
    // The receiver's model of the antenna (up offsets 0.0940 m and 0.1140 m) goes into the antenna table.
    const G2Antenna* table = manager.config().antennas().FindById(101);
    ASSERT_NE(table, nullptr);
    EXPECT_DOUBLE_EQ(table->l1Offset, 94.0);
    EXPECT_DOUBLE_EQ(table->l2Offset, 114.0);

    // Antenna 102 is the "MRVVX40" model: the receiver reports another, so the user is warned.
    manager.driver()->settings().antenna.id = 102;
    EXPECT_FALSE(driver().SetAntenna(&warning));
    EXPECT_TRUE(warning.contains(u"missing from the instrument's firmware"_s));
    EXPECT_TRUE(commands().contains(
        "setAntennaOffset, MAIN, 0.0000, 0.0000, 1.8000, \"MRVVX40         NONE\", ZLR-3"));
}

/// A base whose antenna the receiver knows by its model stands on the height to the antenna's reference
/// point.
TEST_F(Kerrow, StartsABaseOnTheReferencePointOfAnAntennaItKnows)
{
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.antenna.id = 101;
    settings.antenna.receiverModel = true;
    settings.antennaHeightToReferencePoint = 1.8;
    ASSERT_TRUE(connect());
    const G2DataPosGeod position{.latitude = 49.0, .longitude = -117.0, .height = 600.0};
    ASSERT_TRUE(driver().StartBase(position, u"7"_s));
    EXPECT_EQ(commands().first(),
              "setStaticPosGeodetic, Geodetic1, 49.00000000, -117.00000000, 601.800, WGS84");
}

/// The receiver reduces its heights by the height it was last given: a height entered while connected
/// counts from the first epoch, and reaches the receiver when the antenna is set again. With the model
/// known, the reference point stays 0.2 m under the phase centre (2.0 m against 1.8 m): a new 2.5 m to the
/// phase centre is 2.3 m to the reference point, and an epoch the receiver put at 500 m under the 1.8 m it
/// had lies 0.5 m lower under the 2.3 m, at 499.5 m.
TEST_F(Kerrow, AHeightEnteredWhileConnectedReducesTheNextEpochAndReachesTheReceiver)
{
    settings.antenna.id = 101;
    settings.antenna.receiverModel = true;
    settings.antennaHeightToReferencePoint = 1.8;
    ASSERT_TRUE(connect());
    const auto nextEpoch = [&] {
        epochs.clear();
        simulated.send(SimulatedKerrow::epoch({}));
        EXPECT_TRUE(waitForEpochs(1));
        return epochs.empty() ? G2DataPosition() : epochs.back().position;
    };
    driver().setAntennaHeight(2.5);
    G2DataPosition p = nextEpoch();
    EXPECT_NEAR(p.geodetic.height, 499.5, 1e-9) << "reduced by 1.8 m, the mark is 0.5 m lower";
    EXPECT_EQ(p.antennaHeightApplied, 2.5);

    (void)commands();
    QString warning;
    EXPECT_TRUE(driver().SetAntenna(&warning));
    EXPECT_TRUE(commands().contains(
        "setAntennaOffset, MAIN, 0.0000, 0.0000, 2.3000, \"ZLRZLR-3        NONE\", ZLR-3"));
    p = nextEpoch();
    EXPECT_NEAR(p.geodetic.height, 500.0, 1e-9) << "the receiver took the new height off itself";
    EXPECT_EQ(p.antennaHeightApplied, 2.5);

    settings.correctionFormat = CorrectionFormat::Rtcm3;
    manager.driver()->settings().correctionFormat = CorrectionFormat::Rtcm3;
    ASSERT_TRUE(driver().StartBase({.latitude = 49.0, .longitude = -117.0, .height = 600.0}, u"7"_s));
    EXPECT_EQ(commands().first(),
              "setStaticPosGeodetic, Geodetic1, 49.00000000, -117.00000000, 602.300, WGS84");
}

/// Without a model the receiver takes off the height to the phase centre it was given: 2.0 m, where 1.5 m
/// now stands, so its 500 m is 500.5 m at the mark until it hears of the change.
TEST_F(Kerrow, WithoutAModelAHeightEnteredWhileConnectedReducesTheNextEpoch)
{
    ASSERT_TRUE(connect());
    driver().setAntennaHeight(1.5);
    simulated.send(SimulatedKerrow::epoch({}));
    ASSERT_TRUE(waitForEpochs(1));
    EXPECT_NEAR(epochs.back().position.geodetic.height, 500.5, 1e-9);
    EXPECT_TRUE(driver().SetAntenna(nullptr));
    EXPECT_TRUE(commands().contains(
        "setAntennaOffset, MAIN, 0.0000, 0.0000, 1.5000, \"NULL                \", ZLR-3"));
    epochs.clear();
    simulated.send(SimulatedKerrow::epoch({}));
    ASSERT_TRUE(waitForEpochs(1));
    EXPECT_NEAR(epochs.back().position.geodetic.height, 500.0, 1e-9);
}

/// A receiver whose firmware lacks the antenna's model warns, and still connects.
TEST_F(Kerrow, ConnectsWithAnAntennaItHasNoModelFor)
{
    settings.antenna.id = 102;
    settings.antenna.receiverModel = true;
    settings.antennaHeightToReferencePoint = 1.8;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(connecting.contains(
        "setAntennaOffset, MAIN, 0.0000, 0.0000, 1.8000, \"MRVVX40         NONE\", ZLR-3"));
}

/// A rover takes every correction format the receiver reads, and is offered that one choice.
TEST_F(Kerrow, OffersARoverTheAutomaticCorrectionFormat)
{
    ASSERT_TRUE(connect());
    EXPECT_EQ(manager.driver()->narrowedCorrectionFormats(), quint32(CorrectionFormat::Automatic));
    ASSERT_TRUE(manager.Disconnect());
    settings.rover = false;
    ASSERT_TRUE(connect());
    EXPECT_EQ(manager.driver()->narrowedCorrectionFormats(), 0U) << "a reference sends the format chosen";
}

/// The antenna report passes only with a name and both offsets; a third offset line starts them again.
TEST(KerrowAntennaReport, NeedsANameAndBothOffsets)
{
    const auto report = [](const QList<QByteArray>& lines) {
        KerrowReplies replies;
        std::optional<bool> end;
        for (const QByteArray& line : lines)
            end = replies.readAntenna(line);
        return std::pair(end, replies.antenna);
    };
    const QByteArray name = "<Antenna ID=\"ZLRZLR-3        NONE\" />";
    const QByteArray first = "  <offset north=\"0.0000\" east=\"0.0000\" up=\"0.0940\" />";
    const QByteArray second = "<offset north=\"0.0010\" east=\"0.0000\" up=\"0.1140\"/>";
    const auto [whole, antenna] = report({"<AntennaInfo>", name, first, second, "</AntennaInfo>"});
    EXPECT_EQ(whole, true);
    EXPECT_EQ(antenna.name, "ZLRZLR-3        NONE") << "inner blanks kept";
    EXPECT_EQ(antenna.offsets, (std::array{0.094, 0.114}));
    EXPECT_EQ(report({"<AntennaInfo>", name, first, "</AntennaInfo>"}).first, false) << "one offset";
    EXPECT_EQ(report({"<AntennaInfo>", first, second, "</AntennaInfo>"}).first, false) << "no name";
    EXPECT_EQ(report({"<AntennaInfo>", name, first, second, first, "</AntennaInfo>"}).first, false)
        << "a third offset clears both";
}

TEST_F(KerrowModem, BringsItsModemOntoTheNetworkAndReachesACasterThroughIt)
{
    ASSERT_TRUE(connect());
    const QByteArray trace = traced([&] { ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover)); });
    // The wait box names each stage before the commands of that stage.
    const auto at = [&](QByteArrayView text) { return trace.indexOf(text); };
    EXPECT_TRUE(at("Setting up the receiver's modem") > at("setDataInOut, COM3, DC2, DC1") &&
                at("Setting up the receiver's modem") < at("ati7") &&
                at("Waiting for signal") < at("at+csq") && at("at+csq") < at("Creating wireless link") &&
                at("Creating wireless link") < at("at+mpauth") &&
                at("SSSSSSSSSS") < at("Setting up the corrections"))
        << trace.toStdString();
    const QList<QByteArray> sent = take();
    EXPECT_TRUE(
        inOrder(sent, {"setCOMSettings, COM2, baud38400, bits8, No, bit1, none",
                       "setGPIOFunctionality, GP1, Output, none, LevelLow",
                       "setGPIOFunctionality, GP2, Output, none, LevelHigh",
                       "setGPIOFunctionality, GP3, Output, none, LevelHigh", "#PSPO,1",
                       "setDataInOut, COM3, DC2, DC1", "+++", "ate0", "ati7", "at+mipcall=1,0", "at+cpin?",
                       "at+csq", "at+mpauth=1,1,\"secret\",\"gsm\"", "at+cgdcont=1,\"IP\",\"web.example\"",
                       "at+mipcall=1,1,1", "SSSSSSSSSS", "setDataInOut, COM3, CMD, VRX+NMEA",
                       "setDataInOut, COM2, CMD, VRX+NMEA", "setDataInOut, COM2, RTCMv3, VRX+NMEA"}))
        << sent.join('|').toStdString();
    EXPECT_FALSE(sent.contains("#PSPO,0")) << "the modem stays on";
    EXPECT_EQ(driver().modemKind(), 4);
    EXPECT_FALSE(simulated.routedToModem()) << "the ports are given back";
    EXPECT_TRUE(driver().isLinkActive());
    G2Data data;
    ASSERT_TRUE(eventually([&] { return driver().GetData(data) && !data.correction.address.isEmpty(); }));
    EXPECT_EQ(data.correction.address, u"10.1.2.3"_s);

    ASSERT_TRUE(driver().GetSourceTable());
    EXPECT_TRUE(inOrder(take(), {"+++", "at+mipclose=1", "at+mipopen=1,1,8001,\"caster.example\",2101,0,1,0",
                                 "GET / HTTP/1.0", "SSSSSSSSSS"}));
    ASSERT_EQ(driver().sourceTable().GetCount(), 1);
    ASSERT_TRUE(driver().GetSourceTable());
    EXPECT_FALSE(take().contains("+++")) << "a table at hand is not fetched again";

    ASSERT_TRUE(driver().ConnectMountpoint(u"NEAR"_s, CorrectionFormat::Rtcm3, false));
    const QList<QByteArray> mounted = take();
    EXPECT_TRUE(inOrder(mounted, {"at+mipopen=1,1,8001,\"caster.example\",2101,0,1,0", "GET /NEAR HTTP/1.0",
                                  "SSSSSSSSSS", "setNMEAOutput, Stream8, none, none, off"}))
        << "no GGA upload asked: the receiver's GGA stream stays off";

    ASSERT_TRUE(driver().StopLink());
    EXPECT_TRUE(inOrder(take(), {"+++", "at+mipclose=1", "SSSSSSSSSS", "#PSPO,0"}));
}

/// A modem behind the board's second port runs at 115200 baud, with RTS/CTS on this board: the port is set so
/// whatever the profile held, and the profile in use keeps the rate and the flow control from then on.
TEST_F(KerrowModem, TheSecondPortsRateAndFlowControlGoBackIntoTheProfile)
{
    CGPSConfig& config = manager.config();
    ASSERT_EQ(CGPSConfig::find(), &config);
    config.current.Correction.Port.Baud = 38400;
    config.current.Correction.Port.Flow = 0;
    settings.correctionPort = 2;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(inOrder(connecting, {"setCOMSettings, COM2, baud115200, bits8, No, bit1, RTS|CTS"}))
        << connecting.join('|').toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(config.current.Correction.Port.Baud, 115200);
    EXPECT_EQ(config.current.Correction.Port.Flow, 2);
}

/// The "at*e2" modem of the first boards: its link, the caster's table and a mount point each open their
/// connection with "at*e2ipo" after closing the last one, whatever the close was answered.
TEST_F(KerrowModem, ReachesTheCasterAndItsServerThroughTheFirstBoardsModem)
{
    settings.model = 0x00010001;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().isLinkActive());
    EXPECT_EQ(driver().modemKind(), 1);
    EXPECT_TRUE(inOrder(connecting, {"+++", "ate0", "at*e2est=2", "at*e2ips=2,8,2,1020,1,64", "at*e2ipa=0,1",
                                     "at+cgdcont=1,\"ipv4\",\"web.example\"",
                                     "at*enad=1,\"GPRS 1\",\"gsm\",\"secret\"", "at+csq", "at*e2ipa=1,1"}))
        << connecting.join('|').toStdString();

    ASSERT_TRUE(driver().GetSourceTable());
    EXPECT_TRUE(inOrder(take(), {"+++", "ate0", "at*e2ipc", "at*e2ipo=1,\"caster.example\",2101",
                                 "GET / HTTP/1.0", "SSSSSSSSSS"}));
    EXPECT_EQ(driver().sourceTable().GetCount(), 1);
    ASSERT_TRUE(driver().ConnectMountpoint(u"NEAR"_s, CorrectionFormat::Rtcm3, true));
    EXPECT_TRUE(inOrder(take(), {"at*e2ipc", "at*e2ipo=1,\"caster.example\",2101", "GET /NEAR HTTP/1.0",
                                 "SSSSSSSSSS", "setNMEAOutput, Stream8, COM2, GGA, sec5"}));

    // A raw server: the connection, then who logs in, twice.
    driver().settings().profile.Mobile.Mode = G2Kerrow::kModemTcpClient;
    driver().settings().profile.Network.IPAddress = u"192.0.2.7"_s;
    driver().settings().profile.Network.Port = 9000;
    driver().settings().profile.Network.Username = u"rover"_s;
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover)) << driver().lastError().toStdString();
    const QList<QByteArray> server = take();
    EXPECT_TRUE(inOrder(server, {"at*e2ipc", "at*e2ipo=1,\"192.0.2.7\",9000"}));
    EXPECT_EQ(std::ranges::count_if(server, [](const QByteArray& c) { return c.startsWith("$GPUID,rover"); }),
              2);
    EXPECT_TRUE(driver().isLinkActive());
}

TEST_F(KerrowModem, LogsInAtTheRelayServiceAsARoverOrABaseWithoutShowingItsPasswords)
{
    settings.profile.Mobile.Mode = G2Kerrow::kModemRelayServer;
    settings.modem.serverAddress = u"relay.example"_s;
    settings.modem.serverPort = 7001;
    settings.modem.serverBaseId = u"BASE42"_s;
    settings.relay.clientUser = u"fieldcrew"_s;
    settings.relay.clientPassword = u"cl1ent"_s;
    const QString trace = Paths::dataFile(u"TraceRelay.txt"_s);
    ASSERT_TRUE(connect());
    driver().port().SetTraceFile(trace, u"Kerrow"_s);
    CGPSSerial::setTracing(true);

    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover));
    const QList<QByteArray> rover = take();
    // "fieldcrew:cl1ent" in base 64.
    EXPECT_TRUE(inOrder(rover, {"at+mipopen=1,1,8001,\"relay.example\",7001,0,1,0", "GET /BASE42 HTTP/1.0",
                                "Authorization: Basic ZmllbGRjcmV3OmNsMWVudA==", "SSSSSSSSSS"}))
        << rover.join('|').toStdString();

    driver().settings().rover = false;
    driver().settings().reference = G2DataPosGeod{.latitude = 48.1173, .longitude = 11.5, .height = 500.0};
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Base)) << driver().lastError().toStdString();
    const QList<QByteArray> base = take();
    EXPECT_TRUE(
        inOrder(base, {"at+mipopen=1,1,8001,\"relay.example\",7001,0,1,0", "SOURCE mb7tq4rk /BASE42"}))
        << "the upload password is the setting's default: " << base.join('|').toStdString();
    CGPSSerial::setTracing(false);

    QFile traced(trace);
    ASSERT_TRUE(traced.open(QIODevice::ReadOnly));
    const QByteArray written = traced.readAll();
    EXPECT_TRUE(written.contains("/BASE42")) << "the trace was written";
    EXPECT_FALSE(written.contains("mb7tq4rk") || written.contains("cl1ent") ||
                 written.contains("ZmllbGRjcmV3OmNsMWVudA=="));

    // A base id that would end the request line early never reaches the relay.
    settings.modem.serverBaseId = u"BASE42 HTTP/1.0\r\nX: y"_s;
    driver().settings().modem.serverBaseId = settings.modem.serverBaseId;
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Rover));
    EXPECT_FALSE(take().join('|').contains("X: y"));
}

TEST_F(KerrowModem, AServingBaseSaysInItsEpochsThatItWaitsForItsRovers)
{
    settings.profile.Mobile.Mode = G2Kerrow::kModemTcpServer;
    settings.profile.Network.Port = 9000;
    settings.rover = false;
    settings.reference = G2DataPosGeod{.latitude = 48.1173, .longitude = 11.5, .height = 500.0};
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Base)) << driver().lastError().toStdString();
    EXPECT_TRUE(take().contains("at+mipopen=1,1,9000,\"0.0.0.0\",0,0,1,0"));
    simulated.send(SimulatedKerrow::epoch({}));
    ASSERT_TRUE(waitForEpochs(epochs.size() + 1));
    EXPECT_EQ(epochs.back().correction.linkStatus, u"Waiting for connection"_s);
}

TEST_F(KerrowModem, GivesTheSimItsPinOnceAndKeepsAsking)
{
    settings.profile.Mobile.GSM.PIN = u"1234"_s;
    simulated.setModem("H24", 2);
    // The connection starts the link.
    ASSERT_TRUE(connect());
    EXPECT_EQ(connecting.count("at+cpin=\"1234\""), 1);
    EXPECT_EQ(connecting.count("at+cpin?"), 3);
    EXPECT_TRUE(driver().isLinkActive());
}

TEST_F(KerrowModem, SpacesItsPowerCommandsTwentySecondsApart)
{
    ASSERT_TRUE(connect());
    const auto start = clock.elapsed();
    ASSERT_TRUE(driver().SwitchModemPower(true));
    ASSERT_TRUE(driver().SwitchModemPower(false));
    EXPECT_GE(clock.elapsed() - start, 20s);
    EXPECT_TRUE(inOrder(take(), {"#PSPO,1", "SSSSSSSSSS", "setDataInOut, COM3, CMD, VRX+NMEA",
                                 "setDataInOut, COM1, CMD, VRX+NMEA", "#PSPO,0"}));
}

TEST_F(KerrowModem, ReconnectsOnceWhenItsServerDropsIt)
{
    settings.profile.Mobile.Mode = G2Kerrow::kModemTcpClient;
    settings.profile.Network.IPAddress = u"192.0.2.7"_s;
    settings.profile.Network.Port = 9000;
    settings.profile.Network.Username = u"rover"_s;
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover));
    const QList<QByteArray> first = take();
    EXPECT_TRUE(inOrder(first, {"at+mipopen=1,1,8001,\"192.0.2.7\",9000,0,1,0"}));
    EXPECT_EQ(std::ranges::count_if(first, [](const QByteArray& c) { return c.startsWith("$GPUID"); }), 2)
        << "the server is told who logs in, twice";

    // The modem reports its lost socket; a second report of the same loss starts nothing more.
    simulated.send(receivedText("+MIPSTAT: 1,1") + receivedText("+MIPSTAT: 1,1"));
    ASSERT_TRUE(eventually(
        [&] { return simulated.commands().contains("at+mipopen=1,1,8001,\"192.0.2.7\",9000,0,1,0"); }));
    ASSERT_TRUE(
        eventually([&] { return simulated.commands().contains("setDataInOut, COM2, RTCMv3, VRX+NMEA"); }));
    const QList<QByteArray> again = simulated.commands();
    EXPECT_FALSE(again.contains("at+mipcall=1,0")) << "the modem keeps its data call";
    EXPECT_EQ(again.count("at+mipopen=1,1,8001,\"192.0.2.7\",9000,0,1,0"), 1);
    EXPECT_TRUE(driver().isLinkActive());
}

TEST_F(Kerrow, ReadsAndProgramsTheRadioBehindItsRoutedPorts)
{
    // The receiver acknowledges some routing commands with nothing the driver waits for.
    clock.expireWaitsAfter(500ms);
    SimulatedRadio radio;
    simulated.attachRadio(&radio);
    settings.correctionMode = CorrectionLink::Radio;
    settings.correctionPort = 1;
    settings.profile.Radio.Model = 0x4000000;
    settings.rover = false;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().HasRadioSettings());

    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio)) << driver().lastError().toStdString();
    G2DataRadioConfig& record = driver().radioConfig();
    EXPECT_EQ(record.frequency, 438125000.0);
    EXPECT_TRUE(record.rangeValid);
    EXPECT_EQ(record.frequencyMinimum, 403e6);
    EXPECT_EQ(record.frequencyMaximum, 473e6);
    EXPECT_EQ(record.versionValue, "V07.22.2");
    EXPECT_EQ(record.modelValue, "3AS-EPIC");
    EXPECT_EQ(record.powers.GetSelected(), 500) << "a base keeps its powers";
    EXPECT_EQ(record.protocols.GetSelected(), 0);
    EXPECT_EQ(record.bandwidths.GetSelected(), 12500);
    EXPECT_FALSE(simulated.routedToModem()) << "the ports are given back";

    record.frequency = 445.5e6;
    ASSERT_TRUE(record.powers.Select(1000));
    ASSERT_TRUE(record.protocols.Select(3));
    ASSERT_TRUE(record.bandwidths.Select(25000));
    radio.change([](SimulatedRadio::State& state) { state.commands.clear(); });
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio)) << driver().lastError().toStdString();
    const SimulatedRadio::State programmed = radio.state();
    EXPECT_EQ(programmed.commands,
              (QList<QByteArray>{"SL&F=445.50000", "SL@P=1000", "SL@S=3", "SL&W=25000"}));
    EXPECT_EQ(programmed.frequency, 445.5);
    EXPECT_EQ(programmed.power, 1000);
    EXPECT_FALSE(simulated.routedToModem());

    // A frequency outside the radio's range is refused before anything reaches the radio.
    radio.change([](SimulatedRadio::State& state) { state.commands.clear(); });
    record.frequency = 480e6;
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_TRUE(driver().lastError().contains(u"480.00000"_s)) << driver().lastError().toStdString();
    EXPECT_TRUE(radio.state().commands.isEmpty());
    // A setting the radio refuses fails the programming, and nothing after it is sent.
    record.frequency = 445.5e6;
    radio.change([](SimulatedRadio::State& state) { state.lowest = 446.0; });
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_EQ(radio.state().commands, QList<QByteArray>{"SL&F=445.50000"});
    radio.change([](SimulatedRadio::State& state) { state.lowest = 403.0; });

    // A rover's radio does not transmit: no power is offered.
    driver().settings().rover = true;
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio));
    EXPECT_TRUE(driver().radioConfig().powers.empty());
    EXPECT_EQ(driver().radioConfig().frequency, 445.5e6);

    // A silent radio is no radio.
    radio.change([](SimulatedRadio::State& state) { state.silent = true; });
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ReadRadio));
    EXPECT_FALSE(driver().radioConfig().frequencyValid);
    EXPECT_FALSE(simulated.routedToModem());
}

TEST_F(Kerrow, ReadsAndChangesTheChannelOfItsInternalRadio)
{
    clock.expireWaitsAfter(500ms);
    simulated.setRadioChannel(7);
    settings.correctionMode = CorrectionLink::Radio;
    settings.correctionPort = 1;
    settings.profile.Radio.Model = 0x800;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().HasRadioSettings());

    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio)) << driver().lastError().toStdString();
    G2DataRadioConfig& record = driver().radioConfig();
    ASSERT_EQ(record.channels.size(), 20U);
    EXPECT_EQ(record.channels.front().number, 1);
    EXPECT_EQ(record.channels.back().number, 20);
    EXPECT_EQ(record.channels[11].text, u"12"_s);
    EXPECT_EQ(record.channels[11].frequency, 0.0) << "the radio gives no frequencies";
    EXPECT_EQ(record.GetSelectedChannel(), 7);
    EXPECT_TRUE(simulated.commands().contains("CH?"));
    EXPECT_FALSE(simulated.routedToModem()) << "the ports are given back";

    ASSERT_TRUE(record.SelectChannel(12));
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio)) << driver().lastError().toStdString();
    EXPECT_TRUE(simulated.commands().contains("CH12"));
    EXPECT_EQ(simulated.radioChannel(), 12);
    EXPECT_FALSE(simulated.routedToModem());

    // Without a chosen channel nothing reaches the radio.
    simulated.clearCommands();
    record.selectedChannel = -1;
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_FALSE(
        std::ranges::any_of(simulated.commands(), [](const QByteArray& c) { return c.startsWith("CH"); }));

    // A radio that names a channel it does not offer cannot be read.
    simulated.setRadioChannel(25);
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ReadRadio));
    EXPECT_EQ(driver().radioConfig().GetSelectedChannel(), -1);
}

TEST_F(Kerrow, HandsItsInternalUhfToTheOutsideRadioToolUntilTheNextOperation)
{
    clock.expireWaitsAfter(500ms);
    settings.correctionMode = 4096;
    settings.correctionPort = 0;
    settings.profile.Correction.Port.Baud = 9600;
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover)) << driver().lastError().toStdString();
    const QList<QByteArray> sent = commands();
    // The second port, at 115200 with RTS/CTS, whatever the profile holds.
    EXPECT_TRUE(sent.contains("setCOMSettings, COM2, baud115200, bits8, No, bit1, RTS|CTS"))
        << sent.join('|').toStdString();
    EXPECT_TRUE(simulated.routedToModem()) << "the radio stays connected for the tool";
    EXPECT_FALSE(std::ranges::any_of(sent, [](const QByteArray& c) { return c.startsWith("setPVTMode"); }))
        << "no rover input is set up";
    EXPECT_FALSE(sent.contains(kStreamOn.front())) << "the output is not restarted";
    EXPECT_FALSE(driver().isLinkActive()) << "no corrections come this way";

    ASSERT_TRUE(driver().StopLink());
    EXPECT_FALSE(simulated.routedToModem()) << "the next operation gives the ports back";
}

TEST_F(Kerrow, ReadsAndSetsItsLBandService)
{
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().HasLBandConfig());
    ASSERT_TRUE(driver().GetLBandConfig());
    EXPECT_EQ(commands().mid(0, 4),
              (QList<QByteArray>{"lstInternalFile, Identification",
                                 "setLBandBeams, User1, , baud1200, User1, , Enabled",
                                 "setLBandBeams, User2, , baud1200, User2, , Enabled",
                                 "setLBandBeams, User3, , baud1200, User3, , Enabled"}));
    G2DataLBandConfig& config = driver().lbandConfig();
    EXPECT_EQ(config.texts[0], u"4F2A9C"_s);
    ASSERT_EQ(config.beams.size(), 5U);
    EXPECT_EQ(config.beams[1].name, u"POR"_s);
    EXPECT_EQ(config.beams[1].rate, 600);
    EXPECT_DOUBLE_EQ(config.beams[1].frequency, 1545525000.0);
    EXPECT_TRUE(config.beams[1].id.contains(QLatin1String(G2DataLBandConfig::kPredefinedBeamTag)));
    EXPECT_EQ(config.beams[2].id, u"User1"_s);
    EXPECT_EQ(config.currentBeam, 1.0) << "the receiver uses its service's second beam";
    EXPECT_EQ(config.datumOffset, (std::array<double, 3>{0.12, -0.05, 0.3}));
    EXPECT_EQ(config.datumOffsetMode, 2) << "manual";
    EXPECT_EQ(config.autoSeed, 3);
    EXPECT_EQ(config.serviceLevel, 0) << "not asked for";

    config.beams[2].frequency = 1546000000.0;
    config.currentBeam = 2;
    config.autoSeed = 2;
    config.serviceSwitch = 1;
    ASSERT_TRUE(driver().SetLBandConfig());
    const QList<QByteArray> sent = commands();
    EXPECT_EQ(sent.mid(0, 7),
              (QList<QByteArray>{"SetLBandBeams, User1, 1546000000, baud1200, User1, , Enabled",
                                 "SetLBandBeams, User2, 0, baud1200, User2, , Enabled",
                                 "SetLBandBeams, User3, 0, baud1200, User3, , Enabled",
                                 "setLBandSelectMode, manual, VORA1, User1",
                                 "setPPPDatumOffset, manual, 0.120, -0.050, 0.300",
                                 "setPPPAutoSeed, RTKFixed", "setVORA1RefStations, RTCMV, \"all\""}));
    EXPECT_TRUE(sent.contains("setPVTMode, Rover, standalone+dgps+ppp")) << sent.join('|').toStdString();
    // The record's service switch follows what the receiver reports of its rover modes.
    config.serviceSwitch = 0;
    ASSERT_TRUE(driver().SetRoverModes({}, {}));
    EXPECT_EQ(config.serviceSwitch, 1);
    ASSERT_TRUE(driver().SetRoverModes({}, "PPP"));
    EXPECT_EQ(config.serviceSwitch, 0);
    config.currentBeam = 9;
    EXPECT_FALSE(driver().SetLBandConfig()) << "a selected beam that is not listed";
    ASSERT_EQ(driver().SendLine("getVORA1PPPConfig"), CommandResult::Pass);
    EXPECT_EQ(config.serviceLevel, 1) << "APEX, in any case and with blanks around it";
}

TEST_F(Kerrow, ListsAndDeletesItsFilesAndMarksOccupations)
{
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().ListFiles());
    const G2DataFileList& list = driver().fileList();
    EXPECT_EQ(list.freeKb, 1024);
    EXPECT_EQ(list.totalKb, 4096);
    ASSERT_EQ(list.files.size(), 2U);
    EXPECT_EQ(list.files[0].size, 1) << "2047 bytes are one whole kilobyte";
    EXPECT_FALSE(list.files[0].recording);
    EXPECT_EQ(list.files[1].name, u"base.sbf"_s);
    EXPECT_EQ(list.files[1].size, 200);
    EXPECT_TRUE(list.files[1].recording);
    // The recorded file is the one the listing marks.
    QString recorded;
    ASSERT_TRUE(driver().GetLoggingStatus(recorded));
    EXPECT_EQ(recorded, u"base.sbf"_s);
    (void)commands();
    ASSERT_TRUE(driver().DeleteFiles("*", -1));
    ASSERT_TRUE(driver().DeleteFiles("base.sbf", 0));
    EXPECT_FALSE(driver().DeleteFiles("a, b", 0));
    EXPECT_EQ(commands(), (QList<QByteArray>{"exeRemoveFile, DSK1, all", "exeRemoveFile, DSK1, base.sbf"}));

    driver().setAntennaHeight(1.5);
    simulated.send(SimulatedKerrow::epoch({}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    ASSERT_TRUE(driver().MarkOccupation(OccupationMark::Start, "P1", "TREE"));
    ASSERT_TRUE(driver().MarkOccupation(OccupationMark::Stored, "P1", "TREE"));
    // X, Y, Z of 49 N 117 W, 500 m, as CartConvert gives them.
    EXPECT_EQ(commands(),
              (QList<QByteArray>{"setObserverComment, \"BEGIN_POINT;;;1.500\"",
                                 "setObserverComment, \"XYZ;-1903474.5551;-3735779.1588;4790936.1023\"",
                                 "setObserverComment, \"END_POINT;P1;TREE;1.500\""}));
}

TEST_F(Kerrow, OnItsLBandLinkTakesASeedPositionForItsPreciseSolution)
{
    clock.expireWaitsAfter(1s * kSanitizerSlowdown);
    settings.correctionMode = CorrectionLink::Radio;
    ASSERT_TRUE(connect());
    EXPECT_FALSE(manager.acceptsSeedPosition()) << "the seed is for the L-band solution";
    manager.Disconnect();

    settings.correctionMode = CorrectionLink::LBand;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(manager.acceptsSeedPosition());
    simulated.clearCommands();
    ASSERT_TRUE(manager.SetSeedPosition({.latitude = 47.123456789, .longitude = 8.5, .height = 512.34567}));
    EXPECT_EQ(commands(), QList<QByteArray>{"exePPPSetSeedGeod, 47.123456789, 8.500000000, 512.3457"});
}

TEST_F(Kerrow, TheLinkScreensReceivedCountIsTheLastCorrectionInputsCount)
{
    ASSERT_TRUE(connect());
    // Three inputs of twenty bytes each: corrections of type 96 with 12 messages, a command input of type 20
    // with 999, corrections of type 99 with 57. The last correction input's count is shown.
    constexpr int kLength = 20;
    QByteArray body(2 + 3 * kLength, '\0');
    body[0] = 3;
    body[1] = kLength;
    const std::pair<quint8, quint32> inputs[] = {{96, 12}, {20, 999}, {99, 57}};
    for (int i = 0; i < 3; ++i) {
        body[2 + i * kLength + 1] = char(inputs[i].first);
        put<quint32>(body, 2 + i * kLength + 16, inputs[i].second);
    }
    simulated.send(SimulatedKerrow::block(4090, body) + SimulatedKerrow::epoch({}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    EXPECT_EQ(epochs.back().correction.receivedCount, 57);
}

TEST_F(KerrowModem, AModemOfTheSecondKindGivesItsPinWaitsForSignalAndCallsWithItsLogin)
{
    simulated.setModem("G24");
    settings.profile.Mobile.GSM.PIN = u"1234"_s;
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover)) << driver().lastError().toStdString();
    EXPECT_EQ(driver().modemKind(), 2);
    const QList<QByteArray> sent = take();
    EXPECT_TRUE(inOrder(sent, {"ati7", "at+mipclose=1", "at+mipcall=0", "at+cpin=\"1234\"", "at+csq",
                               "at+mipcall=1,\"web.example\",\"gsm\",\"secret\"",
                               "setDataInOut, COM2, RTCMv3, VRX+NMEA"}))
        << sent.join('|').toStdString();
    EXPECT_FALSE(sent.contains("at+mpauth=1,1,\"secret\",\"gsm\"")) << "the fourth kind's login";
    EXPECT_TRUE(driver().isLinkActive());
}
