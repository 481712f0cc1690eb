/*
 * Runs the two Hollin drivers and their KeyPath text helpers against a simulated receiver and
 * compares the commands on the line with fixed lists. A test fills the shared `settings` first,
 * since connect() builds the driver from them and sends the setup commands, then scripts the
 * receiver's values, refusals and silences. It remembers how many commands have arrived before
 * calling the driver, so the list it compares holds that call's traffic alone. Tests of pure
 * decoding skip the connection and feed bytes to ParseMessage(). Positions come back through the
 * epochReady signal into `epochs`, which is read under `mutex` while a connected receiver is
 * sending.
 */
#include "gnss/G2.h"
#include "gnss/drivers/CasterSources.h"
#include "gnss/drivers/DriverRig.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/hollin/G2Hollin.h"
#include "gnss/drivers/hollin/KeyPath.h"
#include "gnss/drivers/hollin/texts.h"
#include "gnss/drivers/hollin2/G2Hollin2.h"
#include "gnss/nmea/NmeaOutput.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/texts.h"
#include "instrument/link/PortTable.h"
#include "platform/base/Paths.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedHollin.h"

#include <QtEndian>

namespace {

constexpr quint32 kNmeaModel = 0x80110004;  // positions from NMEA, internal radio
constexpr quint32 kBoardModel = 0x80010001; // positions from the board's binary logs

// Sets one reply line against the command that is still waiting, as KeyPath::answer() is given
// them.
struct AnswerCase {
    const char* pending;
    const char* line;
    // Holds no value when the line neither passes nor fails the waiting command, which differs
    // from a Fail.
    std::optional<CommandResult> answer;
};

TEST(KeyPath, RepliesAnswerTheCommandTheyEcho)
{
    // The place of the status depends on the verb: a GET reply has it straight after the name,
    // with the value behind it, while SET, LOG and UNLOGALL replies have it last before the
    // checksum. The echoed arguments count too, so a reply for BASE or 5HZ does not answer a
    // command for ROVER or 1HZ. GETALL is passed by the reply for a single value. The STARTBASE
    // rows with OK and FAIL carry the same 01, so answer() takes the checksum as a field and does
    // not verify it.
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
    // The streamed text names the failing row, which a loop over a table would otherwise hide.
    for (const AnswerCase& c : cases)
        EXPECT_EQ(KeyPath::answer(c.pending, c.line), c.answer) << c.pending << " / " << c.line;
    // The blank in front and the line end go before the command is kept, because the comparison is
    // with the bare text that the receiver echoes.
    EXPECT_EQ(KeyPath::pendingText(" GET,GPS.SBAS\r\n"), "GET,GPS.SBAS");
}

TEST(KeyPath, CorrectionsTravelInFramesEachWithItsOwnCrc)
{
    // The frame is an 8-byte header, the payload and a 4-byte CRC. The header's last two bytes, 06
    // 00, are the payload length with the low byte first, so these 6 bytes of correction become 18
    // on the line.
    EXPECT_EQ(KeyPath::correctionFrames(QByteArray::fromHex("D3000047EA4B")),
              QByteArray::fromHex("CC33000001000600D3000047EA4BBA76E0A4"));

    // The length field has 16 bits, so one frame holds at most 65535 bytes. 70000 bytes therefore
    // need two frames, of 65535 and 4465.
    QByteArray data(70000, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    // The content varies from byte to byte, so a second frame cut from the wrong offset would show
    // in its CRC.
    const QByteArray frames = KeyPath::correctionFrames(data);
    // Header and CRC add 12 bytes to each of the two frames, 70024 in all.
    ASSERT_EQ(frames.size(), 2 * 12 + 70000);
    EXPECT_EQ(qFromLittleEndian<quint16>(frames.constData() + 6), 65535);
    // The second frame starts at 65547, after the first one's 8 header bytes, 65535 payload bytes
    // and 4 CRC bytes.
    const qsizetype second = 8 + 65535 + 4;
    EXPECT_EQ(qFromLittleEndian<quint16>(frames.constData() + second + 6), 4465);
    // The CRC covers the payload alone, without the 8 header bytes, and is stored with the low
    // byte first.
    EXPECT_EQ(qFromLittleEndian<quint32>(frames.constData() + 8 + 65535), G2Base::Crc32(data.first(65535)));
    EXPECT_EQ(qFromLittleEndian<quint32>(frames.constData() + second + 8 + 4465),
              G2Base::Crc32(data.sliced(65535)));
    // No data gives no frame at all, not a 12-byte frame with length 0.
    EXPECT_TRUE(KeyPath::correctionFrames({}).isEmpty());
}

TEST(KeyPath, RatesAndNamesAsTheReceiverTakesThem)
{
    // Takes an interval in milliseconds and gives the bit that stands for it in the log settings:
    // 1000 ms is 16 and 60000 ms is 1024. An interval without a bit, such as 500 ms here, gives 0.
    EXPECT_EQ(KeyPath::RateToLogBit(1000), 16);
    EXPECT_EQ(KeyPath::RateToLogBit(60000), 1024);
    EXPECT_EQ(KeyPath::RateToLogBit(500), 0);
    // Goes the other way, from the bit to the text a LOG command takes: 2 is ten times a second
    // and 64 is every five seconds.
    EXPECT_EQ(G2Hollin::intervalText(2), "10HZ");
    EXPECT_EQ(G2Hollin::intervalText(64), "5S");
    // A blank may stay inside a value, as in a point name.
    EXPECT_TRUE(KeyPath::isSafeValue(u"PT 12"));
    // Each of these characters has a meaning in the command language: the comma parts fields, the
    // bar parts the items of a value, the line end closes the command, the quote encloses a value
    // and the star starts the checksum. A value with one of them would change the command around
    // it, so it is turned down and not escaped.
    for (const char16_t* unsafe : {u"a,b", u"a|b", u"a\r\nSET,DEVICE.FORMAT", u"a\"b", u"a*b"})
        EXPECT_FALSE(KeyPath::isSafeValue(unsafe)) << QString::fromUtf16(unsafe).toStdString();
    // The generation comes from the hardware text and decides, among other things, which
    // correction formats are offered. A text that matches nothing gives 0.
    EXPECT_EQ(G2Hollin::generationOf("Q7-1.2"), 3);
    EXPECT_EQ(G2Hollin::generationOf("GNSS-V-HLQ20"), 2);
    EXPECT_EQ(G2Hollin::generationOf("TWVB4"), 1);
    EXPECT_EQ(G2Hollin::generationOf("X"), 0);
}

/// A Hollin receiver on a pseudo-terminal, with the driver connected to it directly.
class Hollin : public DriverRig<SimulatedHollin, G2Hollin> {
protected:
    // The driver is not built here but in connect(), so a test may still change the model or the
    // role in `settings`. Tests of the second generation name the other driver class there,
    // connect<G2Hollin2>().
    Hollin() : DriverRig(kNmeaModel) { settings.profile.Radio.Model = 0x01000000; } // its own radio
};

TEST_F(Hollin, ConnectsSetsUpARoverAndStartsItsOutput)
{
    receiver.ignore("SET,DEVICE.CUR_LANGUAGE", 1); // only the second language command is answered
    // The language command that gets no answer has to run into its timeout before it is repeated;
    // this lets such a wait expire after 500 ms.
    clock.expireWaitsAfter(500ms);
    // Entered in metres but sent in millimetres, so 1.8 becomes ANT_HEIGHT,1800 in the list below.
    settings.antennaHeightToPhaseCentre = 1.8;
    settings.elevationMask = 12;
    const auto driver = connect();
    // Known from the hardware version that the simulated receiver reports while connecting.
    EXPECT_EQ(driver->generation(), 2);
    EXPECT_EQ(driver->hardware().information[0], u"5123456"_s);
    // The output commands go out without waiting for their answers, so connect() can return before
    // they have arrived. Waiting for the last one, VTG, makes the list complete before it is read.
    ASSERT_TRUE(receiver.waitForCommand("LOG,VTG,ONTIME,1HZ"));
    // The order is part of the check. Old output and a running base are stopped first, then the
    // receiver's values are read with GETALL, then height, mask and rover mode are set, and the
    // logs start last, when the setup can no longer be mixed with their sentences.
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
    // The first entry is the language command that stayed unanswered; the comparison begins with
    // its repetition.
    EXPECT_EQ(receiver.commands().mid(1), expected);
    // The result names the systems besides GPS that are switched on in the receiver.
    EXPECT_EQ(driver->GetConstellations(), Constellation::Glonass | Constellation::BeiDou);
    EXPECT_EQ(driver->supportedConstellations() & Constellation::BeiDou, Constellation::BeiDou);
}

TEST_F(Hollin, OffersOnlyTheCorrectionFormatsItsGenerationAndRoleCanUse)
{
    // One kind of receiver in one role, with the formats that must not be offered for it.
    struct Case {
        const char* hardware;
        bool rover;
        // A bit mask of CorrectionFormat values; 0 withdraws nothing.
        quint32 withdrawn;
    };
    // The two reasons add up: the last row is a receiver without MSM and a reference as well, so
    // both bits are set.
    const Case cases[] = {
        {"HLQ20-3", true, 0},
        {"TWVB4", true, CorrectionFormat::Rtcm3Msm}, // the first generation has no MSM
        {"HLQ20-3", false, CorrectionFormat::Rtcm2}, // a reference never sends RTCM 2
        {"HLQ10-1", false, CorrectionFormat::Rtcm3Msm | CorrectionFormat::Rtcm2},
    };
    for (const Case& c : cases) {
        // The version is read while connecting, so it has to be set before connect(), and each row
        // needs a driver of its own.
        receiver.setValue("DEVICE.INFO.HARDWARE_VER", c.hardware);
        settings.rover = c.rover;
        const auto driver = connect();
        EXPECT_EQ(driver->withdrawnCorrectionFormats(), c.withdrawn) << c.hardware << " rover " << c.rover;
    }
}

TEST_F(Hollin, EachFixIsOneEpochWithItsBaselineToTheReference)
{
    // The reference position is sent ahead of the epochs, because the baseline is the difference
    // between the rover's position and the last reference heard.
    const auto driver = connect();
    receiver.send(SimulatedHollin::reply("@GEREF,48.1173,11.5,500.0"));
    SimulatedReceiver::Epoch epoch{.latitude = 48.118, .longitude = 11.501, .height = 520.0};
    // An epoch is a group of sentences with one time. Ten groups, a second apart, must come out as
    // ten epochs and not as one for each sentence.
    for (int second = 0; second < 10; ++second) {
        epoch.time = QDateTime(QDate(2026, 6, 15), QTime(16, 0, second), Qt::UTC);
        receiver.epoch(epoch);
    }
    // The sentences are read outside this thread, so the test waits for the tenth epoch and then
    // holds the mutex while it looks at the list.
    ASSERT_TRUE(eventually([&] { return epochCount() >= 10; }));
    std::lock_guard lock(mutex);
    // Had one group given two epochs, epochs[1] would still carry second 0 and the comparison
    // would fail there.
    for (int second = 0; second < 10; ++second)
        EXPECT_EQ(epochs[size_t(second)].position.time.time().second(), second) << "one epoch for each fix";
    const G2DataPosition& p = epochs.back().position;
    EXPECT_EQ(p.time, epoch.time);
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_TRUE(p.hasDeviations);
    EXPECT_NEAR(p.geodetic.height, 520.0, 1e-6);
    // Rover less base, from CartConvert (GeographicLib) of both positions.
    EXPECT_NEAR(p.baseline[0], 4180643.2330 - 4180701.7854, 1e-3);
    // The baseline is in earth-centred metres, so the height difference of 20 m is spread over all
    // three components.
    EXPECT_NEAR(p.baseline[1], 850637.4654 - 850573.3914, 1e-3);
    EXPECT_NEAR(p.baseline[2], 4726032.8251 - 4725965.9678, 1e-3);
    // The length is that of the same vector, about 109.56 m for these two points.
    ASSERT_TRUE(epochs.back().correction.baselineLength);
    EXPECT_NEAR(*epochs.back().correction.baselineLength, std::hypot(-58.5524, 64.0740, 66.8573), 1e-3);
}

TEST_F(Hollin, DamagedSentencesAndLogsGiveNoPosition)
{
    // This driver is never connected. ParseMessage() gets the bytes directly, so the result is
    // there when the call returns and no lock is needed.
    G2Hollin driver(settings);
    // The rig connects the signal for drivers made by connect(); one built by hand needs its own
    // connection. Epochs without a new position are passed over.
    QObject::connect(&driver, &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
        if (newPosition)
            epochs.push_back(data);
    });
    CommandResult result = CommandResult::NoReply;
    QByteArray sentences = SimulatedReceiver::sentences({});
    // Flips the lowest bit of one character inside the GGA sentence and leaves its checksum as it
    // was. The other sentences of the group stay intact, so an epoch could come only from
    // accepting the damaged one.
    sentences[sentences.indexOf("$GPGGA") + 20] ^= 1;
    // split() takes the line ends away, so each piece gets its own back before it is parsed.
    for (const QByteArray& line : sentences.split('\n'))
        driver.ParseMessage(line + '\n', result);
    EXPECT_TRUE(epochs.empty()) << "a GGA whose checksum fails is dropped";

    // The settings are copied in a lambda that is called on the spot, so the board model is set
    // for this driver without changing the fixture's own settings.
    G2Hollin board([&] {
        G2ReceiverSettings s = settings;
        s.model = kBoardModel;
        return s;
    }());
    QObject::connect(&board, &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
        if (newPosition)
            epochs.push_back(data);
    });
    // The body of the board's position log, message 42. The fields used are the solution type at
    // byte 4, latitude, longitude and height as doubles from byte 8, and the geoid's height as a
    // float at 32, all with the low byte first.
    QByteArray body(72, '\0');
    qToLittleEndian<quint32>(50, body.data() + 4); // RTK fixed
    qToLittleEndian<double>(48.5, body.data() + 8);
    qToLittleEndian<double>(11.25, body.data() + 16);
    qToLittleEndian<double>(400.0, body.data() + 24);
    qToLittleEndian<float>(47.0F, body.data() + 32);
    body[65] = 12;
    // Week 2400 begins on 4 January 2026, and 345600000 ms are four days, which gives midnight at
    // the start of 8 January in GPS time.
    QByteArray log = NovAtel::frame(42, 2400, 345600000, body);
    board.ParseMessage(log, result);
    ASSERT_EQ(epochs.size(), 1U);
    EXPECT_EQ(epochs[0].position.solution, Solution::RtkFixed);
    // The log gives the height above the geoid. The geoid's 47 m are added to its 400 m to get the
    // ellipsoidal height, and no antenna height is set here to come off it.
    EXPECT_NEAR(epochs[0].position.geodetic.height, 447.0, 1e-4);
    // GPS time runs 18 s ahead of UTC, so the epoch's time is 23:59:42 on 7 January.
    EXPECT_EQ(epochs[0].position.time, QDateTime(QDate(2026, 1, 8), QTime(0, 0), Qt::UTC).addSecs(-18));
    // One changed bit is enough for the CRC to disagree. The count staying at 1 shows that neither
    // this log nor the shortened one after it gave an epoch.
    log[40] = char(log[40] ^ 1);
    board.ParseMessage(log, result);
    EXPECT_EQ(epochs.size(), 1U) << "a log whose CRC fails is dropped";
    board.ParseMessage(log.first(30), result);
    EXPECT_EQ(epochs.size(), 1U) << "a cut log is dropped";
}

TEST_F(Hollin, TheReferenceStationsHealthEndsWithTheLink)
{
    settings.model = kBoardModel;
    const auto driver = connect();
    // Reads the station's health from a fresh copy of the driver's data each time, so the two
    // calls can be compared before and after the link ends.
    const auto health = [&] {
        G2Data data;
        EXPECT_TRUE(driver->GetData(data));
        return data.correction.stationHealth;
    };
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    // The body of the reference station log, message 175: the station's earth-centred position as
    // three doubles from byte 4, its health at 28, the kind of corrections at 32 and its id as
    // text at 36. The health is left at 0, as the buffer was filled.
    QByteArray body(44, '\0');
    qToLittleEndian<double>(4180701.7854, body.data() + 4);
    qToLittleEndian<double>(850573.3914, body.data() + 12);
    qToLittleEndian<double>(4725965.9678, body.data() + 20);
    qToLittleEndian<quint32>(4, body.data() + 32); // RTCM 3
    body.replace(36, 4, "0042");
    CommandResult result = CommandResult::NoReply;
    driver->ParseMessage(NovAtel::frame(175, 2400, 345600000, body), result);
    EXPECT_EQ(health(), u"Health: 100%"_s); // health 0 of a working station
    // Stopping the link has to clear what was learned about the station; otherwise the last health
    // would still be shown with no corrections coming in.
    EXPECT_TRUE(driver->StopLink());
    EXPECT_TRUE(health().isEmpty()) << "a stopped link shows no station's health";
}

TEST_F(Hollin, StartsABaseAtTheAntennaAndRefusesWhenThePositionIsRefused)
{
    settings.rover = false;
    // The base position is sent for the antenna and not for the mark, so these 2 m are added to
    // the 500 m given to StartBase().
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    const auto driver = connect();
    ASSERT_TRUE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"-5"_s));
    const QList<QByteArray> sent = receiver.commands();
    // Longitude comes before latitude, both with eight decimals, and the height of 502.000
    // includes the antenna.
    const qsizetype position = sent.indexOf("SET,GPS.BASE.POSITION,REPEAT,11.50000000|48.11730000|502.000");
    // Stops the test when the position was not sent, since the comparisons that follow measure
    // against this index.
    ASSERT_GE(position, 0);
    // A command that was not sent has the index -1, so being greater than `position` proves both
    // that it was sent and that it came later.
    EXPECT_GT(sent.indexOf("SET,GPS.BASE.DIFF_TYPE,RTCM3"), position);
    EXPECT_GT(sent.indexOf("SET,GPS.BASE.SITE_ID,0"), position) << "a negative id goes as 0";
    // The base is started after its data link is chosen, so its first corrections already have a
    // way out.
    EXPECT_GT(sent.indexOf("SET,DEVICE.STARTBASE"), sent.indexOf("SET,DEVICE.CUR_DATALINK,UHF"));

    // Without a format the base keeps the receiver's own; a format the receiver lacks starts no base.
    driver->settings().correctionFormat = 0;
    // Counting from here keeps the DIFF_TYPE of the first start out of the next comparison.
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s));
    const QList<QByteArray> kept = receiver.commands().mid(before);
    // The command is left out altogether for format 0; the id and the start are still sent.
    EXPECT_FALSE(std::ranges::any_of(kept, [](const QByteArray& c) { return c.contains("DIFF_TYPE"); }));
    EXPECT_TRUE(kept.contains("SET,GPS.BASE.SITE_ID,1"));
    EXPECT_TRUE(kept.contains("SET,DEVICE.STARTBASE"));
    driver->settings().correctionFormat = CorrectionFormat::Scmrx;
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s));
    // Puts a usable format back, so the failure further down can come only from the refused
    // position.
    driver->settings().correctionFormat = CorrectionFormat::Rtcm3;

    receiver.refuse("SET,GPS.BASE.POSITION");
    before = receiver.commands().size();
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s));
    // The start ends at the refused position. A base started after it would send corrections for a
    // position the receiver did not take.
    EXPECT_FALSE(receiver.commands().mid(before).contains("SET,DEVICE.STARTBASE"));
}

/// The base start hands the position and station over in the settings, and the link page's Start Link
/// starts the base on them.
TEST_F(Hollin, ABaseLinkStartsOnThePositionTheSettingsHandOver)
{
    settings.rover = false;
    // The external device is what makes the data link EXT and adds the port's baud rate to the
    // expected commands.
    settings.correctionMode = CorrectionLink::ExternalDevice;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.antennaHeightToPhaseCentre = 1.5;
    const auto driver = connect();
    // StartRoverLink() with the Base operation takes its position from the settings and not as an
    // argument, so without one it has nothing to start on and says so in lastError().
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Base)) << "no base position yet";
    EXPECT_EQ(driver->lastError(), CLoadStr(Text::KeyPathNoBasePosition));

    // Goes into the driver's own settings, because the driver has been built already.
    driver->settings().reference = G2DataPosGeod{.latitude = 48.1173, .longitude = 11.5, .height = 100.0};
    driver->settings().referenceId = 42;
    const qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Base)) << driver->lastError().toStdString();
    const QList<QByteArray> sent = receiver.commands().mid(before);
    // Commands that come ahead of the base setup are left out; the comparison starts where the
    // system mode is asked.
    const qsizetype mode = sent.indexOf("GET,DEVICE.SYS_MODE");
    ASSERT_GE(mode, 0);
    // Longitude first; 100.000 m and 1.500 m of antenna make 101.500.
    const QList<QByteArray> expected = {"GET,DEVICE.SYS_MODE",
                                        "SET,DEVICE.SYS_MODE,BASE",
                                        "SET,GPS.BASE.POSITION,REPEAT,11.50000000|48.11730000|101.500",
                                        "SET,GPS.BASE.DIFF_TYPE,RTCM3",
                                        "SET,GPS.BASE.SITE_ID,42",
                                        "SET,DEVICE.CUR_DATALINK,EXT",
                                        "SET,EXTERNAL.BAUD,9600",
                                        "SET,DEVICE.STARTBASE"};
    // The slice is compared as a whole, so an extra command in between fails the test as surely as
    // one in the wrong order.
    EXPECT_EQ(sent.mid(mode, expected.size()), expected);
    EXPECT_TRUE(driver->isLinkActive());
}

TEST_F(Hollin, ARoverTakesTheCastersCorrectionsInFrames)
{
    SimulatedCaster caster;
    const QByteArray rtcm = QByteArray::fromHex("D3000047EA4B");
    settings.correctionMode = CorrectionLink::Internet;
    // Sets the rover up to fetch RTCM 3 from this caster, which sends the short message above as
    // its corrections.
    settings.internet = roverOnRtcm3(caster, rtcm);
    const auto driver = connect();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    EXPECT_TRUE(receiver.commands().contains("SET,GPS.BASE.DIFF_TYPE,RTCM3"));
    // Over this link the corrections share the line with the commands. That is why they travel in
    // frames, by which the receiver can tell the two apart.
    EXPECT_TRUE(receiver.commands().contains("SET,DEVICE.CUR_DATALINK,BLUE"));
    // Two corrections show that the stream goes on after the first frame.
    ASSERT_TRUE(eventually([&] { return receiver.corrections().size() >= 2; }));
    EXPECT_EQ(receiver.corrections().front().left(rtcm.size()), rtcm);
    EXPECT_TRUE(receiver.framesIntact());
    // The link is stopped before its output port is changed, so the second half starts from an
    // idle driver.
    EXPECT_TRUE(driver->StopLink());
    EXPECT_FALSE(driver->isLinkActive());

    // With a controller port of its own the receiver takes them unframed at its correction port.
    ScriptedPeer correctionPort;
    // Port number 8 is made to stand for the pseudo-terminal, so the driver can open it by number
    // like a port of the controller.
    ASSERT_TRUE(succeeded(PortTable::assign(8, correctionPort.devicePath())));
    driver->settings().correctionOutput = {.Port = 8, .Baud = 38400};
    const qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    const QList<QByteArray> sent = receiver.commands().mid(before);
    // The baud rate belongs to the external port and follows the choice of that port as data link.
    // Because a command that was not sent counts as -1, this also proves that the rate was sent.
    EXPECT_GT(sent.indexOf("SET,EXTERNAL.BAUD,38400"), sent.indexOf("SET,DEVICE.CUR_DATALINK,EXT"));
    // The bytes begin with the RTCM message itself. On a line that carries nothing else no frame
    // header is needed.
    ASSERT_TRUE(eventually([&] { return correctionPort.received().startsWith(rtcm); }));
    EXPECT_TRUE(driver->StopLink());
}

TEST_F(Hollin, ABaseUploadsWhatItsCorrectionPortPutsOutToTheCaster)
{
    SimulatedCaster caster;
    // A base logs in with the caster's upload password, which then appears in the SOURCE request
    // counted below.
    caster.setServerPassword("upload");
    ScriptedPeer correctionPort; // the receiver's external port, as the controller's data port sees it
    ASSERT_TRUE(succeeded(PortTable::assign(8, correctionPort.devicePath())));
    settings.rover = false;
    settings.correctionMode = CorrectionLink::Internet;
    // Here the port is read and not written: the receiver puts its corrections out there and the
    // driver carries them to the caster.
    settings.correctionOutput = {.Port = 8, .Baud = 38400};
    settings.internetMode = InternetLink::NtripServer;
    settings.internet = {
        .address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"BASE"_s, .password = u"upload"_s};
    const auto driver = connect();
    // StartBase() brings up the upload too, which makes the first of the two SOURCE requests.
    ASSERT_TRUE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s))
        << driver->lastError().toStdString();
    EXPECT_TRUE(receiver.commands().contains("SET,DEVICE.STARTBASE"));
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Base))
        << "the link starts afresh: " << driver->lastError().toStdString();
    // The second request comes from StartRoverLink(), which logs in again and does not go on with
    // the connection StartBase() made.
    EXPECT_EQ(caster.requests().count("SOURCE upload /BASE"), 2);
    const QByteArray rtcm = QByteArray::fromHex("D3000047EA4B");
    correctionPort.send(rtcm);
    ASSERT_TRUE(eventually([&] { return caster.uploaded("BASE").size() >= rtcm.size(); }));
    // The upload carries the corrections as they came from the port, without a frame.
    EXPECT_EQ(caster.uploaded("BASE"), rtcm);
    EXPECT_TRUE(driver->StopLink());

    // Without a data port the caster would get a base that never sends a byte: the link does not start.
    driver->settings().correctionOutput.Port = kNoPort;
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Base));
    EXPECT_EQ(driver->lastError(), CLoadStr(Text::RelayPortBusy).arg(u"COM0"_s));
    // The port is looked at before the caster is called, so the refused start adds no third
    // request.
    EXPECT_EQ(caster.requests().count("SOURCE upload /BASE"), 2);
}

TEST_F(Hollin, LogsOnTheReceiverOrSaysWhyNot)
{
    const auto driver = connect();
    // The 16 is the same interval bit as in RateToLogBit(), one second, and comes out as
    // INTERVAL,1S.
    EXPECT_TRUE(driver->StartRawLogging("PT12", 16, 1));
    EXPECT_TRUE(receiver.commands().contains("SET,DEVICE.RECORD.INTERVAL,1S"));
    QString file;
    // The return value tells whether the receiver answered; the name of the recording is handed
    // back in `file`.
    EXPECT_TRUE(driver->GetLoggingStatus(file));
    EXPECT_EQ(file, u"PT12"_s);
    EXPECT_TRUE(driver->StopRawLogging());

    receiver.refuse("SET,DEVICE.RECORD.STARTRECORD");
    // The refusal alone does not say why. The record status read after it does, and 208 is turned
    // into the text for a file that exists already.
    receiver.setValue("DEVICE.RECORD.STATUS", "208");
    EXPECT_FALSE(driver->StartRawLogging("PT12", 16, 1));
    EXPECT_EQ(driver->lastError(), CLoadStr(Text::LogFileExists));
    // The refused start stops the recording without waiting for the answer: this test's second stop.
    EXPECT_TRUE(eventually([&] { return receiver.commands().count("SET,DEVICE.RECORD.STOPRECORD") == 2; }));

    // The name is examined before anything is sent, so even the preparing commands stay away.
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
        // Done on a live connection with a board model, and the block then ends. The checks below
        // are reached only if the driver's destructor returns.
        ASSERT_TRUE(driver->SetRoverInputFormat(CorrectionFormat::Rtcm3))
            << receiver.commands().join('\n').toStdString();
    }
    // A model number without a row in the driver table cannot be turned into a driver, so each
    // model family needs a row to be found here.
    EXPECT_TRUE(hasDriver(kBoardModel));
    EXPECT_TRUE(hasDriver(0x02000002));
    EXPECT_TRUE(hasDriver(0x02000004)) << "the second generation";
    EXPECT_FALSE(hasDriver(0x80010020)) << "the simulation model has no row";
}

TEST_F(Hollin, TheSecondGenerationStreamsAtItsRateAndStartsABase)
{
    settings.model = 0x02000004;
    settings.rover = false;
    // As with the first generation, the antenna's 2 m are added to the height of the base, 502.000
    // in the expected position.
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.correctionFormat = CorrectionFormat::Rtcm3Msm;
    const auto driver = connect<G2Hollin2>();
    // Calling the base class by name passes over the driver's own version, which asks the
    // receiver. What remains is the value held before any answer.
    EXPECT_EQ(driver->G2Base::GetConstellations(), 124) << "every system tracked until the receiver is asked";
    // The streams run at different rates: the sensor's pose five times a second, the position and
    // the reference twice, and the L-band state once.
    for (const char* log : {"SET,SENSOR.FREQUENCY,5", "LOG,GEPOSE,ONTIME,5HZ", "LOG,GELBD,ONTIME,1HZ",
                            "LOG,GGA,ONTIME,2HZ", "LOG,GEREF,ONTIME,2HZ"})
        EXPECT_TRUE(receiver.commands().contains(log)) << log;
    EXPECT_FALSE(receiver.commands().contains("SET,DEVICE.SYS_MODE,ROVER")) << "a reference stays as it is";
    EXPECT_EQ(driver->withdrawnCorrectionFormats(), quint32(CorrectionFormat::Rtcm2));

    ASSERT_TRUE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"-3"_s));
    const QList<QByteArray> sent = receiver.commands();
    const qsizetype position = sent.indexOf("SET,GPS.BASE.POSITION,REPEAT,11.50000000|48.11730000|502.000");
    ASSERT_GE(position, 0);
    // This format is called RTCM32 on the line, where plain Rtcm3 goes as RTCM3.
    EXPECT_GT(sent.indexOf("SET,GPS.BASE.DIFF_TYPE,RTCM32"), position);
    EXPECT_GT(sent.indexOf("SET,GPS.BASE.SITE_ID,0"), position);
    EXPECT_GT(sent.lastIndexOf("SET,DEVICE.STARTBASE"), position);
    EXPECT_FALSE(sent.contains("SET,EXTERNAL.BAUD,38400")) << "the radio is the link alone";
    // With the first generation a format of 0 keeps the receiver's own setting; here the start is
    // refused.
    driver->settings().correctionFormat = 0;
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s))
        << "the second generation's base needs a format";
    // A usable format again, so the refusal tested next is that of the position.
    driver->settings().correctionFormat = CorrectionFormat::Rtcm3Msm;

    receiver.refuse("SET,GPS.BASE.POSITION");
    const qsizetype before = receiver.commands().size();
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s));
    EXPECT_FALSE(receiver.commands().mid(before).contains("SET,DEVICE.STARTBASE"));
}

TEST_F(Hollin, TheSecondGenerationsLowerCaseCommandsAreAnswered)
{
    settings.model = 0x02000008;
    const auto driver = connect<G2Hollin2>();
    // Sent in lower case and echoed in upper case. If the two were compared by case, the answer
    // would go unnoticed and the call would fail.
    EXPECT_TRUE(driver->SpecialModeOn());
    receiver.setValue("GPS.RTKFIXMODE", "SUREFIX");
    EXPECT_TRUE(driver->QuerySpecialMode());
    receiver.setValue("GPS.GALILEO", "ENABLE");
    // Galileo is added to the two systems the simulated receiver has switched on already.
    EXPECT_EQ(driver->GetConstellations(),
              Constellation::Glonass | Constellation::BeiDou | Constellation::Galileo);
    // SBAS is supported though it is not in the result above: a system counts as supported when
    // the receiver knows it, whether it is on or off.
    EXPECT_EQ(driver->supportedConstellations(),
              Constellation::Sbas | Constellation::Glonass | Constellation::Galileo | Constellation::BeiDou);
    EXPECT_TRUE(driver->HasTiltSensor());
    EXPECT_FALSE(driver->HasElectronicBubble()) << "this tilt model has no bubble";
}

TEST_F(Hollin, GivesTheReceiverItsAntennaModel)
{
    // The receiver takes tenths of a millimetre from its fixed 71.1 mm.
    settings.antenna = {.id = 175, .name = u"HLN QUARNEL"_s, .l1Offset = 90.5, .l2Offset = 85.0};
    // The last figure is the radius in millimetres, 65.0, which goes out in tenths as R,650.
    settings.antenna.AddEntry(u"Bottom of mount"_s, 0.0, 65.0);
    settings.antennaHeightToPhaseCentre = 1.5;
    auto driver = connect();
    // The L1 offset of 90.5 mm less the fixed 71.1 mm is 19.4 mm, sent as 194. In the same way
    // 85.0 mm on L2 gives 139.
    ASSERT_TRUE(receiver.waitForCommand("SET,ANTENNA.HL1,194"));
    // The output starts after the antenna, so once VTG is here the whole antenna block has
    // arrived.
    ASSERT_TRUE(receiver.waitForCommand("LOG,VTG,ONTIME,1HZ"));
    QList<QByteArray> sent = receiver.commands();
    // The blank in the antenna's name is taken out for the command.
    qsizetype at = sent.indexOf("SET,ANTENNA.TYPE,HLNQUARNEL");
    ASSERT_GE(at, 0);
    EXPECT_EQ(sent.mid(at, 5),
              (QList<QByteArray>{"SET,ANTENNA.TYPE,HLNQUARNEL", "SET,ANTENNA.HL2,139", "SET,ANTENNA.R,650",
                                 "SET,ANTENNA.H,711", "SET,ANTENNA.HL1,194"}));

    // An antenna the receiver has no name for goes as USER. It gets the L1 figure for both
    // frequencies: 62.3 less 71.1 is -8.8 mm, so HL1 and HL2 are both -88.
    driver->settings().antenna = {.id = 101, .name = u"Other"_s, .l1Offset = 62.3, .l2Offset = 60.0};
    driver->settings().antenna.AddEntry(u"Bottom of mount"_s, 0.0, 80.0);
    const qsizetype before = receiver.commands().size();
    EXPECT_TRUE(driver->SetAntenna());
    // HL1 is the last command of the block, and it may arrive after SetAntenna() has returned.
    ASSERT_TRUE(receiver.waitForCommand("SET,ANTENNA.HL1,-88"));
    sent = receiver.commands().mid(before);
    // The first command of the call is left out; the antenna block follows it.
    EXPECT_EQ(sent.mid(1),
              (QList<QByteArray>{"SET,ANTENNA.TYPE,USER", "SET,ANTENNA.HL2,-88", "SET,ANTENNA.R,800",
                                 "SET,ANTENNA.H,711", "SET,ANTENNA.HL1,-88"}));

    driver->settings().profile.Antenna.ModelOffset = 3; // no such point: the height alone
    const qsizetype again = receiver.commands().size();
    EXPECT_TRUE(driver->SetAntenna());
    // Without a measuring point there is no radius to give, so the antenna block is skipped and
    // the height still goes out, 1.5 m as 1500.
    EXPECT_EQ(receiver.commands().mid(again), QList<QByteArray>{"SET,DEVICE.ANT_HEIGHT,1500"});
}

TEST_F(Hollin, ReadsAndProgramsItsInternalRadio)
{
    // The list comes in quotes with a bar between the channels, and a channel's number is its
    // place in the list, counted from 1.
    receiver.setValue("RADIO.FREQUENCY", "\"430.0125|431.5|none\"");
    receiver.setValue("RADIO.CHANNEL", "2");
    receiver.setValue("RADIO.INFO.MODEL", "XDL35");
    receiver.setValue("RADIO.CHANNEL_SPACING", "12.5");
    // The order of this list is kept for the protocols. The mode 13 has no entry in the result, so
    // it is not offered.
    receiver.setValue("RADIO.AVAILABLE_MODE", "0|1|3|5|4|13");
    receiver.setValue("RADIO.MODE", "3");
    receiver.setValue("RADIO.FEC", "ON");
    receiver.setValue("RADIO.SCRAMBLER", "OFF");
    receiver.setValue("RADIO.POWER", "MID");
    const auto driver = connect();
    ASSERT_TRUE(driver->HasRadioSettings());
    // Reading the radio goes through the same call as starting a link, with another operation.
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ReadRadio));
    // A reference into the driver, so the later readings change what `r` shows without fetching it
    // again.
    G2DataRadioConfig& r = driver->radioConfig();
    ASSERT_EQ(r.channels.size(), 2U) << "a field that is no frequency adds no channel";
    EXPECT_EQ(r.channels[0].text, u"1: 430.0125MHz"_s);
    // The receiver speaks of MHz; the driver keeps hertz, so 430.0125 becomes 430012500.
    EXPECT_DOUBLE_EQ(r.channels[0].frequency, 430012500.0);
    EXPECT_EQ(r.channels[1].text, u"2: 431.5000MHz"_s);
    EXPECT_EQ(r.GetSelectedChannel(), 2);
    EXPECT_EQ(r.modelValue, u"XDL35"_s);
    EXPECT_EQ(r.bandwidths.count(), 3);
    // 12.5 kHz is selected as 12500, again in hertz.
    EXPECT_EQ(r.bandwidths.GetSelected(), 12500);
    QStringList protocols;
    for (const G2RadioEntry& e : r.protocols.entries)
        protocols << u"%1 %2"_s.arg(e.value).arg(e.name);
    EXPECT_EQ(protocols, (QStringList{u"0 SATEL"_s, u"1 PCC-4FSK"_s, u"3 TrimTalk 450S(T)"_s,
                                      u"5 TrimTalk 450S(P)"_s, u"4 Ledmore"_s}));
    EXPECT_EQ(r.protocols.GetSelected(), 3);
    // `valid` tells that the radio has this switch at all, and `value` tells whether it is on.
    EXPECT_TRUE(r.fec.valid && r.fec.value == 1);
    EXPECT_TRUE(r.scrambling.valid && r.scrambling.value == 0);
    EXPECT_EQ(r.powers.count(), 3);
    // MID is 2, and the 3 selected further down is sent as LOW.
    EXPECT_EQ(r.powers.GetSelected(), 2);

    // Every setting is moved away from the value that was read, so a command that repeats an old
    // value would be noticed.
    r.SelectChannel(1);
    r.bandwidths.Select(25000);
    r.protocols.Select(5);
    r.fec.value = 0;
    r.scrambling.value = 1;
    r.powers.Select(3);
    const qsizetype before = receiver.commands().size();
    // Programming sends what is selected in radioConfig(), turned back into the receiver's units:
    // 25000 Hz becomes 25.0.
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ProgramRadio));
    const QList<QByteArray> sent = receiver.commands().mid(before);
    const qsizetype at = sent.indexOf("SET,RADIO.CHANNEL,1");
    ASSERT_GE(at, 0);
    EXPECT_EQ(sent.mid(at, 6),
              (QList<QByteArray>{"SET,RADIO.CHANNEL,1", "SET,RADIO.CHANNEL_SPACING,25.0", "SET,RADIO.MODE,5",
                                 "SET,RADIO.FEC,OFF", "SET,RADIO.SCRAMBLER,ON", "SET,RADIO.POWER,LOW"}));
    receiver.refuse("SET,RADIO.POWER");
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::ProgramRadio)) << "a refused setting is a failure";

    // A TRM radio has no 20 kHz spacing, no medium power and no FEC switch.
    receiver.setValue("RADIO.INFO.MODEL", "TRM501");
    receiver.setValue("RADIO.CHANNEL_SPACING", "25.0");
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ReadRadio));
    EXPECT_EQ(r.bandwidths.count(), 2);
    EXPECT_EQ(r.bandwidths.GetSelected(), 25000);
    EXPECT_EQ(r.powers.count(), 2);
    // The receiver still reports MID from before. It is not in this radio's list, so the entry for
    // low power is selected.
    EXPECT_EQ(r.powers.GetSelected(), 3) << "medium is low on this radio";
    EXPECT_FALSE(r.fec.valid);

    driver->settings().profile.Radio.Model = 2; // a radio of its own on the receiver's port
    EXPECT_FALSE(driver->HasRadioSettings());
}

TEST_F(Hollin, TheRadioLinkWaitsForTheReceiverToReportIt)
{
    // Eleven silent polls have to time out one after another, so each wait is made to expire
    // early.
    clock.expireWaitsAfter(200ms);
    // The choice of the link is never acknowledged, which leaves the polls as the one way to learn
    // that it took effect.
    receiver.ignore("SET,DEVICE.CUR_DATALINK,UHF");
    // Ten polls stay silent and the next is answered.
    receiver.ignore("GET,DEVICE.CUR_DATALINK", 10);
    const auto driver = connect();
    EXPECT_TRUE(driver->StartRoverLink(LinkOperation::Rover)) << "the eleventh poll passes";
    // One silent poll more uses up all eleven the driver allows, and the link fails.
    receiver.ignore("GET,DEVICE.CUR_DATALINK", 11);
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Rover));
}

// One way for the receiver's modem to reach its corrections, with the commands it takes.
struct ModemCase {
    // Goes into settings.modem.mode: 2 is the dialled call, 8 the caster and 32 the direct
    // connection.
    int mode;
    QList<QByteArray> expected; ///< between the login and the signal level
};

TEST_F(Hollin, ReachesItsCorrectionsThroughItsOwnModem)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.modem = {.apn = u"web.apn"_s, .user = u"umts"_s, .password = u"s3cret"_s};
    settings.modem.dialNumber = u"+498912345"_s;
    // The three GSM values are codes, which come out in the dialled case as ISDN110, 14400 and
    // NON_TRANSPARENT.
    settings.profile.Mobile.GSM.Protocol = 1;
    settings.profile.Mobile.GSM.DataRate = 17;
    settings.profile.Mobile.GSM.Element = 1;
    settings.profile.NTRIP.IPAddress = u"caster.example.net"_s;
    settings.profile.NTRIP.Port = 2101;
    settings.profile.NTRIP.Username = u"rover"_s;
    settings.profile.NTRIP.Password = u"pa55"_s;
    // The direct connection gets a different address and port from the caster, so the expected
    // commands show which pair a mode used.
    settings.profile.PPP.IPAddress = u"10.1.2.3"_s;
    settings.profile.PPP.Port = 9000;
    receiver.setValue("NETWORK.STATUS", "0");
    receiver.setValue("NETWORK.SIGNAL_LEVEL", "4");
    receiver.setValue("NETWORK.MOUNTPOINTLIST", "2");
    // After the reset the modem reports on its own that it has started, a line that answers no
    // command and comes in between the replies.
    receiver.around("SET,NETWORK.RESET", {}, "-GPRS- INIT OK\r\n");
    // The order differs by mode. For the caster the network comes up before the address is set;
    // for the direct connection the address is set first, because the connection is made to it as
    // the network starts.
    const ModemCase cases[] = {
        {2,
         {"SET,DEVICE.CUR_DATALINK,NETWORK", "SET,NETWORK.MODE,CSD", "SET,NETWORK.CSD_PROTOCOL,ISDN110",
          "SET,NETWORK.CSD_SPEED,14400", "SET,NETWORK.CSD_TYPE,NON_TRANSPARENT",
          "SET,NETWORK.BASE_NUMBER,+498912345", "SET,NETWORK.RECONNECT"}},
        {8,
         {"SET,NETWORK.MODE,NTRIP", "SET,NETWORK.ATTNET,ENABLE", "SET,NETWORK.RESET",
          "SET,DEVICE.CUR_DATALINK,NETWORK", "GET,NETWORK.LOCAL_SP", "GET,NETWORK.STATUS",
          "SET,NETWORK.ADDR,caster.example.net", "SET,NETWORK.PORT,2101"}},
        {32,
         {"SET,NETWORK.ADDR,10.1.2.3", "SET,NETWORK.PORT,9000", "SET,NETWORK.MODE,PPP",
          "SET,NETWORK.ATTNET,ENABLE", "SET,NETWORK.RESET", "SET,DEVICE.CUR_DATALINK,NETWORK",
          "SET,NETWORK.RECONNECT"}},
    };
    const QString trace = Paths::dataFile(u"TraceModem.txt"_s);
    // The switch is static and holds for all ports, so it is turned off again once the trace has
    // been made.
    CGPSSerial::setTracing(true);
    const auto driver = connect();
    driver->port().SetTraceFile(trace, u"Hollin"_s);
    for (const ModemCase& c : cases) {
        driver->settings().modem.mode = c.mode;
        const qsizetype before = receiver.commands().size();
        ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover)) << c.mode;
        const QList<QByteArray> sent = receiver.commands().mid(before);
        // The access point opens the login, and the rest of the sequence is counted from it: two
        // commands for the user and password, then those of the mode.
        const qsizetype login = sent.indexOf("SET,NETWORK.APN,web.apn");
        ASSERT_GE(login, 0) << c.mode;
        EXPECT_EQ(sent.mid(login + 1, 2),
                  (QList<QByteArray>{"SET,NETWORK.APNUSER,umts", "SET,NETWORK.APNPASS,s3cret"}));
        EXPECT_EQ(sent.mid(login + 3, c.expected.size()), c.expected) << c.mode;
        // Reading the signal straight afterwards proves that the mode has sent nothing beyond its
        // list.
        EXPECT_EQ(sent.value(login + 3 + c.expected.size()), "GET,NETWORK.SIGNAL_LEVEL") << c.mode;
    }
    CGPSSerial::setTracing(false);
    QFile traced(trace);
    ASSERT_TRUE(traced.open(QIODevice::ReadOnly));
    // The command's name must be in the trace while its password must not. The receiver echoes in
    // upper case, so both spellings are looked for.
    const QByteArray written = traced.readAll();
    EXPECT_TRUE(written.contains("SET,NETWORK.APNPASS,")) << "the trace was written";
    EXPECT_FALSE(written.contains("s3cret") || written.contains("S3CRET")) << "neither as sent nor as echoed";
    // The stages the wait box shows are traced too, each ahead of its commands.
    const auto tracedAt = [&](const char* text) { return written.indexOf(text); };
    for (const char* stage : {"Starting the correction link", "Dialling the base", "Setting up the receiver",
                              "Connecting to the caster", "Waiting for the network connection"})
        EXPECT_GE(tracedAt(stage), 0) << stage;
    // indexOf() finds the first place in the trace, so this compares the first showing of the
    // stage with the first sending of its command.
    EXPECT_LT(tracedAt("Dialling the base"), tracedAt("SET,NETWORK.RECONNECT"));
    EXPECT_LT(tracedAt("Connecting to the caster"), tracedAt("GET,NETWORK.LOCAL_SP"));

    // The modem fetches the caster's table; a filled table is not fetched again.
    receiver.around(
        "GET,NETWORK.MOUNTPOINTLIST",
        "SOURCETABLE 200 OK\r\n"
        "STR;RTCM3;Munich;RTCM 3.2;1004(1);2;GPS;NET;DEU;48.12;11.50;1;0;sNTRIP;none;B;N;9600;\r\n"
        "STR;CMR;Munich;CMR;;2;GPS;NET;DEU;48.12;11.50;1;0;sNTRIP;none;B;N;9600;\r\n"
        "ENDSOURCETABLE\r\n");
    // The output starts again with commands that wait for no answer: they may still be on the line when the
    // call returns, so each count begins once the last of them has arrived.
    const auto outputRestarted = [&] {
        // VTG is the last log of the restart, so as the newest command it shows that nothing more
        // is on its way.
        return eventually([&] {
            return receiver.commands().value(receiver.commands().size() - 1) == "LOG,VTG,ONTIME,1HZ";
        });
    };
    ASSERT_TRUE(driver->GetSourceTable());
    ASSERT_EQ(driver->sourceTable().GetCount(), 2);
    EXPECT_EQ(driver->sourceTable().GetAt(0)->mountpoint, u"RTCM3"_s);
    ASSERT_TRUE(outputRestarted());
    // Counted after the restart has ended, since one late LOG command would look like a second
    // fetch.
    qsizetype before = receiver.commands().size();
    EXPECT_TRUE(driver->GetSourceTable());
    EXPECT_EQ(receiver.commands().size(), before);

    // 418 is the status of a rover that is connected, so the first poll is enough.
    receiver.setValue("NETWORK.STATUS", "418");
    before = receiver.commands().size();
    ASSERT_TRUE(driver->ConnectMountpoint(u"RTCM3"_s, CorrectionFormat::Rtcm3, true));
    QList<QByteArray> sent = receiver.commands().mid(before);
    const qsizetype at = sent.indexOf("SET,NETWORK.MOUNTPOINT,RTCM3");
    ASSERT_GE(at, 0);
    // User and password go in one value with a bar between them. The status is polled after the
    // reconnect, when it can tell of the new mount point.
    EXPECT_EQ(sent.mid(at, 5),
              (QList<QByteArray>{"SET,NETWORK.MOUNTPOINT,RTCM3", "SET,NETWORK.MOUNTPOINTUSERPASS,rover|pa55",
                                 "SET,NETWORK.UPLOADGGA,5", "SET,NETWORK.RECONNECT", "GET,NETWORK.STATUS"}));

    receiver.setValue("NETWORK.STATUS", "0");
    // The call before started the output again as well, and its late commands must not fall into
    // the next count.
    ASSERT_TRUE(outputRestarted());
    before = receiver.commands().size();
    EXPECT_FALSE(driver->ConnectMountpoint(u"RTCM3"_s, CorrectionFormat::Rtcm3, false))
        << "a caster that never takes the rover is no connection";
    // With the status at 0 the driver asks 45 times before it gives up.
    EXPECT_EQ(receiver.commands().mid(before).count("GET,NETWORK.STATUS"), 45);

    ASSERT_TRUE(outputRestarted());
    before = receiver.commands().size();
    // The bar would part the value in two, so the name is turned down before the output is even
    // stopped.
    EXPECT_FALSE(driver->ConnectMountpoint(u"RTCM3|X"_s, CorrectionFormat::Rtcm3, false));
    EXPECT_EQ(receiver.commands().size(), before) << "a mount point that adds a field is not sent";

    receiver.refuse("SET,NETWORK.APNPASS");
    before = receiver.commands().size();
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Rover));
    // A refused password ends the setup at the login, so the signal is never asked for.
    EXPECT_FALSE(receiver.commands().mid(before).contains("GET,NETWORK.SIGNAL_LEVEL"));
}

TEST_F(Hollin, TheSecondGenerationReadsAndProgramsItsRadio)
{
    settings.model = 0x02000004;
    receiver.setValue("RADIO.INFO.MODEL", "SATEL-TA13");
    receiver.setValue("RADIO.INFO.FIRMWARE_VER", "3.2");
    receiver.setValue("RADIO.FREQ_UPPER_LIMIT", "470.0");
    receiver.setValue("RADIO.FREQ_LOWER_LIMIT", "410.0");
    // Three channels are in the list, and three must come out without a fixed number of places
    // being filled.
    receiver.setValue("RADIO.FREQUENCY", "\"450.125|451.125|452.125\"");
    receiver.setValue("RADIO.CHANNEL", "2");
    receiver.setValue("RADIO.CHANNEL_SPACING", "25.0");
    receiver.setValue("RADIO.AVAILABLE_MODE", "0|2|21");
    receiver.setValue("RADIO.MODE", "21");
    receiver.setValue("RADIO.POWER", "HIGH");
    // The last part is the call sign and the middle one its interval, 10.
    receiver.setValue("RADIO.CALLSIGN", "1|10|DL1ABC");
    const auto driver = connect<G2Hollin2>();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ReadRadio));
    const G2DataRadioConfig& r = driver->radioConfig();
    EXPECT_EQ(r.versionValue, u"3.2"_s);
    EXPECT_TRUE(r.rangeValid);
    // The limits are given in MHz and kept in hertz, as the channels are.
    EXPECT_DOUBLE_EQ(r.frequencyMinimum, 410e6);
    EXPECT_DOUBLE_EQ(r.frequencyMaximum, 470e6);
    EXPECT_EQ(r.channels.size(), 3U) << "as many channels as the radio lists";
    QStringList protocols;
    // Names are compared here, because the modes 0, 2 and 21 have to become texts the user can
    // choose from.
    for (const G2RadioEntry& e : r.protocols.entries)
        protocols << e.name;
    EXPECT_EQ(protocols, (QStringList{u"SATEL"_s, u"SATEL 8FSK (FEC On)"_s, u"PCC-GMSK"_s}));
    EXPECT_EQ(r.protocols.GetSelected(), 21);
    EXPECT_TRUE(r.callSignValid);
    EXPECT_EQ(r.GetCallSign(), u"DL1ABC"_s);
    EXPECT_EQ(r.callSignInterval, 10);

    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ProgramRadio));
    QList<QByteArray> sent = receiver.commands().mid(before);
    // The data link is set to the radio before the radio is programmed. Nothing was changed since
    // the reading, so the values go back as they came.
    const qsizetype at = sent.indexOf("SET,DEVICE.CUR_DATALINK,UHF");
    ASSERT_GE(at, 0);
    EXPECT_EQ(sent.mid(at, 6), (QList<QByteArray>{"SET,DEVICE.CUR_DATALINK,UHF", "SET,RADIO.CHANNEL,2",
                                                  "SET,RADIO.CHANNEL_SPACING,25.0", "SET,RADIO.MODE,21",
                                                  "SET,RADIO.POWER,HIGH", "SET,RADIO.CALLSIGN,1|10|DL1ABC"}));

    // The comma at the end keeps the refusal to the channel; without it the text would fit
    // RADIO.CHANNEL_SPACING as well.
    receiver.refuse("SET,RADIO.CHANNEL,");
    before = receiver.commands().size();
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::ProgramRadio));
    sent = receiver.commands().mid(before);
    EXPECT_EQ(sent.count("SET,RADIO.CHANNEL,2"), 4) << "four attempts";
    EXPECT_FALSE(sent.join('\n').contains("RADIO.MODE")) << "nothing after a refused channel";
    // The output was stopped for the programming and has to come back after a failure too, or the
    // driver would get no more positions.
    EXPECT_TRUE(sent.contains("LOG,GGA,ONTIME,2HZ")) << "the output starts again";
}

TEST_F(Hollin, EachGenerationReadsTheRepliesThatAreItsOwn)
{
    settings.model = 0x02000004;
    G2Hollin2 second(settings);
    settings.model = kNmeaModel;
    G2Hollin first(settings);
    // Both drivers write to this variable, so it is set back between them; a Pass left by the
    // first would hide a reply the second did not recognise.
    CommandResult result = CommandResult::NoReply;

    // A written file answers the command; only the first generation takes its memory from that line.
    EXPECT_TRUE(first.ParseMessage("WRITE FILE SUCCESSFUL 1000", result));
    EXPECT_EQ(first.fileList().freeKb, 3937768 - 1000);
    EXPECT_EQ(first.fileList().totalKb, 3859968);
    result = CommandResult::NoReply;
    EXPECT_TRUE(second.ParseMessage("WRITE FILE SUCCESSFUL 1000\r", result));
    EXPECT_EQ(result, CommandResult::Pass);
    EXPECT_FALSE(second.fileList().freeKb.has_value()) << "its memory comes from the disk figures";

    // An empty item of the mode list is no mode 0.
    second.ParseMessage(SimulatedHollin::reply("@GNSS,GET,RADIO.AVAILABLE_MODE,OK,2||21"), result);
    // The mode list comes first, as the selected mode is one of its entries.
    second.ParseMessage(SimulatedHollin::reply("@GNSS,GET,RADIO.MODE,OK,2"), result);
    QStringList protocols;
    for (const G2RadioEntry& e : second.radioConfig().protocols.entries)
        protocols << e.name;
    EXPECT_EQ(protocols, (QStringList{u"SATEL 8FSK (FEC On)"_s, u"PCC-GMSK"_s}));

    // A NovAtel board serves no sCMRx.
    second.ParseMessage(SimulatedHollin::reply("@GNSS,GET,GPS.INFO.MODEL,OK,NOVATEL OEM729"), result);
    // Just the one format is withdrawn: this driver is a rover's, so RTCM 2 stays.
    EXPECT_EQ(second.withdrawnCorrectionFormats(), quint32(CorrectionFormat::Scmrx));
}

TEST_F(Hollin, TheSecondGenerationsModemWaitsForItsSignalAndServesABase)
{
    // A signal of 0 is polled many times below, so the waits between the polls are made to expire
    // early.
    clock.expireWaitsAfter(300ms);
    settings.model = 0x02000004;
    settings.correctionMode = CorrectionLink::Modem;
    settings.modem = {.mode = 8, .apn = u"web.apn"_s, .user = u"umts"_s, .password = u"s3cret"_s};
    settings.profile.NTRIP.IPAddress = u"caster.example.net"_s;
    settings.profile.NTRIP.Port = 2101;
    receiver.setValue("NETWORK.STATUS", "0");
    // Both the network operator and a signal above 0 are needed for the first link to come up.
    receiver.setValue("NETWORK.LOCAL_SP", "1");
    receiver.setValue("NETWORK.SIGNAL_LEVEL", "3");
    const auto driver = connect<G2Hollin2>();
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    QList<QByteArray> sent = receiver.commands().mid(before);
    const qsizetype at = sent.indexOf("SET,NETWORK.APNPASS,s3cret");
    ASSERT_GE(at, 0);
    // Unlike the first generation, this one does not send ATTNET between the mode and the reset.
    EXPECT_EQ(sent.mid(at + 1, 8),
              (QList<QByteArray>{"SET,NETWORK.MODE,NTRIP", "SET,NETWORK.RESET",
                                 "SET,DEVICE.CUR_DATALINK,NETWORK", "GET,NETWORK.LOCAL_SP",
                                 "GET,NETWORK.STATUS", "SET,NETWORK.ADDR,caster.example.net",
                                 "SET,NETWORK.PORT,2101", "GET,NETWORK.SIGNAL_LEVEL"}));

    // A signal of 0 means there is no network yet. After 60 polls the driver gives up and says
    // that there is no signal.
    receiver.setValue("NETWORK.SIGNAL_LEVEL", "0");
    before = receiver.commands().size();
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Rover));
    EXPECT_EQ(receiver.commands().mid(before).count("GET,NETWORK.SIGNAL_LEVEL"), 60);
    EXPECT_EQ(driver->lastError(), CLoadStr(Text::KeyPathNoSignal));

    // The list of mount points can be read once the modem reports 431.
    receiver.ignore("GET,NETWORK.MOUNTPOINTLIST", 1);
    receiver.setValue("NETWORK.MOUNTPOINTLIST", "1");
    receiver.setValue("NETWORK.STATUS", "431");
    // The table line comes ahead of the answer, and here without the line that usually heads a
    // table. It must be read all the same.
    receiver.around(
        "GET,NETWORK.MOUNTPOINTLIST",
        "STR;RTCM3;Munich;RTCM 3.2;1004(1);2;GPS;NET;DEU;48.12;11.50;1;0;sNTRIP;none;B;N;9600;\r\n");
    ASSERT_TRUE(driver->GetSourceTable());
    EXPECT_EQ(driver->sourceTable().GetCount(), 1);

    // A rover on the direct TCP/IP link dials its base at the address and port of the modem page.
    driver->settings().modem.mode = 32;
    driver->settings().profile.PPP.IPAddress = u"10.1.2.3"_s;
    driver->settings().profile.PPP.Port = 9000;
    driver->settings().profile.DynamicDNS.HostName = u"base.example.net"_s;
    // The dynamic-DNS block is filled with other values, so they would show in the commands if
    // this mode took them.
    driver->settings().profile.DynamicDNS.Port = 0;
    receiver.setValue("NETWORK.STATUS", "418");
    before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    sent = receiver.commands().mid(before);
    const qsizetype dialled = sent.indexOf("SET,NETWORK.APNPASS,s3cret");
    ASSERT_GE(dialled, 0);
    // The address and port are in place before the mode and the reset, which start the connection.
    EXPECT_EQ(sent.mid(dialled + 1, 4),
              (QList<QByteArray>{"SET,NETWORK.ADDR,10.1.2.3", "SET,NETWORK.PORT,9000", "SET,NETWORK.MODE,PPP",
                                 "SET,NETWORK.RESET"}));

    // A base on the direct TCP/IP link serves on the modem page's port, at the address the network gave
    // it, and tells its rovers both; the dynamic-DNS block is not this link's.
    driver->settings().rover = false;
    driver->settings().modem.mode = 32;
    driver->settings().profile.PPP.Port = 9901;
    driver->settings().profile.DynamicDNS.Port = 0;
    // 433 is what a base waits for, a modem that listens for rovers. The 418 tried at the end
    // satisfies a rover but not a base.
    receiver.setValue("NETWORK.STATUS", "433");
    receiver.setValue("NETWORK.LOCAL_IP", "10.20.30.40");
    before = receiver.commands().size();
    ASSERT_TRUE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s));
    sent = receiver.commands().mid(before);
    // The name service is switched off first, and the port and mode that follow are those of the
    // modem page.
    const qsizetype served = sent.indexOf("SET,NETWORK.DYNAMIC_DNS.ENABLE,NO");
    ASSERT_GE(served, 0);
    EXPECT_EQ(sent.mid(served + 1, 2), (QList<QByteArray>{"SET,NETWORK.PORT,9901", "SET,NETWORK.MODE,PPP"}));
    EXPECT_FALSE(sent.join('\n').contains("NETWORK.ADDR")) << "a base dials nobody";
    // The network gives the modem its address when it connects, so the address is read before the
    // base starts and can be told to the rovers.
    EXPECT_GT(sent.indexOf("SET,DEVICE.STARTBASE"), sent.indexOf("GET,NETWORK.LOCAL_IP"));
    EXPECT_EQ(driver->GetCapabilities(), LinkCapability::Server);
    // Epochs may have come in already, so the test waits for one more than before, which carries
    // the address of the running base.
    const size_t heard = epochCount();
    receiver.epoch({.latitude = 48.1173, .longitude = 11.5, .height = 500.0});
    ASSERT_TRUE(eventually([&] { return epochCount() > heard; }));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(epochs.back().correction.address, u"10.20.30.40"_s);
        EXPECT_EQ(epochs.back().correction.port, 9901);
    }
    receiver.setValue("NETWORK.STATUS", "418");
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s))
        << "a base that is only connected serves nobody";
}

TEST_F(Hollin, TheSecondGenerationTellsItsMemoryAndRecords)
{
    settings.model = 0x80010004; // a board model: two disks
    receiver.setValue("DISK.TYPE", "SDCARD");
    receiver.setValue("DISK.INT_FREESPACE", "100");
    receiver.setValue("DISK.INT_TOTALSPACE", "200");
    receiver.setValue("DISK.SD_FREESPACE", "3000");
    receiver.setValue("DISK.SD_TOTALSPACE", "8000");
    receiver.setValue("DEVICE.RECORD.POINTNAME", "PT1");
    const auto driver = connect<G2Hollin2>();
    // The disk type tells which pair of figures counts; with SDCARD the 3000 and 8000 are taken
    // and the internal disk's are passed over.
    ASSERT_TRUE(driver->QueryMemory());
    EXPECT_EQ(driver->fileList().freeKb, 3000);
    EXPECT_EQ(driver->fileList().totalKb, 8000);
    receiver.setValue("DISK.TYPE", "INTERNAL");
    ASSERT_TRUE(driver->QueryMemory());
    EXPECT_EQ(driver->fileList().freeKb, 100);
    receiver.setValue("DISK.TYPE", "USB");
    ASSERT_TRUE(driver->QueryMemory());
    // The 100 from the reading before must not stay, as it belongs to another disk.
    EXPECT_FALSE(driver->fileList().freeKb.has_value()) << "another disk is unknown";

    qsizetype before = receiver.commands().size();
    // The interval bit 4 is five times a second. The last argument, also 4, is the one that adds
    // the RINEX command here; the 2 used further down does not.
    ASSERT_TRUE(driver->StartRawLogging("PT1", 4, 4));
    QList<QByteArray> sent = receiver.commands().mid(before);
    EXPECT_TRUE(sent.contains("SET,DEVICE.RECORD.INTERVAL,5HZ"));
    // The recording's settings are sent before it starts.
    EXPECT_GT(sent.indexOf("SET,DEVICE.RECORD.STARTRECORD"), sent.indexOf("SET,DEVICE.RECORD.RINEX,YES"));
    QString file;
    EXPECT_TRUE(driver->GetLoggingStatus(file));
    EXPECT_EQ(file, u"PT1"_s);
    receiver.setValue("DEVICE.RECORD.STATUS", "500");
    // The call succeeds because the receiver answered; the empty name says that nothing is
    // recorded.
    EXPECT_TRUE(driver->GetLoggingStatus(file));
    EXPECT_TRUE(file.isEmpty()) << "not recording";

    receiver.setValue("DEVICE.RECORD.STATUS", "505");
    before = receiver.commands().size();
    // The interval bit 512 is 30 seconds. The record status of 505 is what turns this start into a
    // failure.
    EXPECT_FALSE(driver->StartRawLogging("PT2", 512, 2));
    sent = receiver.commands().mid(before);
    EXPECT_TRUE(sent.contains("SET,DEVICE.RECORD.INTERVAL,30S"));
    EXPECT_FALSE(sent.join('\n').contains("RINEX"));
    EXPECT_EQ(driver->lastError(), CLoadStr(Text::LogDeviceUnavailable));
    // The stop after a failed start does not wait for its answer, so it may arrive after the call
    // has returned.
    EXPECT_TRUE(receiver.waitForCommand("SET,DEVICE.RECORD.STOPRECORD"));

    ASSERT_TRUE(driver->CanCalibrateTilt());
    ASSERT_TRUE(driver->StartLevelCalibration());
    // The calibration runs by the clock for five seconds, so half of that gives 50 percent and the
    // whole ends it.
    clock.advance(2500ms);
    G2Base::CalibrationProgress progress = driver->GetLevelCalibrationProgress();
    EXPECT_TRUE(progress.running);
    EXPECT_EQ(progress.percent, 50);
    clock.advance(2500ms);
    progress = driver->GetLevelCalibrationProgress();
    EXPECT_FALSE(progress.running);
    EXPECT_EQ(progress.percent, 100);
    // The command goes out twice in the course of one calibration.
    EXPECT_EQ(receiver.commands().count("SET,SENSOR.CALIBRATE.LEVEL"), 2);
}

TEST_F(Hollin, TheSecondGenerationCutsItsOwnStreamAndReadsItsTiltSensor)
{
    settings.model = 0x40000200; // a tilt model with the bubble
    settings.antennaHeightToPhaseCentre = 2.0;
    // Fed by hand, so the cuts in the stream can be placed where the test wants them.
    G2Hollin2 driver(settings);
    QObject::connect(&driver, &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
        if (newPosition)
            epochs.push_back(data);
    });
    QByteArray stream;
    // A transformation message whose payload holds line ends and zero bytes, then a frame that breaks off.
    stream += "@GERTCM1021,10," + QByteArray("\x3f\xd0\r\n\x00\x01\r\n\x02\x03", 10) + "*00\r\n";
    // Announces five bytes but has three before the star. The driver has to pick up the stream
    // again behind it and not take the next line for payload.
    stream += "@GERTCM1021,5,abc*00\r\n";
    // The pose comes ahead of the position sentences, because it is applied to the epoch that they
    // complete.
    stream += SimulatedHollin::reply("@GEPOSE,0,1.5,2.0,0,90.0,0,1,0,0,0");
    stream += SimulatedHollin::reply("@GELBD,1545.5,AORE,1,2,6,3,4");
    stream += SimulatedReceiver::sentences({.latitude = 48.118, .longitude = 11.501, .height = 520.0});
    CommandResult result = CommandResult::NoReply;
    // Seven bytes at a time leave no message whole, so the driver has to keep the unfinished part
    // from one call to the next.
    for (qsizetype at = 0; at < stream.size(); at += 7)
        driver.ParseMessage(stream.mid(at, 7), result);
    ASSERT_EQ(epochs.size(), 1U) << "the lines after both frames still give their fix";
    const G2DataPosition& p = epochs[0].position;
    EXPECT_TRUE(p.tilt.tiltValid);
    // The two angles change places: the second figure of the message is the lean in X and the
    // first the lean in Y.
    EXPECT_DOUBLE_EQ(p.tilt.tiltX, 2.0);
    EXPECT_DOUBLE_EQ(p.tilt.tiltY, 1.5);
    EXPECT_TRUE(p.tilt.headingValid);
    // 90 + 180 (no mark in field 11: the sensor looks backwards) less the lean's direction, 360 -
    // atan2(2.0, 1.5) = 306.8699 degrees.
    EXPECT_NEAR(p.tilt.heading, 323.130102, 1e-6);
    // The pole tip, 2 m down a pole leaning acos(cos 2 cos 1.5) = 2.49982 degrees towards 270 degrees from
    // the antenna at 520 m: east 0.0872324, up -1.9980967 (CartConvert -l 48.118 11.501 520 -r).
    EXPECT_TRUE(p.tilt.tiltApplied);
    EXPECT_NEAR(p.geodetic.latitude, 48.118, 1e-9);
    EXPECT_NEAR(p.geodetic.longitude, 11.5010011715, 1e-9);
    EXPECT_NEAR(p.geodetic.height, 518.0019033, 1e-4);
    EXPECT_TRUE(p.tilt.warning) << "2.5 degrees is over the 0.5 degree limit";
    EXPECT_FALSE(p.tilt.error);
    const G2DataLBandInfo& l = epochs[0].lband;
    // Given in MHz and kept in hertz.
    EXPECT_DOUBLE_EQ(l.beamFrequency, 1545.5e6);
    EXPECT_EQ(l.serviceName, u"AORE"_s);
    EXPECT_EQ(l.serviceStatus, u"RTK integer fixed"_s);
    // The 6 between the second and third channel number is the service status, which gives the
    // text checked above; the channels are the figures on both sides of it.
    EXPECT_EQ(l.channelNumbers, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(Hollin, TheModemsOwnAddressAndNumberGoIntoTheProfileInUse)
{
    // The profile in use belongs to this object, so it has to exist before the replies are parsed
    // and until the queued changes are done.
    CGPSConfig config;
    config.current.PPP.IPAddress = u"192.168.0.1"_s;
    CommandResult result = CommandResult::NoReply;
    G2Hollin first(settings);
    first.ParseMessage(SimulatedHollin::reply("@GNSS,GET,NETWORK.LOCAL_IP,OK,10.20.30.40"), result);
    first.ParseMessage(SimulatedHollin::reply("@GNSS,GET,NETWORK.LOCAL_NUMBER,OK,+4917012345"), result);
    EXPECT_EQ(config.current.PPP.IPAddress.text(), u"192.168.0.1"_s)
        << "the profile changes on the UI thread";
    // The change is queued for the thread that owns the profile, so it takes effect once the
    // events are handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(config.current.PPP.IPAddress.text(), u"10.20.30.40"_s);
    EXPECT_EQ(config.current.Mobile.DialNumber.text(), u"+4917012345"_s);

    // The second generation's base keeps its address for the link; a number too long for the profile is cut.
    settings.model = 0x40000200;
    // In this role the address is the base's own and is kept for the link, so the profile must
    // still hold the one from the first driver.
    settings.rover = false;
    G2Hollin2 second(settings);
    second.ParseMessage(SimulatedHollin::reply("@GNSS,GET,NETWORK.LOCAL_IP,OK,10.1.1.1"), result);
    second.ParseMessage(SimulatedHollin::reply("@GNSS,GET,NETWORK.LOCAL_NUMBER,OK," + QByteArray(40, '7')),
                        result);
    QCoreApplication::processEvents();
    EXPECT_EQ(config.current.PPP.IPAddress.text(), u"10.20.30.40"_s);
    // 31 of the 40 digits fit into the profile's field.
    EXPECT_EQ(config.current.Mobile.DialNumber.text(), QString(31, u'7'));
}

TEST_F(Hollin, SwitchesOffAndHasNothingToResetOrLeave)
{
    const auto driver = connect();
    // The last output command may arrive after connect() has returned and would then count as one
    // sent by Reset().
    ASSERT_TRUE(receiver.waitForCommand("LOG,VTG,ONTIME,1HZ")) << "the output is started";
    qsizetype before = receiver.commands().size();
    // The receiver has no such function, and that counts as success, so the callers can go on.
    EXPECT_TRUE(driver->Reset());
    EXPECT_TRUE(driver->ClearWorkMode());
    EXPECT_EQ(receiver.commands().size(), before) << "neither sends anything";
    EXPECT_TRUE(driver->SwitchOff());
    EXPECT_EQ(receiver.commands().mid(before), QList<QByteArray>{"SET,DEVICE.POWEROFF"});
    receiver.refuse("SET,DEVICE.POWEROFF");
    EXPECT_FALSE(driver->SwitchOff());
}

TEST_F(Hollin, HeightsAreTakenToThePointTheReceiverGives)
{
    // The board models apply their antenna model and give the reference point's position.
    settings.model = kBoardModel;
    // The phase centre lies 0.1 m above the reference point. This difference belongs to the
    // antenna and stays when another height is entered.
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.antennaHeightToReferencePoint = 1.9;
    G2Hollin board(settings);
    QObject::connect(&board, &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
        if (newPosition)
            epochs.push_back(data);
    });
    QByteArray body(72, '\0');
    qToLittleEndian<quint32>(50, body.data() + 4);
    qToLittleEndian<double>(400.0, body.data() + 24);
    qToLittleEndian<float>(47.0F, body.data() + 32);
    body[65] = 12;
    CommandResult result = CommandResult::NoReply;
    board.ParseMessage(NovAtel::frame(42, 2400, 345600000, body), result);
    ASSERT_EQ(epochs.size(), 1U);
    // 447 m above the ellipsoid less 1.9 m to the reference point is 445.1 m; taking off the 2.0 m
    // would lower the mark by 0.1 m.
    EXPECT_NEAR(epochs[0].position.geodetic.height, 400.0 + 47.0 - 1.9, 1e-4);
    EXPECT_EQ(epochs[0].position.antennaHeightKind, AntennaHeightKind::ReferencePoint);
    // A height entered since the connection counts at once: 2.5 m to the phase centre is 2.4 m to the
    // reference point, 0.1 m under it as before.
    board.setAntennaHeight(2.5);
    // One second later than the log before, so it counts as a new epoch.
    board.ParseMessage(NovAtel::frame(42, 2400, 345601000, body), result);
    ASSERT_EQ(epochs.size(), 2U);
    // With 2.4 m to the reference point the same log gives 444.6 m.
    EXPECT_NEAR(epochs[1].position.geodetic.height, 400.0 + 47.0 - 2.4, 1e-4);
    // The height that was taken off travels with the position, so it can be told later which one
    // was used.
    EXPECT_NEAR(epochs[1].position.antennaHeightApplied.value_or(0), 2.4, 1e-12);
}

TEST_F(Hollin, TheSecondGenerationSetsItsAntennaNmeaOutputAndLBand)
{
    settings.model = 0x80010004; // a board model: its phase centres are the receiver's
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.antennaHeightToReferencePoint = 1.9;
    settings.antenna = {.id = 120, .name = u"Other"_s, .l1Offset = 60.0, .l2Offset = 58.0};
    // These are tenths of a millimetre: 1234 becomes an L1 offset of 123.4 mm.
    receiver.setValue("ANTENNA.R", "650");
    receiver.setValue("ANTENNA.H", "711");
    receiver.setValue("ANTENNA.HL1", "1234");
    receiver.setValue("ANTENNA.HL2", "1100");
    // One value lists all sentences with their intervals in milliseconds, 0 for one that is off.
    receiver.setValue("DEVICE.LOGLIST", "GGA:1000|GSA:5000|GSV:0|ZDA:1000|GST:60000|GLL:0|RMC:0|VTG:2000");
    receiver.setValue("EXTERNAL.BAUD", "38400");
    receiver.setValue("LBAND.ENABLE", "YES");
    const auto driver = connect<G2Hollin2>();
    EXPECT_TRUE(receiver.commands().contains("SET,DEVICE.ANT_HEIGHT,1900")) << "to the reference point";
    driver->setAntennaHeight(2.5);
    ASSERT_TRUE(driver->SetAntenna(nullptr));
    EXPECT_TRUE(receiver.commands().contains("SET,DEVICE.ANT_HEIGHT,2400")) << "a height entered since";
    // The offsets read from the receiver replace the 60.0 and 58.0 from the settings.
    EXPECT_DOUBLE_EQ(driver->settings().antenna.l1Offset, 123.4);
    EXPECT_DOUBLE_EQ(driver->settings().antenna.l2Offset, 110.0);

    NmeaOutput output;
    ASSERT_TRUE(driver->GetNMEAOutput(output));
    EXPECT_EQ(output.port, 2);
    // The baud rate is kept as a code, like the rates: 38400 is 16384, and the 131072 set below is
    // sent as 115200.
    EXPECT_EQ(output.baud, 16384);
    // The same bits as in RateToLogBit(): 1000 ms gives 16, 2000 gives 32, 5000 gives 64 and 60000
    // gives 1024.
    EXPECT_EQ(output.rates[NmeaOutput::GGA], 16);
    EXPECT_EQ(output.rates[NmeaOutput::GSA], 64);
    EXPECT_EQ(output.rates[NmeaOutput::GSV], 0);
    EXPECT_EQ(output.rates[NmeaOutput::GST], 1024);
    EXPECT_EQ(output.rates[NmeaOutput::VTG], 32);
    // The bit 128 has to come out as 10000 ms in the list that is sent.
    output.rates[NmeaOutput::GSV] = 128;
    output.baud = 131072;
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->SetNMEAOutput(output));
    QList<QByteArray> sent = receiver.commands().mid(before);
    const qsizetype at = sent.indexOf("SET,EXTERNAL.BAUD,115200");
    // The slice begins one command earlier, so there has to be one in front.
    ASSERT_GE(at, 1);
    // The whole list goes out in one command, with the receiver's own messages added at 0, and the
    // port is set up after it.
    EXPECT_EQ(
        sent.mid(at - 1, 3),
        (QList<QByteArray>{"SET,DEVICE.LOGLIST,GGA:1000|GSA:5000|GSV:10000|ZDA:1000|GST:60000|GLL:0|RMC:0|"
                           "VTG:2000|GEDOP:0|GEREF:0|GESNR:0|GEVCV:0",
                           "SET,EXTERNAL.BAUD,115200", "SET,DEVICE.CUR_DATALINK,NO_DATALINK"}));

    ASSERT_TRUE(driver->HasLBandConfig());
    ASSERT_TRUE(driver->GetLBandConfig());
    EXPECT_EQ(driver->lbandConfig().serviceSwitch, 1);
    // Changed after the reading, which would have overwritten it.
    driver->lbandConfig().aRtk = 1;
    before = receiver.commands().size();
    ASSERT_TRUE(driver->SetLBandConfig());
    sent = receiver.commands().mid(before);
    // The commands are in lower case, so they are looked for exactly as they were sent.
    EXPECT_EQ(sent.mid(sent.indexOf("set,lband.enable,yes"), 2),
              (QList<QByteArray>{"set,lband.enable,yes", "set,gps.artk,enable"}));
}

} // namespace

// Stands after the unnamed namespace but in the same translation unit, so the fixture and the
// constants inside it can still be used.
TEST_F(Hollin, TakesCourseAndSpeedFromItsVtgAndPassesOverOwnMessagesItDoesNotKnow)
{
    const auto driver = connect();
    // 10.2 km/h is 2.8333 m/s; a first-generation receiver knows no "@GEPOSE" and keeps its epoch as it is.
    receiver.send(nmeaFrame("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K") + "@GEPOSE,1.0,2.0,3.0\r\n");
    // An epoch with the simulator's own default position, at latitude 49, which the unknown
    // message must leave alone.
    receiver.epoch({});
    ASSERT_TRUE(eventually([&] { return epochCount() >= 1; }));
    std::lock_guard lock(mutex);
    const G2DataPosition& p = epochs.back().position;
    EXPECT_NEAR(p.course.value_or(0), 54.7, 1e-9);
    // Taken from the km/h field. The sentence's 5.5 knots would be 2.829 m/s, which this tolerance
    // tells apart.
    EXPECT_NEAR(p.speed.value_or(0), 10.2 / 3.6, 1e-9);
    EXPECT_NEAR(p.geodetic.latitude, 49.0, 1e-9);
}

TEST_F(Hollin, TheLinkScreenAsksForTheBaseEveryTwentySixthTickAndShowsWhatTheModelReports)
{
    receiver.setValue("GPS.REFSTATION.ANTENNA_TYPE", "HX-CSX601A");
    const auto driver = connect();
    ASSERT_TRUE(receiver.waitForCommand("LOG,VTG,ONTIME,1HZ"));
    const qsizetype before = receiver.commands().size();
    // The screen calls this at each tick, but the question goes out at the first tick and again 26
    // ticks later; the calls in between succeed without sending.
    for (int tick = 1; tick <= 27; ++tick)
        EXPECT_TRUE(driver->QueryBaseInfo()) << tick;
    EXPECT_EQ(receiver.commands().mid(before).count("GET,GPS.REFSTATION.ANTENNA_TYPE"), 2)
        << "ticks 1 and 27";

    // Received, age, station id and reference position (2 + 4 + 32 + 64) for a model with the radio's
    // details; format, received, age, status and the station rows (1 + 2 + 4 + 16 + 224) for a board-log
    // model; nothing for a reference.
    EXPECT_EQ(driver->GetCapabilities(), 102);
    driver->settings().model = kBoardModel;
    // The settings are read at each call, so changing the model or the role needs no new
    // connection.
    EXPECT_EQ(driver->GetCapabilities(), 247);
    driver->settings().rover = false;
    EXPECT_EQ(driver->GetCapabilities(), 0);
}

TEST_F(Hollin, SwitchesTheSatelliteSystemsTheSkyPlotChooses)
{
    const auto driver = connect();
    ASSERT_TRUE(receiver.waitForCommand("LOG,VTG,ONTIME,1HZ"));
    qsizetype before = receiver.commands().size();
    // GPS has no switch of its own and leads to no command. A system that is not named is switched
    // off, as BeiDou is here.
    EXPECT_TRUE(driver->SetConstellations(Constellation::Gps | Constellation::Glonass | Constellation::Sbas));
    EXPECT_EQ(receiver.commands().mid(before),
              (QList<QByteArray>{"SET,GPS.SBAS,ENABLE", "SET,GPS.GLONASS,ENABLE", "SET,GPS.BEIDOU,DISABLE"}));

    receiver.refuse("SET,GPS.BEIDOU");
    before = receiver.commands().size();
    // The refusal meets the last of the three commands, and the call still has to report it though
    // the two before were accepted.
    EXPECT_FALSE(driver->SetConstellations(Constellation::Gps | Constellation::BeiDou));
    EXPECT_EQ(
        receiver.commands().mid(before),
        (QList<QByteArray>{"SET,GPS.SBAS,DISABLE", "SET,GPS.GLONASS,DISABLE", "SET,GPS.BEIDOU,ENABLE"}));
}

TEST_F(Hollin, MarksEachOccupationInItsRecordingAndFormatsItsMemory)
{
    const auto driver = connect();
    ASSERT_TRUE(receiver.waitForCommand("LOG,VTG,ONTIME,1HZ"));
    qsizetype before = receiver.commands().size();
    // A start sends its mark alone. A stored point ends the mark and adds its information if there
    // is any, so PT13 with an empty text gives just the stop, and a cancelled point has a command
    // of its own.
    EXPECT_TRUE(driver->MarkOccupation(OccupationMark::Start, "PT12", {}));
    EXPECT_TRUE(driver->MarkOccupation(OccupationMark::Stored, "PT12", "PT12 fence"));
    EXPECT_TRUE(driver->MarkOccupation(OccupationMark::Stored, "PT13", {}));
    EXPECT_TRUE(driver->MarkOccupation(OccupationMark::Cancelled, "PT14", {}));
    EXPECT_EQ(receiver.commands().mid(before),
              (QList<QByteArray>{"SET,DEVICE.RECORD.MARKER_START", "SET,DEVICE.RECORD.MARKER_STOP",
                                 "SET,DEVICE.RECORD.MARKER_INFO,PT12 fence", "SET,DEVICE.RECORD.MARKER_STOP",
                                 "SET,DEVICE.RECORD.MARKER_CANCEL"}));
    receiver.refuse("SET,DEVICE.RECORD.MARKER_INFO");
    EXPECT_FALSE(driver->MarkOccupation(OccupationMark::Stored, "PT15", "PT15"));

    // The format takes long: a receiver that did not answer in time has formatted; one that refused has not.
    EXPECT_TRUE(driver->runTaskHere(G2Task::FormatMemory));
    // Run as a task, the format has to send the same command as the direct call below.
    EXPECT_TRUE(receiver.commands().contains("SET,DEVICE.FORMAT"));
    receiver.ignore("SET,DEVICE.FORMAT", 1);
    clock.expireWaitsAfter(1s);
    // A timeout counts as success for this one command, while a refusal is still a failure.
    EXPECT_TRUE(driver->FormatMemory());
    receiver.refuse("SET,DEVICE.FORMAT");
    EXPECT_FALSE(driver->FormatMemory());
}

TEST_F(Hollin, TheSecondGenerationsRateSystemsSureFixAndMemoryAreSetByItsCommands)
{
    settings.model = 0x02000008;
    const auto driver = connect<G2Hollin2>();
    ASSERT_TRUE(receiver.waitForCommand("LOG,GEREF,ONTIME,2HZ")) << "two positions a second from the start";

    // The task menu's rate: the output stops and starts again at 5 Hz; a code it lacks gives 1 Hz.
    qsizetype before = receiver.commands().size();
    // The code 4 is five times a second, the same bit as for recordings.
    EXPECT_TRUE(driver->SetOutputMode(4));
    QList<QByteArray> sent = receiver.commands().mid(before);
    ASSERT_FALSE(sent.isEmpty());
    // The old output is stopped first, so sentences at the old rate do not run on beside the new
    // ones.
    EXPECT_EQ(sent.front(), "UNLOGALL");
    for (const char* log : {"LOG,GGA,ONTIME,5HZ", "LOG,GST,ONTIME,5HZ", "LOG,GEREF,ONTIME,5HZ"})
        EXPECT_TRUE(sent.contains(log)) << log;
    before = receiver.commands().size();
    EXPECT_TRUE(driver->SetOutputMode(8));
    EXPECT_TRUE(receiver.commands().mid(before).contains("LOG,GGA,ONTIME,1HZ"));
    // outputRate() gives the rate in use, 1 after the code that was not known, and not the code
    // asked for.
    EXPECT_EQ(driver->outputRate(), 1);

    // The sky plot's systems: each one the receiver says it lets the surveyor switch.
    receiver.setValue("GPS.GALILEO", "DISABLE");
    ASSERT_TRUE(driver->GetConstellations());
    ASSERT_EQ(driver->supportedConstellations(),
              Constellation::Sbas | Constellation::Glonass | Constellation::Galileo | Constellation::BeiDou);
    before = receiver.commands().size();
    EXPECT_TRUE(
        driver->SetConstellations(Constellation::Gps | Constellation::Glonass | Constellation::Galileo));
    // Here Galileo takes part because the receiver reported it; the first generation's list has
    // three commands.
    EXPECT_EQ(receiver.commands().mid(before),
              (QList<QByteArray>{"SET,GPS.SBAS,DISABLE", "SET,GPS.GLONASS,ENABLE", "SET,GPS.GALILEO,ENABLE",
                                 "SET,GPS.BEIDOU,DISABLE"}));

    // Leaving the SureFix measurement puts the fix mode back.
    before = receiver.commands().size();
    EXPECT_TRUE(driver->SpecialModeOff());
    EXPECT_EQ(receiver.commands().mid(before), QList<QByteArray>{"set,gps.rtkfixmode,normal"});

    // The logging screen's stop and format; a format that takes longer than the wait has still been done.
    before = receiver.commands().size();
    EXPECT_TRUE(driver->StopRawLogging());
    EXPECT_TRUE(driver->FormatMemory());
    // The format names the disk, which the first generation's command does not.
    EXPECT_EQ(receiver.commands().mid(before),
              (QList<QByteArray>{"SET,DEVICE.RECORD.STOPRECORD", "SET,DEVICE.FORMAT,INTERNAL"}));
    receiver.ignore("SET,DEVICE.FORMAT", 1);
    clock.expireWaitsAfter(1s);
    EXPECT_TRUE(driver->FormatMemory());
    receiver.refuse("SET,DEVICE.FORMAT");
    receiver.refuse("SET,DEVICE.RECORD.STOPRECORD");
    // Both commands are refused now, and a refusal is not mistaken for a format that takes long.
    EXPECT_FALSE(driver->FormatMemory());
    EXPECT_FALSE(driver->StopRawLogging());
}

TEST_F(Hollin, TheSecondGenerationWaitsLongerForItsCasterAndKnowsItsModelsConnectedStatus)
{
    // The last case polls 120 times, so the waits between the polls are made to expire early.
    clock.expireWaitsAfter(300ms);
    settings.correctionMode = CorrectionLink::Modem;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.modem = {.mode = 8, .apn = u"web.apn"_s};
    settings.profile.NTRIP.Username = u"rover"_s;
    settings.profile.NTRIP.Password = u"pa55"_s;
    // 435 is a connection only on the two models that report it late.
    receiver.setValue("NETWORK.STATUS", "435");
    // Each row gives a model, whether status 435 connects it, and how many status polls that
    // takes.
    const struct {
        quint32 model;
        bool connected;
        int polls;
    } cases[] = {{0x02000010, true, 1}, {0x02000040, true, 1}, {0x02000008, false, 120}};
    // The model is fixed when the driver is built, so each row connects again.
    for (const auto& c : cases) {
        settings.model = c.model;
        const auto driver = connect<G2Hollin2>();
        // Waits for the last command of the start so it does not fall into the count. That command
        // runs at two positions a second on one of these models and at one on the others.
        ASSERT_TRUE(
            receiver.waitForCommand("LOG,GEREF,ONTIME," + QByteArray(c.model == 0x02000008 ? "2HZ" : "1HZ")));
        const qsizetype before = receiver.commands().size();
        EXPECT_EQ(driver->ConnectMountpoint(u"RTCM3"_s, CorrectionFormat::Rtcm3, false), c.connected)
            << c.model;
        const QList<QByteArray> sent = receiver.commands().mid(before);
        // A connected status ends the polling at the first answer; otherwise the driver asks 120
        // times, where the first generation stops at 45.
        EXPECT_EQ(sent.count("GET,NETWORK.STATUS"), c.polls) << c.model;
        // The rover's format goes to the receiver only once the caster took it.
        EXPECT_EQ(sent.contains("SET,GPS.BASE.DIFF_TYPE,RTCM3"), c.connected) << c.model;
    }
}
