/*
 * Feeds hand-made bytes and texts to the parsers and helpers that the receiver drivers share, and
 * checks what they return, with no port and no simulated receiver. Most tests build one good
 * input, read it back, then damage or shorten it and expect a refusal. The objects that gather
 * state, such as the page joiner, the stream buffer and the NMEA epoch, are used step by step, so
 * the order of the calls within their tests matters.
 */
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/GsofPages.h"
#include "gnss/drivers/common/NmeaEpoch.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/StreamBuffer.h"
#include "gnss/drivers/common/TiltStep.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/nmea/NmeaSentence.h"
#include "support/Testing.h"

namespace {

/// Worked out with Python's zlib: crc32(log, 0xFFFFFFFF) ^ 0xFFFFFFFF starts at 0 and ends uninverted.
constexpr quint32 kCrcOfTheLog = 0xF6DE4292;

} // namespace

TEST(NovAtelLogs, ReadBackWithTheirCrcAndRefuseAnyBrokenOne)
{
    const QByteArray log = NovAtel::frame(42, 2000, 345600000, "BODY");
    ASSERT_EQ(log.size(), NovAtel::kHeaderSize + 4 + NovAtel::kCrcSize);
    EXPECT_EQ(qFromLittleEndian<quint32>(log.constData() + log.size() - 4), kCrcOfTheLog);
    const auto read = NovAtel::parse(log);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, 42);
    EXPECT_EQ(read->week, 2000);
    EXPECT_EQ(read->milliseconds, 345600000U);
    EXPECT_EQ(read->body, "BODY");

    // The body changes from BODY to BxDY while the stored CRC stays, so the checksum alone can
    // tell.
    QByteArray flipped = log;
    flipped[NovAtel::kHeaderSize + 1] = 'x';
    EXPECT_FALSE(NovAtel::parse(flipped));
    EXPECT_FALSE(NovAtel::parse(log.chopped(1)));
    // Five bytes are too few to give a size and return 0, which leaves room for more bytes; -1
    // means the start can never become a log.
    EXPECT_EQ(NovAtel::logSize(log.first(5)), 0);
    EXPECT_EQ(NovAtel::logSize("\xAA\x44\x13"), -1);
    // The 16-bit length at byte 8 now claims 65535 body bytes. Refusing it keeps a reader from
    // waiting for them.
    QByteArray huge = log;
    qToLittleEndian<quint16>(0xFFFF, huge.data() + 8);
    EXPECT_EQ(NovAtel::logSize(huge), -1);
    QByteArray shortHeader = log;
    // Byte 3 holds the header's own length, and 4 is less than the header that the parser reads.
    shortHeader[3] = char(4);
    EXPECT_EQ(NovAtel::logSize(shortHeader), -1);
}

TEST(GsofReports, JoinTheirPagesInOrderAndDropWhatTheWireGotWrong)
{
    // The three leading bytes are report number, page and last page: 07 00 01 is page 0 of a
    // report that ends with page 1. The first record's type 1 and length 2 end that page, and its
    // data AB opens the next, so records can be read only after joining.
    GsofPages pages;
    EXPECT_FALSE(pages.add(QByteArray::fromHex("070001") + "\x01\x02"));
    const auto report = pages.add(QByteArray::fromHex("070101") + "AB\x09\x05Z");
    ASSERT_TRUE(report);
    const auto records = GsofPages::records(*report);
    // The second record claims five bytes and has one.
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].type, 1);
    EXPECT_EQ(records[0].data, "AB");

    // A lost first page loses its report; the next one reads.
    EXPECT_FALSE(pages.add(QByteArray::fromHex("080101") + "\x01\x00"));
    // One byte is too short for the page header.
    EXPECT_FALSE(pages.add(QByteArray::fromHex("09")));
    EXPECT_TRUE(pages.add(QByteArray::fromHex("0A0000") + "\x02\x00"));
}

TEST(StreamBuffers, KeepNoMoreThanTheirLimitAndFindTheirSync)
{
    StreamBuffer buffer(8);
    // Ten bytes into a limit of eight: the oldest two, 0 and 1, go.
    buffer.append("0123456789");
    EXPECT_EQ(buffer.view(), "23456789");
    EXPECT_TRUE(buffer.seek("67"));
    EXPECT_EQ(buffer.view(), "6789");
    buffer.append("$");
    // A sync cut at the end stays for the bytes to come.
    EXPECT_FALSE(buffer.seek("$B"));
    EXPECT_EQ(buffer.view(), "$");
    // Consuming more than the buffer holds empties it.
    buffer.consume(99);
    EXPECT_EQ(buffer.size(), 0);
}

TEST(WireReaders, ReadNothingPastTheEnd)
{
    const WireReader little(QByteArrayView("\x01\x02\x03", 3));
    // Bytes 02 03 at offset 1 give 0x0302 with the low byte first. The same read at offset 2 would
    // need a fourth byte, so it returns nothing.
    EXPECT_EQ(little.u16(1), 0x0302);
    EXPECT_FALSE(little.u16(2));
    EXPECT_FALSE(little.u8(-1));
    EXPECT_FALSE(little.bytes(1, 3));
    EXPECT_EQ(WireReader(QByteArrayView("\x01\x02", 2), WireReader::Order::Big).u16(0), 0x0102);
}

TEST(CommandTexts, RefuseControlCharactersAndDelimiters)
{
    // These texts end up between the commas of a command line, where a delimiter would shift the
    // fields and a line end would start another command. A space is harmless.
    const struct {
        const char16_t* text;
        bool safe;
    } cases[] = {
        {u"MOUNT_01", true}, {u"pass word", true}, {u"a,b", false},   {u"a;b", false},
        {u"a*b", false},     {u"a\"b", false},     {u"a\r\n", false}, {u"a\x7F", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeCommandText(c.text), c.safe) << QStringView(c.text).toString().toStdString();
}

TEST(NmeaEpochs, ReadTheMakesQualitiesAndTheDateOfZda)
{
    NmeaEpoch epoch({Solution::None, Solution::Autonomous, Solution::Dgps, Solution::RtkFixed,
                     Solution::RtkFixed, Solution::RtkFloat, Solution::None, Solution::None, Solution::None,
                     Solution::Sbas});
    // The table is indexed by the GGA quality and has entries 0 to 9, so 10 and a missing quality
    // both give None.
    EXPECT_EQ(epoch.solutionOf(3), Solution::RtkFixed);
    EXPECT_EQ(epoch.solutionOf(10), Solution::None);
    EXPECT_EQ(epoch.solutionOf(std::nullopt), Solution::None);

    // ZDA comes first because GGA carries a time but no date.
    epoch.zda(*NmeaSentence::parse(nmeaFrame("GPZDA,123519.00,5,3,2018,00,00")));
    EXPECT_EQ(epoch.dateText(), "050318");

    G2Data data;
    data.position.geodetic.height = 7.0;
    epoch.gga(*NmeaSentence::parse(nmeaFrame("GPGGA,123519.00,4916.45,N,12311.12,W,5,08,0.9,,M,,M,,")), data,
              2.0);
    // Quality 5 picks the table's sixth entry. 4916.45 means 49 degrees and 16.45 minutes, and W
    // makes the longitude negative.
    EXPECT_EQ(data.position.solution, Solution::RtkFloat);
    EXPECT_NEAR(data.position.geodetic.latitude, 49 + 16.45 / 60, 1e-12);
    EXPECT_NEAR(data.position.geodetic.longitude, -(123 + 11.12 / 60), 1e-12);
    EXPECT_EQ(data.position.geodetic.height, 7.0) << "no altitude keeps the height";
    EXPECT_EQ(data.position.time, QDateTime(QDate(2018, 3, 5), QTime(12, 35, 19), Qt::UTC));
}

TEST(TiltSteps, MoveToThePoleTipOnlyWhenEverythingAsksForIt)
{
    G2DataPosition position;
    position.geodetic = {.latitude = 1, .longitude = 2, .height = 3};
    position.tilt.tiltValid = true;
    const PoleTip tip{.latitude = 10, .longitude = 20, .height = 30};
    TiltStepSettings settings{.sensor = true, .bubbleEnabled = true, .compensate = true};
    TiltStepSettings calibrating = settings;
    calibrating.calibrating = true;
    EXPECT_FALSE(ApplyTiltStep(position, tip, calibrating, 0.5));
    EXPECT_FALSE(ApplyTiltStep(position, std::nullopt, settings, 0.5));
    // Two refusals have left the position as it was.
    EXPECT_EQ(position.geodetic.latitude, 1);
    EXPECT_TRUE(ApplyTiltStep(position, tip, settings, 0.5));
    EXPECT_EQ(position.geodetic.latitude, 10);
    // The tip's height of 30 plus the 0.5 passed in.
    EXPECT_EQ(position.geodetic.height, 30.5);
}
