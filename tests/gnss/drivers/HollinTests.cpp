#include "gnss/G2.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/hollin/G2Hollin.h"
#include "gnss/drivers/hollin/KeyPath.h"
#include "gnss/drivers/hollin/texts.h"
#include "gnss/drivers/hollin2/G2Hollin2.h"
#include "support/FakeClock.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedHollin.h"

#include <QtEndian>

namespace {

constexpr int kPort = 7;
constexpr quint32 kNmeaModel = 0x80110004;  // positions from NMEA, internal radio
constexpr quint32 kBoardModel = 0x80010001; // positions from the board's binary logs

struct AnswerCase {
    const char* pending;
    const char* line;
    std::optional<CommandResult> answer;
};

TEST(KeyPath, RepliesAnswerTheCommandTheyEcho)
{
    const AnswerCase cases[] = {
        {"GET,GPS.SBAS", "@GNSS,GET,GPS.SBAS,OK,ENABLE*3A", CommandResult::Pass},
        {"GETALL", "@GNSS,GET,GPS.SBAS,OK,ENABLE*3A", CommandResult::Pass},
        {"GET,GPS.GLONASS", "@GNSS,GET,GPS.SBAS,OK,ENABLE*3A", std::nullopt},
        {"GET,GPS.SBAS", "@GNSS,GET,GPS.SBAS,FAIL,0*11", CommandResult::Fail},
        {"SET,DEVICE.SYS_MODE,ROVER", "@GNSS,SET,DEVICE.SYS_MODE,ROVER,OK*22", CommandResult::Pass},
        {"SET,DEVICE.SYS_MODE,ROVER", "@GNSS,SET,DEVICE.SYS_MODE,BASE,OK*22", std::nullopt},
        // Without its checksum field the status is read from the field before the last: refused.
        {"SET,DEVICE.SYS_MODE,ROVER", "@GNSS,SET,DEVICE.SYS_MODE,ROVER,OK", CommandResult::Fail},
        {"SET,DEVICE.STARTBASE", "@GNSS,SET,DEVICE.STARTBASE,OK*01", CommandResult::Pass},
        {"SET,DEVICE.STARTBASE", "@GNSS,SET,DEVICE.STARTBASE,FAIL*01", CommandResult::Fail},
        // Lower-case commands are answered in upper case.
        {"set,lband.enable,yes", "@GNSS,SET,LBAND.ENABLE,YES,OK*01", CommandResult::Pass},
        {"LOG,GGA,ONTIME,1HZ", "@GNSS,LOG,GGA,ONTIME,1HZ,OK*01", CommandResult::Pass},
        {"LOG,GGA,ONTIME,1HZ", "@GNSS,LOG,GGA,ONTIME,5HZ,OK*01", std::nullopt},
        // A single GSA is answered by the sentence, not by its acknowledgement.
        {"LOG,GSA,ONCE", "@GNSS,LOG,GSA,ONCE,0,OK*01", std::nullopt},
        {"LOG,GEVCV,ONCE", "@GNSS,LOG,GEVCV,ONCE,0,OK*01", CommandResult::Pass},
        {"UNLOGALL", "@GNSS,UNLOGALL,OK*01", CommandResult::Pass},
        {"UNLOGALL", "@GNSS,UNLOGALL,FAIL*01", CommandResult::Fail},
        {"SET,NETWORK.RESET", "@SET,NETWORK.RESET,OK", CommandResult::Pass},
        {"", "@GNSS,UNLOGALL,OK*01", std::nullopt},
    };
    for (const AnswerCase& c : cases)
        EXPECT_EQ(KeyPath::answer(c.pending, c.line), c.answer) << c.pending << " / " << c.line;
    EXPECT_EQ(KeyPath::pendingText(" GET,GPS.SBAS\r\n"), "GET,GPS.SBAS");
}

TEST(KeyPath, CorrectionsTravelInFramesEachWithItsOwnCrc)
{
    EXPECT_EQ(KeyPath::correctionFrames(QByteArray::fromHex("D3000047EA4B")),
              QByteArray::fromHex("CC33000001000600D3000047EA4BBA76E0A4"));

    QByteArray data(70000, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    const QByteArray frames = KeyPath::correctionFrames(data);
    ASSERT_EQ(frames.size(), 2 * 12 + 70000);
    EXPECT_EQ(qFromLittleEndian<quint16>(frames.constData() + 6), 65535);
    const qsizetype second = 8 + 65535 + 4;
    EXPECT_EQ(qFromLittleEndian<quint16>(frames.constData() + second + 6), 4465);
    EXPECT_EQ(qFromLittleEndian<quint32>(frames.constData() + 8 + 65535), G2Base::Crc32(data.first(65535)));
    EXPECT_EQ(qFromLittleEndian<quint32>(frames.constData() + second + 8 + 4465),
              G2Base::Crc32(data.sliced(65535)));
    EXPECT_TRUE(KeyPath::correctionFrames({}).isEmpty());
}

TEST(KeyPath, RatesAndNamesAsTheReceiverTakesThem)
{
    EXPECT_EQ(KeyPath::RateToLogBit(1000), 16);
    EXPECT_EQ(KeyPath::RateToLogBit(60000), 1024);
    EXPECT_EQ(KeyPath::RateToLogBit(500), 0);
    EXPECT_EQ(G2Hollin::intervalText(2), "10HZ");
    EXPECT_EQ(G2Hollin::intervalText(64), "5S");
    EXPECT_TRUE(KeyPath::isSafeValue(u"PT 12"));
    for (const char16_t* unsafe : {u"a,b", u"a|b", u"a\r\nSET,DEVICE.FORMAT", u"a\"b", u"a*b"})
        EXPECT_FALSE(KeyPath::isSafeValue(unsafe)) << QString::fromUtf16(unsafe).toStdString();
    EXPECT_EQ(G2Hollin::generationOf("Q7-1.2"), 3);
    EXPECT_EQ(G2Hollin::generationOf("GNSS-V-HLQ20"), 2);
    EXPECT_EQ(G2Hollin::generationOf("TWVB4"), 1);
    EXPECT_EQ(G2Hollin::generationOf("X"), 0);
}

/// A Hollin receiver on a pseudo-terminal, with the driver connected to it directly.
class Hollin : public testing::Test {
protected:
    Hollin()
    {
        settings.model = kNmeaModel;
        settings.port = {.Port = kPort, .Baud = 115200};
        settings.correctionMode = CorrectionLink::Radio;
    }

    template <class Driver = G2Hollin>
    std::unique_ptr<Driver> connect()
    {
        auto driver = std::make_unique<Driver>(settings);
        QObject::connect(driver.get(), &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
            std::lock_guard lock(mutex);
            if (newPosition)
                epochs.push_back(data);
        });
        EXPECT_TRUE(driver->ConnectReceiver());
        return driver;
    }

    size_t epochCount()
    {
        std::lock_guard lock(mutex);
        return epochs.size();
    }

    FakeClock clock;
    SimulatedHollin receiver{kPort};
    G2ReceiverSettings settings;
    std::mutex mutex;
    std::vector<G2Data> epochs;
};

TEST_F(Hollin, ConnectsSetsUpARoverAndStartsItsOutput)
{
    receiver.ignore("SET,DEVICE.CUR_LANGUAGE", 1); // only the second language command is answered
    clock.expireWaitsAfter(500ms);
    settings.antennaHeightToPhaseCentre = 1.8;
    settings.elevationMask = 12;
    const auto driver = connect();
    EXPECT_EQ(driver->generation(), 2);
    EXPECT_EQ(driver->hardware().information[0], u"5123456"_s);
    ASSERT_TRUE(receiver.waitForCommand("LOG,VTG,ONTIME,1HZ"));
    const QList<QByteArray> expected = {
        "SET,DEVICE.CUR_LANGUAGE,ENGLISH",
        "UNLOGALL",
        "SET,DEVICE.STOPBASE",
        "SET,GPS.BASE.AUTO_BASE,NO",
        "SET,GPS.BASE.PDOP_THRESHOLD,99.0",
        "SET,DEVICE.CUR_DATALINK,NO_DATALINK",
        "SET,DEVICE.RECORD.PDOP_THRESHOLD,99.0",
        "SET,DEVICE.RTK.RECORD_RAW,NO",
        "SET,NETWORK.AUTO_CONNECT,NO",
        "SET,GPS.RTKTIMEOUT,60",
        "SET,NETWORK.UPLOADGGA,0",
        "SET,NETWORK.RESET",
        "GETALL",
        "SET,DEVICE.ANT_HEIGHT,1800",
        "SET,GPS.ELE_MASK,12",
        "SET,GPS.COMMAND,\"NMEAVERSION V41\"",
        "SET,GPS.COMMAND,\"NMEATALKER AUTO\"",
        "GET,DEVICE.SYS_MODE",
        "SET,DEVICE.SYS_MODE,ROVER",
        "GET,DEVICE.SYS_MODE", // plain rover mode, once connected
        "SET,GPS.RTKRESET",
        "LOG,GEREF,ONTIME,10S",
        "LOG,GGA,ONTIME,1HZ",
        "LOG,ZDA,ONTIME,1HZ",
        "LOG,GST,ONTIME,1HZ",
        "LOG,GSA,ONTIME,1HZ",
        "LOG,GSV,ONTIME,1HZ",
        "LOG,VTG,ONTIME,1HZ",
    };
    EXPECT_EQ(receiver.commands().mid(1), expected);
    EXPECT_EQ(driver->GetConstellations(), Constellation::Glonass | Constellation::BeiDou);
    EXPECT_EQ(driver->supportedConstellations() & Constellation::BeiDou, Constellation::BeiDou);
}

TEST_F(Hollin, EachFixIsOneEpochWithItsBaselineToTheReference)
{
    const auto driver = connect();
    receiver.send(SimulatedHollin::reply("@GEREF,48.1173,11.5,500.0"));
    SimulatedReceiver::Epoch epoch{.latitude = 48.118, .longitude = 11.501, .height = 520.0};
    for (int second = 0; second < 10; ++second) {
        epoch.time = QDateTime(QDate(2026, 6, 15), QTime(16, 0, second), Qt::UTC);
        receiver.epoch(epoch);
    }
    ASSERT_TRUE(eventually([&] { return epochCount() >= 10; }));
    std::lock_guard lock(mutex);
    for (int second = 0; second < 10; ++second)
        EXPECT_EQ(epochs[size_t(second)].position.time.time().second(), second) << "one epoch for each fix";
    const G2DataPosition& p = epochs.back().position;
    EXPECT_EQ(p.time, epoch.time);
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_TRUE(p.hasDeviations);
    EXPECT_NEAR(p.geodetic.height, 520.0, 1e-6);
    // Rover less base, from CartConvert (GeographicLib) of both positions.
    EXPECT_NEAR(p.baseline[0], 4180643.2330 - 4180701.7854, 1e-3);
    EXPECT_NEAR(p.baseline[1], 850637.4654 - 850573.3914, 1e-3);
    EXPECT_NEAR(p.baseline[2], 4726032.8251 - 4725965.9678, 1e-3);
    ASSERT_TRUE(epochs.back().correction.baselineLength);
    EXPECT_NEAR(*epochs.back().correction.baselineLength, std::hypot(-58.5524, 64.0740, 66.8573), 1e-3);
}

TEST_F(Hollin, DamagedSentencesAndLogsGiveNoPosition)
{
    G2Hollin driver(settings);
    QObject::connect(&driver, &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
        if (newPosition)
            epochs.push_back(data);
    });
    CommandResult result = CommandResult::NoReply;
    QByteArray sentences = SimulatedReceiver::sentences({});
    sentences[sentences.indexOf("$GPGGA") + 20] ^= 1;
    for (const QByteArray& line : sentences.split('\n'))
        driver.ParseMessage(line + '\n', result);
    EXPECT_TRUE(epochs.empty()) << "a GGA whose checksum fails is dropped";

    G2Hollin board([&] {
        G2ReceiverSettings s = settings;
        s.model = kBoardModel;
        return s;
    }());
    QObject::connect(&board, &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
        if (newPosition)
            epochs.push_back(data);
    });
    QByteArray body(72, '\0');
    qToLittleEndian<quint32>(50, body.data() + 4); // RTK fixed
    qToLittleEndian<double>(48.5, body.data() + 8);
    qToLittleEndian<double>(11.25, body.data() + 16);
    qToLittleEndian<double>(400.0, body.data() + 24);
    qToLittleEndian<float>(47.0F, body.data() + 32);
    body[65] = 12;
    QByteArray log = NovAtel::frame(42, 2400, 345600000, body);
    board.ParseMessage(log, result);
    ASSERT_EQ(epochs.size(), 1U);
    EXPECT_EQ(epochs[0].position.solution, Solution::RtkFixed);
    EXPECT_NEAR(epochs[0].position.geodetic.height, 447.0, 1e-4);
    EXPECT_EQ(epochs[0].position.time, QDateTime(QDate(2026, 1, 8), QTime(0, 0), Qt::UTC).addSecs(-18));
    log[40] = char(log[40] ^ 1);
    board.ParseMessage(log, result);
    EXPECT_EQ(epochs.size(), 1U) << "a log whose CRC fails is dropped";
    board.ParseMessage(log.first(30), result);
    EXPECT_EQ(epochs.size(), 1U) << "a cut log is dropped";
}

TEST_F(Hollin, StartsABaseAtTheAntennaAndRefusesWhenThePositionIsRefused)
{
    settings.rover = false;
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    const auto driver = connect();
    ASSERT_TRUE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"-5"_s));
    const QList<QByteArray> sent = receiver.commands();
    const qsizetype position = sent.indexOf("SET,GPS.BASE.POSITION,REPEAT,11.50000000|48.11730000|502.000");
    ASSERT_GE(position, 0);
    EXPECT_GT(sent.indexOf("SET,GPS.BASE.DIFF_TYPE,RTCM3"), position);
    EXPECT_GT(sent.indexOf("SET,GPS.BASE.SITE_ID,0"), position) << "a negative id goes as 0";
    EXPECT_GT(sent.indexOf("SET,DEVICE.STARTBASE"), sent.indexOf("SET,DEVICE.CUR_DATALINK,UHF"));

    receiver.refuse("SET,GPS.BASE.POSITION");
    const qsizetype before = receiver.commands().size();
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s));
    EXPECT_FALSE(receiver.commands().mid(before).contains("SET,DEVICE.STARTBASE"));
}

TEST_F(Hollin, ARoverTakesTheCastersCorrectionsInFrames)
{
    SimulatedCaster caster;
    const QByteArray rtcm = QByteArray::fromHex("D3000047EA4B");
    caster.addStream("RTCM3", rtcm);
    caster.setCredentials("rover", "pa55word");
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = {.address = u"127.0.0.1"_s,
                         .port = caster.port(),
                         .mountpoint = u"RTCM3"_s,
                         .user = u"rover"_s,
                         .password = u"pa55word"_s};
    const auto driver = connect();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    EXPECT_TRUE(receiver.commands().contains("SET,GPS.BASE.DIFF_TYPE,RTCM3"));
    EXPECT_TRUE(receiver.commands().contains("SET,DEVICE.CUR_DATALINK,BLUE"));
    ASSERT_TRUE(eventually([&] { return receiver.corrections().size() >= 2; }));
    EXPECT_EQ(receiver.corrections().front().left(rtcm.size()), rtcm);
    EXPECT_TRUE(receiver.framesIntact());
    EXPECT_TRUE(driver->StopLink());
    EXPECT_FALSE(driver->isLinkActive());
}

TEST_F(Hollin, LogsOnTheReceiverOrSaysWhyNot)
{
    const auto driver = connect();
    EXPECT_TRUE(driver->StartRawLogging("PT12", 16, 1));
    EXPECT_TRUE(receiver.commands().contains("SET,DEVICE.RECORD.INTERVAL,1S"));
    QString file;
    EXPECT_TRUE(driver->GetLoggingStatus(file));
    EXPECT_EQ(file, u"PT12"_s);
    EXPECT_TRUE(driver->StopRawLogging());

    receiver.refuse("SET,DEVICE.RECORD.STARTRECORD");
    receiver.setValue("DEVICE.RECORD.STATUS", "208");
    EXPECT_FALSE(driver->StartRawLogging("PT12", 16, 1));
    EXPECT_EQ(driver->lastError(), CLoadStr(Text::LogFileExists));
    EXPECT_TRUE(receiver.waitForCommand("SET,DEVICE.RECORD.STOPRECORD"));

    const qsizetype before = receiver.commands().size();
    EXPECT_FALSE(driver->StartRawLogging("PT\r\nSET,DEVICE.FORMAT", 16, 1));
    EXPECT_TRUE(receiver.commands().mid(before).isEmpty()) << "a name that would add a command is refused";
}

TEST_F(Hollin, TheBoardsTimerThreadEndsWithTheDriver)
{
    settings.model = kBoardModel;
    settings.correctionMode = CorrectionLink::Radio;
    {
        const auto driver = connect();
        ASSERT_TRUE(driver->SetRoverInputFormat(CorrectionFormat::Rtcm3))
            << receiver.commands().join('\n').toStdString();
    }
    EXPECT_TRUE(hasDriver(kBoardModel));
    EXPECT_TRUE(hasDriver(0x02000002));
    EXPECT_TRUE(hasDriver(0x02000004)) << "the second generation";
    EXPECT_FALSE(hasDriver(0x80010020)) << "the simulation model has no row";
}

TEST_F(Hollin, TheSecondGenerationStreamsAtItsRateAndStartsABase)
{
    settings.model = 0x02000004;
    settings.rover = false;
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.correctionFormat = CorrectionFormat::Rtcm3Msm;
    const auto driver = connect<G2Hollin2>();
    for (const char* log : {"SET,SENSOR.FREQUENCY,5", "LOG,GEPOSE,ONTIME,5HZ", "LOG,GELBD,ONTIME,1HZ",
                            "LOG,GGA,ONTIME,2HZ", "LOG,GEREF,ONTIME,2HZ"})
        EXPECT_TRUE(receiver.commands().contains(log)) << log;
    EXPECT_FALSE(receiver.commands().contains("SET,DEVICE.SYS_MODE,ROVER")) << "a reference stays as it is";

    ASSERT_TRUE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"-3"_s));
    const QList<QByteArray> sent = receiver.commands();
    const qsizetype position = sent.indexOf("SET,GPS.BASE.POSITION,REPEAT,11.50000000|48.11730000|502.000");
    ASSERT_GE(position, 0);
    EXPECT_GT(sent.indexOf("SET,GPS.BASE.DIFF_TYPE,RTCM32"), position);
    EXPECT_GT(sent.indexOf("SET,GPS.BASE.SITE_ID,0"), position);
    EXPECT_GT(sent.lastIndexOf("SET,DEVICE.STARTBASE"), position);
    EXPECT_FALSE(sent.contains("SET,EXTERNAL.BAUD,38400")) << "the radio is the link alone";

    receiver.refuse("SET,GPS.BASE.POSITION");
    const qsizetype before = receiver.commands().size();
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s));
    EXPECT_FALSE(receiver.commands().mid(before).contains("SET,DEVICE.STARTBASE"));
}

TEST_F(Hollin, TheSecondGenerationsLowerCaseCommandsAreAnswered)
{
    settings.model = 0x02000008;
    const auto driver = connect<G2Hollin2>();
    EXPECT_TRUE(driver->SpecialModeOn());
    receiver.setValue("GPS.RTKFIXMODE", "SUREFIX");
    EXPECT_TRUE(driver->QuerySpecialMode());
    receiver.setValue("GPS.GALILEO", "ENABLE");
    EXPECT_EQ(driver->GetConstellations(),
              Constellation::Glonass | Constellation::BeiDou | Constellation::Galileo);
    EXPECT_EQ(driver->supportedConstellations(),
              Constellation::Sbas | Constellation::Glonass | Constellation::Galileo | Constellation::BeiDou);
    EXPECT_TRUE(driver->HasTiltSensor());
    EXPECT_FALSE(driver->HasElectronicBubble()) << "this tilt model has no bubble";
}

} // namespace
