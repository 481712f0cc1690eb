/*
 * Pins plane survey geometry to figures that can be worked by hand: angles, traverses, polar
 * shots, intersections, resection and slope staking. Coordinates are north then east, and azimuths
 * are degrees clockwise from north. Several cases are shifted far from the origin, so that a
 * formula losing digits on large coordinates fails. Input without a solution has to give an empty
 * optional or kUndefined, not a plausible number. Some angle tests ask for exact equality, down to
 * the sign of zero, while distances and positions get a tolerance.
 */
#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"
#include "platform/geometry/Resection.h"
#include "platform/geometry/Shot.h"
#include "platform/geometry/SlopeStake.h"
#include "support/Near.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

using testing::AllOf;
using testing::DoubleNear;
using testing::Optional;

namespace {

constexpr double kFar = 10'000'000.0;

TEST(Angles, WrapIntoTheirRanges)
{
    EXPECT_EQ(normang(-90), 270);
    EXPECT_EQ(normang(720), 0);
    // -1e-20 + 360 rounds to exactly 360, which is outside the range, so the wrap has to bring it
    // to 0.
    EXPECT_EQ(normang(-1e-20), 0);
    EXPECT_EQ(rvrs_azm(180), 0);
    EXPECT_EQ(difazm(350, 10), 20);
    EXPECT_EQ(difazm(10, 350), -20);
    // A half turn can be made either way; both orders give +180, so the range excludes -180.
    EXPECT_EQ(difazm(0, 180), 180);
    EXPECT_EQ(difazm(180, 0), 180);
    EXPECT_EQ(sweepAngle(0, 90, Turn::CounterClockwise), 270);
}

// The turn between directions a turn or less either side of zero is reached by whole turns; it must be the
// remainder's to the last bit, half turns and zeros included.
TEST(Angles, TurnsBetweenNearbyDirectionsAreTheRemainders)
{
    // std::remainder breaks half-turn ties towards an even quotient: from -359 to 181 is 540,
    // which gives 540 - 720 = -180, folded to 180 below. Adding 0.0 turns -0 into +0.
    const auto remainderTurn = [](double a, double b) {
        const double difference = std::remainder(b - a, 360.0) + 0.0;
        return difference == -180.0 ? 180.0 : difference;
    };
    const double near = std::nextafter(360.0, 0.0);
    const std::vector<std::pair<double, double>> pairs{
        {0, 180},    {180, 0},       {-180, 0},    {0, -180},      {-359, 181},
        {359, -181}, {179, -1},      {-1, 179},    {0, 0},         {-0.0, 0.0},
        {0.0, -0.0}, {-90, 270},     {90, -270},   {near, -near},  {-near, near},
        {near, 0},   {0, -near},     {0.1, 359.9}, {-540, 0},      {720, 1},
        {1e6, -1e6}, {1e-300, -180}, {359.5, 0.5}, {-359.5, -0.5}, {270.25, -269.75}};
    for (const auto& [a, b] : pairs) {
        const double turn = difazm(a, b);
        EXPECT_EQ(turn, remainderTurn(a, b)) << a << " to " << b;
        EXPECT_FALSE(turn == 0.0 && std::signbit(turn)) << a << " to " << b << " gives -0";
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> direction(-360.0, 360.0);
    for (int i = 0; i < 100'000; ++i) {
        const double a = direction(random);
        const double b = i % 2 ? direction(random) : std::round(direction(random) * 4) / 4;
        ASSERT_EQ(difazm(a, b), remainderTurn(a, b)) << a << " to " << b;
    }
}

// Sine and cosine together are the two apart to the bit, zeros' signs included, in every quadrant and either
// way round.
TEST(Angles, SineAndCosineTogetherAreTheTwoApart)
{
    // Bits are compared because == treats 0.0 and -0.0 as equal.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    for (const double degrees : {0.0, -0.0, 30.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0, 360.0, -45.0,
                                 -90.0, -180.0, -270.0, 87.366251, 272.633749, 1e7 + 0.5, -1e7 - 45}) {
        const SineCosine both = sinCosDeg(degrees);
        EXPECT_EQ(bits(both.sine), bits(sinDeg(degrees))) << degrees;
        EXPECT_EQ(bits(both.cosine), bits(cosDeg(degrees))) << degrees;
    }
    EXPECT_EQ(bits(sinCosDeg(90).cosine), bits(0.0)) << "due east has no northing, not even -0";
    EXPECT_EQ(sinCosDeg(-90).sine, -1.0);
}

TEST(Angles, PackedDegreesKeepWholeMinutes)
{
    // Packed angles read as D.MMSS: 12.3045 is 12 degrees 30 minutes 45 seconds = 12.5125. In
    // binary 0.57 * 100 falls just below 57; cut to 56 minutes it would leave about 100 seconds
    // and give 0.9611 instead of 0.95.
    const std::pair<double, double> cases[] = {
        {10.3, 10.5}, {0.57, 0.95}, {12.3045, 12.5125}, {-0.3, -0.5}, {359.595999, 360 - 0.01 / 3600}};
    for (const auto& [packed, degrees] : cases)
        EXPECT_NEAR(ddms2d(packed), degrees, 1e-10) << packed;
}

TEST(Tolerance, BoundsAreStrict)
{
    EXPECT_FALSE(DblEqual(1, 1, 0));
    EXPECT_FALSE(DblLess(-0.0005, 0, 0.001));
    EXPECT_TRUE(DblLess(-0.002, 0, 0.001));
    // 1.5, 1 and 0.5 are exact in binary, so the difference lands precisely on the tolerance.
    EXPECT_FALSE(DblGreater(1.5, 1, 0.5));
    EXPECT_FALSE(DblLessEqual(1.5, 1, 0.5));
    EXPECT_TRUE(DblGreaterEqual(1, 1, 1e-6));
}

TEST(Cogo, InverseAndTraverseInEveryQuadrantFarFromTheOrigin)
{
    const Coord3 from{kFar, kFar, 12.0};
    const struct {
        double north, east, azimuth;
    } cases[] = {
        {4, 3, 36.869897646}, {-4, 3, 143.130102354}, {-4, -3, 216.869897646}, {4, -3, 323.130102354}};
    for (const auto& [north, east, azimuth] : cases) {
        const Coord2 to{kFar + north, kFar + east};
        EXPECT_NEAR(azm(from, to), azimuth, 1e-8);
        EXPECT_NEAR(dist(from, to), 5, 1e-9);
        EXPECT_THAT(dcalc_trav(from, azimuth, 5), AllOf(IsAt(to.north, to.east), HasElevation(12)));
    }
    EXPECT_EQ(azm(from, from), 0);
    // Needs a cosine of exactly 0 at 90 degrees; std::cos of pi / 2 would leave about 6e-15 here.
    EXPECT_EQ(dcalc_trav({0, 0}, 90, 100).north, 0);
    EXPECT_TRUE(CCogo::IsLeft({0, 0}, {10, 0}, {5, -1}));
    EXPECT_FALSE(CCogo::IsLeft({0, 0}, {10, 0}, {5, 0}));
}

TEST(Cogo, UndefinedInGivesUndefinedOut)
{
    const Coord3 known{1, 2, 3};
    // Comparing with == works because kUndefined is an ordinary number; a NaN passed in has to
    // come out as kUndefined, not as NaN.
    for (const double result : {azm(known, {}), dist({}, known), normang(kUndefined), difazm(1, kUndefined),
                                rvrs_azm(NAN), ddms2d(1e300), hdist(Shot{}), vdist(Shot{})})
        EXPECT_EQ(result, kUndefined);
    EXPECT_FALSE(dcalc_trav(known, kUndefined, 1).IsDefined());
    EXPECT_FALSE(calc_pt({10, 90, kUndefined}, {known}).IsDefined());
    EXPECT_TRUE(CCogo::Traverse3D({1, 2}, 0, 45, 10).Is2d());
    EXPECT_TRUE(calc_pt({10, 90, 5, kUndefined}, {known}).Is2d());
}

TEST(Shots, BothFacesReachTheSamePointAndStakingInvertsThem)
{
    // Circle reading 30 points to azimuth 120, so reading 0 points to 90, due east. Slope 100 at
    // zenith 60 runs 86.60 out and 50 up: 50 + 1.5 + 50 - 2.0 = 99.5.
    const StationSetup setup{{1000, 2000, 50}, 1.5, 120, 30};
    const Shot faceOne{0, 60, 100, 2.0};
    const Shot faceTwo{180, 300, 100, 2.0};
    for (const Shot& shot : {faceOne, faceTwo}) {
        EXPECT_NEAR(hdist(shot), 86.60254, 1e-5);
        EXPECT_NEAR(vdist(shot), 50, 1e-9);
        EXPECT_THAT(calc_pt(shot, setup), AllOf(IsAt(1000, 2086.60254), HasElevation(99.5)));
    }
    EXPECT_EQ(toFaceOne(faceTwo), faceOne);
    // 10 out and 10 down is zenith 135; kept in the second face it becomes 360 - 135 = 225.
    EXPECT_NEAR(withDistances(faceTwo, 10, -10).zenith, 225, 1e-9);

    const Shot aim = shotcalc_shotToPnt(setup, {1000, 2086.60254, 99.5}, 2.0);
    EXPECT_NEAR(difazm(aim.horizontal, 0), 0, 1e-6);
    EXPECT_NEAR(aim.zenith, 60, 1e-6);
    EXPECT_NEAR(aim.slope, 100, 1e-5);
}

TEST(Intersections, LinesAreInfiniteAndMayBeOffset)
{
    EXPECT_THAT(intersect({kFar, kFar}, 45, {kFar, kFar + 100}, 135), Optional(IsAt(kFar + 50, kFar + 50)));
    EXPECT_THAT(intersect_offx({0, 0}, 0, 2, {10, 0}, 90, 3), Optional(IsAt(7, 2)));
    EXPECT_FALSE(intersect({0, 0}, 30, {5, 5}, 210));
    EXPECT_FALSE(intersect_offx({0, 0}, kUndefined, 2, {10, 0}, 90, 3));
}

TEST(Intersections, CirclesMeetTwiceTouchOrMiss)
{
    // 60, 80 and 100 form a right triangle: the points lie 60 * 60 / 100 = 36 along the base and
    // 60 * 80 / 100 = 48 off it. The first is on the right, seen from the first centre towards the
    // second.
    const auto two = intersectCircles({0, 0}, 60, {0, 100}, 80);
    ASSERT_TRUE(two);
    EXPECT_THAT(two->first, IsAt(-48, 36));
    EXPECT_THAT(two->second, IsAt(48, 36));

    // The circles touch, but 0.1 + 0.2 is not exactly 0.3 in binary; the contact has to survive
    // the rounding.
    EXPECT_THAT(intersectCircles({0, 0}, 0.1, {0, 0.3}, 0.2).value().first, IsAt(0, 0.1));
    EXPECT_FALSE(intersectCircles({0, 0}, 10, {0, 100}, 80));
    EXPECT_FALSE(intersectCircles({0, 0}, 10, {0, 1}, 80));
    EXPECT_FALSE(intersectCircles({0, 0}, 10, {0, 0}, 10));
}

// The first solution has the greater northing whichever way the line runs; on a line due east or west it is
// the one reached later.
TEST(Intersections, LineAndCircleGiveTheNortherlySolutionFirst)
{
    const struct {
        Coord2 p1, p2, first, second;
    } cases[] = {
        {.p1 = {-10, 0}, .p2 = {10, 0}, .first = {5, 0}, .second = {-5, 0}},
        {.p1 = {10, 0}, .p2 = {-10, 0}, .first = {5, 0}, .second = {-5, 0}},
        {.p1 = {3, -10}, .p2 = {3, 10}, .first = {3, 4}, .second = {3, -4}},
        {.p1 = {3, 10}, .p2 = {3, -10}, .first = {3, -4}, .second = {3, 4}},
        {.p1 = {8, 6}, .p2 = {-4, -3}, .first = {4, 3}, .second = {-4, -3}},
        {.p1 = {5, -10}, .p2 = {5, 10}, .first = {5, 0}, .second = {5, 0}},
    };
    const Coord2 far{kFar, kFar};
    for (const auto& c : cases) {
        const auto pair = intersectLineCircle(far + c.p1, far + c.p2, far, 5);
        ASSERT_TRUE(pair);
        EXPECT_THAT(pair->first, IsAt(kFar + c.first.north, kFar + c.first.east));
        EXPECT_THAT(pair->second, IsAt(kFar + c.second.north, kFar + c.second.east));
    }

    // Both solutions share northing 3, so travel decides: going west, the line meets the one 4
    // east of the centre first, and the later one leads.
    const auto west = intersectLineCircle({kFar + 3, kFar + 20}, 270, far, 5);
    ASSERT_TRUE(west);
    EXPECT_THAT(west->first, IsAt(kFar + 3, kFar - 4));
    EXPECT_THAT(west->second, IsAt(kFar + 3, kFar + 4));

    EXPECT_FALSE(intersectLineCircle({6, 0}, 90, {0, 0}, 5));
    EXPECT_FALSE(intersectLineCircle({0, 0}, 90, {0, 0}, 0));
    EXPECT_FALSE(intersectLineCircle({1, 1}, {1, 1}, {0, 0}, 5));
}

TEST(Resection, FindsTheStationOnEitherSideOfTheBaseInEitherFace)
{
    // Seen from 48 south of E36, the ends of the base lie 60 and 80 away and a right angle apart.
    const Coord2 west{kFar, kFar};
    const Coord2 east{kFar, kFar + 100};
    const auto south = resect_twoPnt({10, 90, 60}, west, {100, 90, 80}, east);
    ASSERT_TRUE(south);
    EXPECT_THAT(south->station, IsAt(kFar - 48, kFar + 36));
    // The azimuth of the circle's zero: the station sees the west point at 323.130102 with a
    // reading of 10.
    EXPECT_NEAR(south->orientation, 313.130102, 1e-6);

    // The first sight runs 120 sin 30 = 60 out; the second, in the other face, stands for reading
    // 190 - 180 = 10. From west to east the readings now fall by 90 instead of rising, which puts
    // the station north of the base.
    const auto north = resect_twoPnt({100, 30, 120}, west, {190, 270, 80}, east);
    EXPECT_THAT(north.value().station, IsAt(kFar + 48, kFar + 36));

    const auto between = resect_twoPnt({0, 90, 40.01}, west, {180, 90, 60.01}, east);
    EXPECT_THAT(between.value().station, IsAt(kFar, kFar + 40));
    EXPECT_NEAR(between->baseMisclosure, 0.02, 1e-9);

    EXPECT_FALSE(resect_twoPnt({10, 90, 60}, west, {100, 90, 80}, west));
    EXPECT_FALSE(resect_twoPnt({10, 90, 60}, west, {100, 90}, east));
}

TEST(SlopeStaking, RodAboveTheHingeCutsAndBelowItFills)
{
    // Ratios are height per distance out. At 2 above the hinge the cut slope catches 2 / (1/2) = 4
    // out, at E9; at 1 below, the fill slope catches 3 out, at E8. The rod's northing lies across
    // the direction and drops out.
    const SlopeStake slopes{.hinge = {0, 5, 100}, .direction = 90, .cutRatio = 1 / 2.0, .fillRatio = 1 / 3.0};
    const Coord3 high{0.4, 8, 102};
    const Coord3 low{-0.4, 12, 99};
    EXPECT_THAT(slopes.getCalcdCatchPnt(high), Optional(AllOf(IsAt(0, 9), HasElevation(102))));
    // Slope less rod: 3 out the slope stands at 101.5 and the rod at 102. For the low rod, 7 out,
    // it is 100 - 7/3 - 99 = -4/3.
    EXPECT_THAT(slopes.getCutFillToSlope(high), Optional(DoubleNear(-0.5, 1e-9)));
    EXPECT_THAT(slopes.getCalcdCatchPnt(low), Optional(IsAt(0, 8)));
    EXPECT_THAT(slopes.getCutFillToSlope(low), Optional(DoubleNear(-4 / 3.0, 1e-9)));
    EXPECT_FALSE(slopes.getCalcdCatchPnt({0, 8}));
    EXPECT_FALSE((SlopeStake{slopes.hinge, 90, 0, 0}.getCalcdCatchPnt(high)));
}

} // namespace
