#include "platform/geometry/AreaOutline.h"
#include "support/Near.h"

namespace {

Pnt at(double north, double east, const char* name = "")
{
    return {.north = north, .east = east, .name = QString::fromLatin1(name)};
}

/// The lot N0 E0, N0 E100, N80 E100, N80 E0, corner by corner.
Outline lot(double width = 80)
{
    Outline outline;
    for (const Pnt& p : {at(0, 0, "1"), at(0, 100, "2"), at(width, 100, "3"), at(width, 0, "4")})
        addToOutline(outline, p);
    return outline;
}

// Areas and perimeters were checked with shapely; the sector, 1875 pi = 5890.486225 exactly, against a
// polygon of 27001 vertices (5890.486196).
TEST(AreaOutline, LotsAndSectorsTurnTheWayTheirArcsWereDrawn)
{
    const auto rectangle = outlineArea(lot());
    ASSERT_TRUE(rectangle);
    EXPECT_NEAR(rectangle->area, 8000, 1e-9);
    EXPECT_NEAR(rectangle->perimeter, 360, 1e-9);

    // Linework: from the centre east 50, clockwise round through south and west to north, back to the centre.
    // 270 degrees of radius 50: 0.75 pi 2500 = 5890.486 m², perimeter 100 + 75 pi = 335.619.
    Outline sector;
    addToOutline(sector, at(0, 0));
    addToOutline(sector, at(0, 0), at(0, 50));
    addToOutline(sector, at(0, 50), at(50, 0), at(0, 0), OutlineKind::CentreClockwise);
    const auto major = outlineArea(sector);
    ASSERT_TRUE(major);
    EXPECT_NEAR(major->area, 5890.486225, 1e-5);
    EXPECT_NEAR(major->perimeter, 335.619449, 1e-5);

    // The same arc picked from its far end: it joins the outline turned round, and turns the other way.
    Outline turned;
    addToOutline(turned, at(0, 0), at(0, 50));
    addToOutline(turned, at(50, 0), at(0, 50), at(0, 0), OutlineKind::CentreCounterClockwise);
    ASSERT_EQ(turned.size(), 4U);
    EXPECT_EQ(turned[2].kind, OutlineKind::CentreClockwise);
    EXPECT_NEAR(outlineArea(turned)->area, 5890.486225, 1e-5);
    reverseLastOfOutline(turned);
    EXPECT_EQ(turned[2].kind, OutlineKind::CentreCounterClockwise);

    // A centre picked as a point means the shorter arc: 0.25 pi 2500 = 1963.495, perimeter 100 + 25 pi.
    Outline quarter{{at(0, 0), OutlineKind::Corner},
                    {at(0, 50), OutlineKind::Corner},
                    {at(0, 0), OutlineKind::CentreShorter},
                    {at(50, 0), OutlineKind::Corner}};
    EXPECT_NEAR(outlineArea(quarter)->area, 1963.495408, 1e-5);
    EXPECT_NEAR(outlineArea(quarter)->perimeter, 178.539816, 1e-5);

    // Removing an arc's end takes its middle with it.
    removeLastOfOutline(quarter);
    EXPECT_EQ(quarter.size(), 2U);
    EXPECT_FALSE(outlineArea({{at(0, 0)}}));
}

TEST(AreaOutline, DivisionsByHingeAndByBearing)
{
    // Hinge at the first corner: the last corner slides from N80 E100 towards N80 E0; the triangle cut off
    // is 80 (100 - E) / 2, so 6000 m² leaves it at E50.
    const auto hinge = divideByHinge(lot(), 6000, true);
    ASSERT_TRUE(hinge);
    EXPECT_THAT(hinge->first, IsAt(80, 50));
    EXPECT_THAT(hinge->second, IsAt(0, 0));

    // A north line leaves 80 (100 - E) = 6000 east of it: E25 on both sides.
    const auto bearing = divideByBearing(lot(), 6000, 0);
    ASSERT_TRUE(bearing);
    EXPECT_THAT(bearing->first, IsAt(0, 25));
    EXPECT_THAT(bearing->second, IsAt(80, 25));
    // The reverse direction gives the same line.
    EXPECT_THAT(divideByBearing(lot(), 6000, 180)->first, IsAt(0, 25));

    // A lot 20 wide, a line at 10 degrees and 300 m²: 20 (100 - (E1 + E2) / 2) = 300 with E2 - E1 =
    // 20 tan 10: E1 = 85 - 1.763270 = 83.236730.
    const auto narrow = divideByBearing(lot(20), 300, 10);
    ASSERT_TRUE(narrow);
    EXPECT_THAT(narrow->first, IsAt(0, 83.236730));
    EXPECT_THAT(narrow->second, IsAt(20, 86.763270));

    // A straight end side may be continued: 9000 m² takes the triangle 80 x 25 / 2 beyond the corner.
    EXPECT_THAT(divideByHinge(lot(), 9000, true)->first, IsAt(80, -25));
    // No area below nothing, and no line of a direction that crosses neither end side.
    EXPECT_FALSE(divideByHinge(lot(), -10, true));
    EXPECT_FALSE(divideByBearing(lot(), 6000, 90));
}

} // namespace
