#include "platform/geometry/Triangle.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kMillimetre = 0.0005;

TEST(Triangle, SolvesEachCaseFromItsThreeParts)
{
    // Worked by hand: the 3-4-5 right triangle in each of the first four cases, and 30-60-90 with c 10.
    struct Case {
        TriangleCase known;
        TriangleParts given;
        TriangleParts expected;
    };
    const double A345 = std::asin(0.6);
    const double B345 = std::asin(0.8);
    const Case cases[] = {
        {TriangleCase::ThreeSides, {.a = 3, .b = 4, .c = 5}, {3, 4, 5, A345, B345, 90 * kDegree, 6}},
        {TriangleCase::AngleSideAngle,
         {.c = 10, .A = 30 * kDegree, .B = 60 * kDegree},
         {5, 8.660254, 10, 30 * kDegree, 60 * kDegree, 90 * kDegree, 21.650635}},
        {TriangleCase::SideTwoAngles, {.a = 3, .A = A345, .B = B345}, {3, 4, 5, A345, B345, 90 * kDegree, 6}},
        {TriangleCase::TwoSidesIncluded,
         {.a = 3, .b = 4, .C = 90 * kDegree},
         {3, 4, 5, A345, B345, 90 * kDegree, 6}},
    };
    for (const Case& c : cases) {
        const auto found = solveTriangle(c.known, c.given);
        ASSERT_EQ(found.size(), 1U) << static_cast<int>(c.known);
        const TriangleParts& t = found.front();
        EXPECT_NEAR(t.a, c.expected.a, kMillimetre);
        EXPECT_NEAR(t.b, c.expected.b, kMillimetre);
        EXPECT_NEAR(t.c, c.expected.c, kMillimetre);
        EXPECT_NEAR(t.A, c.expected.A, 1e-9);
        EXPECT_NEAR(t.B, c.expected.B, 1e-9);
        EXPECT_NEAR(t.C, c.expected.C, 1e-9);
        EXPECT_NEAR(t.area, c.expected.area, kMillimetre);
    }
}

TEST(Triangle, TwoSidesAndAnAngleGiveNoneOneOrTwo)
{
    // a 7, b 10, A 30: sin B = 10 sin 30 / 7, B = 45.5847 or 134.4153; c = 14 sin C = 13.5592 or 3.7613.
    auto two = solveTriangle(TriangleCase::TwoSidesOppositeFirst, {.a = 7, .b = 10, .A = 30 * kDegree});
    ASSERT_EQ(two.size(), 2U);
    EXPECT_NEAR(two[0].c, 13.559234, kMillimetre);
    EXPECT_NEAR(two[0].B, 45.584691 * kDegree, 1e-8);
    EXPECT_NEAR(two[1].c, 3.761275, kMillimetre);
    EXPECT_NEAR(two[1].B, 134.415309 * kDegree, 1e-8);

    // a 10, b 7, A 30: the second solution would have C' = -9.51 degrees, so c = 20 sin C = 15.4297 alone.
    auto one = solveTriangle(TriangleCase::TwoSidesOppositeFirst, {.a = 10, .b = 7, .A = 30 * kDegree});
    ASSERT_EQ(one.size(), 1U);
    EXPECT_NEAR(one[0].c, 15.429675, kMillimetre);

    // b sin A = 5 exceeds a = 4: no triangle.
    EXPECT_TRUE(
        solveTriangle(TriangleCase::TwoSidesOppositeFirst, {.a = 4, .b = 10, .A = 30 * kDegree}).empty());
}

TEST(Triangle, RefusesWhatIsNoTriangle)
{
    // Two angles that leave nothing for the third, sides that do not close, a part missing.
    EXPECT_TRUE(solveTriangle(TriangleCase::AngleSideAngle, {.c = 10, .A = 100 * kDegree, .B = 80 * kDegree})
                    .empty());
    EXPECT_TRUE(solveTriangle(TriangleCase::ThreeSides, {.a = 1, .b = 2, .c = 5}).empty());
    EXPECT_TRUE(solveTriangle(TriangleCase::ThreeSides, {.a = 3, .b = 4}).empty());

    EXPECT_FALSE(defined(validTriangleSide(0)));
    EXPECT_EQ(validTriangleSide(2.5), 2.5);
    EXPECT_FALSE(defined(validTriangleAngle(0)));
    EXPECT_FALSE(defined(validTriangleAngle(std::numbers::pi)));
    EXPECT_EQ(validTriangleAngle(1.0), 1.0);
}

} // namespace
