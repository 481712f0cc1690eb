#include "gnss/G2.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/StripStandIn.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/zarn/G2Zarn.h"
#include "instrument/link/CGPSSerial.h"
#include "support/FakeClock.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedZarn.h"
#include "support/ui/ScreenDriver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <thread>

namespace {

constexpr int kReceiverPort = 7;
constexpr quint32 kZarnModel = 0x00020001;
constexpr quint32 kTiltModel = 0x00020004;

/// Written out by hand from the frame layout: '^', id, complement, length, payload, exclusive-or.
const QByteArray kRadioRoverRtcm3Mask10 = QByteArray::fromHex("5E08F7051201FF0A6321");
/// The STX packets of the elevation settings for mask 12: the group, then the settings record, each
/// behind the application file's header; check bytes summed by hand.
const QByteArray kMaskGroup = QByteArray::fromHex("0200640a000000030001000a01007d03");
const QByteArray kMask12 = QByteArray::fromHex("02006414000000030001000a010001080c01630000000000"
                                               "0003");

/// A tilt sensor frame whose first axis reads `a` (1024 level, scale 1024) and whose magnetometer reads 100
/// along X alone.
QByteArray tiltFrame(quint16 a)
{
    QByteArray p(36, '\0');
    qToLittleEndian(a, p.data() + 1);
    qToLittleEndian(quint16(1024), p.data() + 3);
    qToLittleEndian(quint16(1024), p.data() + 7);
    qToLittleEndian(quint16(1024), p.data() + 9);
    qToLittleEndian(quint16(1024), p.data() + 11);
    qToBigEndian(qint16(100), p.data() + 13);
    return SimulatedZarn::frame(117, p);
}

/// A receiver of caret frames connected through the manager.
class Zarn : public DriverFixture<SimulatedZarn> {
protected:
    Zarn() : DriverFixture(kZarnModel, 115200) { settings.elevationMask = 12; }
    G2Zarn& driver() { return driverAs<G2Zarn>(); }
    /// The frames of id `id` that the receiver got.
    QList<SimulatedZarn::Frame> framesOf(quint8 id) const
    {
        QList<SimulatedZarn::Frame> list;
        for (const auto& f : simulated.frames())
            if (f.id == id)
                list << f;
        return list;
    }
};

} // namespace

TEST_F(Zarn, AsksTheBoardsKindBeforeTheMaskSoThatTheMaskReachesTheBoard)
{
    ASSERT_TRUE(connect());
    EXPECT_EQ(driver().board(), G2Zarn::Board::Gsof);
    const QList<quint8> ids = simulated.ids();
    ASSERT_GE(ids.size(), 3);
    EXPECT_EQ(ids.mid(0, 3), (QList<quint8>{1, 6, 26}));
    QList<QByteArray> packets;
    for (const auto& f : framesOf(11))
        packets << f.payload;
    EXPECT_TRUE(packets.contains(kMaskGroup));
    EXPECT_TRUE(packets.contains(kMask12));
    // The output comes on last, all nine records in one packet.
    ASSERT_FALSE(packets.isEmpty());
    EXPECT_EQ(packets.back().size(), 6 + 7 + 72);
    EXPECT_EQ(driver().outputStopDepth(), 0);
}

TEST_F(Zarn, TellsTheNovAtelBoardItsAntennaMaskAndUndulationEachOnALineOfItsOwn)
{
    simulated.setBoardKind(1);
    ASSERT_TRUE(connect());
    EXPECT_EQ(driver().board(), G2Zarn::Board::NovAtel);
    // The texts are sent without waiting: the last of them may still be on its way.
    QList<QByteArray> texts;
    EXPECT_TRUE(eventually([&] {
        texts.clear();
        for (const auto& f : framesOf(11))
            texts << f.payload;
        return texts.contains("log refstationinfob onchanged\r\n");
    }));
    // The board reads up to the line end: a text without one would run into the next.
    EXPECT_TRUE(texts.contains("rtkantenna unknown disable\r\n"));
    EXPECT_TRUE(texts.contains("elevationcutoff all 12\r\n"));
    EXPECT_TRUE(texts.contains("undulation user 0\r\n"));
    EXPECT_TRUE(texts.contains("log bestposb ontime 1.0\r\n"));
    for (const QByteArray& text : texts)
        EXPECT_TRUE(text.endsWith("\r\n") && text.count('\n') == 1) << text.toStdString();
}

/// A bestpos body laid out by the log's field offsets: status, type, position, sigmas, age, satellites.
static QByteArray bestPos(quint32 type, quint8 inSolution, double latitude = 49.0)
{
    QByteArray body(72, '\0');
    qToLittleEndian<quint32>(0, body.data());
    qToLittleEndian<quint32>(type, body.data() + 4);
    qToLittleEndian(latitude, body.data() + 8);
    qToLittleEndian(-117.0, body.data() + 16);
    qToLittleEndian(600.0, body.data() + 24);
    qToLittleEndian(0.02F, body.data() + 40);
    qToLittleEndian(0.01F, body.data() + 44);
    qToLittleEndian(0.03F, body.data() + 48);
    qToLittleEndian(1.5F, body.data() + 56);
    body[65] = char(inSolution);
    return NovAtel::frame(42, 2400, 345600000, body);
}

TEST_F(Zarn, TheNovAtelBoardsBestPositionsKeepAnUnlistedTypesSolution)
{
    simulated.setBoardKind(1);
    ASSERT_TRUE(connect());
    QByteArray corrupt = bestPos(50, 14, 10.0);
    corrupt[40] = char(corrupt[40] ^ 1);
    simulated.send(corrupt + bestPos(50, 14));
    ASSERT_TRUE(waitForEpochs(1));
    const G2DataPosition& p = epochs.back().position;
    EXPECT_NEAR(p.geodetic.latitude, 49.0, 1e-12) << "the log with a wrong CRC is dropped";
    EXPECT_NEAR(p.geodetic.height, 598.0, 1e-9);
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevNorth), 0.02F);
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevEast), 0.01F);
    EXPECT_EQ(epochs.back().correction.age, 1.5F);
    // Type 19 is not in the table: the solution before stands. Three satellites are no solution.
    simulated.send(bestPos(19, 14));
    ASSERT_TRUE(waitForEpochs(2));
    EXPECT_EQ(epochs.back().position.solution, Solution::RtkFixed);
    simulated.send(bestPos(50, 3));
    ASSERT_TRUE(waitForEpochs(3));
    EXPECT_EQ(epochs.back().position.solution, Solution::None);
}

/// The board's dilutions and RTK baseline go with the next position. PDOP 2.5 and HDOP 1.5 leave VDOP
/// sqrt(6.25 - 2.25) = 2; a baseline of 30, -40, 120 is 130 long; a PDOP of 9999 means none at all.
TEST_F(Zarn, TheNovAtelBoardsDilutionsAndBaselineGoWithItsPositions)
{
    simulated.setBoardKind(1);
    ASSERT_TRUE(connect());
    const auto dops = [](float pdop, float hdop) {
        QByteArray body(12, '\0');
        qToLittleEndian(pdop, body.data() + 4);
        qToLittleEndian(hdop, body.data() + 8);
        return NovAtel::frame(174, 2400, 345600000, body);
    };
    QByteArray line(44, '\0');
    for (const auto& [at, value] : {std::pair(8, 30.0), {16, -40.0}, {24, 120.0}})
        qToLittleEndian(value, line.data() + at);
    for (const auto& [at, sigma] : {std::pair(32, 0.01F), {36, 0.02F}, {40, 0.03F}})
        qToLittleEndian(sigma, line.data() + at);
    simulated.send(dops(2.5F, 1.5F) + NovAtel::frame(686, 2400, 345600000, line) + bestPos(50, 14));
    ASSERT_TRUE(waitForEpochs(1));
    const G2Data& first = epochs.back();
    EXPECT_DOUBLE_EQ(first.satellites.pdop, 2.5);
    EXPECT_DOUBLE_EQ(first.position.pdop, 2.5);
    EXPECT_DOUBLE_EQ(first.satellites.hdop, 1.5);
    EXPECT_DOUBLE_EQ(first.satellites.vdop, 2.0);
    EXPECT_EQ(first.position.baseline, (std::array{30.0, -40.0, 120.0}));
    EXPECT_NEAR(first.position.covariance[0], 1e-4, 1e-9);
    EXPECT_NEAR(first.position.covariance[4], 4e-4, 1e-9);
    EXPECT_NEAR(first.position.covariance[8], 9e-4, 1e-9);
    EXPECT_EQ(first.position.covariance[1], 0.0);
    ASSERT_TRUE(first.correction.baselineLength);
    EXPECT_DOUBLE_EQ(*first.correction.baselineLength, 130.0);

    simulated.send(dops(9999.0F, 1.5F) + bestPos(50, 14));
    ASSERT_TRUE(waitForEpochs(2));
    EXPECT_EQ(epochs.back().satellites.pdop, 0.0);
    EXPECT_EQ(epochs.back().satellites.hdop, 0.0);
    EXPECT_EQ(epochs.back().satellites.vdop, 0.0);
}

TEST_F(Zarn, AnAcknowledgementThatDataFollowInOneReadStillPasses)
{
    SimulatedZarn::Epoch epoch;
    simulated.appendToAnswers(SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().SetElevationMask());
    EXPECT_TRUE(driver().StopOutput());
    EXPECT_TRUE(driver().StartOutput());
    simulated.refusePackets(true);
    EXPECT_FALSE(driver().SetElevationMask());
}

TEST_F(Zarn, ARadioRoverTakesItsCorrectionsWithTheFramesOfItsPart)
{
    settings.correctionMode = CorrectionLink::Radio;
    settings.correctionPort = 2;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.elevationMask = 10;
    ASSERT_TRUE(connect());
    simulated.clear();
    const auto before = clock.elapsed();
    ASSERT_TRUE(driver().runTaskHere(G2Task::StartLink));
    EXPECT_GE(clock.elapsed() - before, G2Zarn::kInputSettle);
    // The radio is powered, the modem off, then the link mode.
    const auto linkModes = framesOf(8);
    ASSERT_EQ(linkModes.size(), 1);
    EXPECT_EQ(linkModes[0].bytes, kRadioRoverRtcm3Mask10);
    EXPECT_EQ(framesOf(24).value(0).payload, QByteArray(1, '\0'));
    EXPECT_EQ(framesOf(25).value(0).payload, QByteArray(1, '\1'));
    EXPECT_TRUE(driver().isLinkActive());
}

TEST_F(Zarn, LinkModeBytesFollowThePortAndTheLink)
{
    struct Case {
        int mode;
        int port;
        int format;
        quint8 linkByte;
        quint8 formatCode;
    };
    const Case cases[] = {
        {CorrectionLink::ExternalDevice, 1, CorrectionFormat::Rtcm3, 130, 1},
        {CorrectionLink::ExternalDevice, 0, CorrectionFormat::Rtcm2, 2, 0},
        {CorrectionLink::Radio, 0, CorrectionFormat::CmrPlus, 18, 2},
        {CorrectionLink::Internet, 0, CorrectionFormat::Cmr, 66, 2},
    };
    ASSERT_TRUE(connect());
    for (const Case& c : cases) {
        driver().settings().correctionMode = c.mode;
        driver().settings().correctionPort = c.port;
        simulated.clear();
        ASSERT_TRUE(driver().SetRoverInputFormat(c.format));
        const auto frames = framesOf(8);
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(quint8(frames[0].payload[0]), c.linkByte) << c.mode << " " << c.port;
        EXPECT_EQ(quint8(frames[0].payload[1]), c.formatCode) << c.format;
    }
}

/// The position flags name the solution; each one made with corrections comes with an age of one second,
/// the others with none.
TEST_F(Zarn, EverySolutionMadeWithCorrectionsHasACorrectionAge)
{
    ASSERT_TRUE(connect());
    const struct {
        quint8 flags2;
        int solution;
        std::optional<double> age;
    } cases[] = {
        {1, Solution::Dgps, 1.0}, {3, Solution::RtkFloat, 1.0},  {7, Solution::RtkFixed, 1.0},
        {4, Solution::Sbas, {}},  {0, Solution::Autonomous, {}}, {5, Solution::Autonomous, {}},
    };
    size_t count = 0;
    for (const auto& c : cases) {
        simulated.send(SimulatedZarn::gsofEpoch({.milliseconds = 345600000 + quint32(count) * 1000,
                                                 .flags2 = c.flags2,
                                                 .transmission = quint8(count + 1)}));
        ASSERT_TRUE(waitForEpochs(++count)) << int(c.flags2);
        EXPECT_EQ(epochs.back().position.solution, c.solution) << int(c.flags2);
        EXPECT_EQ(epochs.back().correction.age, c.age) << int(c.flags2);
    }
}

TEST_F(Zarn, AFixedEpochReachesTheManagerAtTheGroundMarkWithItsSigmasInPlace)
{
    ASSERT_TRUE(connect());
    SimulatedZarn::Epoch epoch;
    simulated.send(SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(1));
    const G2DataPosition& p = epochs.back().position;
    EXPECT_NEAR(p.geodetic.latitude, 49.0, 1e-12);
    EXPECT_NEAR(p.geodetic.longitude, -117.0, 1e-12);
    EXPECT_NEAR(p.geodetic.height, 598.0, 1e-9);
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_EQ(p.satellites, 14);
    // North to the latitude's deviation, east to the longitude's.
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevNorth), 0.020F);
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevEast), 0.010F);
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevVertical), 0.030F);
    // Week 2400, 345600 s: Thursday 2026-01-08 00:00:00 GPS, less 18 leap seconds.
    EXPECT_EQ(p.time, QDateTime(QDate(2026, 1, 7), QTime(23, 59, 42), Qt::UTC));
}

TEST_F(Zarn, AStreamCutAnywhereOrBrokenByGarbageGivesTheSameEpochs)
{
    ASSERT_TRUE(connect());
    SimulatedZarn::Epoch first, second;
    second.latitude = 49.5;
    second.transmission = 2;
    QByteArray broken = SimulatedZarn::gsofEpoch(first);
    broken[broken.size() - 2] = char(broken[broken.size() - 2] + 1); // its check byte
    // Garbage, a frame header claiming more than is there, a broken packet, then two good epochs.
    const QByteArray stream = QByteArray("\x01\xAA\x5E\x07", 4) + "junk" + broken +
                              SimulatedZarn::gsofEpoch(first) + QByteArray("\x02\x00\x40\xFF", 4) +
                              SimulatedZarn::gsofEpoch(second);
    simulated.line().setChunkSize(7);
    simulated.send(stream);
    // The false length holds the scan until that many bytes are in; then it moves past it.
    SimulatedZarn::Epoch later;
    later.latitude = 50.0;
    later.transmission = 3;
    for (int i = 0; i < 4; ++i)
        simulated.send(SimulatedZarn::gsofEpoch(later));
    const bool arrived = waitForEpochs(3);
    manager.Disconnect();
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(epochs[0].position.geodetic.latitude, 49.0, 1e-12);
    EXPECT_NEAR(epochs[1].position.geodetic.latitude, 49.5, 1e-12);
    EXPECT_NEAR(epochs[2].position.geodetic.latitude, 50.0, 1e-12);
}

TEST_F(Zarn, AnEpochCutByASilenceIsNotJoinedToWhatFollowsIt)
{
    ASSERT_TRUE(connect());
    SimulatedZarn::Epoch cut, next;
    cut.latitude = 49.5;
    next.latitude = 50.0;
    next.transmission = 2;
    const QByteArray packet = SimulatedZarn::gsofEpoch(cut);
    simulated.send(packet.left(packet.size() / 2));
    ASSERT_TRUE(eventually([&] { return manager.driver()->isDataFlowing(); }));
    clock.advance(5s);
    ASSERT_TRUE(eventually([&] { return !manager.driver()->isDataFlowing(); })) << "the receiver fell silent";
    simulated.send(packet.sliced(packet.size() / 2) + SimulatedZarn::gsofEpoch(next));
    ASSERT_TRUE(waitForEpochs(1));
    EXPECT_EQ(epochs.size(), 1U);
    EXPECT_NEAR(epochs.back().position.geodetic.latitude, 50.0, 1e-12);
}

TEST_F(Zarn, ABaseWithoutItsPositionOrOutputIsNoBase)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::Radio;
    ASSERT_TRUE(connect());
    const G2DataPosGeod position{.latitude = 49.5, .longitude = -117.25, .height = 600.0};
    simulated.clear();
    ASSERT_TRUE(driver().StartBase(position, u"42"_s));
    const auto base = framesOf(114);
    ASSERT_EQ(base.size(), 1);
    // Worked out with Python's struct: format 1, station 42, " Base    ", radians and metres big-endian.
    EXPECT_EQ(base[0].payload, QByteArray::fromHex("012a2042617365202020203feba5614317cb34c0005f0633b0ad05"
                                                   "4082d00000000000"));
    EXPECT_EQ(framesOf(8).value(0).payload, QByteArray(1, char(17)));

    simulated.ignore(114);
    clock.expireWaitsAfter(200ms);
    const auto before = clock.elapsed();
    EXPECT_FALSE(driver().StartBase(position, u"42"_s));
    // Each of the five sends waited its full time.
    EXPECT_GE(clock.elapsed() - before, 25s);
    EXPECT_EQ(framesOf(114).size(), 1 + G2Zarn::kSends);
}

TEST_F(Zarn, ABoardOfUnknownKindStartsNoBase)
{
    simulated.setBoardKind(9);
    settings.rover = false;
    ASSERT_TRUE(connect());
    EXPECT_EQ(driver().board(), G2Zarn::Board::None);
    EXPECT_FALSE(driver().StartBase({.latitude = 49, .longitude = -117, .height = 600}, u"1"_s));
    EXPECT_EQ(driver().GetCapabilities(), 0);
}

TEST_F(Zarn, RecordsUnderEightCharactersOfItsNameAndRefusesControlCharacters)
{
    settings.antennaHeightToReferencePoint = 1.5;
    ASSERT_TRUE(connect());
    simulated.clear();
    ASSERT_TRUE(driver().StartRawLogging("STATION12345", 16, 1));
    const auto frames = framesOf(135);
    ASSERT_EQ(frames.size(), 1);
    // 1, name, 1, 1.5 as a little-endian float, name, 8.
    EXPECT_EQ(frames[0].payload, QByteArray::fromHex("0153544154494f4e3101"
                                                     "0000c03f"
                                                     "53544154494f4e31"
                                                     "08"));
    QString file;
    ASSERT_TRUE(driver().GetLoggingStatus(file));
    EXPECT_EQ(file, u"RAW00001"_s);
    EXPECT_TRUE(driver().StopRawLogging());
    EXPECT_FALSE(driver().StartRawLogging("A\rB", 16, 1));
}

TEST_F(Zarn, RecordsAndMarksWithTheAntennaHeightInForceNotTheOneItConnectedWith)
{
    settings.antennaHeightToReferencePoint = 1.5;
    ASSERT_TRUE(connect());
    simulated.send(SimulatedZarn::gsofEpoch({.height = 602.0}));
    ASSERT_TRUE(waitForEpochs(1));
    // Changed in the store dialog while connected; no antenna chosen, so 2.5 m to the reference point.
    manager.setEnteredAntennaHeight(2.5);
    simulated.clear();
    ASSERT_TRUE(driver().StartRawLogging("ROVER", 16, 1));
    ASSERT_TRUE(driver().MarkOccupation(OccupationMark::Start, "P1", {}));
    // 2.5 as a little-endian float is 00 00 20 40: after 1, the name's eight bytes and 1 in the recording,
    // at byte 15 of the occupation's begin.
    ASSERT_EQ(framesOf(135).size(), 1);
    EXPECT_EQ(framesOf(135)[0].payload.mid(10, 4).toHex(), "00002040");
    ASSERT_EQ(framesOf(136).size(), 1);
    EXPECT_EQ(framesOf(136)[0].payload.mid(15, 4).toHex(), "00002040");
}

TEST_F(Zarn, ARoverOnTheInternetTakesTheCastersBytesWhole)
{
    SimulatedCaster caster;
    const QByteArray rtcm = QByteArray::fromHex("d300133ed7d30202980edeef34b4bd62ac0941986f33");
    caster.addStream("RTCM3", rtcm);
    settings.correctionMode = CorrectionLink::Internet;
    // The controller's corrections go to port 2 whatever port the profile named.
    settings.correctionPort = 1;
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"RTCM3"_s};
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().runTaskHere(G2Task::StartLink));
    EXPECT_EQ(driver().sourceTable().GetCount(), 1);
    ASSERT_TRUE(driver().runTaskHere(G2Task::Mountpoint));
    EXPECT_EQ(framesOf(8).value(0).payload.left(1), QByteArray(1, char(66)));
    ASSERT_TRUE(eventually([&] { return simulated.corrections().contains(rtcm + rtcm); }));
    manager.Disconnect();
}

TEST_F(Zarn, TheTiltSensorsReadingsGoWithTheNextEpochAndImpossibleOnesAreDropped)
{
    settings.model = kTiltModel;
    auto& bubble = settings.profile.ElectronicBubble;
    bubble.MagneticDeclinationComputed = false;
    bubble.MagneticDeclinationValue = 5.0;
    bubble.TiltRejectValue = 20.0;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().HasTiltSensor());
    const auto sensor = [](quint16 a, quint16 scale) {
        QByteArray p(36, '\0');
        qToLittleEndian(a, p.data() + 1);
        qToLittleEndian(quint16(1024), p.data() + 3);
        qToLittleEndian(scale, p.data() + 7);
        qToLittleEndian(quint16(1024), p.data() + 9);
        qToLittleEndian(quint16(1024), p.data() + 11);
        qToBigEndian(qint16(100), p.data() + 13); // magnetometer X
        return SimulatedZarn::frame(117, p);
    };
    SimulatedZarn::Epoch epoch;
    // No scale, or a reading beyond the sensor's range, is no sample.
    simulated.send(sensor(1536, 0) + sensor(3000, 1024) + SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(1));
    EXPECT_FALSE(epochs.back().position.tilt.tiltValid);
    simulated.send(sensor(1536, 1024) + SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(2));
    const GnssTiltReading& tilt = epochs.back().position.tilt;
    ASSERT_TRUE(tilt.tiltValid);
    // asin(512 / 1024) is 30 degrees; the zero readings take nothing off.
    EXPECT_NEAR(tilt.tiltX, 30.0, 1e-9);
    EXPECT_NEAR(tilt.tiltY, 0.0, 1e-12);
    // The field along X alone, pitch 0: h1 = x, h2 = 0, so the compass reads 180 - 0; the declination
    // east of 5 degrees makes it 185. A lean of 30 degrees is beyond the limit of 20.
    EXPECT_NEAR(tilt.heading, 185.0, 1e-9);
    EXPECT_TRUE(tilt.warning);
    // With the bubble off the readings are no tilt, and the heading is the compass's own. The driver takes
    // its settings when it connects.
    bubble.Enable = false;
    ASSERT_TRUE(connect());
    simulated.send(sensor(1536, 1024) + SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(3));
    EXPECT_FALSE(epochs.back().position.tilt.tiltValid);
    EXPECT_NEAR(epochs.back().position.tilt.heading, 180.0, 1e-9);
}

TEST_F(Zarn, AScreenThatAsksForTheRecordingOnEveryEpochGetsItsAnswerWhileEpochsStream)
{
    ASSERT_TRUE(connect());
    std::atomic<bool> streaming = true;
    std::jthread stream([&] {
        for (quint8 i = 0; streaming; ++i) {
            SimulatedZarn::Epoch epoch;
            epoch.transmission = i;
            simulated.send(SimulatedZarn::gsofEpoch(epoch));
            std::this_thread::sleep_for(100ms);
        }
    });
    // As the measurement screen does: each epoch asks again while the first query still waits. The screen
    // goes with the test's end, before the fixture takes the driver down and its last epochs arrive.
    const QObject screen;
    QObject::connect(&manager, &G2::epochArrived, &screen,
                     [&](const G2Data&, bool) { (void)driver().IsRawLogging(); });
    simulated.clear();
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(driver().IsRawLogging());
    streaming = false;
    // One frame went out and was answered; no query nested into its wait.
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(framesOf(137).size(), 1);
}

TEST_F(Zarn, ReadsItsRadioIntoTheRecordAndProgramsItBackFromThere)
{
    settings.correctionMode = CorrectionLink::Radio;
    settings.correctionPort = 2;
    // A radio programmed by protocol and frequency: protocol 0x31, 450.125 MHz (43E11000 as a big-endian
    // float), bandwidth 2.
    simulated.answerWith(26, {QByteArray(1, '\2')});
    simulated.answerWith(66, {QByteArray::fromHex("203143e1100002")});
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().HasRadioSettings());
    simulated.clear();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio));
    const G2DataRadioConfig& radio = driver().radioConfig();
    EXPECT_EQ(radio.modelValue, u"SATEL"_s);
    EXPECT_EQ(radio.protocols.count(), 4);
    EXPECT_EQ(radio.protocols.GetSelected(), 0x31);
    EXPECT_TRUE(radio.frequencyValid);
    EXPECT_DOUBLE_EQ(radio.frequency, 450125000.0);
    ASSERT_EQ(radio.bandwidths.count(), 4);
    EXPECT_EQ(radio.bandwidths.GetSelected(), 2);
    // Reading ends there: no link mode goes out.
    EXPECT_TRUE(framesOf(8).isEmpty());

    // The dialog changes the bandwidth; the frequency goes back as it came.
    // Without a bandwidth chosen there is nothing to program.
    driver().radioConfig().bandwidths.selected = -1;
    simulated.clear();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_TRUE(framesOf(68).isEmpty());
    driver().radioConfig().bandwidths.Select(4);
    simulated.answerWith(68, {QByteArray::fromHex("0101")});
    simulated.clear();
    const auto before = clock.elapsed();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_EQ(framesOf(68).value(0).bytes, SimulatedZarn::frame(68, QByteArray::fromHex("0143e1100004")));
    // Then the radio restarts, 5 s off.
    QList<QByteArray> power;
    for (const auto& f : framesOf(25))
        power << f.payload;
    EXPECT_EQ(power, (QList<QByteArray>{QByteArray(1, '\0'), "\1"}));
    EXPECT_GE(clock.elapsed() - before, 5s);
    // A refusal is a failure, though the radio restarts all the same.
    simulated.answerWith(68, {QByteArray::fromHex("0100")});
    simulated.clear();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_EQ(framesOf(25).size(), 2);
    // A reply of no radio the driver knows reads nothing and says so.
    simulated.answerWith(66, {QByteArray::fromHex("09")});
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ReadRadio));
}

TEST_F(Zarn, ReadsAChannelRadioAndProgramsItsChannel)
{
    settings.correctionMode = CorrectionLink::Radio;
    settings.correctionPort = 2;
    // Radio kind 1; reply kind 2, protocol 3, channel 7 in an eight-byte frame.
    simulated.answerWith(66, {QByteArray::fromHex("020307")});
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio));
    G2DataRadioConfig& radio = driver().radioConfig();
    EXPECT_EQ(radio.modelValue, u"Pacific Crest"_s);
    EXPECT_EQ(radio.protocols.count(), 7);
    EXPECT_EQ(radio.protocols.GetSelected(), 3);
    EXPECT_EQ(radio.channels.size(), 16U);
    EXPECT_EQ(radio.GetSelectedChannel(), 7);
    EXPECT_FALSE(radio.frequencyValid);
    radio.SelectChannel(12);
    simulated.clear();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_EQ(framesOf(67).value(0).bytes, QByteArray::fromHex("5e43bc010cac"));
    // Off port 2 there is no radio to read.
    driver().settings().correctionPort = 1;
    EXPECT_FALSE(driver().HasRadioSettings());
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ReadRadio));
}

TEST_F(Zarn, ReachesTheCasterThroughItsModemOnceItHasASignal)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.correctionPort = 2;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.modem = {.mode = 8192, .apn = u"web.net"_s, .user = u"ann"_s, .password = u"s3cret"_s};
    settings.internet = {.address = u"10.0.0.5"_s, .port = 2101, .mountpoint = u"RTCM3"_s};
    ASSERT_TRUE(connect());
    // No signal twice (99), then one (20).
    simulated.answerWith(40, {"\x63", "\x63", "\x14"});
    simulated.clear();
    QTemporaryDir folder;
    const QString tracePath = folder.filePath(u"trace.txt"_s);
    driver().port().SetTraceFile(tracePath, u"Zarn"_s);
    CGPSSerial::setTracing(true);
    const auto before = clock.elapsed();
    ASSERT_TRUE(driver().runTaskHere(G2Task::StartLink));
    CGPSSerial::setTracing(false);
    // The network's password went out in frame 33: the trace shows the frame, the password masked.
    QFile trace(tracePath);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QByteArray traced = trace.readAll();
    EXPECT_TRUE(traced.contains("ann")) << traced.left(400).toStdString();
    EXPECT_FALSE(traced.contains("s3cret"));
    // The stages, as the task's wait box shows them, each before the frames it names.
    const auto at = [&](QByteArrayView text) { return traced.indexOf(text); };
    const qsizetype modem = at("Setting up the receiver's modem"), gsm = at("Powering GSM"),
                    signal = at("Waiting for signal"), link = at("Starting the correction link");
    EXPECT_TRUE(modem >= 0 && modem < at("web.net") && at("web.net") < gsm && gsm < at("^[0x18][0xE7]") &&
                gsm < signal && signal < at("^([0xD7]") && at("RTCM3") < link)
        << traced.toStdString();
    QList<QByteArray> frames;
    for (const auto& f : simulated.frames())
        if (f.id != 11)
            frames << f.bytes.toHex();
    // Each frame worked out by hand: '^', id, complement, length, payload, exclusive-or of all before.
    EXPECT_EQ(frames, (QList<QByteArray>{
                          "5e19e60100a0",                           // radio off
                          "5e08f70100a0",                           // no link
                          "5e23dc018222",                           // modem set-up 0x82
                          "5e21de0b03616e6e067333637265748e",       // 3 "ann" 6 "s3cret"
                          "5e22dd08077765622e6e65748f",             // 7 "web.net"
                          "5e18e70101a1",                           // modem on
                          "5e08f70100a0",                           // no link
                          "5e28d700a1", "5e28d700a1", "5e28d700a1", // signal, three times
                          // 3, 8 "10.0.0.5", port 2101, 5 "RTCM3", 0, 0, 0
                          "5e38c715030831302e302e302e350835055254434d33000000a6",
                          "5e08f7052201ff0c6317", // rover by modem, RTCM 3, mask 12
                      }));
    EXPECT_GE(clock.elapsed() - before, 2s);

    // A mount point chosen later logs in with the caster's user and password.
    driver().settings().internet.user = u"bob"_s;
    driver().settings().internet.password = u"pw"_s;
    simulated.clear();
    ASSERT_TRUE(driver().ConnectMountpoint(u"RTCM3"_s, CorrectionFormat::Rtcm3, false));
    EXPECT_EQ(framesOf(56).value(0).payload,
              QByteArray::fromHex("0008") + "10.0.0.5" + QByteArray::fromHex("083505") + "RTCM3" +
                  QByteArray::fromHex("03") + "bob" + QByteArray::fromHex("02") + "pw" + QByteArray(1, '\0'));

    // A line end in the access point, or no signal at all, is no link.
    driver().settings().modem.apn = u"web\nAT"_s;
    simulated.clear();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Rover));
    EXPECT_TRUE(framesOf(33).isEmpty());
    driver().settings().modem.apn = u"web.net"_s;
    simulated.answerWith(40, {"\x63"});
    simulated.clear();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Rover));
    EXPECT_EQ(framesOf(40).size(), 30);
    EXPECT_TRUE(framesOf(56).isEmpty());
}

TEST_F(Zarn, FetchesTheSourceTableThroughItsModem)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.correctionPort = 2;
    settings.internet = {.address = u"10.0.0.5"_s, .port = 2101};
    // The table comes in pieces as frames 51 and ends with frame 50 and a 0.
    simulated.answerRaw(50, SimulatedZarn::frame(51, "junk STR;RTCM3;Here;RTCM 3;;2;GPS;Net;DEU;49.0;") +
                                SimulatedZarn::frame(51, "-117.0;0;0;x;none;B;N;9600;\r\nSTR;") +
                                SimulatedZarn::frame(50, QByteArray(1, '\0')));
    ASSERT_TRUE(connect());
    simulated.clear();
    ASSERT_TRUE(driver().runTaskHere(G2Task::SourceTable));
    ASSERT_EQ(driver().sourceTable().GetCount(), 1);
    EXPECT_EQ(framesOf(50).value(0).payload,
              QByteArray::fromHex("0008") + "10.0.0.5" + QByteArray::fromHex("08350000"));
    // A table in hand is not fetched again.
    simulated.clear();
    ASSERT_TRUE(driver().GetSourceTable());
    EXPECT_TRUE(framesOf(50).isEmpty());
}

/// A sensor frame with level readings and the magnetometer's X, Y and Z.
static QByteArray sensorFrame(qint16 x, qint16 y, qint16 z, quint16 a = 1024)
{
    QByteArray p(36, '\0');
    qToLittleEndian(a, p.data() + 1);
    qToLittleEndian(quint16(1024), p.data() + 3);
    qToLittleEndian(quint16(1024), p.data() + 7);
    qToLittleEndian(quint16(1024), p.data() + 9);
    qToLittleEndian(quint16(1024), p.data() + 11);
    qToBigEndian(x, p.data() + 13);
    qToBigEndian(y, p.data() + 15);
    qToBigEndian(z, p.data() + 17);
    return SimulatedZarn::frame(117, p);
}

TEST_F(Zarn, CalibratesItsCompassFromTheExtremesItSampled)
{
    settings.model = kTiltModel;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().CanCalibrateCompass());
    EXPECT_FALSE(driver().FinishCompassCalibration()) << "nothing sampled";
    SimulatedZarn::Epoch epoch;
    // Sampled only while the calibration runs.
    simulated.send(sensorFrame(900, 900, 900) + SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(1));
    ASSERT_TRUE(driver().StartCompassCalibration());
    // A frame with a reading beyond the level's range is no sample either.
    simulated.send(sensorFrame(50, -40, 7) + sensorFrame(-51, 60, 30) + sensorFrame(-900, 0, 0, 3000) +
                   SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(2));
    simulated.clear();
    ASSERT_TRUE(driver().FinishCompassCalibration());
    // Centres X, Z, Y (50 - 51 = -1 halves to 0; 37 to 18; 20 to 10), then maximum and minimum of X, Z, Y,
    // each a little-endian 16-bit value.
    EXPECT_EQ(framesOf(120).value(0).payload.toHex(), "000012000a003200cdff1e0007003c00d8ff");
    // Finished, it samples no more.
    simulated.send(sensorFrame(5000, 0, 0) + SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(3));
    simulated.clear();
    ASSERT_TRUE(driver().FinishCompassCalibration());
    EXPECT_EQ(framesOf(120).value(0).payload.toHex(), "000012000a003200cdff1e0007003c00d8ff");
}

TEST_F(Zarn, ItsLevelCalibratesOnCommandAndACompassRunAfterACancelStartsAfresh)
{
    settings.model = kTiltModel;
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().CanCalibrateTilt());
    simulated.clear();
    ASSERT_TRUE(driver().StartLevelCalibration());
    EXPECT_EQ(framesOf(118).size(), 1);

    // The compass screen offers Cancel and ends with Finish.
    ASSERT_TRUE(driver().CompassCalibrationCancellable());
    ASSERT_TRUE(driver().CompassCalibrationNeedsFinish());
    SimulatedZarn::Epoch epoch;
    ASSERT_TRUE(driver().StartCompassCalibration());
    simulated.send(sensorFrame(800, 700, 600) + SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(1));
    ASSERT_TRUE(driver().CancelCompassCalibration());
    // The next run starts afresh: the cancelled run's extremes are not in its result.
    ASSERT_TRUE(driver().StartCompassCalibration());
    simulated.send(sensorFrame(50, -40, 7) + sensorFrame(-51, 60, 30) + SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(2));
    simulated.clear();
    ASSERT_TRUE(driver().FinishCompassCalibration());
    EXPECT_EQ(framesOf(120).value(0).payload.toHex(), "000012000a003200cdff1e0007003c00d8ff");
}

TEST_F(Zarn, AModelWithoutTiltSensorCalibratesNothing)
{
    ASSERT_TRUE(connect());
    EXPECT_FALSE(driver().CanCalibrateTilt());
    EXPECT_FALSE(driver().CanCalibrateCompass());
    simulated.clear();
    EXPECT_FALSE(driver().StartLevelCalibration());
    EXPECT_TRUE(framesOf(118).isEmpty());
}

TEST_F(Zarn, MarksAnOccupationWithItsNameAntennaAndPosition)
{
    settings.antennaHeightToReferencePoint = 1.5;
    ASSERT_TRUE(connect());
    simulated.clear();
    EXPECT_TRUE(driver().MarkOccupation(OccupationMark::Start, "POINT12345", {}));
    EXPECT_TRUE(framesOf(136).isEmpty()) << "no position yet, nothing to mark";
    // 602 m at the phase centre less 2 m of antenna: 600 m at the mark.
    simulated.send(SimulatedZarn::gsofEpoch({.height = 602.0}));
    ASSERT_TRUE(waitForEpochs(1));
    simulated.clear();
    ASSERT_TRUE(driver().MarkOccupation(OccupationMark::Start, "POINT12345", {}));
    ASSERT_TRUE(driver().MarkOccupation(OccupationMark::Stored, "POINT12345", {}));
    const auto marks = framesOf(136);
    ASSERT_EQ(marks.size(), 2);
    const QByteArray begin = marks[0].payload;
    ASSERT_EQ(begin.size(), 43);
    // 4, 1, four zeros, the name cut to eight, 1, 1.5 as a little-endian float.
    EXPECT_EQ(begin.left(19).toHex(), "040100000000504f494e54313233010000c03f");
    // 49 N 117 W, 600 m, geocentric (CartConvert): -1903504.339581 -3735837.614136 4791011.573220.
    EXPECT_NEAR(qFromLittleEndian<double>(begin.constData() + 19), -1903504.339581, 1e-5);
    EXPECT_NEAR(qFromLittleEndian<double>(begin.constData() + 27), -3735837.614136, 1e-5);
    EXPECT_NEAR(qFromLittleEndian<double>(begin.constData() + 35), 4791011.573220, 1e-5);
    // The end: 4, 2, and only the 1 at byte 14.
    QByteArray end(43, '\0');
    end[0] = 4;
    end[1] = 2;
    end[14] = 1;
    EXPECT_EQ(marks[1].payload, end);
    // A name that could break the frame is refused; none at all marks nothing.
    EXPECT_FALSE(driver().MarkOccupation(OccupationMark::Start, "A\x01B", {}));
    simulated.clear();
    EXPECT_TRUE(driver().MarkOccupation(OccupationMark::Start, {}, {}));
    EXPECT_TRUE(framesOf(136).isEmpty());
}

TEST_F(Zarn, TheNovAtelBoardsSatellitesComeFromItsVisibilityAndUseLogs)
{
    simulated.setBoardKind(1);
    ASSERT_TRUE(connect());
    const auto satVis = [](std::initializer_list<std::tuple<quint32, double, double>> satellites) {
        QByteArray body(16, '\0');
        qToLittleEndian<quint32>(0, body.data()); // GPS
        qToLittleEndian<quint32>(quint32(satellites.size()), body.data() + 12);
        for (const auto& [id, elevation, azimuth] : satellites) {
            QByteArray entry(40, '\0');
            qToLittleEndian(id, entry.data());
            qToLittleEndian(elevation, entry.data() + 8);
            qToLittleEndian(azimuth, entry.data() + 16);
            body += entry;
        }
        return NovAtel::frame(1043, 2400, 345600000, body);
    };
    QByteArray used(4, '\0');
    qToLittleEndian<quint32>(2, used.data());
    for (const auto& [system, id, status] :
         {std::tuple<quint32, quint32, quint32>{0, 5, 0}, {1, 0x10003, 0}}) {
        QByteArray entry(16, '\0');
        qToLittleEndian(system, entry.data());
        qToLittleEndian(id, entry.data() + 4);
        qToLittleEndian(status, entry.data() + 8);
        used += entry;
    }
    // PRN 12 goes out of view; PRN 9 below the horizon is not taken.
    simulated.send(satVis({{12, 30.0, 10.0}}));
    simulated.send(satVis({{5, 45.7, 120.9}, {9, -2.0, 200.0}}) +
                   NovAtel::frame(1194, 2400, 345600000, used));
    G2Data data;
    ASSERT_TRUE(eventually([&] {
        return driver().GetData(data) && data.satellites.count() == 1 &&
               data.satellites.find(5, Constellation::Gps) &&
               data.satellites.find(5, Constellation::Gps)->used;
    }));
    const G2DataSatellite& five = *data.satellites.find(5, Constellation::Gps);
    EXPECT_EQ(five.elevation, 45);
    EXPECT_EQ(five.azimuth, 120);
}

TEST_F(Zarn, TellsTheBasePositionItWorksWith)
{
    ASSERT_TRUE(connect());
    QByteArray payload(11, '\0');
    for (const double value : {0.5, -2.0, 612.25}) {
        QByteArray bytes(8, '\0');
        qToBigEndian(value, bytes.data());
        payload += bytes;
    }
    simulated.answerWith(114, {payload});
    const auto base = static_cast<G2Base&>(driver()).QueryBasePosition();
    ASSERT_TRUE(base);
    // Radians to degrees: 0.5 rad is 28.6478897565 degrees, -2 rad -114.5915590262.
    EXPECT_NEAR(base->latitude, 28.6478897565, 1e-9);
    EXPECT_NEAR(base->longitude, -114.5915590262, 1e-9);
    EXPECT_DOUBLE_EQ(base->height, 612.25);
    // A reply of another length is no position.
    simulated.answerWith(114, {payload.left(30)});
    EXPECT_FALSE(driver().QueryBasePosition());
}

TEST_F(Zarn, ATiltedPolesEpochIsTakenToItsTipUnlessTheStripMeasuresTiltOffsets)
{
    StripStandIn strip;
    settings.model = kTiltModel;
    auto& bubble = settings.profile.ElectronicBubble;
    bubble.Enable = true;
    bubble.TiltCompensated = true;
    bubble.TiltReject = true;
    bubble.TiltRejectValue = 20.0;
    bubble.MagneticDeclinationComputed = false;
    bubble.MagneticDeclinationValue = 0.0;
    ASSERT_TRUE(connect());
    // Leaning 30 degrees (asin 512 / 1024) towards the compass's 180 plus the lean's own 270: east. The
    // tip of the 2 m pole lies 1 m west of the antenna and 2 cos 30 below it; worked out on WGS84 through
    // earth-centred coordinates with a separate script.
    SimulatedZarn::Epoch epoch;
    simulated.send(tiltFrame(1536) + SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(1));
    const G2DataPosition& tip = epochs.back().position;
    EXPECT_TRUE(tip.tilt.tiltApplied);
    EXPECT_TRUE(tip.tilt.warning) << "a lean of 30 degrees is over the limit of 20";
    EXPECT_NEAR(tip.geodetic.latitude, 49.0, 1e-11);
    EXPECT_NEAR(tip.geodetic.longitude, -117.000013665189, 1e-11);
    EXPECT_NEAR(tip.geodetic.height, 598.267949272, 1e-6);

    // The tilt-offset mode leans the pole on purpose: the epochs stay below the antenna, none over the limit.
    // The strip's mode reaches the parser with the epoch after it changed.
    strip.mode = MeasureMode::GnssTilt;
    simulated.send(SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(2));
    simulated.send(tiltFrame(1536) + SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(3));
    const G2DataPosition& below = epochs.back().position;
    EXPECT_FALSE(below.tilt.tiltApplied);
    EXPECT_FALSE(below.tilt.warning);
    EXPECT_NEAR(below.geodetic.longitude, -117.0, 1e-11);
    EXPECT_NEAR(below.geodetic.height, 598.0, 1e-6);

    // Without compensation the epoch is not moved either.
    strip.mode = MeasureMode::GnssStandard;
    bubble.TiltCompensated = false;
    ASSERT_TRUE(connect());
    simulated.send(SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(4));
    simulated.send(tiltFrame(1536) + SimulatedZarn::gsofEpoch(epoch));
    ASSERT_TRUE(waitForEpochs(5));
    EXPECT_FALSE(epochs.back().position.tilt.tiltApplied);
    EXPECT_TRUE(epochs.back().position.tilt.warning);
    EXPECT_NEAR(epochs.back().position.geodetic.height, 598.0, 1e-6);
}

TEST_F(Zarn, TiltRoversLoseTheDataPortLinkAndTwoBatteryRoversSaySoWhenTheyConnect)
{
    settings.model = kTiltModel;
    CGPSConfig& config = manager.config();
    ASSERT_EQ(config.SelectModel(int(kTiltModel), 0), int(kTiltModel));
    ASSERT_TRUE(config.model().linkKinds & CorrectionLink::ExternalDevice);
    settings.rover = false;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(config.model().linkKinds & CorrectionLink::ExternalDevice) << "a reference keeps it";
    settings.rover = true;
    ASSERT_TRUE(connect());
    EXPECT_FALSE(config.model().linkKinds & CorrectionLink::ExternalDevice);
    EXPECT_TRUE(config.model().linkKinds & CorrectionLink::Radio);
    config.SelectModel(int(kTiltModel), 0);
    EXPECT_TRUE(config.model().linkKinds & CorrectionLink::ExternalDevice) << "until the row is chosen again";

    // The notice closes the connection's wait box.
    settings.model = 0x40000008;
    manager.setReceiverSettings(settings);
    ScreenDriver ui;
    bool connected = false;
    ui.run([&] { connected = manager.Connect(true); });
    ui.answer("two batteries");
    EXPECT_TRUE(connected);
    EXPECT_TRUE(config.model().linkKinds & CorrectionLink::ExternalDevice);
}

TEST_F(Zarn, TheNovAtelBoardsReferenceStationRecordNamesTheStationItsFormatAndDescription)
{
    simulated.setBoardKind(1);
    ASSERT_TRUE(connect());
    // Position at 0, 8, 16; type at 36; id of 5 characters at 40; a text of 32 at 47.
    const auto station = [](qsizetype size) {
        QByteArray body(80, '\0');
        qToLittleEndian(49.5, body.data());
        qToLittleEndian(-117.25, body.data() + 8);
        qToLittleEndian(612.5, body.data() + 16);
        qToLittleEndian<quint32>(4, body.data() + 36);
        body.replace(40, 4, "0042");
        const QByteArray text = "North pier, brass disc 7 in rock";
        body.replace(47, text.size(), text);
        return NovAtel::frame(1325, 2400, 345600000, body.left(size));
    };
    // A record cut short of its description is no record.
    simulated.send(station(60) + bestPos(50, 14));
    ASSERT_TRUE(waitForEpochs(1));
    EXPECT_TRUE(epochs.back().correction.stationId.isEmpty());
    simulated.send(station(80) + bestPos(50, 14));
    ASSERT_TRUE(waitForEpochs(2));
    const G2DataCorrection& correction = epochs.back().correction;
    EXPECT_EQ(correction.stationId, u"0042"_s);
    EXPECT_EQ(correction.format, u"RTCMv3"_s);
    EXPECT_EQ(correction.referenceDescription, u"North pier, brass disc 7 in rock"_s);
    EXPECT_DOUBLE_EQ(correction.reference.latitude, 49.5);
    EXPECT_DOUBLE_EQ(correction.reference.height, 612.5);
}

TEST_F(Zarn, TheInformationScreenShowsThePowerAsEachModelReportsIt)
{
    // 1200 x 0.012435 V is 14.92 V, 800 x 0.012435 V is 9.95 V.
    QByteArray report(12, '\0');
    report[0] = char(0x04); // 1200 big-endian
    report[1] = char(0xB0);
    report[2] = char(0x20); // 800 little-endian
    report[3] = char(0x03);
    report[8] = char(87);
    const struct {
        quint32 model;
        const char16_t* first;
        const char16_t* second;
    } cases[] = {
        {kZarnModel, u"14.92V", u""}, {0x40000008, u"14.92 V", u"9.95 V"}, {0x40000080, u"87%", u""}};
    for (const auto& c : cases) {
        settings.model = c.model;
        ASSERT_TRUE(connect()) << c.model;
        simulated.answerWith(5, {report});
        ASSERT_TRUE(driver().QueryReceiverInfo()) << c.model;
        EXPECT_EQ(driver().hardware().power[0], QString::fromUtf16(c.first)) << c.model;
        EXPECT_EQ(driver().hardware().power[1], QString::fromUtf16(c.second)) << c.model;
        manager.Disconnect();
    }
    // A report that does not come clears what the screen would show.
    settings.model = kZarnModel;
    ASSERT_TRUE(connect());
    simulated.ignore(5);
    clock.expireWaitsAfter(1s * kSanitizerSlowdown);
    EXPECT_FALSE(driver().QueryReceiverInfo());
    EXPECT_TRUE(driver().hardware().power[0].isEmpty());
    EXPECT_TRUE(driver().hardware().information[0].isEmpty());
}
