#include "platform/geometry/Inverse.h"

#include <gtest/gtest.h>

namespace {

constexpr double kTiny = 1e-6;

TEST(InverseLeg, LineValuesAndTheAngleTurnedFromTheLegBefore)
{
    // 100 north and 100 east, 10 up: HD 100 sqrt 2 = 141.421356, SD sqrt(20000 + 100) = 141.774469,
    // grade 10 / 141.421 = 7.0711 %, zenith 90 - atan(10 / 141.421) = 85.955309.
    const LineLeg first = inverseLine({0, 0, 10}, {100, 100, 20});
    EXPECT_NEAR(first.azimuth, 45, kTiny);
    EXPECT_NEAR(first.horizontal, 141.421356, kTiny);
    EXPECT_NEAR(first.slope, 141.774469, kTiny);
    EXPECT_NEAR(first.heightDiff, 10, kTiny);
    EXPECT_NEAR(first.gradePercent, 7.071068, kTiny);
    EXPECT_NEAR(first.zenith, 85.955309, kTiny);
    // The first leg turns from north, the reverse of the start direction 180.
    EXPECT_NEAR(first.turned, 45, kTiny);
    // At the second point the back direction is 225; turning clockwise to east passes 225 degrees.
    const LineLeg second = inverseLine({100, 100, 20}, {100, 200, 20}, first.azimuth);
    EXPECT_NEAR(second.turned, 225, kTiny);
    EXPECT_NEAR(second.dEast, 100, kTiny);
    EXPECT_NEAR(second.dNorth, 0, kTiny);
}

TEST(InverseLeg, WhatALegCannotHaveIsLeftOut)
{
    const LineLeg flat = inverseLine({0, 0}, {3, 4, 7});
    EXPECT_NEAR(flat.horizontal, 5, kTiny);
    EXPECT_FALSE(defined(flat.slope));
    EXPECT_FALSE(defined(flat.gradePercent));
    // A plumb leg has a zenith but no grade; no leg at all has neither.
    const LineLeg plumb = inverseLine({1, 1, 0}, {1, 1, 5});
    EXPECT_NEAR(plumb.zenith, 0, kTiny);
    EXPECT_FALSE(defined(plumb.gradePercent));
    const LineLeg none = inverseLine({1, 1, 5}, {1, 1, 5});
    EXPECT_FALSE(defined(none.zenith));
    EXPECT_FALSE(defined(none.gradePercent));
    EXPECT_EQ(none.horizontal, 0);
}

TEST(InverseLeg, ArcsSweepTheWayTheyTurnOver180Too)
{
    // Radius 100 from east of the centre to north of it: clockwise 270 degrees, 100 * 3 pi / 2 = 471.238898;
    // counter-clockwise 90 degrees, 157.079633. The chord is 100 sqrt 2 either way.
    const auto major = inverseArcAbout({0, 100}, {0, 0}, {100, 0}, Turn::Clockwise);
    ASSERT_TRUE(major);
    EXPECT_NEAR(major->sweep, 270, kTiny);
    EXPECT_NEAR(major->length, 471.238898, kTiny);
    EXPECT_NEAR(major->chord, 141.421356, kTiny);
    EXPECT_NEAR(major->chordAzimuth, 315, kTiny);
    const auto minor = inverseArcAbout({0, 100}, {0, 0}, {100, 0}, Turn::CounterClockwise);
    ASSERT_TRUE(minor);
    EXPECT_NEAR(minor->sweep, 90, kTiny);
    EXPECT_NEAR(minor->length, 157.079633, kTiny);

    // Through the point south of the centre the arc is the major one, clockwise.
    const auto through = inverseArcThrough({0, 100}, {-100, 0}, {100, 0});
    ASSERT_TRUE(through);
    EXPECT_EQ(through->turn, Turn::Clockwise);
    EXPECT_NEAR(through->sweep, 270, kTiny);
    EXPECT_NEAR(through->radius, 100, kTiny);

    EXPECT_FALSE(inverseArcAbout({0, 0}, {0, 0}, {10, 0}, Turn::Clockwise));
    EXPECT_FALSE(inverseArcThrough({0, 0}, {0, 5}, {0, 10}));
}

} // namespace
