#include "gnss/drivers/common/DollarFrame.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelSolution.h"
#include "support/Testing.h"

#include <QtEndian>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

std::vector<QByteArray> split(const QByteArray& stream, qsizetype chunk)
{
    DollarFrame::Splitter splitter;
    std::vector<QByteArray> frames;
    for (qsizetype at = 0; at < stream.size(); at += chunk) {
        splitter.append(QByteArrayView(stream).sliced(at, std::min(chunk, stream.size() - at)));
        while (auto f = splitter.next())
            frames.push_back(*f);
    }
    return frames;
}

} // namespace

TEST(DollarFrames, CarryCodeRoutingLengthDataAndTheirCheckByte)
{
    // "RG" with one byte 'd' from port 1 to the controller: the check byte is 52^47^18^01^64.
    EXPECT_EQ(DollarFrame::build("RG", 0x18, "d"), hex("24245247180164680D0A"));
    EXPECT_EQ(DollarFrame::build("RG", 0x18, ""), hex("242452471800 0D 0D0A"));
    EXPECT_FALSE(DollarFrame::build("RG", 0x18, QByteArray(256, 'x')));
    const QByteArray frame = *DollarFrame::build("VS", 0x3B, "@abc");
    EXPECT_EQ(DollarFrame::code(frame), "VS");
    EXPECT_EQ(DollarFrame::data(frame), "@abc");
}

TEST(DollarFrames, SplitTheSameWhereverTheStreamIsCutAndSkipWhatIsNoFrame)
{
    const QByteArray a = *DollarFrame::build("RG", 0x81, QByteArray("$$\r\n inside", 11));
    const QByteArray b = *DollarFrame::build("SI", 0x81, QByteArray(55, '\x7F'));
    const QByteArray c = *DollarFrame::build("RZ", 0x81, "");
    // A frame whose length byte is wrong, and garbage, cost only themselves.
    QByteArray broken = *DollarFrame::build("RG", 0x81, "12345");
    broken[5] = 9;
    const QByteArray stream = "junk$" + a + broken + "\x01\xFF" + b + "$$" + c;
    for (qsizetype chunk : {1, 2, 3, 7, 64, 1000}) {
        const auto frames = split(stream, chunk);
        ASSERT_EQ(frames.size(), 3U) << chunk;
        EXPECT_EQ(frames[0], a);
        EXPECT_EQ(frames[1], b);
        EXPECT_EQ(frames[2], c);
    }
}

TEST(NovAtelSolutions, BestPosGivesTheEllipsoidalHeightAndShortBodiesNothing)
{
    QByteArray body(72, '\0');
    qToLittleEndian<quint32>(0, body.data());
    qToLittleEndian<quint32>(50, body.data() + 4);
    qToLittleEndian<double>(47.5, body.data() + 8);
    qToLittleEndian<double>(8.25, body.data() + 16);
    qToLittleEndian<double>(500.0, body.data() + 24);
    qToLittleEndian<float>(47.0f, body.data() + 32);
    qToLittleEndian<float>(0.5f, body.data() + 40);
    qToLittleEndian<float>(0.25f, body.data() + 44);
    qToLittleEndian<float>(0.75f, body.data() + 48);
    qToLittleEndian<float>(1.5f, body.data() + 56);
    body[65] = 11;
    const auto best = NovAtel::bestPos(body);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->positionType, 50U);
    EXPECT_EQ(best->ellipsoidHeight, 547.0);
    EXPECT_EQ(best->sigmaLatitude, 0.5f);
    EXPECT_EQ(best->sigmaLongitude, 0.25f);
    EXPECT_EQ(best->sigmaHeight, 0.75f);
    EXPECT_EQ(best->differentialAge, 1.5f);
    EXPECT_EQ(best->satellitesInSolution, 11);
    EXPECT_FALSE(NovAtel::bestPos(body.first(65)));
}

TEST(NovAtelSolutions, PsrDopChecksItsCountAndClearsTheDopsWithoutASolution)
{
    QByteArray body(28 + 3 * 4, '\0');
    qToLittleEndian<float>(2.5f, body.data() + 4);
    qToLittleEndian<float>(1.5f, body.data() + 8);
    qToLittleEndian<quint32>(3, body.data() + 24);
    for (int i = 0; i < 3; ++i)
        qToLittleEndian<quint32>(quint32(5 + i), body.data() + 28 + 4 * i);
    auto dop = NovAtel::psrDop(body);
    ASSERT_TRUE(dop);
    EXPECT_FLOAT_EQ(float(dop->vdop), 2.0f); // sqrt(2.5^2 - 1.5^2)
    EXPECT_EQ(dop->prns, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(NovAtel::psrDop(body, 2)->prns.size(), 2U);

    qToLittleEndian<quint32>(4, body.data() + 24);
    EXPECT_FALSE(NovAtel::psrDop(body)) << "a count beyond the body";
    qToLittleEndian<quint32>(3, body.data() + 24);
    qToLittleEndian<float>(9999.0f, body.data() + 4);
    dop = NovAtel::psrDop(body);
    EXPECT_EQ(dop->pdop + dop->hdop + dop->vdop, 0.0);
}
