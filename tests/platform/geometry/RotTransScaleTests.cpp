#include "platform/geometry/RotTransScale.h"
#include "support/Near.h"

#include <cmath>

namespace {

Pnt named(double north, double east, double elev, const char* name)
{
    return {.north = north, .east = east, .elev = elev, .name = QString::fromLatin1(name)};
}

TEST(RotTransScale, RotatesThenShiftsAndLeavesMissingElevationsMissing)
{
    // N100 E0 turned 90 degrees about the origin lies at N0 E100; shifted N+10 and Z+1 at N10 E100.
    std::vector<Pnt> points{named(100, 0, 5, "1"), named(100, 0, kUndefined, "2")};
    RotTransScaleRun run{.rotationOrigin = named(0, 0, 0, "O"), .angle = 90, .dNorth = 10, .dElev = 1};
    applyRun(run, points);
    EXPECT_THAT(points[0], IsAt(10, 100));
    EXPECT_EQ(points[0].elev, 6);
    EXPECT_THAT(points[1], IsAt(10, 100));
    EXPECT_FALSE(defined(points[1].elev));
}

TEST(RotTransScale, ReferencePointsInTheSetAreUsedWhereTheyHaveMoved)
{
    // Shift by 100 east first; the scale origin 1 moves with the set to E100, so 2 at E110 scaled by 2
    // about it lies at E120, and 1 itself stays where the shift put it.
    std::vector<Pnt> points{named(0, 0, 1, "1"), named(0, 10, 1, "2")};
    RotTransScaleRun run{.dEast = 100, .scaleOrigin = named(0, 0, 1, "1"), .factor = 2};
    applyRun(run, points);
    EXPECT_THAT(points[0], IsAt(0, 100));
    EXPECT_THAT(points[1], IsAt(0, 120));
    EXPECT_EQ(points[1].elev, 1);

    // A shift from one point to another moves the plan only.
    std::vector<Pnt> more{named(5, 5, 7, "3")};
    applyRun({.shiftFrom = named(0, 0, 0, "A"), .shiftTo = named(3, 4, 50, "B")}, more);
    EXPECT_THAT(more[0], IsAt(8, 9));
    EXPECT_EQ(more[0].elev, 7);
}

// A large set is turned in parts side by side: every point, the origin among them, comes out where a turn of
// the plane puts it, and to the bit where it would alone.
TEST(RotTransScale, ALargeSetTurnsAsEachOfItsPointsWouldAlone)
{
    constexpr int kPoints = 50'001;
    constexpr double kAngle = 33.3;
    std::vector<Pnt> points;
    for (int i = 0; i < kPoints; ++i)
        points.push_back(named(i % 2 ? 1000 + i * 0.37 : kUndefined, 2000 - i * 0.11, i, "P"));
    points[kPoints / 2] = named(1500, 1500, 0, "O");
    const std::vector<Pnt> before = points;
    const RotTransScaleRun run{.rotationOrigin = named(1500, 1500, 0, "O"), .angle = kAngle};
    applyRun(run, points);

    const double c = std::cos(kAngle * M_PI / 180);
    const double s = std::sin(kAngle * M_PI / 180);
    for (int i = 0; i < kPoints; i += 997) {
        SCOPED_TRACE(i);
        if (!before[i].IsDefined()) {
            EXPECT_FALSE(defined(points[i].north));
            continue;
        }
        // Clockwise by the angle, as azimuths go: from north towards east.
        const double n = before[i].north - 1500;
        const double e = before[i].east - 1500;
        EXPECT_THAT(points[i], IsAt(1500 + n * c - e * s, 1500 + e * c + n * s));
        std::vector<Pnt> alone{before[i]};
        applyRun(run, alone);
        EXPECT_EQ(points[i].north, alone[0].north);
        EXPECT_EQ(points[i].east, alone[0].east);
        EXPECT_EQ(points[i].elev, before[i].elev);
    }
    EXPECT_THAT(points[kPoints / 2], IsAt(1500, 1500));
}

TEST(RotTransScale, TooSmallPartsCountAsNone)
{
    const RotTransScaleRun tiny{.rotationOrigin = named(0, 0, 0, "O"),
                                .angle = 0.00001,
                                .dNorth = 0.000001,
                                .scaleOrigin = named(0, 0, 0, "O"),
                                .factor = 1 + 1e-9};
    EXPECT_FALSE(partsOf(tiny).any());
    EXPECT_FALSE(partsOf({.shiftFrom = named(0, 0, 0, "A"), .shiftTo = named(0, 0, 0, "A")}).any());
    EXPECT_TRUE(partsOf({.dElev = 0.01}).shiftByValues);

    // 10 along azimuth 90 added to a shift of N+1: N1 E10.
    RotTransScaleRun polar{.dNorth = 1};
    addPolarShift(polar, 90, 10);
    EXPECT_NEAR(polar.dNorth, 1, 1e-9);
    EXPECT_NEAR(polar.dEast, 10, 1e-9);
    addPolarShift(polar, kUndefined, 10);
    EXPECT_NEAR(polar.dEast, 10, 1e-9);
}

} // namespace
