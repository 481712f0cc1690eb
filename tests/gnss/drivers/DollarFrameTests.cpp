/*
 * Checks that the dollar framing finds its frames however a stream is cut, and that the NovAtel
 * record readers stay within the body they are given. Frames and bodies are built in memory, with
 * values written at fixed little-endian offsets.
 */
#include "gnss/drivers/common/DollarFrame.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "support/Testing.h"

#include <QtEndian>

namespace {

// Takes out every complete frame after each chunk, since one chunk can finish several. The last
// chunk may be shorter than the others.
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

TEST(DollarFrame, SplitsAStreamTheSameWhereverItIsCutAndSkipsWhatIsNoFrame)
{
    // The data holds the frame's own start signs and a line end, so the splitter must go by the
    // length and not search for the next sign.
    const QByteArray a = DollarFrame::frame("RG", char(0x81), QByteArray("$$\r\n inside", 11));
    const QByteArray b = DollarFrame::frame("SI", char(0x81), QByteArray(55, '\x7F'));
    const QByteArray c = DollarFrame::frame("RZ", char(0x81), "");
    EXPECT_EQ(DollarFrame::code(b), "SI");
    EXPECT_EQ(DollarFrame::data(b), QByteArray(55, '\x7F'));
    // A frame whose length byte is wrong, and garbage, cost only themselves.
    QByteArray broken = DollarFrame::frame("RG", char(0x81), "12345");
    // The length now says 9 while five data bytes follow.
    broken[5] = 9;
    // The loose dollar signs stand directly before real frames, giving false starts that must not
    // swallow the frame behind them.
    const QByteArray stream = "junk$" + a + broken + "\x01\xFF" + b + "$$" + c;
    for (qsizetype chunk : {1, 2, 3, 7, 64, 1000}) {
        const auto frames = split(stream, chunk);
        ASSERT_EQ(frames.size(), 3U) << chunk;
        EXPECT_EQ(frames[0], a);
        EXPECT_EQ(frames[1], b);
        EXPECT_EQ(frames[2], c);
    }
}

TEST(NovAtelRecords, PsrDopSatellitesAreBoundedByTheirBodyAndTheLimit)
{
    // 28 fixed bytes, with the satellite count at offset 24, then four bytes for each satellite.
    QByteArray body(28 + 3 * 4, '\0');
    qToLittleEndian<float>(2.5f, body.data() + 4);
    qToLittleEndian<float>(1.5f, body.data() + 8);
    qToLittleEndian<quint32>(3, body.data() + 24);
    for (int i = 0; i < 3; ++i)
        qToLittleEndian<quint32>(quint32(5 + i), body.data() + 28 + 4 * i);
    EXPECT_FLOAT_EQ(float(NovAtelRecords::psrDop(body)->vdop), 2.0f); // sqrt(2.5^2 - 1.5^2)
    EXPECT_EQ(NovAtelRecords::psrDopSatellites(body, 50), (std::vector<int>{5, 6, 7}));
    // The limit shortens the list and does not refuse it.
    EXPECT_EQ(NovAtelRecords::psrDopSatellites(body, 2), (std::vector<int>{5, 6}));
    // Four satellites would need 28 + 16 = 44 bytes, and the body has 40.
    qToLittleEndian<quint32>(4, body.data() + 24);
    EXPECT_FALSE(NovAtelRecords::psrDopSatellites(body, 50)) << "a count beyond the body";
    EXPECT_FALSE(NovAtelRecords::psrDopSatellites(body.first(20), 50));
}

TEST(NovAtelRecords, BaselineNeedsItsWholeBody)
{
    // The last sigma is a float at offset 40, so the body is whole at 44 bytes and 43 cut into it.
    QByteArray body(44, '\0');
    qToLittleEndian<double>(-1200.5, body.data() + 8);
    qToLittleEndian<float>(0.02f, body.data() + 40);
    const auto line = NovAtelRecords::baseline(body);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->vector[0], -1200.5);
    EXPECT_EQ(line->sigma[2], 0.02f);
    EXPECT_FALSE(NovAtelRecords::baseline(body.first(43)));
}
