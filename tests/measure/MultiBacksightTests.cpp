#include "measure/multibacksight/MultiBacksightSet.h"

#include <gtest/gtest.h>

namespace {

MultiBacksightSet fromOrigin(std::initializer_list<std::tuple<double, double, double>> backsights)
{
    MultiBacksightSet set;
    set.occupied = Pnt{.north = 0, .east = 0};
    for (const auto& [east, north, reading] : backsights)
        set.add(Pnt{.north = north, .east = east}, reading);
    return set;
}

} // namespace

// Backsight north at 100 m reads 350: correction 10.000; east at 300 m reads 79.996: 10.004. Weighted by
// distance: (10 * 100 + 10.004 * 300) / 400 = 10.003; residuals +0.003, -0.001; RMS sqrt(1e-5 / 2).
TEST(MultiBacksight, DistanceWeightedMeanWithResidualsAndRms)
{
    MultiBacksightSet set = fromOrigin({{0, 100, 350.000}, {300, 0, 79.996}});
    const auto result = set.Compute();
    ASSERT_TRUE(result.valid);
    EXPECT_NEAR(result.correction, 10.003, 1e-9);
    EXPECT_NEAR(set.residuals[0], 0.003, 1e-9);
    EXPECT_NEAR(set.residuals[1], -0.001, 1e-9);
    EXPECT_NEAR(result.rms, 0.002236068, 1e-9);

    const auto plain = set.Compute(false);
    EXPECT_NEAR(plain.correction, 10.002, 1e-9);
}

// Corrections either side of a half or a whole turn average to their middle, not to the opposite side.
TEST(MultiBacksight, CorrectionsEitherSideOfAWrapAverageToTheirMiddle)
{
    struct Case {
        std::initializer_list<std::tuple<double, double, double>> backsights;
        double correction;
    };
    const Case cases[] = {
        {{{0, 100, 180.001}, {100, 0, 269.999}}, 180.000}, // 179.999 and 180.001
        {{{0, 100, 0.01}, {100, 0, 89.99}}, 0.0},          // 359.99 and 0.01
        {{{0, 100, 180.001}, {0, -300, 0.003}}, 179.9975}, // 179.999 at 100 m, 179.997 at 300 m
    };
    for (const auto& c : cases) {
        MultiBacksightSet set = fromOrigin(c.backsights);
        const auto result = set.Compute();
        ASSERT_TRUE(result.valid);
        const double off = std::remainder(result.correction - c.correction, 360.0);
        EXPECT_NEAR(off, 0.0, 1e-9) << result.correction;
        EXPECT_GE(result.correction, 0.0);
        EXPECT_LT(result.correction, 360.0);
    }
}

TEST(MultiBacksight, BacksightsOutOfUseKeepTheirResidualButLeaveTheMean)
{
    MultiBacksightSet set = fromOrigin({{0, 100, 350.000}, {300, 0, 79.996}, {0, -50, 160.5}});
    set.used[2] = false;
    const auto result = set.Compute();
    EXPECT_NEAR(result.correction, 10.003, 1e-9);
    EXPECT_NEAR(set.orientations[2], 19.5, 1e-9);
    EXPECT_NEAR(set.residuals[2], -9.497, 1e-9);
    EXPECT_NEAR(result.rms, 0.002236068, 1e-9);

    set.used.assign(3, false);
    EXPECT_FALSE(set.Compute().valid) << "no backsight in use gives no orientation";

    MultiBacksightSet onStation = fromOrigin({{0, 0, 10}});
    EXPECT_FALSE(onStation.Compute().valid) << "a backsight on the station weighs nothing";

    MultiBacksightSet exact = fromOrigin({{0, 100, 0}});
    const auto one = exact.Compute();
    EXPECT_TRUE(one.valid);
    EXPECT_EQ(one.correction, 0.0);
    EXPECT_EQ(one.rms, 0.0);
}

// A backsight on the station, listed first, reads 170: its correction 0 - 170 = 190 weighs nothing. North
// at 100 m reading 350 gives 10.000, east at 300 m reading 79.996 gives 10.004, and their mean by distance
// is still 10.003, with residuals +0.003 and -0.001 (the one on the station: 10.003 - 190 = -179.997).
TEST(MultiBacksight, ABacksightOnTheStationLeavesTheWeightedMeanAlone)
{
    MultiBacksightSet set = fromOrigin({{0, 0, 170.000}, {0, 100, 350.000}, {300, 0, 79.996}});
    const auto result = set.Compute();
    ASSERT_TRUE(result.valid);
    EXPECT_NEAR(result.correction, 10.003, 1e-9);
    EXPECT_NEAR(set.orientations[0], 190.0, 1e-9);
    EXPECT_NEAR(set.residuals[0], -179.997, 1e-9);
    EXPECT_NEAR(set.residuals[1], 0.003, 1e-9);
    EXPECT_NEAR(set.residuals[2], -0.001, 1e-9);
}
