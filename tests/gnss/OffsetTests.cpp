/*
 * Checks the geometry of points that cannot be occupied directly: the polar form of an offset, the
 * target reached from a base point, and the tip of a tilted pole. For the pole, tiltCircle turns
 * an observation into a circle around the antenna on which the tip must lie, and tiltTip
 * intersects the circles. Two circles leave two candidates, or one where they touch; three settle
 * on one point. Directions are in degrees clockwise from north.
 */
#include "gnss/offsets/GnssOffset.h"
#include "gnss/offsets/TiltOffset.h"
#include "support/Testing.h"

#include <array>

namespace {

// Zenith = 90 - atan(v / h); slope = hypot(h, v); worked with a calculator.
struct PolarCase {
    double horizontal;
    double vertical;
    double zenith;
    double slope;
};

// With no horizontal distance the quotient v / h fails, so the vertical cases have fixed answers:
// 0 above, 180 below and 90 for no offset at all.
TEST(GnssOffset, PolarFormForTheJournal)
{
    const PolarCase cases[] = {
        {5.0, 0.5, 84.28940686, 5.02493781},
        {6.0, 0.5, 85.23635830, 6.02079729},
        {5.0, -0.5, 95.71059314, 5.02493781},
        {5.0, 0.0, 90.0, 5.0},
        {0.0, 1.5, 0.0, 1.5},    // straight above
        {0.0, -1.5, 180.0, 1.5}, // straight below
        {0.0, 0.0, 90.0, 0.0},
    };
    for (const PolarCase& c : cases) {
        const GnssPolarOffset polar = polarOffset(90.0, c.horizontal, c.vertical);
        EXPECT_NEAR(polar.zenith, c.zenith, 1e-7) << c.horizontal << ' ' << c.vertical;
        EXPECT_NEAR(polar.slopeDistance, c.slope, 1e-7) << c.horizontal << ' ' << c.vertical;
        EXPECT_EQ(polar.direction, 90.0);
    }
}

TEST(GnssOffset, TargetFromTheBase)
{
    const Pnt base{.north = 2000, .east = 1000, .elev = 50, .name = u"B"_s};
    const Pnt east = offsetTarget(base, 90, 5, 0.5);
    EXPECT_NEAR(east.east, 1005, 1e-9);
    EXPECT_NEAR(east.north, 2000, 1e-9);
    EXPECT_NEAR(east.elev, 50.5, 1e-9);
    // 30 degrees: 10 sin 30 = 5 east, 10 cos 30 = 8.6603 north.
    const Pnt slanted = offsetTarget(base, 30, 10, -2);
    EXPECT_NEAR(slanted.east, 1005, 1e-9);
    EXPECT_NEAR(slanted.north, 2008.6602540, 1e-7);
    EXPECT_NEAR(slanted.elev, 48, 1e-9);
    // A base without an elevation leaves the target's undefined; the offset of 1 must not pass for
    // a height.
    EXPECT_FALSE(defined(offsetTarget(Pnt{.north = 2000, .east = 1000}, 0, 1, 1).elev));
}

/// A 2 m pole tilted 30 degrees: radius 2 sin 30 = 1, tip 2 - 2 cos 30 = 0.2679 above the reduced antenna.
TiltObservation tilted(double east, double north, double tilt = 30, double elevation = 49.732)
{
    // The antenna takes north before east, the reverse of this function's parameters.
    return {.antenna = {north, east, elevation}, .tilt = tilt};
}

constexpr double kPole = 2.0;

TEST(TiltOffset, TwoOccupationsGiveTwoCandidates)
{
    // Circles of radius 1 about (1001, 2000) and (1000, 2001), east first, cross at (1001, 2001)
    // and (1000, 2000). Distances alone cannot tell which is the tip.
    const std::array circles{tiltCircle(tilted(1001, 2000), kPole), tiltCircle(tilted(1000, 2001), kPole)};
    EXPECT_NEAR(circles[0].radius, 1.0, 1e-12);
    const auto tip = tiltTip(circles);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->candidates, 2);
    EXPECT_NEAR(tip->first.east, 1001, 1e-9);
    EXPECT_NEAR(tip->first.north, 2001, 1e-9);
    EXPECT_NEAR(tip->second.east, 1000, 1e-9);
    EXPECT_NEAR(tip->second.north, 2000, 1e-9);
    // 49.732 + 0.268 is 50.000: the leaning pole reaches less far down than the 2 m already taken
    // off.
    EXPECT_NEAR(tip->elevation, 49.732 + 2 - std::sqrt(3.0), 1e-9);
}

TEST(TiltOffset, ThreeOccupationsMeetInTheRadicalCentre)
{
    // The third circle about (999, 2000) passes through (1000, 2000) but not through (1001, 2001),
    // which removes the doubt.
    const std::array circles{tiltCircle(tilted(1001, 2000), kPole), tiltCircle(tilted(1000, 2001), kPole),
                             tiltCircle(tilted(999, 2000), kPole)};
    const auto tip = tiltTip(circles);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->candidates, 1);
    EXPECT_NEAR(tip->first.east, 1000, 1e-9);
    EXPECT_NEAR(tip->first.north, 2000, 1e-9);

    // Radii 1, 1.3 and 0.9 about (0,0), (1.5,0) and (0,1.5) meet pairwise but share no point. The radical
    // axes are x = (1 - 1.69 + 2.25) / 3 = 0.52 and y = (1 - 0.81 + 2.25) / 3 = 0.81333.
    const auto circle = [](double east, double north, double radius) {
        return TiltCircle{.centre = {north, east}, .radius = radius};
    };
    // Measured circles seldom share an exact point, so the radical centre is accepted as the
    // answer rather than reported as a failure.
    const std::array apart{circle(0, 0, 1), circle(1.5, 0, 1.3), circle(0, 1.5, 0.9)};
    const auto centre = tiltTip(apart);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->first.east, 1.56 / 3, 1e-9);
    EXPECT_NEAR(centre->first.north, 2.44 / 3, 1e-9);
}

TEST(TiltOffset, CirclesThatDoNotMeetOrTouch)
{
    const auto circle = [](double east, double radius) {
        return TiltCircle{.centre = {0, east}, .radius = radius};
    };
    // Centres 2 apart with radii adding up to 2 touch at east 1. That counts as one candidate, not
    // as two equal ones.
    const std::array touching{circle(0, 1), circle(2, 1)};
    const auto touch = tiltTip(touching);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->candidates, 1);
    EXPECT_NEAR(touch->first.east, 1, 1e-12);
    EXPECT_NEAR(touch->first.north, 0, 1e-12);
    for (const auto& pair : {std::array{circle(0, 1), circle(2.001, 1)}, // apart
                             std::array{circle(0, 1), circle(0.1, 0.5)}, // one inside the other
                             std::array{circle(0, 1), circle(0, 1)}})    // the same circle
        EXPECT_FALSE(tiltTip(pair));
    // One circle leaves its whole circumference open.
    const std::array one{circle(0, 1)};
    EXPECT_FALSE(tiltTip(one));
}

} // namespace
