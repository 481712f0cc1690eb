#include "gnss/G2.h"
#include "gnss/drivers/CasterSources.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/quenby/G2Quenby.h"
#include "gnss/nmea/NmeaSentence.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/ChildProcess.h"
#include "support/FakeClock.h"
#include "support/Testing.h"
#include "support/simulators/PeerCaster.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedQuenby.h"

#include <QtEndian>

#include <future>

namespace {

constexpr int kReceiverPort = 7;
constexpr quint32 kGsofModel = 0x80000020;
constexpr quint32 kTextModel = 0x80480001;
constexpr quint32 kTiltModel = 0x80000010;

/// STX packets written out by hand from the packet layout (STX, status, type, length, the application
/// file's header 00 00 00 03 00 01 00, the data, the byte sum from status on, ETX); sums by Python.
const QByteArray kMask12 = QByteArray::fromHex("02006414000000030001000a010001080c016300000100000103");
const QByteArray kOutputOffOnPort2 = QByteArray::fromHex("0200640d000000030001000704ff0200008103");

using Frame = SimulatedQuenby::Frame;

/// A receiver of the "$$" controller module connected through the manager.
class Quenby : public DriverFixture<SimulatedQuenby> {
protected:
    Quenby() : DriverFixture(kGsofModel, 115200) { settings.elevationMask = 12; }
    G2Quenby& driver() { return driverAs<G2Quenby>(); }
    QList<QByteArray> packetBytes() const
    {
        QList<QByteArray> list;
        for (const auto& p : simulated.packets())
            list << SimulatedQuenby::stx(
                p.type, p.type == 100 ? QByteArray::fromHex("00000003000100") + p.data : p.data);
        return list;
    }
};

/// A bestpos body laid out by the log's field offsets: status, type, position, undulation, sigmas, age,
/// satellites.
QByteArray bestPos(quint32 type, double height, float undulation, double latitude = 49.0)
{
    QByteArray body(72, '\0');
    qToLittleEndian<quint32>(type, body.data() + 4);
    qToLittleEndian(latitude, body.data() + 8);
    qToLittleEndian(-117.0, body.data() + 16);
    qToLittleEndian(height, body.data() + 24);
    qToLittleEndian(undulation, body.data() + 32);
    qToLittleEndian(0.02F, body.data() + 40);
    qToLittleEndian(0.01F, body.data() + 44);
    qToLittleEndian(0.03F, body.data() + 48);
    qToLittleEndian(1.5F, body.data() + 56);
    body[65] = 14;
    return NovAtel::frame(42, 2400, 345600000, body);
}

QByteArray psrDop(float pdop, float hdop)
{
    QByteArray body(16, '\0');
    qToLittleEndian(pdop, body.data() + 4);
    qToLittleEndian(hdop, body.data() + 8);
    return NovAtel::frame(174, 2400, 345600000, body);
}

} // namespace

TEST_F(Quenby, ConnectsTheGsofBoardOnItsOwnPortWithMaskAndNineRecords)
{
    simulated.setGsofPort(2);
    ASSERT_TRUE(connect());
    EXPECT_EQ(driver().gsofPort(), 2);
    const auto packets = simulated.packets();
    ASSERT_GE(packets.size(), 3);
    // Open asks for the board's data, then StopOutput's packet came first; Configure asks for the port.
    EXPECT_EQ(packets[0].type, 100);
    EXPECT_EQ(packets[1].type, 6);
    EXPECT_EQ(packets[2].type, 74);
    EXPECT_TRUE(packetBytes().contains(kMask12));
    EXPECT_TRUE(packetBytes().contains(kOutputOffOnPort2));
    // The nine GSOF records on port 2, in order, then the 10-byte record.
    QByteArray records;
    for (const quint8 type : {1, 6, 8, 9, 11, 12, 34, 35, 2})
        records += QByteArray::fromHex("07060a020300") + char(type) + '\0';
    const auto last = packets.mid(packets.size() - 2);
    EXPECT_EQ(last[0].data, records);
    EXPECT_EQ(last[1].data, QByteArray::fromHex("07080602030000000000"));
    EXPECT_EQ(driver().outputStopDepth(), 0);
    // Model 0x80000020: set 120, GLONASS, Galileo, BeiDou and SBAS on.
    const auto constellations =
        std::ranges::find_if(packets, [](const auto& p) { return p.data.startsWith('\x37'); });
    ASSERT_NE(constellations, packets.end());
    EXPECT_EQ(constellations->data.size(), 2 + 24 + 2 + 52 + 2 + 30 + 2 + 5 + 2 + 44);
    EXPECT_EQ(constellations->data.mid(2, 24), QByteArray(24, '\0'));
    EXPECT_EQ(constellations->data.mid(2 + 24 + 2 + 52 + 2 + 30 + 2 + 5 + 2, 1), QByteArray(1, '\3'));
    // NMEA out of port 1 (port code 2): the port at code 7, then all off and each sentence at its rate code.
    NmeaOutput nmea;
    nmea.port = 2;
    nmea.rates[NmeaOutput::GGA] = 16;   // 1 s: code 3
    nmea.rates[NmeaOutput::GST] = 256;  // 15 s: code 12
    nmea.rates[NmeaOutput::ZDA] = 4096; // no code of the receiver's: off
    simulated.clear();
    ASSERT_TRUE(driver().SetNMEAOutput(nmea));
    ASSERT_EQ(simulated.packets().size(), 2);
    EXPECT_EQ(simulated.packets()[0].data, QByteArray::fromHex("0206010700000000"));
    EXPECT_EQ(simulated.packets()[1].data, QByteArray::fromHex("0708ff00000000000000"
                                                               "07080600030000000000"
                                                               "07081200000000000000"
                                                               "07080c00000000000000"
                                                               "07082800000000000000"
                                                               "07082600000000000000"
                                                               "07080800000000000000"
                                                               "07080d000c0000000000"));
    // The module's information: the receiver's texts and battery.
    const G2DataHardware& hw = driver().hardware();
    EXPECT_EQ(hw.information[0], u"1.2"_s);
    EXPECT_EQ(hw.information[1], u"2.1"_s);
    EXPECT_EQ(hw.information[2], u"2027-03-09"_s);
    EXPECT_EQ(hw.information[3], u"QB10042"_s);
    EXPECT_EQ(hw.information[4], u"UMTS/HSPA (v1.3)"_s);
    EXPECT_EQ(hw.power[0], u"7.4V (81%)"_s);
}

TEST_F(Quenby, TheTextBoardGetsItsSetUpAndEachLogTwice)
{
    settings.model = kTextModel;
    ASSERT_TRUE(connect());
    const QList<QByteArray> texts = simulated.texts();
    for (const char* t :
         {"log versiona once", "datum wgs84", "undulation user 0", "nmeaversion v41", "nmeatalker auto",
          "elevationcutoff all 12", "assignall gps auto", "sbascontrol enable auto", "assignall sbas auto"})
        EXPECT_TRUE(texts.contains(t)) << t;
    // This model's board has no Galileo to switch.
    EXPECT_FALSE(texts.contains("assignall galileo auto"));
    // Configure's own restart is nested in its stop: only the connection's last StartOutput sends them.
    EXPECT_EQ(texts.count("log bestposb ontime 1.0"), 2);
    EXPECT_EQ(texts.count("log gpgsv ontime 5.0"), 2);
    EXPECT_TRUE(simulated.packets().isEmpty());
    EXPECT_EQ(driver().GetCapabilities(), 101);
    // A refused command fails after its retries.
    simulated.refuse(true);
    EXPECT_FALSE(driver().SetElevationMask());
}

TEST_F(Quenby, AFixedGsofEpochReachesTheManagerWithItsSigmasInPlace)
{
    ASSERT_TRUE(connect());
    simulated.send(SimulatedQuenby::gsofEpoch({}));
    ASSERT_TRUE(waitForEpochs(1));
    const G2DataPosition& p = epochs.back().position;
    EXPECT_NEAR(p.geodetic.latitude, 49.0, 1e-12);
    EXPECT_NEAR(p.geodetic.height, 598.0, 1e-9);
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    // North to the latitude's deviation, east to the longitude's.
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevNorth), 0.020F);
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevEast), 0.010F);
    EXPECT_FLOAT_EQ(float(p.geodetic.stdDevVertical), 0.030F);
    EXPECT_EQ(epochs.size(), 1u);
}

TEST_F(Quenby, OneEpochPerFixOfTheTextBoardAndATiltFrameCutOutOfALog)
{
    settings.model = kTextModel;
    ASSERT_TRUE(connect());
    // Height 500 above the geoid, undulation 47, antenna 2: 545 m at the mark.
    QByteArray corrupt = bestPos(50, 500.0, 47.0F, 10.0);
    corrupt[40] = char(corrupt[40] ^ 1);
    simulated.send(psrDop(1.8F, 0.9F) + corrupt + bestPos(50, 500.0, 47.0F));
    ASSERT_TRUE(waitForEpochs(1));
    EXPECT_NEAR(epochs.back().position.geodetic.latitude, 49.0, 1e-12)
        << "the log with a wrong CRC is dropped";
    EXPECT_NEAR(epochs.back().position.geodetic.height, 545.0, 1e-9);
    EXPECT_FLOAT_EQ(float(epochs.back().satellites.pdop), 1.8F);
    EXPECT_NEAR(*epochs.back().correction.age, 1.5, 1e-6);
    // A tilt frame that cut into a log is handled and taken out: the log then holds, in 5-byte reads too.
    QByteArray log = bestPos(50, 500.0, 47.0F, 49.5);
    // Near its end, so that the log's length is in before the frame is whole.
    log.insert(log.size() - 6, SimulatedQuenby::tilt(false, 150, true, 250, 9000));
    simulated.line().setChunkSize(5);
    simulated.send(psrDop(2.0F, 1.0F) + log);
    ASSERT_TRUE(waitForEpochs(2));
    manager.Disconnect();
    EXPECT_EQ(epochs.size(), 2u) << "a DOP log is no epoch of its own";
    EXPECT_NEAR(epochs.back().position.geodetic.latitude, 49.5, 1e-12);
    const GnssTiltReading& tilt = epochs.back().position.tilt;
    ASSERT_TRUE(tilt.tiltValid);
    // Byte 6 = 0 negates A, byte 9 = 1 negates B; the first value is B.
    EXPECT_NEAR(tilt.tiltX, -2.5, 1e-9);
    EXPECT_NEAR(tilt.tiltY, -1.5, 1e-9);
    // 90 degrees magnetic, plus the declination at the position before (49 N 117 W, 545 m, 2026.01918):
    // 13.990972559 by GeographicLib's MagneticField with the shipped model.
    EXPECT_NEAR(tilt.heading, 103.990972559, 1e-6);
}

TEST_F(Quenby, ATiltedPolesEpochIsTakenToItsTip)
{
    settings.model = kTiltModel;
    auto& bubble = settings.profile.ElectronicBubble;
    bubble.Enable = true;
    bubble.TiltCompensated = true;
    bubble.MagneticDeclinationComputed = false;
    bubble.MagneticDeclinationValue = 0.0;
    ASSERT_TRUE(connect());
    // B = 30 degrees is the first tilt value, A = 0, heading 180: the pole leans 30 degrees east, so the tip
    // of the 2 m pole lies 1 m west of the antenna and 2 cos 30 below it; on WGS84 through earth-centred
    // coordinates, by a separate script.
    simulated.send(SimulatedQuenby::tilt(true, 0, false, 3000, 18000) + SimulatedQuenby::gsofEpoch({}));
    ASSERT_TRUE(waitForEpochs(1));
    const G2DataPosition& tip = epochs.back().position;
    EXPECT_TRUE(tip.tilt.tiltApplied);
    EXPECT_NEAR(tip.geodetic.latitude, 49.0, 1e-11);
    EXPECT_NEAR(tip.geodetic.longitude, -117.000013665189, 1e-11);
    EXPECT_NEAR(tip.geodetic.height, 598.267949272, 1e-6);

    // Without compensation the epoch stays below the antenna.
    bubble.TiltCompensated = false;
    ASSERT_TRUE(connect());
    simulated.send(SimulatedQuenby::tilt(true, 0, false, 3000, 18000) + SimulatedQuenby::gsofEpoch({}));
    ASSERT_TRUE(waitForEpochs(epochs.size() + 1));
    EXPECT_FALSE(epochs.back().position.tilt.tiltApplied);
    EXPECT_NEAR(epochs.back().position.geodetic.longitude, -117.0, 1e-11);
    EXPECT_NEAR(epochs.back().position.geodetic.height, 598.0, 1e-6);
}

TEST_F(Quenby, TheTextBoardsSentencesCountOnlyWithTheirChecksum)
{
    settings.model = kTextModel;
    ASSERT_TRUE(connect());
    QByteArray broken = nmeaFrame("GPGSV,1,1,01,07,10,200,30");
    broken[broken.size() - 3] = broken[broken.size() - 3] == '0' ? '1' : '0';
    // A set of its own after the good one: taken, it would have replaced the sky.
    simulated.send(nmeaFrame("GPGSV,1,1,02,05,40,045,42,12,30,120,38") + broken + bestPos(50, 500.0, 47.0F));
    ASSERT_TRUE(waitForEpochs(1));
    const G2DataSatelliteList& sky = epochs.back().satellites;
    EXPECT_TRUE(sky.find(5, Constellation::Gps));
    EXPECT_TRUE(sky.find(12, Constellation::Gps));
    EXPECT_FALSE(sky.find(7, Constellation::Gps)) << "the sentence with a wrong checksum is dropped";
}

TEST_F(Quenby, AStreamCutAnywhereOrBrokenByGarbageGivesTheSameEpochs)
{
    ASSERT_TRUE(connect());
    SimulatedQuenby::Epoch first, second, later;
    second.latitude = 49.5;
    second.transmission = 2;
    later.latitude = 50.0;
    later.transmission = 3;
    QByteArray broken = SimulatedQuenby::gsofEpoch(first);
    broken[broken.size() - 2] = char(broken[broken.size() - 2] + 1);
    // Garbage, a "#" line that never ends, a module frame with a false length, a broken packet, a log
    // header claiming more than a log can be, then good epochs.
    const QByteArray stream = QByteArray("\x01\xAA\x44\x12\x1C", 5) + "#junk\x02\x40" + "$$XX\x20\x00zz" +
                              broken + SimulatedQuenby::gsofEpoch(first) +
                              QByteArray("\xAA\x44\x12\x1C\0\0\0\0\xFF\xFF", 10) +
                              SimulatedQuenby::gsofEpoch(second);
    simulated.line().setChunkSize(7);
    simulated.send(stream);
    // The first false length holds the scan until that many bytes are in; then it moves past it.
    for (int i = 0; i < 10; ++i)
        simulated.send(SimulatedQuenby::gsofEpoch(later));
    const bool arrived = waitForEpochs(3);
    manager.Disconnect();
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(epochs[0].position.geodetic.latitude, 49.0, 1e-12);
    EXPECT_NEAR(epochs[1].position.geodetic.latitude, 49.5, 1e-12);
    EXPECT_NEAR(epochs[2].position.geodetic.latitude, 50.0, 1e-12);
}

TEST_F(Quenby, AnEpochCutByASilenceIsNotJoinedToWhatFollowsIt)
{
    ASSERT_TRUE(connect());
    SimulatedQuenby::Epoch cut, next;
    cut.latitude = 49.5;
    next.latitude = 50.0;
    const QByteArray packet = SimulatedQuenby::gsofEpoch(cut);
    simulated.send(packet.left(packet.size() / 2));
    ASSERT_TRUE(eventually([&] { return manager.driver()->isDataFlowing(); }));
    clock.advance(5s);
    ASSERT_TRUE(eventually([&] { return !manager.driver()->isDataFlowing(); })) << "the receiver fell silent";
    simulated.send(packet.sliced(packet.size() / 2) + SimulatedQuenby::gsofEpoch(next));
    ASSERT_TRUE(waitForEpochs(1));
    EXPECT_EQ(epochs.size(), 1U);
    EXPECT_NEAR(epochs.back().position.geodetic.latitude, 50.0, 1e-12);
}

TEST_F(Quenby, AnAcknowledgementThatDataFollowInOneReadStillPasses)
{
    simulated.appendToAnswers(SimulatedQuenby::gsofEpoch({}) + SimulatedQuenby::tilt(true, 10, false, 10, 0));
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().SetElevationMask());
    EXPECT_TRUE(driver().ReadModuleInfo());
    simulated.refuse(true);
    EXPECT_FALSE(driver().SetElevationMask());
}

TEST_F(Quenby, RecordsListsAndDeletesWithTheModulesFrames)
{
    settings.profile.Antenna.Height = 1.523;
    ASSERT_TRUE(connect());
    simulated.clear();
    const struct {
        int rate;
        quint8 interval;
    } rates[] = {{4, 251}, {16, 1}, {1024, 60}, {32768, 20}, {2048, 1}};
    for (const auto& r : rates) {
        ASSERT_TRUE(driver().StartRawLogging("BASE0001", r.rate, 1));
        EXPECT_EQ(simulated.framesOf("FJ").back().payload,
                  QByteArray::fromHex("00").prepend(char(r.interval)))
            << r.rate;
    }
    // Name in 8 bytes, the height as entered in mm (1523 = 0x05F3) little-endian.
    EXPECT_EQ(simulated.framesOf("FC").back().payload, QByteArray("BASE0001\xF3\x05", 10));
    QString file;
    ASSERT_TRUE(driver().GetLoggingStatus(file));
    EXPECT_EQ(file, u"BASE0001"_s);
    EXPECT_TRUE(driver().StopRawLogging());
    ASSERT_TRUE(driver().GetLoggingStatus(file));
    EXPECT_TRUE(file.isEmpty());
    EXPECT_FALSE(driver().StartRawLogging("A\rB", 16, 1));
    // Two answers that differ: a third decides, and three different ones give no answer at all.
    simulated.queueRecordingAnswers({"ONE", "TWO", "TWO"});
    ASSERT_TRUE(driver().GetLoggingStatus(file));
    EXPECT_EQ(file, u"TWO"_s);
    simulated.queueRecordingAnswers({"ONE", "TWO", "THREE"});
    EXPECT_FALSE(driver().GetLoggingStatus(file));

    // A module that does not take the interval records nothing.
    simulated.ignore("FJ");
    clock.expireWaitsAfter(200ms);
    EXPECT_FALSE(driver().StartRawLogging("BASE0002", 16, 1));
    clock.keepWaits();

    EXPECT_TRUE(driver().DeleteFiles("*", -1));
    EXPECT_TRUE(simulated.framesOf("FD").back().payload.isEmpty());
    EXPECT_TRUE(driver().DeleteFiles("ROVER1.DAT", 0));
    EXPECT_EQ(simulated.framesOf("FD").back().payload, QByteArray("ROVER1  "));

    // Ten files: two pages, then the empty page ends the listing. 2026-03-14 10:30:08 in FAT fields: the
    // date (2026 - 1980) << 9 | 3 << 5 | 14, the time 10 << 11 | 30 << 5 | 8 / 2.
    QList<SimulatedQuenby::File> files;
    for (int i = 0; i < 10; ++i)
        files << SimulatedQuenby::File{.name = "R" + QByteArray::number(i),
                                       .extension = "DAT",
                                       .size = 1536,
                                       .date = quint16((46 << 9) | (3 << 5) | 14),
                                       .time = quint16((10 << 11) | (30 << 5) | 4)};
    files[9].time = quint16((23 << 11) | (59 << 5) | 29); // the last second a FAT time can hold: 23:59:58
    simulated.setFiles(files);
    ASSERT_TRUE(driver().ListFiles());
    const auto& listed = driver().fileList().files;
    ASSERT_EQ(listed.size(), 10u);
    EXPECT_EQ(listed[3].name, u"R3.DAT"_s);
    EXPECT_EQ(listed[3].size, 2) << "1536 bytes to the nearest whole kB";
    EXPECT_EQ(listed[3].time, QDateTime(QDate(2026, 3, 14), QTime(10, 30, 8), Qt::UTC));
    EXPECT_EQ(listed[9].time, QDateTime(QDate(2026, 3, 14), QTime(23, 59, 58), Qt::UTC));
    EXPECT_EQ(simulated.framesOf("FM").size(), 3);
    // A page that repeats a listed name ends the listing as well.
    files = {files[0], files[1], files[0]};
    simulated.setFiles(files);
    simulated.clear();
    ASSERT_TRUE(driver().ListFiles());
    EXPECT_EQ(driver().fileList().files.size(), 2u);
    EXPECT_EQ(simulated.framesOf("FM").size(), 1);
}

TEST_F(Quenby, RecordsWithTheAntennaHeightInForceNotTheOneItConnectedWith)
{
    settings.profile.Antenna.Height = 1.5;
    ASSERT_TRUE(connect());
    // Changed in the store dialog while connected: 2500 mm is 0x09C4.
    manager.setEnteredAntennaHeight(2.5);
    simulated.clear();
    ASSERT_TRUE(driver().StartRawLogging("ROVER", 16, 1));
    EXPECT_EQ(simulated.framesOf("FC").back().payload, QByteArray("ROVER   \xC4\x09", 10));
}

TEST_F(Quenby, CorrectionsGoInModuleFramesOfAtMost399Bytes)
{
    ASSERT_TRUE(connect());
    QByteArray data;
    for (int i = 0; i < 389; ++i)
        data += char(i * 7);
    ASSERT_TRUE(driver().WriteCorrections(data));
    ASSERT_TRUE(eventually([&] { return simulated.correctionFrameSizes().size() == 1; }));
    EXPECT_EQ(simulated.correctionFrameSizes(), (QList<qsizetype>{399}));
    // 390 bytes and more are split, never cut.
    const QByteArray longer = data + data + data.left(11);
    ASSERT_TRUE(driver().WriteCorrections(longer));
    ASSERT_TRUE(eventually([&] { return simulated.corrections().size() == data.size() + longer.size(); }));
    EXPECT_EQ(simulated.corrections(), data + longer);
    EXPECT_EQ(simulated.correctionFrameSizes(), (QList<qsizetype>{399, 399, 399, 21}));
}

TEST_F(Quenby, ARoverOnTheInternetTakesTheCastersBytesWhole)
{
    SimulatedCaster caster;
    // Forty RTCM 3 station messages (1005: station 42 at -2106000.1234, -4145000.5678, 4790000.9012 m), built
    // with Python from the message's bit layout and its CRC-24Q: 1000 bytes, more than a frame holds.
    const QByteArray station = QByteArray::fromHex("d300133ed02a033b18b9e22e3659631b520b27102234d97be4");
    const QByteArray rtcm = station.repeated(40);
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = roverOnRtcm3(caster, rtcm);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().runTaskHere(G2Task::StartLink));
    EXPECT_EQ(driver().sourceTable().GetCount(), 1);
    ASSERT_TRUE(driver().runTaskHere(G2Task::Mountpoint));
    ASSERT_TRUE(eventually([&] { return simulated.corrections().size() >= 3 * rtcm.size(); }));
    manager.Disconnect();
    const QByteArray got = simulated.corrections();
    EXPECT_EQ(got.left(3 * rtcm.size()), rtcm.repeated(3));
    for (const qsizetype size : simulated.correctionFrameSizes())
        EXPECT_LE(size, 399);
    // gpsdecode reads every message of the unwrapped stream as the caster's.
    ChildProcess decoder;
    if (!decoder.start(u"gpsdecode"_s, {u"-j"_s}))
        GTEST_SKIP() << "gpsd's gpsdecode is not installed";
    decoder.write(got.left(3 * rtcm.size()));
    decoder.closeWriteChannel();
    ASSERT_TRUE(decoder.waitForFinished());
    const QList<QByteArray> lines = decoder.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 120);
    for (const QByteArray& line : lines) {
        EXPECT_TRUE(line.contains(R"("type":1005)")) << line.toStdString();
        EXPECT_TRUE(line.contains(R"("station_id":42)"));
        EXPECT_TRUE(line.contains(R"("x":-2106000.1234,"y":-4145000.5678,"z":4790000.9012)"));
    }
}

/// The tilt models' module passes the controller's corrections from the port straight to the board: they go
/// out as they came, in no module frame.
TEST_F(Quenby, ATiltRoverOnTheInternetGetsTheCastersBytesStraightOnItsPort)
{
    SimulatedCaster caster;
    const QByteArray station = QByteArray::fromHex("d300133ed02a033b18b9e22e3659631b520b27102234d97be4");
    settings.model = kTiltModel;
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = roverOnRtcm3(caster, station);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().ConnectMountpoint(u"RTCM3"_s, CorrectionFormat::Rtcm3, false));
    ASSERT_TRUE(eventually([&] { return simulated.line().received().contains(station.repeated(3)); }));
    manager.Disconnect();
    EXPECT_FALSE(simulated.line().received().contains("$$GI"));
    EXPECT_TRUE(simulated.corrections().isEmpty());
}

/// Another program's caster: what its input receives reaches the receiver, unwrapped, byte for byte.
TEST_F(Quenby, TheStreamOfAPeerCasterReachesTheReceiverUnchanged)
{
    PeerCaster peer;
    if (!peer.installed())
        GTEST_SKIP() << "rtklib's str2str is not installed";
    ASSERT_TRUE(peer.start());
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = roverOnPeer(peer);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(
        eventually([&] { return driver().ConnectMountpoint(u"PEER"_s, CorrectionFormat::Rtcm3, false); }));
    ASSERT_TRUE(peer.openFeed());
    const QByteArray sent = PeerCaster::pattern(8);
    ASSERT_TRUE(feedUntilItFlows(peer, sent, [&] { return simulated.corrections().size(); }));
    EXPECT_TRUE(PeerCaster::carries(simulated.corrections(), sent));
    for (const qsizetype size : simulated.correctionFrameSizes())
        EXPECT_LE(size, 399);
    manager.Disconnect();
}

TEST_F(Quenby, ABaseOnTheGsofBoardSendsItsPositionAndFormat)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::Radio;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    ASSERT_TRUE(connect());
    simulated.clear();
    ASSERT_TRUE(driver().StartBase({.latitude = 49.5, .longitude = -117.25, .height = 600.0}, u"42"_s));
    // Output off, record 3 (station "42", radians big-endian, 600 + 2 m, 42 as 16 bits and as a byte),
    // then RTCM 3 on port 1; worked out with Python's struct.
    const QList<QByteArray> expected{
        QByteArray::fromHex("0200640d000000030001000704ff0100008003"),
        QByteArray::fromHex("0200642e000000030001000325000034320000000000003feba5614317cb45c0005f0633b0ad0f"
                            "4082d00000000000002a2a6803"),
        QByteArray::fromHex("020064110000000300010007080301030021000000b003")};
    EXPECT_EQ(packetBytes(), expected);
    // The output record of each format: message, port 1, rate 3, sub-type.
    const struct {
        int format;
        int rtcmSet;
        QByteArray record;
    } formats[] = {
        {CorrectionFormat::Rtcm2, 1, QByteArray::fromHex("07080301030009000000")},
        {CorrectionFormat::Rtcm2, 2, QByteArray::fromHex("0708030103000a000000")},
        {CorrectionFormat::Rtcm2, 4, QByteArray::fromHex("0708030103000b000000")},
        {CorrectionFormat::Cmr, 1, QByteArray::fromHex("07080201030002000000")},
        {CorrectionFormat::CmrPlus, 1, QByteArray::fromHex("07080201030000000000")},
        {CorrectionFormat::Scmrx, 1, QByteArray::fromHex("07080201030003000000")},
        {CorrectionFormat::Rtcm3Msm, 1, QByteArray::fromHex("070c0301030031000000ffff2600")},
        {CorrectionFormat::Automatic, 1, QByteArray::fromHex("07080001030000000000")},
    };
    for (const auto& f : formats) {
        driver().settings().correctionFormat = f.format;
        driver().settings().rtcmSet = f.rtcmSet;
        simulated.clear();
        ASSERT_TRUE(driver().StartBase({.latitude = 49.5, .longitude = -117.25, .height = 600.0}, u"42"_s));
        EXPECT_EQ(simulated.packets().value(2).data, f.record) << f.format << " " << f.rtcmSet;
    }
    simulated.refuse(true);
    EXPECT_FALSE(driver().StartBase({.latitude = 49.5, .longitude = -117.25, .height = 600.0}, u"42"_s));
    EXPECT_FALSE(driver().StartBase({}, u"4;2"_s));
}

TEST_F(Quenby, ABaseOnTheTextBoardLogsItsFormatOnItsPort)
{
    settings.model = kTextModel;
    settings.rover = false;
    settings.correctionMode = CorrectionLink::ExternalDevice;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.reference = G2DataPosGeod{.latitude = 49.5, .longitude = -117.25, .height = 600.0};
    settings.referenceId = 7;
    ASSERT_TRUE(connect());
    simulated.clear();
    ASSERT_TRUE(driver().runTaskHere(G2Task::StartLink));
    const QList<QByteArray> texts = simulated.texts();
    const qsizetype at = texts.indexOf("fix position 49.5000000000 -117.2500000000 602.000");
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts.mid(at + 1, 7),
              (QList<QByteArray>{"interfacemode com3 none rtcmv3 off", "dgpstxid rtcmv3 \"7\"",
                                 "log com3 rtcm1006 ontime 10", "log com3 rtcm1008 ontime 10",
                                 "log com3 rtcm1033 ontime 10", "log com3 rtcm1004 ontime 1",
                                 "log com3 rtcm1012 ontime 1"}));
    EXPECT_TRUE(texts.contains("com com3 115200 n 8 1 n"));
    EXPECT_EQ(simulated.framesOf("VC").value(0).payload.left(2), QByteArray("\0\2", 2))
        << "base, external link";

    // The other formats' commands, as the format table lists them, on the same port.
    const struct {
        int format;
        int rtcmSet;
        QList<QByteArray> commands;
    } formats[] = {
        {CorrectionFormat::Rtcm2,
         4,
         {"interfacemode com3 none rtcm off", "dgpstxid rtcm \"7\"", "log com3 rtcm3 ontime 15.0",
          "log com3 rtcm22 ontime 15.0", "log com3 rtcm1 ontime 1.0", "log com3 rtcm1819 ontime 1.0"}},
        {CorrectionFormat::Cmr,
         1,
         {"interfacemode com3 none cmr off", "dgpstxid cmr \"7\"", "log com3 cmrobs ontime 1.0",
          "log com3 cmrref ontime 10.0", "log com3 cmrdesc ontime 10.0"}},
        {CorrectionFormat::CmrPlus,
         1,
         {"interfacemode com3 none cmr off", "dgpstxid cmr \"7\"", "log com3 cmrobs ontime 1.0",
          "log com3 cmrplus ontime 1.0"}},
        {CorrectionFormat::Rtcm3Msm,
         1,
         {"dgpstxid rtcmv3 \"7\"", "interfacemode com3 none rtcmv3 off", "dgpstxid rtcmv3 \"7\"",
          "log com3 rtcm1006 ontime 10", "log com3 rtcm1008 ontime 10", "log com3 rtcm1033 ontime 10",
          "log com3 rtcm1074 ontime 1", "log com3 rtcm1084 ontime 1", "log com3 rtcm1094 ontime 1",
          "log com3 rtcm1124 ontime 1"}},
        {CorrectionFormat::Scmrx, 1, {}},
    };
    for (const auto& f : formats) {
        driver().settings().correctionFormat = f.format;
        driver().settings().rtcmSet = f.rtcmSet;
        simulated.clear();
        ASSERT_TRUE(driver().StartBase(*settings.reference, u"7"_s));
        EXPECT_EQ(simulated.texts(),
                  QList<QByteArray>{"fix position 49.5000000000 -117.2500000000 602.000"} + f.commands)
            << f.format;
    }
}

TEST_F(Quenby, AModemRoverLogsInWithItsSettingsAndRefusesWhatItsFieldsCannotHold)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.modem = {.mode = 8, .apn = u"internet.example"_s, .user = u"gsm"_s, .password = u"gsmpass"_s};
    settings.internet = {
        .address = u"caster.example.org"_s, .port = 2101, .user = u"rover"_s, .password = u"pa55word"_s};
    ASSERT_TRUE(connect());
    simulated.clear();
    const QString trace = Paths::dataFile(u"TraceQuenby.txt"_s);
    CGPSSerial::setTracing(true);
    driver().port().SetTraceFile(trace, u"QB-6"_s);
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover));
    CGPSSerial::setTracing(false);
    // The passwords went out, in the clear and in the Base64 login, but the trace shows neither.
    const auto read = readFile(trace);
    ASSERT_TRUE(read);
    const QByteArray traced = *read;
    EXPECT_TRUE(traced.contains("GA")) << traced.left(300).toStdString();
    EXPECT_FALSE(traced.contains("gsmpass"));
    EXPECT_FALSE(traced.contains("pa55word"));
    EXPECT_FALSE(traced.contains("cm92ZXI6cGE1NXdvcmQ="));
    // The connection started the link already: rover, GSM link. Settings the module has are not sent again.
    EXPECT_TRUE(simulated.framesOf("VC").isEmpty());
    EXPECT_EQ(driver().moduleInfo().workMode(), 1);
    EXPECT_EQ(driver().moduleInfo().link(), 1);
    const auto logins = simulated.framesOf("GA");
    ASSERT_EQ(logins.size(), 2);
    EXPECT_TRUE(logins[0].payload.isEmpty());
    EXPECT_EQ(logins[1].payload,
              QByteArray("gsm").leftJustified(50, '\0') + QByteArray("gsmpass").leftJustified(50, '\0'));
    const auto gprs = simulated.framesOf("GC");
    ASSERT_EQ(gprs.size(), 2);
    const QByteArray p = gprs[1].payload;
    ASSERT_EQ(p.size(), 160);
    EXPECT_EQ(p.left(2), QByteArray(2, '\0')) << "NTRIP";
    EXPECT_EQ(p.mid(10, 2), QByteArray::fromHex("0835")) << "port 2101";
    EXPECT_EQ(p.mid(13, 16), QByteArray(16, '\x11')) << "kept from the module's answer";
    EXPECT_EQ(p.mid(29, 30), QByteArray("internet.example").leftJustified(30, '\0'));
    EXPECT_EQ(p.mid(59, 30), QByteArray("cm92ZXI6cGE1NXdvcmQ=").leftJustified(30, '\0'));
    EXPECT_EQ(p.mid(89, 30), QByteArray(" ").leftJustified(30, '\0'));
    EXPECT_EQ(p[119], 1);
    EXPECT_EQ(p.mid(120, 40), QByteArray("caster.example.org").leftJustified(40, '\0'));
    EXPECT_EQ(simulated.framesOf("GK").value(0).payload, QByteArray(1, '\1'));

    // The source table through the modem, then a mount point of it.
    ASSERT_TRUE(driver().GetSourceTable());
    EXPECT_EQ(driver().sourceTable().GetCount(), 2);
    simulated.clear();
    EXPECT_TRUE(driver().GetSourceTable()) << "a filled table is taken as it is";
    EXPECT_TRUE(simulated.framesOf("GK").isEmpty());
    ASSERT_TRUE(driver().ConnectMountpoint(u"RTCM3"_s, CorrectionFormat::Rtcm3, false));
    EXPECT_EQ(simulated.framesOf("GB").value(0).payload.mid(1), QByteArray("RTCM3").leftJustified(30, '\0'));

    // Too long for its field, or a character that would break the frame: refused, with the reason.
    EXPECT_FALSE(driver().ConnectMountpoint(QString(31, u'M'), CorrectionFormat::Rtcm3, false));
    EXPECT_FALSE(driver().lastError().isEmpty());
    EXPECT_FALSE(driver().ConnectMountpoint(u"RTCM3\r\n"_s, CorrectionFormat::Rtcm3, false));
    driver().settings().internet.password = u"a-password-far-too-long-for-it"_s;
    simulated.clear();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Rover));
    EXPECT_TRUE(driver().lastError().contains(u"longer"_s)) << driver().lastError().toStdString();
    EXPECT_EQ(simulated.framesOf("GC").size(), 1) << "only the read went out";

    // The modem's login has fifty characters for each of its two fields.
    driver().settings().internet.password = u"pa55word"_s;
    driver().settings().modem.password = QString(51, u'p');
    simulated.clear();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Rover));
    EXPECT_TRUE(driver().lastError().contains(u"modem's user name or password"_s))
        << driver().lastError().toStdString();
    EXPECT_TRUE(driver().lastError().contains(u"50"_s)) << driver().lastError().toStdString();
    const auto refused = simulated.framesOf("GA");
    ASSERT_EQ(refused.size(), 1) << "only the read went out";
    EXPECT_TRUE(refused[0].payload.isEmpty());
}

TEST_F(Quenby, TheNetworkServicesIdsNeedTheirLengths)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.modem.mode = 4096;
    settings.profile.intRTK.UserID = u"1234567"_s;
    settings.profile.intRTK.StationID = u"089"_s;
    settings.profile.intRTK.Port = 9000;
    settings.profile.intRTK.IPAddress = u"10.0.0.9"_s;
    ASSERT_TRUE(connect());
    simulated.clear();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover));
    QByteArray p = simulated.framesOf("GC").value(1).payload;
    // 1234 big-endian, 567 & 0xFF = 55, station 89; port 9000 = 0x2328.
    EXPECT_EQ(p.left(6), QByteArray::fromHex("010004d23759"));
    EXPECT_EQ(p.mid(10, 2), QByteArray::fromHex("2328"));
    EXPECT_EQ(p.mid(120, 8), QByteArray("10.0.0.9"));
    driver().settings().profile.intRTK.UserID = u"123456789012"_s;
    simulated.clear();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover));
    p = simulated.framesOf("GC").value(1).payload;
    EXPECT_EQ(p.mid(2, 4), QByteArray(4, '\0'));
}

TEST_F(Quenby, TheRadioIsReadIntoItsRecordAndProgrammedFromIt)
{
    settings.correctionMode = CorrectionLink::Radio;
    simulated.setModuleSettings(1, 0, 5, 0x82, 1);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio));
    G2DataRadioConfig& radio = driver().radioConfig();
    EXPECT_EQ(radio.channels.size(), 16u);
    EXPECT_EQ(radio.GetSelectedChannel(), 5);
    EXPECT_EQ(radio.powers.GetSelected(), 0x82);
    EXPECT_EQ(radio.linkRates.GetSelected(), 1);
    radio.SelectChannel(9);
    radio.powers.Select(0x80);
    radio.linkRates.Select(2);
    simulated.clear();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    // Work mode and link kept, then channel 9, low power, 9600.
    EXPECT_EQ(simulated.framesOf("VC").value(0).payload, QByteArray::fromHex("0100ff098002ff"));
}

TEST_F(Quenby, TheTiltSensorsCalibrationsRunUntilTheModuleEndsThem)
{
    settings.model = kTiltModel;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().HasTiltSensor());
    EXPECT_TRUE(driver().CanCalibrateTilt());
    EXPECT_TRUE(driver().CanCalibrateCompass());
    auto level = driver().GetLevelCalibrationProgress();
    EXPECT_FALSE(level.running);
    EXPECT_EQ(level.percent, 100);
    simulated.clear();
    ASSERT_TRUE(driver().StartLevelCalibration());
    ASSERT_TRUE(eventually([&] {
        return std::ranges::any_of(simulated.framesOf("KB"),
                                   [](const Frame& f) { return f.payload == QByteArray::fromHex("0200"); });
    }));
    clock.advance(2500ms);
    simulated.send(SimulatedQuenby::gsofEpoch({}));
    ASSERT_TRUE(eventually([&] { return driver().GetLevelCalibrationProgress().percent >= 50; }));
    EXPECT_TRUE(driver().GetLevelCalibrationProgress().running);
    simulated.send(SimulatedQuenby::frame("KB", QByteArray(1, '\0')));
    ASSERT_TRUE(eventually([&] { return !driver().GetLevelCalibrationProgress().running; }));

    // The compass calibration's result: a value (16 bits LE) and two bytes, then three bytes.
    ASSERT_TRUE(driver().StartCompassCalibration());
    EXPECT_TRUE(driver().GetCompassCalibrationProgress().running);
    simulated.send(SimulatedQuenby::frame("KB", QByteArray::fromHex("3412abcd010203")));
    ASSERT_TRUE(eventually([&] { return driver().compassCalibrationResult().second.valid; }));
    const G2DataTiltCompass result = driver().compassCalibrationResult();
    EXPECT_EQ(result.first,
              (G2DataTiltCompass::First{.value = 0x1234, .bytes = {0xAB, 0xCD}, .valid = true}));
    EXPECT_EQ(result.second, (G2DataTiltCompass::Second{.bytes = {1, 2, 3}, .valid = true}));
    // A frame of another length is no result; a new calibration forgets the last one.
    ASSERT_TRUE(driver().StartCompassCalibration());
    simulated.send(SimulatedQuenby::frame("KB", QByteArray::fromHex("3412abcd0102")) +
                   SimulatedQuenby::frame("KB", QByteArray(1, '\0')));
    ASSERT_TRUE(eventually([&] { return !driver().GetCompassCalibrationProgress().running; }));
    EXPECT_FALSE(driver().compassCalibrationResult().first.valid);
    EXPECT_FALSE(driver().compassCalibrationResult().second.valid);
}
