/*
 * Checks the text formats the GNSS code reads and writes: NMEA sentences, their coordinates and
 * times, NTRIP source tables and request headers. Literal text goes into the parsing and building
 * functions and the results are compared field by field, without a receiver or a network. The GGA
 * built from a position is handed back to NmeaSentence::parse, so writer and reader have to agree
 * on the checksum. The date test depends on the process's time zone and on a FakeClock, both set
 * before the first parse.
 */
#include "gnss/base/G2Base.h"
#include "gnss/data/G2Data.h"
#include "gnss/data/G2DataNTRIPSourcetable.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/nmea/NmeaSentence.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <ctime>

namespace {

TEST(Nmea, SentencesWithAWrongOrMissingChecksumAreRefused)
{
    const QByteArray framed =
        nmeaFrame("GPGGA,120000.00,4900.0000,N,11700.0000,W,4,12,0.8,600.0,M,-17.0,M,1.0,0042");
    const auto sentence = NmeaSentence::parse(framed);
    ASSERT_TRUE(sentence);
    EXPECT_EQ(sentence->type(), "GGA");
    EXPECT_EQ(sentence->talker(), "GP");
    // Fields count from the address: 0 is GPGGA, 1 the time, 2 and 3 the latitude, 4 and 5 the
    // longitude, so 6 is the quality. An index past the last field gives empty text.
    EXPECT_EQ(sentence->field(6), "4");
    EXPECT_EQ(sentence->field(99), "");

    QByteArray damaged = framed;
    // Byte 20 is the last of the four digits before the latitude's point, so 4900 becomes 4907.
    // The sentence still reads well; just the checksum tells.
    damaged[20] = '7';
    EXPECT_FALSE(NmeaSentence::parse(damaged));
    EXPECT_FALSE(NmeaSentence::parse(framed.left(framed.indexOf('*'))));
    EXPECT_FALSE(NmeaSentence::parse("GPGGA,1*00"));
    // The XOR over no characters is 00, so this checksum is right. The sentence is refused for
    // having nothing in it.
    EXPECT_FALSE(NmeaSentence::parse("$*00"));
}

TEST(Nmea, LatitudesAndLongitudesAreReadFromTheirParts)
{
    // The two digits before the point begin the minutes and what precedes them is degrees:
    // 12311.12 is 123 degrees and 11.12 minutes, or -123.185333 when west. Without a point the
    // split is unknown, so "4916" is refused while "4916." passes.
    struct Case {
        const char* value;
        // Capital S and W turn the sign. A lower-case s does not count as south and leaves the
        // value positive.
        const char* hemisphere;
        std::optional<double> degrees;
    } cases[] = {
        {"4916.45", "N", 49 + 16.45 / 60},    {"12311.12", "W", -(123 + 11.12 / 60)},
        {"4916.", "N", 49 + 16.0 / 60},       {"4916.4500", "N", 49 + 16.45 / 60},
        {"4916.45", "S", -(49 + 16.45 / 60)}, {"4916.45", "s", 49 + 16.45 / 60},
        {"00000.0001", "E", 0.0001 / 60},     {"4916", "N", std::nullopt},
        {"49x6.45", "N", std::nullopt},       {"", "N", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto degrees = ParseNmeaLatLon(c.value, c.hemisphere);
        // Has to stop the test on a mismatch, because the block below dereferences the expected
        // value as well.
        ASSERT_EQ(degrees.has_value(), c.degrees.has_value());
        if (degrees) {
            EXPECT_DOUBLE_EQ(*degrees, *c.degrees);
        }
    }
}

TEST(Nmea, AMissingDateIsTodayInUtcNotLocally)
{
    // Late evening west of Greenwich: the local date is a day behind the UTC date.
    qputenv("TZ", "America/Vancouver");
    // Makes the C library read TZ again; otherwise a zone cached earlier could still decide the
    // local time.
    tzset();
    FakeClock clock;
    // 02:00 UTC on the 16th is 19:00 on the 15th in Vancouver, where summer time, UTC-7, already
    // holds.
    clock.setNow(QDateTime(QDate(2026, 3, 16), QTime(2, 0), Qt::UTC).toLocalTime());
    ASSERT_EQ(clock.now().date(), QDate(2026, 3, 15));
    EXPECT_EQ(ParseNmeaDateTimeChecked("150318", "123519.00"),
              QDateTime(QDate(2018, 3, 15), QTime(12, 35, 19), Qt::UTC));
    EXPECT_EQ(ParseNmeaDateTimeChecked("", "123519.00").date(), QDate(2026, 3, 16));
    // Parts of the date are judged one by one. Year 45 is replaced by the current 2026 while day
    // 15 and month 3 stay; in the next line day 00 and month 13 are replaced by today's UTC day
    // and month while year 18 stays.
    EXPECT_EQ(ParseNmeaDateTimeChecked("150345", "123519").date(), QDate(2026, 3, 15));
    EXPECT_EQ(ParseNmeaDateTimeChecked("001318", "123519").date(), QDate(2018, 3, 16));
    // The unchecked form repairs nothing: two-digit years count from 2000, so 70 is 2070, and 31
    // February gives an invalid time.
    EXPECT_EQ(ParseNmeaDateTime("010170", "000000"), QDateTime(QDate(2070, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_FALSE(ParseNmeaDateTime("310218", "000000").isValid());
}

TEST(Nmea, BufferTextEndsAtZeroAndAtTheBuffer)
{
    // The explicit length 5 keeps the bytes after the embedded zero in the array, so it is the
    // extraction that has to stop there.
    EXPECT_EQ(G2Base::ExtractBufferText(QByteArray("AB\0CD", 5), 0, 5), u"AB"_s);
    EXPECT_EQ(G2Base::ExtractBufferText("ABCD", 2, 10), u"CD"_s);
    EXPECT_EQ(G2Base::ExtractBufferText("ABCD", 9, 1), QString());
}

TEST(SourceTable, StreamLinesBecomeMountpointsOnce)
{
    G2DataNTRIPSourcetable table;
    for (
        const QByteArray& line :
        {"STR;RTCM3;Nelson;RTCM 3.2;1004(1),1006(10);2;GPS+GLO;NET;CAN;49.48;-117.29;1;0;gen;none;B;N;9600;x;y"_ba,
         "STR;CMRP;Nelson;CMR+;;2;GPS;NET;CAN;49.48;-117.29;0;0;gen;none;N;N;2400;"_ba,
         "STR;RTCM3;duplicate;RTCM 3.2;;2;GPS;NET;CAN;0;0;0;0;gen;none;N;N;1;"_ba, "CAS;caster;2101"_ba,
         "STR;;empty"_ba}) {
        // Two of the five lines survive: the second RTCM3, the CAS line and the STR line without a
        // mountpoint add nothing. The first RTCM3 wins, as its latitude 49.48 shows against the
        // duplicate's 0.
        if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(line))
            table.Add(*entry);
    }
    ASSERT_EQ(table.GetCount(), 2);
    const G2DataNTRIPMountpoint& first = *table.GetAt(0);
    EXPECT_EQ(first.mountpoint, u"RTCM3"_s);
    EXPECT_EQ(first.carrier, 2);
    EXPECT_DOUBLE_EQ(first.latitude, 49.48);
    EXPECT_EQ(first.nmea, 1);
    EXPECT_EQ(first.authentication, u"B"_s);
    // The last field takes the rest of the line, separators included.
    EXPECT_EQ(first.misc, u"x;y"_s);
    EXPECT_EQ(first.formatCode, 2);
    EXPECT_EQ(table.GetAt(1)->formatCode, 8);
    // Counts beyond any range, as a damaged table may give them, read as none.
    const auto huge =
        G2DataNTRIPSourcetable::ParseSTR("STR;NEAR;Near;RTCM 3.2;;-1.1e33;GPS;N;CAN;0;0;9e99;nan;"_ba);
    ASSERT_TRUE(huge);
    // Converting a floating-point number outside int's range, or a NaN, to int is undefined in
    // C++, so such values have to be caught before the conversion.
    EXPECT_EQ(huge->carrier, 0);
    EXPECT_EQ(huge->nmea, 0);
    EXPECT_EQ(huge->solution, 0);
    EXPECT_EQ(table.GetAt(2), nullptr);
}

TEST(Corrections, OldCorrectionsDemoteOnlyDifferentialClasses)
{
    G2Data data;
    data.position.solution = Solution::RtkFixed;
    data.correction.age = 10.0;
    data.ApplyCorrectionAgeLimit(Solution::RtkFixed, 10.0);
    EXPECT_EQ(data.position.solution, Solution::RtkFixed) << "equal passes";
    data.correction.age = 10.5;
    data.ApplyCorrectionAgeLimit(Solution::Autonomous, 10.0);
    EXPECT_EQ(data.position.solution, Solution::RtkFixed) << "an autonomous mode needs no corrections";
    // The mode passed in decides whether age matters: the same 10.5 s passed above with
    // Autonomous.
    data.ApplyCorrectionAgeLimit(Solution::RtkFloat, 10.0);
    EXPECT_EQ(data.position.solution, Solution::OldCorrections);
    data.position.solution = Solution::LBandPrecise;
    data.ApplyCorrectionAgeLimit(Solution::RtkFixed, 10.0, true);
    EXPECT_EQ(data.position.solution, Solution::LBandPrecise);
}

TEST(Requests, CarryTheirCredentialsAndPositionAsCastersExpect)
{
    // Basic authorization is the user name and password joined by a colon, in Base64. The empty
    // line ends the header.
    EXPECT_EQ(G2Internet::BuildNTRIPRequest(u"MOUNT"_s, u"ann"_s, u"secret"_s),
              "GET /MOUNT HTTP/1.0\r\nUser-Agent: NTRIP TessalyNTRIP/1.0\r\nAccept: */*\r\n"
              "Authorization: Basic YW5uOnNlY3JldA==\r\nConnection: close\r\n\r\n");
    // The password precedes the mountpoint on the line, the reverse of the argument order.
    EXPECT_EQ(G2Internet::BuildServerRequest(u"BASE"_s, u"pw"_s),
              "SOURCE pw /BASE\r\nSource-Agent: NTRIP TessalyNTRIP/1.0\r\n\r\n");

    G2DataPosition position;
    position.time = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 600), Qt::UTC);
    // -33.875 degrees becomes 3352.5 S and 151.25 becomes 15115.0 E; the sign moves into the
    // letter.
    position.geodetic = {.latitude = -(33 + 52.5 / 60), .longitude = 151.25, .height = 42.5};
    position.solution = Solution::RtkFloat;
    position.satellites = 9;
    const QByteArray gga = G2Internet::BuildGGA(position);
    EXPECT_EQ(gga.left(gga.indexOf('*')),
              "$GPGGA,030405.60,3352.5000000,S,15115.0000000,E,5,09,1.0,42.500,M,0.0,M,,");
    EXPECT_TRUE(NmeaSentence::parse(gga));
}

TEST(Requests, MountpointsAndAddressesAreChecked)
{
    EXPECT_TRUE(G2Internet::IsValidMountpoint(u"RTCM3_MSM"_s));
    EXPECT_FALSE(G2Internet::IsValidMountpoint(u"A B"_s));
    // A line break in the name would end the request line and start a header of its own.
    EXPECT_FALSE(G2Internet::IsValidMountpoint(u"A\r\nAuthorization: x"_s));
    EXPECT_FALSE(G2Internet::IsValidMountpoint(QString(100, u'M')));
    EXPECT_TRUE(G2Internet::IsValidMountpoint(QString(99, u'M')));
    EXPECT_FALSE(G2Internet::IsValidMountpoint({}));

    EXPECT_TRUE(G2Internet::IsIPAddress("127.0.0.1"));
    EXPECT_FALSE(G2Internet::IsIPAddress("256.0.0.1"));
    EXPECT_FALSE(G2Internet::IsIPAddress("caster.example"));
    EXPECT_FALSE(G2Internet::IsIPAddress("1.2.3"));
    EXPECT_FALSE(G2Internet::IsIPAddress("1.2.3.4.5"));
    EXPECT_FALSE(G2Internet::IsIPAddress("1.2.3.4."));
    EXPECT_FALSE(G2Internet::IsIPAddress("1..3.4"));
}

} // namespace
