/*
 * Drives the G2CHC driver against a simulated receiver and checks both directions: the frames and
 * board texts it sends, and the positions, satellites and dilutions it makes of the bytes that
 * come back. Settings are changed before connect(), which configures the board from them, or later
 * through driver().settings(). Epochs and data arrive asynchronously, so tests poll with
 * eventually() before they read them. The simulator records the commands it gets, so tests clear
 * it right before the step they look at. Two fixtures run the same receiver with one or the other
 * of its boards.
 */
#include "gnss/G2.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/chc/G2CHC.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/nmea/NmeaSentence.h"
#include "instrument/link/CGPSSerial.h"
#include "support/FakeClock.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedChc.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

constexpr quint16 kWeek = 2000;
// That is four full days after the week's start on Sunday. Week 2000 begins on 6 May 2018, so the
// logs are stamped 10 May 2018, 00:00 in GPS time.
constexpr quint32 kMilliseconds = 345600000; // Thursday 00:00 of the week

// Defaults describe a good fixed position, so a test names only what it changes. Designated
// initializers must follow the order of the fields here; reordering these breaks calls such as
// bestPos({.type = 19, .latitude = 48.0}).
struct BestPosValues {
    quint32 status = 0;
    quint32 type = 50; // narrow-lane fixed
    double latitude = 47.5;
    double longitude = 8.25;
    double height = 500.0; // above the board's geoid
    float undulation = 47.0f;
    int satellites = 12;
};

// Builds a whole position log from a little-endian body whose offsets count from the body's start.
// With the 28-byte header and the 4-byte CRC the result is 28 + 72 + 4 = 104 bytes, the size to
// reckon with where tests cut a log into pieces.
QByteArray bestPos(const BestPosValues& v)
{
    QByteArray body(72, '\0');
    qToLittleEndian<quint32>(v.status, body.data());
    qToLittleEndian<quint32>(v.type, body.data() + 4);
    qToLittleEndian<double>(v.latitude, body.data() + 8);
    qToLittleEndian<double>(v.longitude, body.data() + 16);
    qToLittleEndian<double>(v.height, body.data() + 24);
    qToLittleEndian<float>(v.undulation, body.data() + 32);
    // The deviations are 4-byte floats, north before east: the tests expect 0.012 as stdDevNorth
    // and 0.010 as stdDevEast. The f suffix matters, since a double written here would take eight
    // bytes and spill into the next field.
    qToLittleEndian<float>(0.012f, body.data() + 40);
    qToLittleEndian<float>(0.010f, body.data() + 44);
    qToLittleEndian<float>(0.020f, body.data() + 48);
    qToLittleEndian<float>(1.0f, body.data() + 56);
    body[64] = char(v.satellites);
    body[65] = char(v.satellites);
    return NovAtel::frame(NovAtelRecords::kBestPosId, kWeek, kMilliseconds, body);
}

/// A receiver of the make with a board of the AA 44 12 logs (1) or a GSOF board (2), connected through the
/// manager.
template <int Board>
class ChcReceiver : public DriverFixture<SimulatedChc> {
protected:
    ChcReceiver() : DriverFixture(GnssModel::Chc, 19200, Board) {}
    G2CHC& driver() { return driverAs<G2CHC>(); }
    // Gives the two-letter codes of the recorded frames in the order they were sent, for tests
    // that ask whether a command went out at all.
    QList<QByteArray> codes() const
    {
        QList<QByteArray> list;
        for (const auto& f : simulated.frames())
            list << f.code;
        return list;
    }
};

class Chc : public ChcReceiver<1> {};
class ChcGsof : public ChcReceiver<2> {};

} // namespace

TEST_F(Chc, ConnectsConfiguresTheBoardAndRequestsItsOutput)
{
    // Must be set before connect(), which sends the mask to the board. The 12 comes back in three
    // texts: ecutoff, gloecutoff and rtkelevmask.
    settings.elevationMask = 12;
    ASSERT_TRUE(connect());
    EXPECT_EQ(driver().board(), G2CHC::Board::NovAtel);
    EXPECT_EQ(driver().radioKind(), 1);
    QList<QByteArray> opening;
    // The first two letters of a recorded command are its code; the rest is data that this check
    // leaves aside.
    for (const QByteArray& command : connecting.mid(0, 4))
        opening << command.left(2);
    EXPECT_EQ(opening, (QList<QByteArray>{"ST", "SI", "RG", "SJ"}));
    const QList<QByteArray> texts = SimulatedChc::boardTextsOf(connecting);
    const QList<QByteArray> expected{"posave off",
                                     "undulation user 0",
                                     "unlogall thisport",
                                     "unlogall com2",
                                     "nmeatalker auto",
                                     "log gpgga ontime 1",
                                     "log gpgsv ontime 10",
                                     "log rangecmpb ontime 5",
                                     "log psrdopb ontime 1",
                                     "log refstationb ontime 10",
                                     "log bestposb ontime 1.0",
                                     "ecutoff 12",
                                     "gloecutoff 12",
                                     "rtkelevmask user 12"};
    // Compares only the beginning, in order, so the board may be sent further texts after these
    // without failing the test.
    EXPECT_EQ(texts.mid(0, expected.size()), expected);
    EXPECT_EQ(driver().hardware().information[0], u"1234567"_s);
    EXPECT_EQ(driver().hardware().information[1], u"X91"_s);
    EXPECT_EQ(driver().hardware().information[2], u"V2.6"_s);
    EXPECT_EQ(driver().hardware().power[0], u"100%"_s); // (0x50 - 66) x 100 / 14
    // The output request ends the connection, byte for byte.
    EXPECT_TRUE(simulated.line().received().endsWith(QByteArray::fromHex("24245247180164680D0A")));
    EXPECT_EQ(driver().GetCapabilities(), 101);
    QString file;
    EXPECT_TRUE(driver().GetLoggingStatus(file));
    EXPECT_EQ(file, u"unknown"_s);
    EXPECT_FALSE(driver().IsRawLogging()) << "an unknown file is no recording";
}

TEST_F(Chc, RoutesFramesFromTheThirdPortWhenTheProfileHasNone)
{
    // A driver of its own, never connected: frame() only builds bytes, so the missing port number
    // can be tested without a receiver.
    G2ReceiverSettings none = settings;
    none.port.Port = -1;
    G2CHC driver(none);
    EXPECT_EQ(driver.frame("RG", G2CHC::kController, "d"), QByteArray::fromHex("24245247380164480D0A"));
    // Byte 4 is the route. Its high digit is 3 here, where the connected receiver's frames have 1,
    // and its low digit follows the addressee: 8 for kController, B for kModule.
    EXPECT_EQ(quint8(driver.frame("VS", G2CHC::kModule, "@")[4]), 0x3B);
}

TEST_F(Chc, TakesTheHeightOfABestPosSplitOverOutputFramesAboveTheEllipsoid)
{
    ASSERT_TRUE(connect());
    // At 17 bytes a frame the 104-byte log takes seven frames, the last with two bytes. The driver
    // has to join them before it can check the CRC, and one epoch may come of them, not seven.
    simulated.sendOutput(bestPos({}), 17);
    ASSERT_TRUE(eventually([&] { return epochs.size() == 1; }));
    const G2DataPosition& p = epochs[0].position;
    EXPECT_NEAR(p.geodetic.height, 545.000, 1e-9); // 500 + 47 - 2
    EXPECT_EQ(p.antennaHeightApplied, 2.0);
    EXPECT_EQ(p.geodetic.latitude, 47.5);
    EXPECT_EQ(p.geodetic.longitude, 8.25);
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevNorth), 0.012f);
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevEast), 0.010f);
    // The log carries GPS time, which is 18 leap seconds ahead of UTC at this date, so the
    // position's time is 23:59:42 on 9 May.
    EXPECT_EQ(p.time, QDateTime(QDate(2018, 5, 10), QTime(0, 0), Qt::UTC).addSecs(-18));
}

TEST_F(Chc, DropsDamagedLogsKeepsTheClassOfAnUnlistedTypeAndNeedsFourSatellites)
{
    ASSERT_TRUE(connect());
    // This float solution comes first for a reason: type 19 further down has no class of its own
    // and takes over the last one. After a fixed solution the same log would have to give
    // RtkFixed.
    simulated.sendOutput(bestPos({.type = 34})); // float
    ASSERT_TRUE(eventually([&] { return epochs.size() == 1; }));
    EXPECT_EQ(epochs.back().position.solution, Solution::RtkFloat);

    QByteArray damaged = bestPos({.latitude = 10.0});
    // Byte 40 lies behind the 28-byte header in the latitude, at body offset 12. One flipped bit
    // leaves the length and the framing intact, so only the CRC gives the damage away.
    damaged[40] = char(damaged[40] ^ 1);
    QByteArray oversized = bestPos({.latitude = 11.0});
    // Bytes 8 and 9 of the header hold the body length, low byte first, here 0x7FFF = 32767. A
    // driver that waited for such a body would swallow the good log sent next.
    oversized[8] = char(0xFF); // a body longer than any log
    oversized[9] = char(0x7F);
    simulated.sendOutput(damaged + "garbage" + oversized);
    simulated.sendOutput(bestPos({.type = 19, .latitude = 48.0}));
    // Exactly two epochs: the float one and the type 19 one. Had a damaged log got through, the
    // count would pass 2 or the last latitude would be 10 or 11.
    ASSERT_TRUE(eventually([&] { return epochs.size() == 2; }));
    EXPECT_EQ(epochs.back().position.geodetic.latitude, 48.0) << "the damaged logs were dropped";
    EXPECT_EQ(epochs.back().position.solution, Solution::RtkFloat) << "type 19 keeps the class";

    // Both logs keep type 50, which alone would mean fixed. Three satellites, or a status other
    // than 0, override the type; the position is still delivered as an epoch, but without a
    // solution.
    simulated.sendOutput(bestPos({.satellites = 3}) + bestPos({.status = 1}));
    ASSERT_TRUE(eventually([&] { return epochs.size() == 4; }));
    EXPECT_EQ(epochs[2].position.solution, Solution::None);
    EXPECT_EQ(epochs[3].position.solution, Solution::None);
}

/// The board's dilutions go with the next position: PDOP 2.5 and HDOP 1.5 leave VDOP sqrt(6.25 - 2.25) = 2.
/// A DOP log whose list of satellites reaches past its end changes nothing.
TEST_F(Chc, TakesTheDilutionsOfADopLogThatHoldsItsSatellites)
{
    ASSERT_TRUE(connect());
    // The body has room for exactly two satellites: 28 bytes, then one 4-byte number each, makes
    // 36. A count of 3 would need 40 bytes, which is how the test gets a list that reaches past
    // the end of a log whose CRC is right.
    const auto dops = [](float pdop, quint32 count) {
        QByteArray body(36, '\0');
        qToLittleEndian(pdop, body.data() + 4);
        qToLittleEndian(1.5F, body.data() + 8);
        qToLittleEndian(count, body.data() + 24);
        qToLittleEndian<quint32>(5, body.data() + 28);
        qToLittleEndian<quint32>(12, body.data() + 32);
        return NovAtel::frame(NovAtelRecords::kPsrDopId, kWeek, kMilliseconds, body);
    };
    // The DOP log goes first because dilutions wait in the driver for the next position; by itself
    // it makes no epoch.
    simulated.sendOutput(dops(2.5F, 2) + bestPos({}));
    ASSERT_TRUE(eventually([&] { return epochs.size() == 1; }));
    EXPECT_DOUBLE_EQ(epochs.back().satellites.pdop, 2.5);
    EXPECT_DOUBLE_EQ(epochs.back().position.pdop, 2.5);
    EXPECT_DOUBLE_EQ(epochs.back().satellites.hdop, 1.5);
    EXPECT_DOUBLE_EQ(epochs.back().satellites.vdop, 2.0);

    // The position still arrives, but with the earlier 2.5 and not 4.0: dilutions stay in force
    // until a valid DOP log replaces them.
    simulated.sendOutput(dops(4.0F, 3) + bestPos({}));
    ASSERT_TRUE(eventually([&] { return epochs.size() == 2; }));
    EXPECT_DOUBLE_EQ(epochs.back().satellites.pdop, 2.5);
    EXPECT_DOUBLE_EQ(epochs.back().satellites.vdop, 2.0);
}

/// The RTK baseline goes with the next position, with its length: 12, -4, 3 is sqrt(144 + 16 + 9) = 13 long.
TEST_F(Chc, TakesTheBaselineWithItsLength)
{
    ASSERT_TRUE(connect());
    QByteArray line(44, '\0');
    // The literals' types set the width that is written: 12.0 is a double of eight bytes, 0.01F
    // below a float of four. Making one of the first pair's values a float would leave half of
    // each field zero.
    for (const auto& [at, value] : {std::pair(8, 12.0), {16, -4.0}, {24, 3.0}})
        qToLittleEndian(value, line.data() + at);
    for (const auto& [at, sigma] : {std::pair(32, 0.01F), {36, 0.02F}, {40, 0.03F}})
        qToLittleEndian(sigma, line.data() + at);
    simulated.sendOutput(NovAtel::frame(NovAtelRecords::kBaselineId, kWeek, kMilliseconds, line) +
                         bestPos({}));
    ASSERT_TRUE(eventually([&] { return epochs.size() == 1; }));
    const G2Data& epoch = epochs.back();
    EXPECT_EQ(epoch.position.baseline, (std::array{12.0, -4.0, 3.0}));
    // Element 4 is the middle of the 3 x 3 matrix, the variance of the second component: 0.02
    // squared is 4e-4.
    EXPECT_NEAR(epoch.position.covariance[4], 4e-4, 1e-9);
    ASSERT_TRUE(epoch.correction.baselineLength);
    EXPECT_DOUBLE_EQ(*epoch.correction.baselineLength, 13.0);
}

// The board sends only as many packets as were asked for, and connecting asks for a hundred. The
// driver counts them down and must ask again before they run out, or the stream would dry up. It
// does so when a packet arrives with ten left, even if that packet holds only part of a log.
TEST_F(Chc, AsksForMoreOutputWhenTheControllerHasTenPacketsLeft)
{
    ASSERT_TRUE(connect());
    QByteArray logs;
    // The 91st arrives with ten packets left of the hundred requested.
    for (int i = 0; i < 91; ++i)
        logs += SimulatedChc::outputFrames(bestPos({}), 255);
    simulated.send(logs);
    ASSERT_TRUE(eventually([&] { return epochs.size() == 91; }));
    ASSERT_TRUE(eventually([&] { return codes().contains("RG"); }));
    // The data of "RG" is the number of packets as one byte: 'd' is 0x64, which is 100.
    EXPECT_EQ(simulated.frames().front().data, "d");

    // A log whose first frame arrives with ten left, and whose rest comes after the request: the stream goes
    // on, and so does the log.
    ASSERT_TRUE(driver().StartOutput()); // a hundred again
    QByteArray ninety;
    for (int i = 0; i < 90; ++i)
        ninety += SimulatedChc::outputFrames(bestPos({}), 255);
    // Cleared after StartOutput(), whose own "RG" would otherwise be taken for the request this
    // test waits for.
    simulated.clearCommands();
    simulated.send(ninety);
    ASSERT_TRUE(eventually([&] { return epochs.size() == 181; }));
    // Ninety of the hundred are used up and ten are left, but the request waits for the next
    // packet to arrive.
    EXPECT_FALSE(codes().contains("RG"));
    const QByteArray log = bestPos({.latitude = 48.5});
    // The length of the first frame with its framing around the 40 log bytes. Cutting there ends
    // the first send on a frame boundary, so the driver gets one whole packet, but only 40 of the
    // log's 104 bytes.
    const qsizetype first = SimulatedChc::outputFrames(log.left(40), 40).size();
    const QByteArray split = SimulatedChc::outputFrames(log, 40);
    simulated.send(split.left(first));
    ASSERT_TRUE(eventually([&] { return codes().contains("RG"); })) << "more asked for with ten left";
    simulated.send(split.mid(first));
    ASSERT_TRUE(eventually([&] { return epochs.size() == 182; }));
    EXPECT_DOUBLE_EQ(epochs.back().position.geodetic.latitude, 48.5);
    driver().StopOutput();
    EXPECT_EQ(driver().outputCountdown(), 0);
}

// A base start is a series of texts, each of which the board may refuse. The start has to fail
// whether the refusal hits the position at the beginning or an output log near the end.
TEST_F(Chc, StartsABaseAndFailsWhenTheBoardRefusesItsPositionOrOutput)
{
    settings.rover = false;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    ASSERT_TRUE(connect());
    simulated.clear();
    const G2DataPosGeod mark{.latitude = 47.5, .longitude = 8.25, .height = 400.0};
    ASSERT_TRUE(driver().StartBase(mark, u"17"_s));
    const QList<QByteArray> texts = simulated.boardTexts();
    // Guards the fixed positions read below, 0 and 9 to 10, against a shorter list.
    ASSERT_GE(texts.size(), 17);
    // The mark is on the ground and the board wants its antenna: 400 m plus the 2 m antenna height
    // is 402. This is the reverse of the rover, where the height is taken off.
    EXPECT_EQ(texts[0], "fix position 47.5000000000 8.2500000000 402.0000");
    EXPECT_EQ(texts.mid(9, 2),
              (QList<QByteArray>{"interfacemode com2 novatel rtcmv3 off", "dgpstxid rtcmv3 \"17\""}));
    EXPECT_EQ(texts.back(), "log com2 rtcm1033b ontime 10");

    clock.expireWaitsAfter(1s);
    for (const QByteArray& refused : {QByteArray("fix position 47.5000000000 8.2500000000 402.0000"),
                                      QByteArray("log com2 rtcm1004b ontime 1")}) {
        simulated.refuseText(refused);
        EXPECT_FALSE(driver().StartBase(mark, u"17"_s)) << refused.toStdString();
    }
    EXPECT_FALSE(driver().StartBase(mark, u"1\r\nfreset"_s)) << "a station id is a number";
    EXPECT_EQ(driver().GetCapabilities(), 0);
}

/// The base start hands the position and station over in the settings and starts the link; with no
/// position the link says why it is refused.
TEST_F(Chc, ABaseLinkTakesThePositionAndStationFromTheSettings)
{
    // The role, the format and the link kind have to be set before connect().
    settings.rover = false;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.correctionMode = CorrectionLink::ExternalDevice;
    ASSERT_TRUE(connect());
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Base)) << "no base position yet";
    EXPECT_FALSE(driver().lastError().isEmpty());
    // These are the connected driver's own settings. Changing the fixture's `settings` at this
    // point is not what the other tests do to reach a running driver.
    driver().settings().reference = G2DataPosGeod{.latitude = 47.5, .longitude = 8.25, .height = 400.0};
    driver().settings().referenceId = 42;
    simulated.clear();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Base));
    const QList<QByteArray> texts = simulated.boardTexts();
    EXPECT_TRUE(texts.contains("fix position 47.5000000000 8.2500000000 402.0000"))
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("dgpstxid rtcmv3 \"42\""));
}

TEST_F(Chc, PassesTheCastersCorrectionsOnInFramesOfFiftyFiveBytes)
{
    SimulatedCaster caster;
    QByteArray rtcm;
    // Each i below 256 gives a different byte, so all 130 bytes differ and a lost, doubled or
    // swapped one shows up in the comparison.
    for (int i = 0; i < 130; ++i)
        rtcm += char(0xD3 ^ i);
    caster.addStream("RTCM3", rtcm);
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"RTCM3"_s};
    ASSERT_TRUE(connect());
    simulated.clear();
    // The link is started first and the mount point taken second; corrections are expected only
    // after both tasks have succeeded.
    ASSERT_TRUE(manager.driver()->runTaskHere(G2Task::StartLink));
    ASSERT_TRUE(manager.driver()->runTaskHere(G2Task::Mountpoint))
        << manager.driver()->lastError().toStdString();
    // Waits for two rounds of the chunk, so the comparison also covers the seam where one round
    // ends inside a frame and the next begins.
    ASSERT_TRUE(eventually([&] { return simulated.corrections().size() >= 2 * rtcm.size(); }));
    EXPECT_TRUE(simulated.corrections().startsWith(rtcm + rtcm));
    for (const auto& f : simulated.frames()) {
        if (f.code == "VD") {
            EXPECT_LE(f.data.size(), 55);
        }
    }
    // Stopped before the direct write, or the caster's bytes would mix with the 120 counted below.
    manager.driver()->runTaskHere(G2Task::StopLink);

    simulated.clear();
    ASSERT_TRUE(driver().WriteCorrections(QByteArray(120, 'c')));
    ASSERT_TRUE(eventually([&] { return simulated.corrections().size() == 120; }));
    QList<qsizetype> sizes;
    for (const auto& f : simulated.frames())
        sizes << f.data.size();
    // 120 bytes at no more than 55 a frame: two full frames and a rest of 10.
    EXPECT_EQ(sizes, (QList<qsizetype>{55, 55, 10}));
}

/// The '@' module commands among the frames, each as its id and payload in hexadecimal.
static QList<QByteArray> moduleCommands(const QList<SimulatedChc::Frame>& frames)
{
    // In the frame's data the module id is byte 1, the payload length byte 3 and the payload
    // begins at byte 5. The length is read as quint8 because a plain char may be signed and turn
    // 128 or more negative.
    QList<QByteArray> list;
    for (const auto& f : frames)
        if (f.code == "VS")
            list << f.data.mid(1, 1).toHex() + ' ' + f.data.mid(5, quint8(f.data[3])).toHex();
    return list;
}

TEST_F(Chc, ReachesTheCasterThroughItsModemAndRefusesCredentialsThatWouldShiftItsFields)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.modem = {.mode = 8, .apn = u"cmnet"_s, .user = u"sim"_s, .password = u"pin9"_s};
    settings.internet = {
        .address = u"192.168.1.20"_s, .port = 2101, .user = u"rover"_s, .password = u"s3cret"_s};
    ASSERT_TRUE(connect());
    simulated.clear();
    // The modem answers successive state queries with these, and the link counts as up at 4. They
    // match the three stages in the trace: 3 initializing, 2 connecting, 4 connected.
    simulated.setModemStates({3, 2, 4});
    QTemporaryDir folder;
    const QString tracePath = folder.filePath(u"trace.txt"_s);
    driver().port().SetTraceFile(tracePath, u"CHC"_s);
    CGPSSerial::setTracing(true);
    ASSERT_TRUE(manager.driver()->runTaskHere(G2Task::StartLink));
    // Tracing is a static switch, not one of this port, so it is turned off again as soon as the
    // task is done and before the file is read.
    CGPSSerial::setTracing(false);
    // Both passwords went out inside module frames: the trace shows them masked.
    QFile trace(tracePath);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QByteArray traced = trace.readAll();
    EXPECT_TRUE(traced.contains("cmnet"));
    EXPECT_FALSE(traced.contains("pin9"));
    EXPECT_FALSE(traced.contains("s3cret"));
    // The stages on the task's wait box: the module's, then each state the modem reported, in turn.
    const auto at = [&](QByteArrayView text) { return traced.indexOf(text); };
    // indexOf gives -1 for a missing text. The first text is tested for that, and each later one
    // must lie behind its predecessor, so the chain also proves that all of them were found.
    EXPECT_TRUE(at("Setting up the receiver's modem") >= 0 &&
                at("Setting up the receiver's modem") < at("cmnet") &&
                at("cmnet") < at("Initializing TCP connection") &&
                at("Initializing TCP connection") < at("Connecting to NTRIP caster") &&
                at("Connecting to NTRIP caster") < at("Connected to NTRIP caster"))
        << traced.toStdString();
    QList<int> modules;
    QByteArray address, login;
    for (const auto& f : simulated.frames()) {
        if (f.code == "VS") {
            modules << quint8(f.data[1]);
            if (quint8(f.data[1]) == 0x52)
                address = f.data.mid(5, 7);
            if (quint8(f.data[1]) == 0x6B)
                login = f.data.mid(5, quint8(f.data[3]));
        }
    }
    // The order matters to the modem: access point (0x56) and network login (0x57) precede the
    // caster's address (0x52) and login (0x6B). The three 0x63 at the end are the state queries,
    // one for each state set above.
    EXPECT_EQ(modules, (QList<int>{0x60, 0x56, 0x57, 0x52, 0x5D, 0x69, 0x6B, 0x74, 0x2B, 0x63, 0x63, 0x63}));
    EXPECT_EQ(address, QByteArray::fromHex("C0A80114083501"));
    // The explicit 21 is needed: without a length QByteArray would stop at the first zero byte.
    // Zeros end the fields, 6 + 2 + 6 + 7 bytes, which is why a zero inside a password cannot be
    // allowed.
    EXPECT_EQ(login, QByteArray("RTCM3\0m\0rover\0s3cret\0", 21));
    // The network's access point, then its user and password, zero-separated.
    const QList<QByteArray> sent = moduleCommands(simulated.frames());
    EXPECT_EQ(sent.mid(1, 2), (QList<QByteArray>{"56 " + QByteArray("cmnet").toHex(),
                                                 "57 " + QByteArray("sim\0pin9", 8).toHex()}));
    // A network login that would shift the module's fields goes nowhere.
    manager.driver()->settings().modem.user = u"s\ni"_s;
    simulated.clear();
    EXPECT_FALSE(manager.driver()->runTaskHere(G2Task::StartLink));
    // The network login is checked before anything goes to the module, so not even the first
    // command may appear.
    EXPECT_TRUE(moduleCommands(simulated.frames()).isEmpty());
    // Put back so that the failures that follow are due to the caster's password alone.
    manager.driver()->settings().modem.user = u"sim"_s;

    // The second password holds a zero in its middle; the modem would read "s3" as the password
    // and "x" as one more field.
    for (const QString& password : {u"s3\r\ncret"_s, QString(u"s3"_s + QChar(0) + u"x"_s)}) {
        manager.driver()->settings().internet.password = password;
        simulated.clear();
        EXPECT_FALSE(manager.driver()->runTaskHere(G2Task::StartLink));
        for (const auto& f : simulated.frames()) {
            // Unlike the network login, only the login command itself is excluded here; earlier
            // module commands may already have gone out.
            EXPECT_FALSE(f.code == "VS" && quint8(f.data[1]) == 0x6B);
        }
    }
}

TEST_F(Chc, ReadsItsRadioIntoTheRecordAndProgramsItFromThere)
{
    settings.correctionMode = CorrectionLink::Radio;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().HasRadioSettings());
    simulated.clear();
    // Reading fills the driver's radio record, and programming later sends that record back. The
    // record has to be read first, so that values the user leaves alone return as the radio had
    // them.
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio));
    QList<QByteArray> sent;
    // All module commands share the code "VS", so their id is added in hexadecimal to tell them
    // apart.
    for (const auto& f : simulated.frames())
        sent << f.code + (f.code == "VS" ? QByteArray::number(quint8(f.data[1]), 16) : QByteArray());
    EXPECT_EQ(sent.mid(0, 6), (QList<QByteArray>{"RG", "SJ", "SG", "VR", "VS69", "VS6e"}));
    // A reference to the driver's own record: the changes made through it below are what
    // ProgramRadio sends.
    G2DataRadioConfig& radio = driver().radioConfig();
    EXPECT_EQ(radio.modelValue, u"CHC-FX909 (450-470MHz)"_s);
    EXPECT_EQ(radio.protocols.count(), 3);
    EXPECT_EQ(radio.protocols.GetSelected(), 1);
    EXPECT_DOUBLE_EQ(radio.frequency, 450012500.0); // 0x8CA1 steps of 12.5 kHz
    G2Data data;
    ASSERT_TRUE(eventually([&] { return driver().GetData(data) && data.radio.frequency > 0; }));
    EXPECT_EQ(data.radio.secondValue, u"CHC"_s);

    // 450.0125 MHz goes back as 36001 steps, high byte first.
    radio.protocols.Select(6);
    simulated.clear();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_EQ(moduleCommands(simulated.frames()), (QList<QByteArray>{"69 00", "60 06", "6d 8ca1"}));
    // With no frequency there is nothing to program.
    radio.frequencyValid = false;
    // Only the query 69 is expected now. The protocol, though still selected, must not be sent on
    // its own and leave the radio half programmed.
    simulated.clear();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_EQ(moduleCommands(simulated.frames()), (QList<QByteArray>{"69 00"}));
}

TEST_F(Chc, ReadsAndProgramsTheOtherFamilysRadioByItsChannelTable)
{
    settings.correctionMode = CorrectionLink::Radio;
    // Set before connect(), since the driver finds out the radio's family while it connects.
    simulated.setSatelRadio();
    ASSERT_TRUE(connect());
    EXPECT_EQ(driver().radioKind(), 2);
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio));
    G2DataRadioConfig& radio = driver().radioConfig();
    EXPECT_EQ(radio.protocols.GetSelected(), 8);
    EXPECT_EQ(radio.powers.GetSelected(), 3);
    EXPECT_EQ(radio.bandwidths.GetSelected(), 2);
    EXPECT_TRUE(radio.fec.valid);
    // The record holds -1, which goes back as the single byte ff in "82 ff" below.
    EXPECT_EQ(radio.fec.value, -1);
    ASSERT_EQ(radio.channels.size(), 16U);
    // Channel 3 lies at 36005 steps: 450.0625 MHz.
    EXPECT_EQ(radio.channels[2].number, 3);
    // 36005 steps of 12.5 kHz make 450.0625 MHz. Channel numbers start at 1, so channel 3 is at
    // index 2.
    EXPECT_DOUBLE_EQ(radio.channels[2].frequency, 450062500.0);
    EXPECT_EQ(radio.channels[2].text, u"3 - 450.0625 MHz"_s);
    EXPECT_EQ(radio.GetSelectedChannel(), 4);

    radio.SelectChannel(3);
    radio.powers.Select(4);
    simulated.clear();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    // No 6d frequency command as with the first family: this radio gets the channel number in 86.
    // Protocol 8 and bandwidth 2 go back as read, while power and channel carry the new 4 and 3.
    EXPECT_EQ(moduleCommands(simulated.frames()),
              (QList<QByteArray>{"69 00", "60 08", "75 04", "88 02", "82 ff", "86 03"}));
}

TEST_F(Chc, ItsRoverHasNoDataPortLinkAndOnlyTheSecondRadioFamilySendsABasesCorrections)
{
    CGPSConfig& config = manager.config();
    const auto linksAfterConnecting = [&](bool rover) {
        // Connecting narrows the model's link kinds to what the receiver and its role allow.
        // Selecting the model anew brings back the full set, which the next two checks confirm, so
        // one connection's result does not leak into the next.
        EXPECT_EQ(config.SelectModel(int(GnssModel::Chc), 0), int(GnssModel::Chc));
        EXPECT_TRUE(config.model().linkKinds & CorrectionLink::ExternalDevice);
        EXPECT_TRUE(config.model().linkKinds & CorrectionLink::Radio);
        settings.rover = rover;
        // EXPECT and not ASSERT: the latter returns without a value, which a lambda that returns
        // link kinds cannot do.
        EXPECT_TRUE(connect());
        return config.model().linkKinds;
    };
    const quint32 rover = linksAfterConnecting(true);
    EXPECT_FALSE(rover & CorrectionLink::ExternalDevice);
    EXPECT_TRUE(rover & CorrectionLink::Radio);
    EXPECT_TRUE(rover & CorrectionLink::Internet);
    const quint32 base = linksAfterConnecting(false); // its radio of the first family
    EXPECT_FALSE(base & CorrectionLink::Radio);
    EXPECT_TRUE(base & CorrectionLink::ExternalDevice);
    simulated.setSatelRadio();
    EXPECT_TRUE(linksAfterConnecting(false) & CorrectionLink::Radio);
}

TEST_F(Chc, MarksAnOccupationWithEventRecords)
{
    ASSERT_TRUE(connect());
    EXPECT_FALSE(driver().MarkOccupation(OccupationMark::Start, "P1", {})) << "no epoch yet";
    simulated.sendOutput(bestPos({}));
    // The record takes its time and position from the latest epoch, so the mark is refused until
    // one has arrived.
    ASSERT_TRUE(eventually([&] { return epochs.size() == 1; }));
    simulated.clear();
    ASSERT_TRUE(driver().MarkOccupation(OccupationMark::Start, "P1", {}));
    ASSERT_TRUE(driver().MarkOccupation(OccupationMark::Stored, "P1", {}));
    const QList<SimulatedChc::Frame> frames = simulated.frames();
    ASSERT_EQ(frames.size(), 4);
    const QByteArray name = frames[0].data;
    // The length 0x28 = 40 counts from the type byte on: 1 for the type, 36 for week, seconds and
    // position, 3 for the name with its length byte.
    EXPECT_EQ(name.left(5), QByteArray::fromHex("010BF42806")); // 37 + 3 bytes: length, "P1"; type 6
    EXPECT_EQ(qFromLittleEndian<quint32>(name.constData() + 5), kWeek);
    EXPECT_EQ(qFromLittleEndian<double>(name.constData() + 9), 345600.0);
    EXPECT_EQ(qFromLittleEndian<double>(name.constData() + 17), 47.5);
    // The height in the record is the epoch's, with the antenna already taken off: 500 + 47 - 2.
    EXPECT_EQ(qFromLittleEndian<double>(name.constData() + 33), 545.0);
    EXPECT_EQ(name.mid(41, 3), QByteArray("\x02P1"));
    // The check is a 16-bit sum over everything before it, the leading bytes included: 41 bytes
    // and the 3 of the name are 44. It is stored low byte first.
    quint16 sum = 0;
    for (char c : name.first(44))
        sum = quint16(sum + quint8(c));
    EXPECT_EQ(qFromLittleEndian<quint16>(name.constData() + 44), sum);
    EXPECT_EQ(quint8(frames[1].data[4]), 12);
    EXPECT_EQ(frames[2].data, QByteArray::fromHex("0000008910"));
    EXPECT_EQ(quint8(frames[3].data[4]), 7);
    EXPECT_FALSE(driver().MarkOccupation(OccupationMark::Start, "P\n1", {}));
}

TEST_F(ChcGsof, ProgramsItsReportsInFramesOfFiftyFiveBytesAndReadsAReportOverThreePages)
{
    ASSERT_TRUE(connect());
    EXPECT_EQ(driver().board(), G2CHC::Board::Gsof);
    QByteArray program;
    for (const QByteArray& command : connecting) {
        // Stops collecting once the program is whole: 6 framing bytes, 7 leading bytes and nine
        // records of 8 make 85. Frames with the same code that follow belong to something else.
        if (command.startsWith("RZ") && program.size() < 6 + 7 + 9 * 8) {
            EXPECT_LE(command.size() - 2, 55);
            program += command.mid(2);
        }
    }
    ASSERT_EQ(program.size(), 6 + 7 + 9 * 8);
    // The fourth byte, 0x4F = 79, is the length: 7 + 9 x 8, without the 6 framing bytes. fromHex
    // skips the spaces in the text.
    EXPECT_EQ(program.left(11), QByteArray::fromHex("0200644F000000030001 00"));
    EXPECT_EQ(program.mid(11, 8), QByteArray::fromHex("0706 0A 01 03 00 01 00"));

    // Position time (RTK fixed), position, sigma: one report over three pages.
    QByteArray report = QByteArray::fromHex("010A");
    // Big-endian, unlike the other board's logs: 0x14997000 is 345600000 ms, 0x07D0 is week 2000
    // and 0x0C is 12 satellites.
    report += QByteArray::fromHex("1499700007D00C8507");
    report += '\0';
    report += QByteArray::fromHex("0218");
    // Angles travel in radians, hence the division by 180/pi. The height is already above the
    // ellipsoid: 549 less the 2 m antenna gives the 547 expected below, with no undulation added.
    for (double v : {47.5 / 57.29577951308232, 8.25 / 57.29577951308232, 549.0}) {
        char b[8];
        qToBigEndian(v, b);
        report += QByteArray(b, 8);
    }
    report += QByteArray::fromHex("0C26");
    QByteArray sigma(38, '\0');
    qToBigEndian(0.01f, sigma.data() + 4);  // east
    qToBigEndian(0.02f, sigma.data() + 8);  // north
    qToBigEndian(0.03f, sigma.data() + 16); // up
    report += sigma;
    QByteArray packets;
    for (int page = 0; page < 3; ++page) {
        // The report is 12 + 26 + 40 = 78 bytes, so the pages hold 25, 25 and 28. The cut at 25
        // falls into the longitude and the one at 50 into the sigma record: no record may be read
        // before the pages are joined.
        const QByteArray part = report.mid(page * 25, page < 2 ? 25 : -1);
        QByteArray packet =
            QByteArray::fromHex("020040") + char(part.size() + 3) + char(0) + char(page) + char(2) + part;
        // The sum leaves out the leading 0x02 and takes in the status, type and length bytes as
        // well as the data.
        quint8 sum = 0;
        for (qsizetype i = 1; i < packet.size(); ++i)
            sum = quint8(sum + quint8(packet[i]));
        packets += SimulatedChc::outputFrames(packet + char(sum) + '\x03', 255);
    }
    simulated.send(packets);
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    EXPECT_EQ(epochs.size(), 1U);
    const G2DataPosition& p = epochs[0].position;
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_NEAR(p.geodetic.latitude, 47.5, 1e-12);
    EXPECT_NEAR(p.geodetic.height, 547.0, 1e-9);
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevEast), 0.01f);
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevNorth), 0.02f);
    EXPECT_EQ(p.satellites, 12);
}

TEST_F(Chc, SendsTheRtcm2MessagesOfTheProfilesSet)
{
    settings.rover = false;
    settings.correctionFormat = CorrectionFormat::Rtcm2;
    ASSERT_TRUE(connect());
    const G2DataPosGeod mark{.latitude = 47.5, .longitude = 8.25, .height = 400.0};
    const std::pair<int, QList<QByteArray>> sets[] = {
        {1, {"log com2 rtcm1819b ontime 1.0"}},
        {2, {"log com2 rtcm1b ontime 1.0"}},
        {4, {"log com2 rtcm1b ontime 1.0", "log com2 rtcm1819b ontime 1.0"}},
    };
    for (const auto& [set, logs] : sets) {
        // The set is read at each base start, so it can change on the connected driver without
        // connecting again.
        driver().settings().rtcmSet = set;
        simulated.clear();
        ASSERT_TRUE(driver().StartBase(mark, u"17"_s));
        const QList<QByteArray> texts = simulated.boardTexts();
        // This text serves as the anchor: the logs of the set follow directly after it.
        const qsizetype at = texts.indexOf("log com2 rtcm22b ontime 15.0");
        ASSERT_GE(at, 0);
        EXPECT_EQ(texts.mid(at + 1, logs.size()), logs) << set;
        // Counts over the whole list, so a message of another set sent anywhere else also fails
        // the test.
        EXPECT_EQ(texts.count("log com2 rtcm1b ontime 1.0") + texts.count("log com2 rtcm1819b ontime 1.0"),
                  logs.size());
    }
}

TEST_F(ChcGsof, ItsBaseSendsTheRtcm2SubTypeOfTheProfilesSet)
{
    settings.rover = false;
    settings.correctionFormat = CorrectionFormat::Rtcm2;
    ASSERT_TRUE(connect());
    const G2DataPosGeod mark{.latitude = 47.5, .longitude = 8.25, .height = 400.0};
    // The output record: 7, 8, kind 3, port 1, rate 3, 0, the sub-type, 0, 0, 0.
    for (const auto& [set, subType] : {std::pair{1, 9}, {2, 10}, {4, 11}}) {
        driver().settings().rtcmSet = set;
        simulated.clear();
        ASSERT_TRUE(driver().StartBase(mark, u"17"_s));
        const QByteArray record = QByteArray::fromHex("070803010300") + char(subType) + QByteArray(3, '\0');
        // The record is looked for anywhere inside a frame, as other records are programmed along
        // with it.
        EXPECT_TRUE(std::ranges::any_of(simulated.frames(), [&](const auto& f) {
            return f.code == "RZ" && f.data.contains(record);
        })) << set;
    }
}

TEST_F(ChcGsof, TakesTheSatellitesOfItsDetailRecords)
{
    ASSERT_TRUE(connect());
    // Wraps one record as a report of a single page: the three zero bytes are the report's number,
    // the page and the last page, which is why the length is the record's size plus 3.
    const auto send = [&](const QByteArray& record) {
        QByteArray packet =
            QByteArray::fromHex("020040") + char(record.size() + 3) + QByteArray(3, '\0') + record;
        quint8 sum = 0;
        for (qsizetype i = 1; i < packet.size(); ++i)
            sum = quint8(sum + quint8(packet[i]));
        simulated.send(SimulatedChc::outputFrames(packet + char(sum) + '\x03', 255));
    };
    // Record 48 (0x30), first page (0x10), two satellites: GPS 7 used at 35 degrees, azimuth 258, 180 x 0.25
    // dB-Hz; GLONASS 3 unused at -5 degrees, azimuth -10, 100 x 0.25. The count of 3 is more than the record
    // holds.
    send(QByteArray::fromHex("3017"
                             "01"
                             "10"
                             "03"
                             "0700400023010"
                             "2b40000"
                             "030200"
                             "00fbfff6640000"));
    G2Data data;
    ASSERT_TRUE(eventually([&] { return driver().GetData(data) && data.satellites.count() == 2; }));
    const G2DataSatellite* gps = data.satellites.find(7, Constellation::Gps);
    ASSERT_TRUE(gps);
    EXPECT_TRUE(gps->used);
    EXPECT_EQ(gps->elevation, 35);
    // The azimuth is two signed bytes, high byte first: 01 02 is 258 and ff f6 is -10. Read as one
    // byte, or as unsigned, one of the two would come out wrong.
    EXPECT_EQ(gps->azimuth, 258);
    EXPECT_DOUBLE_EQ(gps->snr[0], 45.0);
    const G2DataSatellite* glonass = data.satellites.find(3, Constellation::Glonass);
    ASSERT_TRUE(glonass);
    EXPECT_FALSE(glonass->used);
    EXPECT_EQ(glonass->elevation, -5);
    EXPECT_EQ(glonass->azimuth, -10);
    // Record 34 (0x22) replaces the whole list.
    send(QByteArray::fromHex("220b"
                             "01"
                             "0905400014005a800000"));
    ASSERT_TRUE(eventually([&] { return driver().GetData(data) && data.satellites.count() == 1; }));
    EXPECT_TRUE(data.satellites.find(9, Constellation::BeiDou));
}

TEST_F(Chc, TheTaskMenusOutputRateReprogramsThePositionLog)
{
    ASSERT_TRUE(connect());
    const struct {
        int code;
        const char* log;
    } rates[] = {
        {2, "log bestposb ontime 0.5"}, {4, "log bestposb ontime 0.2"}, {1, "log bestposb ontime 1.0"}};
    // The code is not a rate in hertz: 2 gives an interval of 0.5 s, but 4 gives 0.2 s. Going back
    // to 1 at the end shows that a faster rate can be undone.
    for (const auto& rate : rates) {
        simulated.clearCommands();
        EXPECT_TRUE(manager.driver()->SetOutputMode(rate.code));
        EXPECT_EQ(manager.driver()->outputRate(), rate.code);
        // The output stops, the logs are programmed afresh, and a hundred packets are asked for again.
        const QList<SimulatedChc::Frame> frames = simulated.frames();
        ASSERT_GE(frames.size(), 3);
        EXPECT_EQ(frames.front().code, "RG");
        // A request for zero packets is how the output is stopped.
        EXPECT_EQ(frames.front().data, QByteArray(1, '\0'));
        EXPECT_EQ(frames.back().code, "RG");
        EXPECT_EQ(frames.back().data, "d");
        const QList<QByteArray> texts = simulated.boardTexts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.front(), "unlogall thisport");
        EXPECT_EQ(texts.back(), rate.log);
    }
}

TEST_F(Chc, ALogCutByASilenceIsNotJoinedToWhatFollowsIt)
{
    ASSERT_TRUE(connect());
    const QByteArray log = bestPos({.latitude = 48.5});
    simulated.sendOutput(log.left(40));
    // Makes sure the first 40 bytes have arrived before the clock jumps; otherwise the silence
    // could fall before the piece it is meant to cut off.
    ASSERT_TRUE(eventually([&] { return manager.driver()->isDataFlowing(); }));
    clock.advance(5s);
    ASSERT_TRUE(eventually([&] { return !manager.driver()->isDataFlowing(); })) << "the receiver fell silent";
    // The two pieces together would be a valid log at 48.5 with a correct CRC, so only the pause
    // tells the driver to drop the first. The rest has no beginning and must be skipped too.
    simulated.sendOutput(log.mid(40));
    simulated.sendOutput(bestPos({.latitude = 47.25}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    EXPECT_EQ(epochs.size(), 1U);
    EXPECT_DOUBLE_EQ(epochs.back().position.geodetic.latitude, 47.25);
}

TEST_F(Chc, MeteredOutputIsCountedAndTheLastPacketAsksForMore)
{
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartOutput());
    ASSERT_EQ(driver().outputCountdown(), 100);
    // An item of "RH" output is 8 x its first byte + 10 bytes long: 2 gives 26, sent in two frames.
    QByteArray item(26, '\x11');
    item[0] = 2;
    simulated.send(SimulatedChc::frame("RH", item.left(13)) + SimulatedChc::frame("RH", item.mid(13)));
    // One item in two frames lowers the count by one: items are counted here, not frames.
    ASSERT_TRUE(eventually([&] { return driver().outputCountdown() == 99; }));
    for (int i = 0; i < 98; ++i)
        simulated.send(SimulatedChc::frame("RH", item));
    // 99 - 98 = 1. The count went past ten without a new request, which would have set it back to
    // 100; for these items the driver waits for the last one.
    ASSERT_TRUE(eventually([&] { return driver().outputCountdown() == 1; }));
    simulated.clearCommands();
    simulated.send(SimulatedChc::frame("RH", item));
    ASSERT_TRUE(eventually([&] { return simulated.frames().size() >= 1; })) << "more asked for";
    EXPECT_EQ(simulated.frames().front().code, "RG");
    EXPECT_EQ(simulated.frames().front().data, "d");
}

TEST_F(ChcGsof, ItsGgaGivesTheCorrectionAgeAndItsSatellitesTheirUse)
{
    ASSERT_TRUE(connect());
    simulated.sendOutput(
        nmeaFrame("GPGGA,123520.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,3.0,0042"));
    G2Data data;
    // The age of 3.0 s is the last field but one, before the station 0042. The sentence is awaited
    // through GetData() and not through an epoch.
    ASSERT_TRUE(eventually([&] { return manager.driver()->GetData(data) && data.correction.age == 3.0; }));
    simulated.sendOutput(nmeaFrame("GPGSV,1,1,02,02,40,060,40,05,56,150,44"));
    ASSERT_TRUE(eventually([&] { return manager.driver()->GetData(data) && data.satellites.count() == 2; }));
}
