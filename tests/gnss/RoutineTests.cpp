/*
 * Exercises static helpers of G2Base on literal input: splitting a line into fields, checking a
 * message's checksum, and converting GPS weeks and logging rates. The tests share no state and
 * need no receiver, so they can run in any order. Bad input has a fixed answer in each group, such
 * as std::nullopt, false, an invalid time or 0.
 */
#include "gnss/base/G2Base.h"
#include "gnss/nmea/NmeaSentence.h"
#include "support/Testing.h"

#include <cmath>
#include <limits>

namespace {

TEST(Routines, FieldsKeepBracesAndQuotesTogether)
{
    // Comma, semicolon and star each end a field, but a comma inside braces or quotes does not, so
    // this line has four fields, numbered from 1.
    const QByteArray line = R"($R:PRINT,{A,B};"x,y"*12)";
    EXPECT_EQ(G2Base::CountFields(line), 4);
    EXPECT_EQ(G2Base::GetField(line, 1), "$R:PRINT");
    EXPECT_EQ(G2Base::GetField(line, 2), "A,B") << "braces are taken off";
    EXPECT_EQ(G2Base::GetField(line, 3), R"("x,y")");
    EXPECT_EQ(G2Base::GetField(line, 4), "12");
    EXPECT_EQ(G2Base::GetField(line, 5), std::nullopt);
    EXPECT_EQ(G2Base::GetField("A,,B", 2), std::nullopt) << "an empty field is none";
    EXPECT_EQ(G2Base::GetFieldLong("X,42abc", 2), 42);
    EXPECT_EQ(G2Base::GetFieldDouble("X,-1.25", 2), -1.25);
}

TEST(Routines, ChecksumsOfEveryFrameKind)
{
    EXPECT_EQ(G2Base::Crc32(""), 0u);
    // The log CRC of the receivers: reflected 0xEDB88320 from 0 without a final inversion, so "123456789"
    // gives the standard check value's un-inverted form.
    EXPECT_EQ(G2Base::Crc32("123456789"), 0x2DFD2D88u);

    // The check byte is the sum of the bytes after the leading 0x02: 0x10 + 0x20 + 0x30 = 0x60.
    // The same frame with 0x61 must fail below.
    QByteArray stx("\x02\x10\x20\x30", 4);
    stx += char(0x60);
    stx += '\x03';
    // QByteArray::number drops leading zeros, so the CRC is padded to its eight digits.
    const QByteArray crcLine =
        "#BESTPOSA,COM1*" + QByteArray::number(G2Base::Crc32("BESTPOSA,COM1"), 16).rightJustified(8, '0');
    struct Case {
        QByteArray message;
        bool good;
    } cases[] = {
        {nmeaFrame("GPGGA,1,2,3").trimmed(), true},
        {"$GPGGA,1,2,3*00", false},
        {stx, true},
        {QByteArray("\x02\x10\x20\x30\x61\x03", 6), false},
        {crcLine, true},
        {"#BESTPOSA,COM1*00000000", false},
        {"AB@83", true},
        {"AB@84", false},
        {"no checksum", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G2Base::VerifyChecksum(c.message), c.good) << c.message.toStdString();
}

TEST(Routines, GpsWeeksAndLoggingRates)
{
    const QDateTime time = G2Base::GpsWeekToDateTime(2000, 3600.5);
    EXPECT_EQ(time, QDateTime(QDate(2018, 5, 6), QTime(1, 0, 0, 500), Qt::UTC));
    EXPECT_EQ(G2Base::DateTimeToGpsWeek(time), 2000);
    EXPECT_EQ(G2Base::DateTimeToGpsSeconds(time), 3600);
    // Seconds of a damaged message: no time rather than undefined arithmetic.
    for (const double seconds : {std::nan(""), std::numeric_limits<double>::infinity(), -1e300})
        EXPECT_FALSE(G2Base::GpsWeekToDateTime(2000, seconds).isValid()) << seconds;

    // Rates are codes, not hertz: 1 is 50 ms, 16 is 1000 ms, and 3 is no code and gives 0.
    EXPECT_EQ(G2Base::RateToMilliseconds(16), 1000);
    EXPECT_EQ(G2Base::RateToMilliseconds(67108864), 3600000);
    EXPECT_EQ(G2Base::RateToMilliseconds(3), 0);
    EXPECT_EQ(G2Base::MillisecondsToRate(50), 1);
    EXPECT_EQ(G2Base::MillisecondsToRate(60000), 1024);
    EXPECT_EQ(G2Base::MillisecondsToRate(120000), 0) << "the long rates have no inverse";
}

} // namespace
