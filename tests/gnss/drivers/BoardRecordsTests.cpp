#include "gnss/drivers/common/DollarFrame.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedComNav.h"

namespace {

/// The body of a log as the simulated board writes it: its bytes after the 28-byte header, before the CRC.
QByteArray bodyOf(const QByteArray& log)
{
    constexpr qsizetype kHeader = 28, kCrc = 4;
    return log.sliced(kHeader, log.size() - kHeader - kCrc);
}

} // namespace

TEST(DollarFrame, FramesAndSplitsWithTheXorOfCodeToData)
{
    EXPECT_EQ(DollarFrame::frame("RG", 0x18, QByteArray(1, 0x64)),
              QByteArray::fromHex("24245247180164680D0A"));
    EXPECT_EQ(DollarFrame::frame("SJ", 0x18, {}), QByteArray::fromHex("2424534A1800010D0A"));

    QByteArray data(120, 'x');
    const QList<QByteArray> frames = DollarFrame::split("VD", 0x18, data, 55);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(quint8(frames[0][5]), 55);
    EXPECT_EQ(quint8(frames[2][5]), 10);
    EXPECT_TRUE(DollarFrame::split("VD", 0x18, {}, 55).isEmpty());
}

TEST(NovAtelRecords, PositionHeightIsTheGeoidHeightPlusTheUndulation)
{
    const auto log =
        NovAtelRecords::bestPos(bodyOf(SimulatedComNav::bestPos({.height = 500.0, .undulation = 47.0F})));
    ASSERT_TRUE(log);
    // 500 m above the geoid, which stands 47 m above the ellipsoid; the 2 m antenna comes off later.
    EXPECT_DOUBLE_EQ(log->position.height, 547.0);
    EXPECT_DOUBLE_EQ(log->position.height - 2.0, 545.0);
    EXPECT_EQ(log->solution, Solution::RtkFixed);
    EXPECT_NEAR(log->position.stdDevNorth, 0.011, 1e-7);
    EXPECT_NEAR(log->position.stdDevEast, 0.009, 1e-7);

    // A body that ends before its last field is no position.
    const QByteArray body = bodyOf(SimulatedComNav::bestPos({}));
    EXPECT_FALSE(NovAtelRecords::bestPos(body.first(65)));
    EXPECT_FALSE(NovAtelRecords::psrDop(QByteArray(11, '\0')));
    EXPECT_FALSE(NovAtelRecords::refStation(QByteArray(43, '\0')));
}

TEST(NovAtelRecords, DopsWithoutASolutionAreZero)
{
    const auto none = NovAtelRecords::psrDop(bodyOf(SimulatedComNav::psrDop(9999.0F, 9999.0F)));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->pdop, 0.0);
    EXPECT_EQ(none->vdop, 0.0);
    const auto dops = NovAtelRecords::psrDop(bodyOf(SimulatedComNav::psrDop(2.5F, 1.5F)));
    ASSERT_TRUE(dops);
    EXPECT_DOUBLE_EQ(dops->vdop, 2.0);
}
