/*
 * Checks areas, lengths, stationing and drawing of figures built from a list of nodes. An arc node
 * is the centre or a middle point between its neighbours, not an end, while a run of spline nodes
 * makes one curve that starts at the node before it. Segments share their end nodes, so path
 * lengths and vertex counts depend on no gap and no double counting at the joints.
 */
#include "platform/geometry/Cogo.h"
#include "platform/geometry/FigureGeometry.h"
#include "platform/geometry/Spline.h"
#include "support/Near.h"

#include <algorithm>
#include <numbers>

using enum FigureSegmentType;
using std::numbers::pi;
using testing::Optional;
using testing::SizeIs;

namespace {

FigureNode node(double north, double east, FigureSegmentType type = Straight, double elev = kUndefined)
{
    return {Pnt{north, east, elev}, type};
}

TEST(Area, SectorOfThreeQuartersWhicheverWayItIsEntered)
{
    constexpr double kFar = 10'000'000.0;
    const Coord2 centre{kFar, kFar}, north{kFar + 50, kFar}, west{kFar, kFar - 50}, south{kFar - 50, kFar};

    AreaCalc clockwise(centre);
    clockwise.addLine(north);
    clockwise.addArc(centre, west, Turn::Clockwise);
    EXPECT_FALSE(clockwise.isClosed());

    // Entered from its other end the arc runs counter-clockwise through south, yet the area stays
    // positive. For the outline left open, closeArea adds the missing radius, so both perimeters
    // are 100 + 75 pi.
    AreaCalc backwards(west);
    backwards.add3ptArc(south, north);
    backwards.addLine(centre);
    backwards.addLine(west);
    EXPECT_TRUE(backwards.isClosed());

    for (const AreaCalc& outline : {clockwise, backwards}) {
        EXPECT_NEAR(outline.closeArea().area, 5890.486, 0.0005);
        EXPECT_NEAR(outline.closeArea().perimeter, 335.619, 0.0005);
    }
}

TEST(Figure, ArcThatBitesIntoTheOutlineIsSubtracted)
{
    // The half circle about N10 E5 dips south into the square, so 12.5 pi comes off 100. The
    // spline has a single span and counts as a straight side.
    const FigureNodes nodes{node(0, 0),   node(10, 0),         node(10, 5, ArcCounterClockwise),
                            node(10, 10), node(0, 10, Spline), node(0, 0)};
    EXPECT_TRUE(isClosedFigure(nodes));
    EXPECT_NEAR(figureArea(nodes).area, 100 - 12.5 * pi, 1e-9);
    EXPECT_NEAR(figureArea(nodes).perimeter, 30 + 5 * pi, 1e-9);
    EXPECT_EQ(figureSegmentAt(nodes, 1).value().lastNode, 3u);
    EXPECT_FALSE(figureSegmentAt(nodes, 2));
}

TEST(Figure, DegenerateArcsLeaveNoGap)
{
    // In turn: a middle point on the chord, a centre on the start and an arc without an end all
    // become straight lines; one node or none has no length.
    const std::pair<FigureNodes, double> cases[] = {
        {{node(0, 0), node(4, 0, ArcThroughPoint), node(10, 0), node(10, 5)}, 15},
        {{node(0, 0), node(0, 0, ArcClockwise), node(10, 0)}, 10},
        {{node(0, 0), node(0, 0), node(7, 0, ArcThroughPoint)}, 7},
        {{node(0, 0)}, 0},
        {{}, 0},
    };
    for (const auto& [nodes, length] : cases)
        EXPECT_NEAR(figurePath(nodes).length(), length, 1e-9);
}

TEST(Figure, StationsRunThroughCornersAndPastTheEnd)
{
    const StationPath path =
        figurePath(FigureNodes{node(0, 0, Straight, 100), node(4, 0, Straight, 103), node(4, 10)});
    // The first leg is 4 long and rises 3, so 5; the second counts its plan length 10, as the last
    // node has no elevation.
    EXPECT_NEAR(path.slopeLength(), 15, 1e-9);
    // On the corner the incoming leg sets the direction, and right of north is east.
    EXPECT_THAT(path.pointAt(4, 1), IsAt(4, 1));
    EXPECT_THAT(path.pointAt(24, 1), IsAt(3, 20));
    EXPECT_THAT(path.project({3, 6}), Optional(IsStationOffset(10, 1)));
    // Outside the bend the nearest point is the corner itself, 5 away on the left.
    EXPECT_THAT(path.project({7, -4}), Optional(IsStationOffset(4, -5)));
    EXPECT_FALSE(path.project({-1, -1}));
}

TEST(Figure, StrokesPassThroughEveryNode)
{
    const FigureNodes nodes{node(0, 0),          node(10, 0),          node(20, 5, Spline),
                            node(21, 6, Spline), node(20, 30, Spline), node(20, 35, ArcClockwise),
                            node(20, 40)};
    const auto strokes = figureStrokes(nodes, 8);
    ASSERT_THAT(strokes, SizeIs(3));
    EXPECT_THAT(strokes[0].vertices, SizeIs(2));
    EXPECT_EQ(strokes[1].lastNode, 4u);
    // 3 spans of 8 steps share their ends: 25 vertices. The whole figure has 2 + 25 + 9, less 2
    // shared at the joints = 34.
    ASSERT_THAT(strokes[1].vertices, SizeIs(25));
    EXPECT_THAT(strokes[1].vertices[8], IsAt(20, 5));
    // The short span between two long ones does not swing out.
    EXPECT_THAT(strokes[1].vertices[12], IsAt(20.5, 5.5, 0.15));
    EXPECT_THAT(strokes[2].vertices[4], IsAt(25, 35));
    EXPECT_THAT(figureVertices(nodes, 8), SizeIs(34));
}

TEST(Figure, ClosedSplineIsRoundAcrossItsClosingPoint)
{
    FigureNodes nodes;
    for (int azimuth = 0; azimuth <= 360; azimuth += 45)
        nodes.push_back({dcalc_trav({0, 0}, azimuth, 10), Spline});
    const std::vector<Coord3> vertices = figureVertices(nodes, 10);
    for (const Coord3& vertex : vertices)
        EXPECT_NEAR(dist({0, 0}, vertex), 10, 0.1);

    const StationPath path = StationPath::through(vertices);
    // Travel is clockwise from north, so due east is a quarter of the way round and the outside is
    // on the left: 10 - 12 = -2.
    EXPECT_THAT(path.project({0, 12}), Optional(IsStationOffset(path.length() / 4, -2)));
}

} // namespace
