#include "gnss/G2.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/zarn/G2Zarn.h"
#include "support/FakeClock.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedZarn.h"

#include <QElapsedTimer>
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

/// A receiver of caret frames connected through the manager.
class Zarn : public testing::Test {
protected:
    Zarn()
    {
        settings.model = kZarnModel;
        settings.port = {.Port = kReceiverPort, .Baud = 115200};
        settings.antennaHeightToPhaseCentre = 2.0;
        settings.elevationMask = 12;
        QObject::connect(&manager, &G2::epochArrived, [this](const G2Data& data, bool newPosition) {
            if (newPosition)
                epochs.push_back(data);
        });
    }

    bool connect()
    {
        manager.setReceiverSettings(settings);
        QString error;
        const bool connected = manager.Connect(false, &error);
        EXPECT_TRUE(connected) << error.toStdString();
        return connected;
    }
    G2Zarn& driver() { return *static_cast<G2Zarn*>(manager.driver()); }
    /// The frames of id `id` that the receiver got.
    QList<SimulatedZarn::Frame> framesOf(quint8 id) const
    {
        QList<SimulatedZarn::Frame> list;
        for (const auto& f : simulated.frames())
            if (f.id == id)
                list << f;
        return list;
    }
    bool waitForEpochs(size_t count)
    {
        return eventually([&] { return epochs.size() >= count; });
    }

    FakeClock clock;
    SimulatedZarn simulated{kReceiverPort};
    G2ReceiverSettings settings;
    // Before the manager, which still delivers epochs while it disconnects on the way out.
    std::vector<G2Data> epochs;
    G2 manager;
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

TEST_F(Zarn, TellsTheNovAtelBoardItsMaskAndUndulation)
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
    EXPECT_TRUE(texts.contains("elevationcutoff all 12\r\n"));
    EXPECT_TRUE(texts.contains("undulation user 0\r\n"));
    EXPECT_TRUE(texts.contains("log bestposb ontime 1.0\r\n"));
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

TEST_F(Zarn, ARoverOnTheInternetTakesTheCastersBytesWhole)
{
    SimulatedCaster caster;
    const QByteArray rtcm = QByteArray::fromHex("d300133ed7d30202980edeef34b4bd62ac0941986f33");
    caster.addStream("RTCM3", rtcm);
    settings.correctionMode = CorrectionLink::Internet;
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
    // The field along X alone, pitch 0: h1 = x, h2 = 0, so the heading is 180 - 0.
    EXPECT_NEAR(tilt.heading, 180.0, 1e-9);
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
    // As the measurement screen does: each epoch asks again while the first query still waits.
    QObject::connect(&manager, &G2::epochArrived,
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
