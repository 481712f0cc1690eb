#include "platform/geometry/PointPattern.h"
#include "support/Near.h"

namespace {

TEST(PointPattern, FileLinesAndTheHeaderThatIsAlwaysPassedOver)
{
    EXPECT_EQ(writePattern({{1.23456, -2}}), "Point pattern version=1\n1.235,-2.000\n");
    // The first line is passed over even when it holds an offset; blanks and commas both separate.
    const auto offsets = readPattern("5,5\n3 4\n3,4\nnot a number\n7\n\n");
    ASSERT_EQ(offsets.size(), 2U);
    EXPECT_EQ(offsets[0].x, 3);
    EXPECT_EQ(offsets[1].y, 4);
    EXPECT_TRUE(readPattern("").empty());
}

TEST(PointPattern, TurnedClockwiseWithTheRotation)
{
    // Rotation 90: X 1 lands 1 south of the base, Y 1 one east.
    const Coord3 base{100, 200, 7};
    EXPECT_THAT(placeOffset(base, {1, 0}, 90), IsAt(99, 200));
    EXPECT_THAT(placeOffset(base, {0, 1}, 90), IsAt(100, 201));
    EXPECT_THAT(placeOffset(base, {3, 4}, 0), IsAt(104, 203));
    EXPECT_EQ(placeOffset(base, {3, 4}, 0).elev, 7);
}

} // namespace
