#include "gnss/G2.h"
#include "gnss/drivers/CasterSources.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/StripStandIn.h"
#include "gnss/drivers/kqgeo/G2KQGEO.h"
#include "gnss/nmea/NmeaSentence.h"
#include "instrument/link/LinkTrace.h"
#include "support/ChildProcess.h"
#include "support/FakeClock.h"
#include "support/Testing.h"
#include "support/simulators/PeerCaster.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedKqgeo.h"
#include "support/simulators/SimulatedReceiver.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

constexpr int kReceiverPort = 7;
constexpr quint32 kM8 = 0x80180001;
constexpr quint32 kM8mini = 0x80180002;

/// The head of every link frame for mask 10 and 2 m to the phase centre: 0, class 10, float 2.0.
const QByteArray kHead = QByteArray::fromHex("000a00000040");

QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

/// `text` in a zero-padded field of `width`.
QByteArray padded(const QByteArray& text, int width)
{
    return text + zeros(width - int(text.size()));
}

/// A receiver of "$$KQ1" frames connected through the manager.
class Kqgeo : public DriverFixture<SimulatedKqgeo> {
protected:
    Kqgeo() : DriverFixture(kM8mini, 115200) { settings.elevationMask = 10; }
    bool connect()
    {
        const bool connected = DriverFixture::connect();
        connectingIds = simulated.ids();
        simulated.clear();
        return connected;
    }
    G2KQGEO& driver() { return driverAs<G2KQGEO>(); }
    /// A modem set-up for NTRIP through the receiver's GSM.
    void useModemCaster()
    {
        settings.correctionMode = CorrectionLink::Modem;
        settings.modem.mode = 8;
        settings.modem.apn = u"internet.example"_s;
        settings.modem.user = u"gsm"_s;
        settings.modem.password = u"simpin"_s;
        settings.internet = {
            .address = u"10.0.0.5"_s, .port = 2101, .user = u"rover"_s, .password = u"s3cret"_s};
    }

    QList<quint8> connectingIds; ///< the frames the connection sent
};

/// A driver that is never connected, for its parser: what arrives is handed to it directly.
struct Parser {
    explicit Parser(quint32 model = kM8)
        : driver([&] {
              G2ReceiverSettings s;
              s.model = model;
              s.antennaHeightToPhaseCentre = 2.0;
              return s;
          }())
    {
        QObject::connect(&driver, &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
            if (newPosition)
                epochs.push_back(data);
        });
    }
    bool feed(const QByteArray& bytes)
    {
        CommandResult result = CommandResult::NoReply;
        return driver.ParseMessage(bytes, result);
    }
    G2KQGEO driver;
    std::vector<G2Data> epochs;
};

/// An RTCM 3 message 1005 (station 42, GPS, ECEF in 0.1 mm) in its frame with the CRC-24Q, packed bit by bit.
QByteArray rtcm1005(qint64 x, qint64 y, qint64 z)
{
    QList<std::pair<qint64, int>> fields = {{1005, 12}, {42, 12}, {0, 6}, {1, 1},  {0, 1}, {0, 1}, {0, 1},
                                            {x, 38},    {0, 1},   {0, 1}, {y, 38}, {0, 2}, {z, 38}};
    QByteArray body;
    int bits = 0;
    quint32 pending = 0;
    for (const auto& [value, width] : fields) {
        for (int bit = width - 1; bit >= 0; --bit) {
            pending = pending << 1 | quint32((quint64(value) >> bit) & 1);
            if (++bits % 8 == 0)
                body += char(pending & 0xFF);
        }
    }
    QByteArray frame = QByteArray::fromHex("D300") + char(body.size()) + body;
    quint32 crc = 0;
    for (const char c : frame) {
        crc ^= quint32(quint8(c)) << 16;
        for (int i = 0; i < 8; ++i) {
            crc <<= 1;
            if (crc & 0x1000000)
                crc ^= 0x1864CFB;
        }
    }
    return frame + char(crc >> 16 & 0xFF) + char(crc >> 8 & 0xFF) + char(crc & 0xFF);
}

/// What gpsdecode (gpsd-clients) makes of RTCM 3 bytes: the first message 1005, as JSON.
std::optional<QJsonObject> gpsdecodeStation(const QByteArray& bytes)
{
    ChildProcess decoder;
    if (!decoder.start(u"gpsdecode"_s, {u"-j"_s}))
        return std::nullopt;
    decoder.write(bytes);
    decoder.closeWriteChannel();
    decoder.waitForFinished();
    for (const QByteArray& line : decoder.readAllStandardOutput().split('\n')) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (object.value(u"type"_s).toInt() == 1005)
            return object;
    }
    return std::nullopt;
}

} // namespace

TEST(KqgeoFrames, CheckValuesAndFramesFollowTheRule)
{
    // Worked out by hand: 0x6261 + 0x6300 = 0xC561, complemented 0x3A9E.
    EXPECT_EQ(G2KQGEO::OnesComplementChecksum16("abc"), 0x3A9E);
    EXPECT_EQ(G2KQGEO::BuildFrame(203, {}), QByteArray::fromHex("24244B5131CB00005EBF"));
    EXPECT_TRUE(G2KQGEO::BuildFrame(132, {}).endsWith(QByteArray::fromHex("5F06")));
    // Carries folded back more than once: 0xFFFF + 0xFFFF + 0x0002 = 0x20000 -> 0x0002 -> complement.
    EXPECT_EQ(G2KQGEO::OnesComplementChecksum16(QByteArray::fromHex("FFFFFFFF0200")), 0xFFFD);
}

TEST_F(Kqgeo, ConnectsAndConfiguresTheM8mini)
{
    simulated.setState({.workState = 1, .highPower = 1, .channel = 0, .rawLogging = 1});
    simulated.setModelText("M8mini");
    ASSERT_TRUE(connect());
    // Identity at Open; state, antenna and the mini's configuration in Configure; a rover that is idle
    // already is not told again.
    EXPECT_EQ(connectingIds, (QList<quint8>{203, 210, 131, 134}));
    simulated.clear();
    ASSERT_TRUE(driver().SetAntenna());
    ASSERT_EQ(simulated.framesOf(131).size(), 1);
    EXPECT_EQ(simulated.framesOf(131)[0].payload, QByteArray::fromHex("00000040") + zeros(19));
    EXPECT_EQ(driver().workState(), 1);
    EXPECT_TRUE(driver().rawLogging());
    // Channel 0 counts as 1; a power byte other than 0 selects High (104).
    EXPECT_EQ(driver().radioConfig().channels.size(), 8U);
    EXPECT_EQ(driver().radioConfig().GetSelectedChannel(), 1);
    EXPECT_EQ(driver().radioConfig().powers.GetSelected(), 104);

    ASSERT_TRUE(driver().QueryReceiverInfo());
    EXPECT_EQ(simulated.ids().mid(simulated.ids().size() - 2), (QList<quint8>{221, 203}));
    EXPECT_EQ(driver().hardware().power[0], u"76%"_s);
    EXPECT_EQ(driver().hardware().information[0], u"M8mini"_s);
    EXPECT_EQ(driver().hardware().information[3], u"KQ0123456789"_s);
    EXPECT_EQ(driver().GetCapabilities(), 36);
    EXPECT_TRUE(driver().HasTiltSensor());

    // A payload over 1024 bytes is refused before anything goes out.
    simulated.clear();
    EXPECT_EQ(driver().SendFrame(210, zeros(1025)), CommandResult::Fail);
    EXPECT_EQ(driver().SendFrame(210, zeros(1024)), CommandResult::Pass);
    EXPECT_EQ(simulated.frames().size(), 1);
}

TEST_F(Kqgeo, TheM8TakesNoAntennaAndReportsItsVoltage)
{
    settings.model = kM8;
    simulated.setState({.workState = 5});
    ASSERT_TRUE(connect());
    // A receiver found as a base is made an idle rover.
    EXPECT_EQ(connectingIds, (QList<quint8>{203, 210, 101}));
    EXPECT_EQ(driver().workState(), 1);
    ASSERT_TRUE(driver().QueryReceiverInfo());
    // (8400 - 6300) / 21 = 100.
    EXPECT_EQ(driver().hardware().power[0], u"100%"_s);
    EXPECT_FALSE(driver().HasTiltSensor());
    EXPECT_FALSE(driver().CanCalibrateTilt()) << "the tilt screen offers no calibration";
    EXPECT_FALSE(driver().CanCalibrateCompass());
    EXPECT_FALSE(driver().StartLevelCalibration());
    // Already idle: nothing is sent.
    simulated.clear();
    EXPECT_TRUE(driver().SetRoverInputFormat(-1));
    EXPECT_TRUE(simulated.frames().isEmpty());
}

TEST_F(Kqgeo, AReplyFollowedByDataInOneWriteStillAnswersItsCommand)
{
    ASSERT_TRUE(connect());
    SimulatedReceiver::Epoch epoch;
    simulated.appendToAnswers(SimulatedReceiver::sentences(epoch));
    EXPECT_EQ(driver().SendFrame(202), CommandResult::Pass);
    ASSERT_TRUE(waitForEpochs(1));
    // A refusal (a reply of the wrong length) is a failure, whatever follows it.
    simulated.refuse(221);
    EXPECT_EQ(driver().SendFrame(221), CommandResult::Fail);
    // A broken check value fails the pending command.
    QByteArray broken = SimulatedKqgeo::frame(221, QByteArray(1, char(50)));
    broken[broken.size() - 1] = char(broken.back() ^ 1);
    simulated.answerWith(221, broken);
    EXPECT_EQ(driver().SendFrame(221), CommandResult::Fail);
    // A reply of another id decides nothing: frame 109 answers each correction frame.
    simulated.appendToAnswers({});
    simulated.answerWith(202, SimulatedKqgeo::frame(109, zeros(1)));
    clock.expireWaitsAfter(std::chrono::milliseconds(300));
    EXPECT_EQ(driver().SendFrame(202), CommandResult::NoReply);
}

TEST(KqgeoParser, GivesOneEpochPerGgaWhereverTheStreamIsCut)
{
    SimulatedReceiver::Epoch first{.quality = 4};
    SimulatedReceiver::Epoch second{.time = first.time.addSecs(1), .latitude = 49.5, .quality = 5};
    QByteArray broken = SimulatedReceiver::sentences(second);
    // The same epoch with its GGA damaged: its checksum no longer holds.
    broken.replace(broken.indexOf("4930.0"), 6, "4931.0");
    const QByteArray stream = "\x01\xFFjunk$$KQ" + SimulatedReceiver::sentences(first) +
                              SimulatedKqgeo::frame(133, QByteArray(1, char(40))) + "$GPxx\x02" + broken +
                              SimulatedKqgeo::tilt(0, 0, 0, 0, 0, 0) + SimulatedReceiver::sentences(second);
    for (const int cut : {1, 3, 7, 64, int(stream.size())}) {
        Parser parser;
        for (qsizetype at = 0; at < stream.size(); at += cut)
            parser.feed(stream.mid(at, cut));
        ASSERT_EQ(parser.epochs.size(), 2U) << "cut every " << cut;
        const G2DataPosition& a = parser.epochs[0].position;
        EXPECT_NEAR(a.geodetic.latitude, 49.0, 1e-9);
        EXPECT_NEAR(a.geodetic.longitude, -117.0, 1e-9);
        // 617 above the geoid + (-17) separation - 2 to the phase centre.
        EXPECT_NEAR(a.geodetic.height, 598.0, 1e-6);
        EXPECT_EQ(a.solution, Solution::RtkFixed);
        EXPECT_EQ(parser.epochs[1].position.solution, Solution::RtkFloat);
        EXPECT_NEAR(parser.epochs[1].position.geodetic.latitude, 49.5, 1e-9);
        EXPECT_EQ(parser.epochs[1].position.time, second.time);
        EXPECT_LT(parser.driver.buffered(), 8);
    }
}

TEST(KqgeoParser, QualitiesDatesAndTheReceiveBuffer)
{
    // GGA quality -> solution: 7 is autonomous, 6 no position, 9 SBAS, 2 DGPS.
    const std::pair<int, int> qualities[] = {{1, Solution::Autonomous}, {7, Solution::Autonomous},
                                             {6, Solution::None},       {2, Solution::Dgps},
                                             {3, Solution::RtkFixed},   {9, Solution::Sbas}};
    for (const auto& [quality, solution] : qualities) {
        Parser parser;
        parser.feed(SimulatedReceiver::sentences({.quality = quality}));
        ASSERT_EQ(parser.epochs.size(), 1U);
        EXPECT_EQ(parser.epochs[0].position.solution, solution) << "quality " << quality;
    }
    // A one-digit day and month get their zeros: 5 July 2014.
    Parser parser;
    parser.feed(nmeaFrame("GPZDA,120000.00,5,7,2014,00,00") +
                nmeaFrame("GPGGA,120000.00,4900.0000,N,11700.0000,W,4,12,0.8,617.0,M,-17.0,M,1.0,0042"));
    ASSERT_EQ(parser.epochs.size(), 1U);
    EXPECT_EQ(parser.epochs[0].position.time, QDateTime(QDate(2014, 7, 5), QTime(12, 0), Qt::UTC));

    // 9000 bytes of one chunk: only the last 8000 are kept, and an epoch at their end still decodes.
    Parser big;
    const QByteArray sentences = SimulatedReceiver::sentences({});
    const QByteArray early = SimulatedReceiver::sentences({.latitude = 10.0});
    big.feed(early + QByteArray(9000 - early.size() - sentences.size(), 'x') + sentences);
    ASSERT_EQ(big.epochs.size(), 1U);
    EXPECT_NEAR(big.epochs[0].position.geodetic.latitude, 49.0, 1e-9);
    // A header whose length no buffer holds is passed over, and what follows it is read.
    Parser damaged;
    damaged.feed(QByteArray("$$KQ1\xCA\xFF\xFF", 8) + sentences);
    EXPECT_EQ(damaged.epochs.size(), 1U);
}

TEST(KqgeoParser, ForeignPacketsTellTheOutputOnce)
{
    QByteArray stx = QByteArray::fromHex("0200400301020300") + QByteArray(1, char(3));
    stx[7] = char(0x00 + 0x40 + 0x03 + 0x01 + 0x02 + 0x03); // sum of the m + 3 bytes from the second
    Parser parser;
    parser.feed(stx.left(5));
    EXPECT_EQ(parser.driver.detectedOutputKind(), 99);
    parser.feed(stx.mid(5));
    EXPECT_EQ(parser.driver.detectedOutputKind(), 1);
    // A binary log afterwards changes nothing: the kind leaves 99 at most once.
    QByteArray log = QByteArray::fromHex("AA44121C") + zeros(24) + zeros(8);
    log[8] = 4; // message length 4, then 4 CRC bytes
    parser.feed(log + SimulatedReceiver::sentences({}));
    EXPECT_EQ(parser.driver.detectedOutputKind(), 1);
    EXPECT_EQ(parser.epochs.size(), 1U);
    Parser other;
    other.feed(log);
    EXPECT_EQ(other.driver.detectedOutputKind(), 2);
}

TEST_F(Kqgeo, RoverWithTheControllersCasterGetsItsBytesInFrames)
{
    settings.model = kM8;
    SimulatedCaster caster;
    QByteArray rtcm;
    for (int i = 0; i < 130; ++i)
        rtcm += char(i);
    settings.correctionMode = CorrectionLink::Internet;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.internet = roverOnRtcm3(caster, rtcm);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().isLinkActive());
    // The receiver is told to take corrections from the controller: only the head, the link code 0 and the
    // format text; the M8 then gets frame 110.
    EXPECT_TRUE(connectingIds.contains(104));
    EXPECT_TRUE(connectingIds.contains(110));
    ASSERT_TRUE(eventually([&] { return simulated.corrections().size() >= rtcm.size() * 3; }));
    const QByteArray got = simulated.corrections();
    const qsizetype whole = got.size() / rtcm.size() * rtcm.size();
    EXPECT_EQ(got.left(whole), rtcm.repeated(whole / rtcm.size()));
    EXPECT_TRUE(simulated.stray().isEmpty());
}

/// A reference station's message passed on from the caster reads the same at the receiver: gpsdecode finds
/// the station and its position, which CartConvert gives for 49 N 117 W 600 m.
TEST_F(Kqgeo, TheCastersRtcmReachesTheReceiverAsGpsdecodeReadsIt)
{
    // CartConvert -p 4 of "49 -117 600": -1903504.3396 -3735837.6141 4791011.5732.
    const QByteArray station = rtcm1005(-19035043396, -37358376141, 47910115732);
    SimulatedCaster caster;
    caster.addStream("RTCM3", station);
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"RTCM3"_s};
    ASSERT_TRUE(connect());
    ASSERT_TRUE(eventually([&] { return simulated.corrections().size() >= station.size() * 2; }));
    const auto decoded = gpsdecodeStation(simulated.corrections());
    ASSERT_TRUE(decoded) << "gpsdecode reads the message at the receiver";
    EXPECT_EQ(decoded->value(u"station_id"_s).toInt(), 42);
    EXPECT_NEAR(decoded->value(u"x"_s).toDouble(), -1903504.3396, 1e-4);
    EXPECT_NEAR(decoded->value(u"y"_s).toDouble(), -3735837.6141, 1e-4);
    EXPECT_NEAR(decoded->value(u"z"_s).toDouble(), 4791011.5732, 1e-4);
}

TEST_F(Kqgeo, CorrectionsOverOneFrameAreSplit)
{
    ASSERT_TRUE(connect());
    QByteArray data;
    for (int i = 0; i < 3000; ++i)
        data += char(i * 7);
    ASSERT_TRUE(driver().WriteCorrections(data));
    ASSERT_TRUE(eventually([&] { return simulated.framesOf(109).size() == 2; }));
    const auto frames = simulated.framesOf(109);
    EXPECT_EQ(frames[0].payload.size(), 1990);
    EXPECT_EQ(frames[1].payload.size(), 1010);
    EXPECT_EQ(simulated.corrections(), data);
}

/// Another program's caster: what its input receives reaches the receiver, unwrapped, byte for byte.
TEST_F(Kqgeo, TheStreamOfAPeerCasterReachesTheReceiverUnchanged)
{
    PeerCaster peer;
    if (!peer.installed())
        GTEST_SKIP() << "rtklib's str2str is not installed";
    ASSERT_TRUE(peer.start());
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = roverOnPeer(peer);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(
        eventually([&] { return driver().isLinkActive() || driver().StartRoverLink(LinkOperation::Rover); }));

    ASSERT_TRUE(peer.openFeed());
    const QByteArray sent = PeerCaster::pattern(12);
    // Writes of different sizes, so that the reads on the way come in other sizes too.
    ASSERT_TRUE(feedUntilItFlows(
        peer, sent, [&] { return simulated.corrections().size(); }, true));
    EXPECT_TRUE(PeerCaster::carries(simulated.corrections(), sent));
    EXPECT_TRUE(simulated.stray().isEmpty());
}

TEST_F(Kqgeo, RoverByTheModemsCasterAndItsMountPoint)
{
    useModemCaster();
    simulated.setSourceTable("STR,MOUNT1,RTCM 3,STR,MOUNT2,CMR,ENDSOURCETABLE");
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().GetSourceTable());
    ASSERT_EQ(simulated.framesOf(211).size(), 1);
    const QByteArray request = padded("internet.example", 31) + padded("10.0.0.5", 16) +
                               QByteArray::fromHex("3508") + padded("rover", 21) + padded("s3cret", 21) +
                               padded("gsm", 21) + padded("simpin", 21);
    EXPECT_EQ(simulated.framesOf(211)[0].payload, request);
    ASSERT_EQ(driver().sourceTable().entries().size(), 2U);
    EXPECT_EQ(driver().sourceTable().entries()[1].mountpoint, u"MOUNT2"_s);
    EXPECT_EQ(driver().sourceTable().entries()[1].format, u"CMR"_s);
    EXPECT_EQ(driver().workState(), 6);

    // Connecting polls the GSM state until the receiver is on the internet.
    simulated.setGsmStates({2, 5, 6});
    simulated.clear();
    ASSERT_TRUE(driver().ConnectMountpoint(u"MOUNT2"_s, CorrectionFormat::Rtcm3, false));
    EXPECT_EQ(simulated.ids(), (QList<quint8>{104, 202, 202, 202}));
    const QByteArray link = kHead + zeros(1) + padded("internet.example", 31) + padded("10.0.0.5", 16) +
                            QByteArray::fromHex("3508") + padded("MOUNT2", 21) + padded("RTCM 3", 21) +
                            padded("rover", 21) + padded("s3cret", 21) + padded("gsm", 21) +
                            padded("simpin", 21);
    ASSERT_EQ(link.size(), 182);
    EXPECT_EQ(simulated.framesOf(104)[0].payload, link);
    EXPECT_EQ(driver().gsmStateShown(), u"Connected to internet"_s);

    // Never on the internet: after sixty polls the connection fails and says how far the modem got.
    simulated.setGsmStates({3});
    simulated.clear();
    EXPECT_FALSE(driver().ConnectMountpoint(u"MOUNT1"_s, CorrectionFormat::Rtcm3, false));
    EXPECT_EQ(simulated.framesOf(202).size(), 60);
    EXPECT_EQ(driver().lastError(), u"SIM card not present"_s);

    // The table is read once per request: a second reply before the next request changes nothing.
    simulated.send(SimulatedKqgeo::frame(211, "STR,OTHER,CMR,END") + SimulatedReceiver::sentences({}));
    ASSERT_TRUE(waitForEpochs(1));
    EXPECT_EQ(driver().sourceTable().entries().size(), 2U);
}

TEST_F(Kqgeo, TheModemUsesTheProfilesCasterWhateverTheControllersInternetMode)
{
    useModemCaster();
    // The controller's own link is a TCP client: the converted fields describe its server, not the caster.
    settings.internetMode = InternetLink::TcpClient;
    settings.internet = {
        .address = u"192.168.1.1"_s, .port = 9000, .user = u"tcp"_s, .password = u"tcppass"_s};
    settings.profile.NTRIP.IPAddress = u"10.0.0.5"_s;
    settings.profile.NTRIP.Port = 2101;
    settings.profile.NTRIP.Username = u"rover"_s;
    settings.profile.NTRIP.Password = u"s3cret"_s;
    settings.profile.NTRIP.CasterMountpoint = u"MOUNT1"_s;
    ASSERT_TRUE(connect());
    // The stored mount point is connected at once, to the profile's caster.
    ASSERT_TRUE(connectingIds.contains(104));
    ASSERT_TRUE(driver().ConnectMountpoint({}, CorrectionFormat::Rtcm3, false));
    const QByteArray sent = simulated.framesOf(104).value(0).payload;
    EXPECT_EQ(sent.mid(38, 16), padded("10.0.0.5", 16));
    EXPECT_EQ(sent.mid(56, 21), padded("MOUNT1", 21));
    EXPECT_EQ(sent.mid(98, 42), padded("rover", 21) + padded("s3cret", 21));
}

TEST_F(Kqgeo, ModemFieldsThatDoNotFitOrCarryControlsAreRefused)
{
    useModemCaster();
    ASSERT_TRUE(connect());
    // Exactly 21 characters fill the field with no zero after them.
    const QString fits = u"ABCDEFGHIJKLMNOPQRSTU"_s;
    ASSERT_TRUE(driver().ConnectMountpoint(fits, CorrectionFormat::Rtcm3, false));
    EXPECT_EQ(simulated.framesOf(104)[0].payload.mid(56, 21), fits.toLatin1());
    EXPECT_EQ(simulated.framesOf(104)[0].payload.at(77), 'R');
    simulated.clear();
    EXPECT_FALSE(driver().ConnectMountpoint(fits + u"V"_s, CorrectionFormat::Rtcm3, false));
    EXPECT_TRUE(driver().lastError().contains(u"mount point"_s)) << driver().lastError().toStdString();
    EXPECT_FALSE(driver().ConnectMountpoint(u"MOUNT\r\n1"_s, CorrectionFormat::Rtcm3, false));
    driver().settings().internet.address = u"caster.very-long-name.example"_s;
    EXPECT_FALSE(driver().GetSourceTable());
    EXPECT_TRUE(driver().lastError().contains(u"16"_s));
    EXPECT_TRUE(simulated.frames().isEmpty());

    // With no answer to the request, the table is given up after sixty polls; the rover still has its link.
    driver().settings().internet.address = u"10.0.0.5"_s;
    EXPECT_FALSE(driver().GetSourceTable());
    EXPECT_EQ(simulated.framesOf(202).size(), 60);
    EXPECT_EQ(driver().workState(), 6);
}

TEST_F(Kqgeo, PasswordsAreMaskedInTheTraceOfBinaryFrames)
{
    useModemCaster();
    ASSERT_TRUE(connect());
    QTemporaryDir folder;
    const QString trace = folder.filePath(u"trace.txt"_s);
    driver().port().SetTraceFile(trace, u"KQGEO"_s);
    LinkTrace::enabled = true;
    const bool connected = driver().ConnectMountpoint(u"MOUNT1"_s, CorrectionFormat::Rtcm3, false);
    LinkTrace::enabled = false;
    ASSERT_TRUE(connected);
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("MOUNT1"));
    EXPECT_TRUE(text.contains("****"));
    EXPECT_FALSE(text.contains("s3cret"));
    EXPECT_FALSE(text.contains("simpin"));
}

TEST_F(Kqgeo, RoverByRadioWithRawLogging)
{
    settings.model = kM8;
    settings.correctionMode = CorrectionLink::Radio;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    simulated.setState({.workState = 1, .highPower = 1, .channel = 3, .rawLogging = 1});
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().isLinkActive());
    const QByteArray expected = kHead + QByteArray::fromHex("00010368") + zeros(31 + 16 + 2 + 13 + 21 + 21) +
                                QByteArray::fromHex("01");
    ASSERT_EQ(expected.size(), 115);
    ASSERT_TRUE(connectingIds.contains(106));
    simulated.clear();
    ASSERT_TRUE(driver().SetRoverInputFormat(CorrectionFormat::Rtcm3));
    EXPECT_EQ(simulated.framesOf(106)[0].payload, expected);
    EXPECT_EQ(driver().workState(), 6);
    // Refused: the link did not start, and says so.
    simulated.refuse(106);
    EXPECT_FALSE(driver().SetRoverInputFormat(CorrectionFormat::Rtcm3));
    EXPECT_FALSE(driver().lastError().isEmpty());
    // In a link, the connect task's "plain rover" does nothing; StopLink makes the rover idle.
    simulated.clear();
    EXPECT_TRUE(driver().SetRoverInputFormat(-1));
    EXPECT_TRUE(simulated.frames().isEmpty());
    EXPECT_TRUE(driver().StopLink());
    EXPECT_EQ(simulated.ids(), QList<quint8>{101});
    EXPECT_EQ(simulated.framesOf(101)[0].payload, kHead);
    EXPECT_EQ(driver().workState(), 1);
}

TEST_F(Kqgeo, BaseOnItsPositionWithEachFormat)
{
    settings.model = kM8;
    settings.rover = false;
    settings.correctionMode = CorrectionLink::Radio;
    simulated.setState({.workState = 1, .highPower = 0, .channel = 2});
    ASSERT_TRUE(connect());
    const G2DataPosGeod position{.latitude = 49.0, .longitude = -117.0, .height = 600.0};
    const QByteArray placed = kHead + QByteArray::fromHex("0000000000804840"
                                                          "0000000000405dc0"
                                                          "0000000000d08240");
    // The base's format codes: RTCM 3 1, RTCM 3 MSM 0, 16384 5, RTCM 2 2, CMR+ 4.
    const std::pair<int, char> formats[] = {{CorrectionFormat::Rtcm3, 1},
                                            {CorrectionFormat::Rtcm3Msm, 0},
                                            {CorrectionFormat::NovatelX, 5},
                                            {CorrectionFormat::Rtcm2, 2},
                                            {CorrectionFormat::CmrPlus, 4}};
    for (const auto& [format, code] : formats) {
        simulated.clear();
        driver().settings().correctionFormat = format;
        ASSERT_TRUE(driver().StartBase(position, u"12"_s));
        const QByteArray frame = simulated.framesOf(105).value(0).payload;
        ASSERT_EQ(frame.size(), 126);
        EXPECT_EQ(frame.left(30), placed);
        EXPECT_EQ(frame.at(30), code) << "format " << format;
        // Radio link 1, channel 2, power Low (0); no modem fields; raw logging off.
        EXPECT_EQ(frame.mid(31, 3), QByteArray::fromHex("010200"));
        EXPECT_EQ(frame.mid(34), zeros(92));
        EXPECT_EQ(driver().workState(), 5);
    }
    // A format the receiver has no output for, a refused frame, or the controller's internet: no base.
    driver().settings().correctionFormat = CorrectionFormat::Leica;
    simulated.clear();
    EXPECT_FALSE(driver().StartBase(position, u"12"_s));
    EXPECT_TRUE(simulated.frames().isEmpty());
    driver().settings().correctionFormat = CorrectionFormat::Rtcm3;
    simulated.refuse(105);
    EXPECT_FALSE(driver().StartBase(position, u"12"_s));
    driver().settings().correctionMode = CorrectionLink::Internet;
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Base));
    EXPECT_FALSE(driver().lastError().isEmpty());
}

/// The radio dialog reads the channels and powers that the state reply listed and keeps the user's choice
/// in the record: nothing goes to the receiver until the base frame carries the choice.
TEST_F(Kqgeo, ABaseTransmitsOnTheChannelAndPowerChosenInItsRadioRecord)
{
    settings.model = kM8;
    settings.rover = false;
    settings.correctionMode = CorrectionLink::Radio;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    simulated.setState({.workState = 1, .highPower = 1, .channel = 2});
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().HasRadioSettings());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio));
    G2DataRadioConfig& radio = driver().radioConfig();
    EXPECT_EQ(radio.channels.size(), 8U);
    EXPECT_EQ(radio.GetSelectedChannel(), 2);
    EXPECT_EQ(radio.powers.GetSelected(), 104);
    ASSERT_TRUE(radio.SelectChannel(7));
    ASSERT_TRUE(radio.powers.Select(0));
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_TRUE(simulated.frames().isEmpty());
    ASSERT_TRUE(driver().StartBase({.latitude = 49.0, .longitude = -117.0, .height = 600.0}, u"1"_s));
    // Bytes 30 to 33: RTCM 3 is format 1, the radio link 1, channel 7, power Low (0).
    EXPECT_EQ(simulated.framesOf(105).value(0).payload.mid(30, 4), QByteArray::fromHex("01010700"));
}

TEST_F(Kqgeo, TheMiniMovesTheEpochToThePoleTipAndCalibrates)
{
    settings.profile.ElectronicBubble.Enable = true;
    settings.profile.ElectronicBubble.TiltCompensated = true;
    ASSERT_TRUE(connect());
    simulated.send(SimulatedKqgeo::tilt(49.25, -117.5, 598.5F, 1.5F, 2.0F, 120.0F));
    simulated.send(SimulatedReceiver::sentences({}));
    ASSERT_TRUE(waitForEpochs(1));
    const G2DataPosition& p = epochs.back().position;
    EXPECT_NEAR(p.geodetic.latitude, 49.25, 1e-9);
    EXPECT_NEAR(p.geodetic.longitude, -117.5, 1e-9);
    // The tip's height plus the separation (-17) less 2 m to the phase centre.
    EXPECT_NEAR(p.geodetic.height, 598.5 - 17.0 - 2.0, 1e-4);
    EXPECT_TRUE(p.tilt.tiltValid);
    EXPECT_NEAR(p.tilt.tiltY, -2.0, 1e-6);
    EXPECT_NEAR(p.tilt.heading, 30.0, 1e-4);

    // The level calibration: 10 s of 20 make 50 %, the receiver's reply ends it.
    ASSERT_TRUE(driver().CanCalibrateTilt());
    ASSERT_TRUE(driver().CanCalibrateCompass());
    ASSERT_TRUE(driver().StartLevelCalibration());
    EXPECT_TRUE(eventually([&] { return simulated.framesOf(132).size() == 1; }));
    clock.advance(std::chrono::seconds(10));
    simulated.send(SimulatedReceiver::sentences({}));
    EXPECT_TRUE(eventually([&] { return driver().GetLevelCalibrationProgress().percent == 50; }));
    EXPECT_TRUE(driver().GetLevelCalibrationProgress().running);
    simulated.send(SimulatedKqgeo::frame(132, zeros(1)));
    EXPECT_TRUE(eventually([&] { return !driver().GetLevelCalibrationProgress().running; }));
    EXPECT_EQ(driver().GetLevelCalibrationProgress().percent, 100);

    // The compass: progress from its replies; a time-out 85001 ms after the start without 100 %.
    ASSERT_TRUE(driver().StartCompassCalibration());
    EXPECT_TRUE(eventually([&] { return driver().GetCompassCalibrationProgress().percent == 10; }));
    EXPECT_TRUE(driver().GetCompassCalibrationProgress().running);
    clock.advance(std::chrono::milliseconds(85001));
    const auto late = driver().GetCompassCalibrationProgress();
    EXPECT_FALSE(late.running);
    EXPECT_TRUE(late.timedOut);
    simulated.send(SimulatedKqgeo::frame(133, QByteArray(1, char(100))));
    EXPECT_TRUE(eventually([&] { return driver().GetCompassCalibrationProgress().percent == 100; }));
    EXPECT_FALSE(driver().GetCompassCalibrationProgress().timedOut);
}

TEST_F(Kqgeo, TheMiniWarnsOfALeanOverTheLimitAndLeavesTheTiltOffsetModesEpochsAtTheAntenna)
{
    StripStandIn strip;
    auto& bubble = settings.profile.ElectronicBubble;
    bubble.Enable = true;
    bubble.TiltCompensated = true;
    bubble.TiltReject = true;
    // Tilts 1.5 and 2 degrees: a lean of acos(cos 1.5 cos 2) = 2.4998 degrees.
    bubble.TiltRejectValue = 2.4;
    ASSERT_TRUE(connect());
    const QByteArray tilt = SimulatedKqgeo::tilt(49.25, -117.5, 598.5F, 1.5F, 2.0F, 120.0F);
    simulated.send(tilt + SimulatedReceiver::sentences({}));
    ASSERT_TRUE(waitForEpochs(1));
    EXPECT_TRUE(epochs.back().position.tilt.warning);
    EXPECT_TRUE(epochs.back().position.tilt.tiltApplied);
    EXPECT_NEAR(epochs.back().position.geodetic.latitude, 49.25, 1e-9);

    // The tilt-offset mode leans the pole on purpose: its epochs stay at the antenna, none over the limit.
    // The strip's mode reaches the parser with the epoch after it changed.
    strip.mode = MeasureMode::GnssTilt;
    simulated.send(SimulatedReceiver::sentences({}));
    ASSERT_TRUE(waitForEpochs(2));
    simulated.send(tilt + SimulatedReceiver::sentences({}));
    ASSERT_TRUE(waitForEpochs(3));
    const G2DataPosition& antenna = epochs.back().position;
    EXPECT_FALSE(antenna.tilt.warning);
    EXPECT_FALSE(antenna.tilt.tiltApplied);
    EXPECT_NEAR(antenna.geodetic.latitude, 49.0, 1e-9);
    EXPECT_NEAR(antenna.geodetic.longitude, -117.0, 1e-9);
    EXPECT_NEAR(antenna.geodetic.height, 600.0 - 2.0, 1e-4); // the antenna less 2 m to the phase centre

    // A lean under the limit is no warning.
    strip.mode = MeasureMode::GnssStandard;
    driver().settings().profile.ElectronicBubble.TiltRejectValue = 2.6;
    simulated.send(SimulatedReceiver::sentences({}));
    ASSERT_TRUE(waitForEpochs(4));
    simulated.send(tilt + SimulatedReceiver::sentences({}));
    ASSERT_TRUE(waitForEpochs(5));
    EXPECT_FALSE(epochs.back().position.tilt.warning);
    EXPECT_TRUE(epochs.back().position.tilt.tiltApplied);
}

TEST_F(Kqgeo, AStoredMountPointIsReachedThroughTheModemAtConnection)
{
    useModemCaster();
    settings.internet.mountpoint = u"MOUNT1"_s;
    simulated.setGsmStates({5, 6});
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().isLinkActive());
    EXPECT_EQ(connectingIds.mid(connectingIds.size() - 3), (QList<quint8>{104, 202, 202}));
    EXPECT_EQ(driver().workState(), 6);
}

TEST_F(Kqgeo, RoverAndBasePairedByTheServerThroughTheModem)
{
    settings.model = kM8;
    settings.correctionMode = CorrectionLink::Modem;
    settings.correctionFormat = CorrectionFormat::Cmr;
    settings.modem = {.mode = 1024,
                      .apn = u"internet.example"_s,
                      .user = u"gsm"_s,
                      .password = u"simpin"_s,
                      .serverAddress = u"192.168.10.20"_s,
                      .serverPort = 2101,
                      .serverBaseId = u"1234567890123"_s};
    simulated.setState({.workState = 1, .highPower = 0, .channel = 4});
    ASSERT_TRUE(connect());
    EXPECT_TRUE(connectingIds.contains(106)) << "the link started at connection";
    ASSERT_TRUE(driver().SetRoverInputFormat(CorrectionFormat::Cmr));
    // CMR is format code 2, the modem link code 0; the base id fills its 13 bytes.
    const QByteArray rover = kHead + QByteArray::fromHex("02000400") + padded("internet.example", 31) +
                             padded("192.168.10.20", 16) + QByteArray::fromHex("3508") + "1234567890123" +
                             padded("gsm", 21) + padded("simpin", 21) + zeros(1);
    ASSERT_EQ(rover.size(), 115);
    EXPECT_EQ(simulated.framesOf(106).value(0).payload, rover);

    // A base id one longer than its field is refused with a message, before anything is sent.
    simulated.clear();
    driver().settings().modem.serverBaseId = u"12345678901234"_s;
    EXPECT_FALSE(driver().SetRoverInputFormat(CorrectionFormat::Cmr));
    EXPECT_TRUE(driver().lastError().contains(u"13"_s));
    EXPECT_TRUE(simulated.frames().isEmpty());

    // The base gets the modem's fields, without the base id; its link code is 0 too.
    const QByteArray base = QByteArray::fromHex("03000400") + padded("internet.example", 31) +
                            padded("192.168.10.20", 16) + QByteArray::fromHex("3508") + padded("gsm", 21) +
                            padded("simpin", 21) + zeros(1);
    ASSERT_TRUE(driver().StartBase({.latitude = 49.0, .longitude = -117.0, .height = 600.0}, u"1"_s));
    const QByteArray frame = simulated.framesOf(105).value(0).payload;
    ASSERT_EQ(frame.size(), 126);
    EXPECT_EQ(frame.mid(30), base);
}

TEST(KqgeoParser, TiltFramesOfMoreThanFortyBytesAreNotRead)
{
    Parser parser(kM8mini);
    QByteArray tilt = SimulatedKqgeo::tilt(49.25, -117.5, 598.5F, 1.5F, 2.0F, 120.0F);
    const QByteArray payload = tilt.mid(8, tilt.size() - 10);
    ASSERT_EQ(payload.size(), 40);
    // The tilt goes out with the next epoch.
    parser.feed(SimulatedKqgeo::frame(130, payload + zeros(1)) + SimulatedReceiver::sentences({}));
    ASSERT_EQ(parser.epochs.size(), 1U);
    EXPECT_FALSE(parser.epochs[0].position.tilt.tiltValid);
    // A short frame is padded: tilt x at 20 and y at 24 are there, the heading (28) reads 0.
    parser.feed(SimulatedKqgeo::frame(130, payload.left(28)) + SimulatedReceiver::sentences({}));
    ASSERT_EQ(parser.epochs.size(), 2U);
    const GnssTiltReading& reading = parser.epochs[1].position.tilt;
    EXPECT_TRUE(reading.tiltValid);
    EXPECT_NEAR(reading.tiltX, 1.5, 1e-6);
    EXPECT_NEAR(reading.heading, -90.0, 1e-6);
}
