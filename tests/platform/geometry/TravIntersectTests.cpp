#include "platform/geometry/TravIntersect.h"
#include "support/Near.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using enum TravIntersectMode;

TEST(TravIntersect, TraverseLegsByDirectionOrByAngleTurnedFromTheBacksight)
{
    // 100 at 45 degrees: 100 / sqrt 2 = 70.7107 north and east, at A's elevation.
    const auto leg =
        computeTravIntersect(TraverseDirDist, {.a = {0, 0, 5}, .directionA = 45, .distanceB = 100});
    ASSERT_EQ(leg.size(), 1U);
    EXPECT_THAT(leg[0], IsAt(70.710678, 70.710678));
    EXPECT_EQ(leg[0].elev, 5);
    // The backsight from A to B runs east; 90 degrees turned clockwise from it is south.
    const TravIntersectInput turned{.a = {0, 0}, .b = {0, 100}, .directionA = 90, .distanceB = 50};
    EXPECT_DOUBLE_EQ(forwardAzimuth(turned), 180);
    EXPECT_THAT(computeTravIntersect(TraverseAngleDist, turned), ElementsAre(IsAt(-50, 0)));
    // Without the backsight there is no forward direction.
    EXPECT_THAT(computeTravIntersect(TraverseAngleDist, {.a = {0, 0}, .directionA = 90, .distanceB = 50}),
                IsEmpty());
}

TEST(TravIntersect, IntersectionsOfDirectionsAndDistances)
{
    // A N0 E0 and B N0 E100. Distances 60 and 80: E = (60² - 80² + 100²) / 200 = 36, N = ±sqrt(60² - 36²) =
    // ±48.
    const Coord3 a{0, 0, 12};
    const Coord3 b{0, 100, 99};
    const auto circles =
        computeTravIntersect(IntersectDistDist, {.a = a, .b = b, .distanceA = 60, .distanceB = 80});
    EXPECT_THAT(circles, UnorderedElementsAre(IsAt(48, 36), IsAt(-48, 36)));
    EXPECT_EQ(circles[0].elev, 12);
    // Directions 45 from A and 315 from B meet at N50 E50.
    EXPECT_THAT(computeTravIntersect(IntersectDirDir, {.a = a, .b = b, .directionA = 45, .directionB = 315}),
                ElementsAre(IsAt(50, 50)));
    // East from A cuts the circle of 50 about B at E50 and E150.
    EXPECT_THAT(computeTravIntersect(IntersectDirDist, {.a = a, .b = b, .directionA = 90, .distanceB = 50}),
                UnorderedElementsAre(IsAt(0, 50), IsAt(0, 150)));

    // Parallel directions, circles too small, a line that passes the circle: no point, and no NaN.
    EXPECT_THAT(computeTravIntersect(IntersectDirDir, {.a = a, .b = b, .directionA = 45, .directionB = 45}),
                IsEmpty());
    EXPECT_THAT(computeTravIntersect(IntersectDistDist, {.a = a, .b = b, .distanceA = 10, .distanceB = 10}),
                IsEmpty());
    EXPECT_THAT(computeTravIntersect(IntersectDirDist, {.a = a, .b = b, .directionA = 0, .distanceB = 50}),
                IsEmpty());
    EXPECT_THAT(computeTravIntersect(IntersectDirDir, {.a = a, .directionA = 45, .directionB = 315}),
                IsEmpty());
}

} // namespace
