#include "features/linework/FigureMeasures.h"
#include "support/Testing.h"

#include <numbers>

namespace {

using enum FigureSegmentType;

FigureNode node(const char* name, double north, double east, double elev = 100,
                FigureSegmentType type = Straight)
{
    return {Pnt{.north = north, .east = east, .elev = elev, .name = QString::fromLatin1(name)}, type};
}

FigInfo figure(FigureNodes nodes)
{
    const bool closed = nodes.size() > 2 && nodes.front().point.name == nodes.back().point.name;
    return {.number = 1, .code = u"EP"_s, .codeIndex = 1, .closed = closed, .nodes = std::move(nodes)};
}

TEST(FigureMeasures, ArcThroughAPointHasItsTrueLengthAndEndTangent)
{
    // A quarter circle of radius 10 about the origin, from north to east.
    const FigInfo arc =
        figure({node("1", 10, 0, 100), node("2", 8, 6, 100, ArcThroughPoint), node("3", 0, 10, 103)});
    const double quarter = 10 * std::numbers::pi / 2;
    EXPECT_NEAR(GetSegmentLength(arc, 0, LengthKind::Horizontal), 15.708, 0.0005);
    EXPECT_NEAR(GetFigureLength(arc, LengthKind::Horizontal), quarter, 1e-6);
    // The rise is that of the end node, not of the centre.
    EXPECT_NEAR(GetFigureLength(arc, LengthKind::Slope), std::hypot(quarter, 3.0), 1e-6);
    // Clockwise about the origin, the arc arrives at the east point heading south.
    EXPECT_NEAR(GetSegmentAzimuth(arc, 2), 180.0, 1e-6);
}

TEST(FigureMeasures, AreasCountSplineNodesAndMajorArcs)
{
    const FigInfo rectangle =
        figure({node("1", 0, 0), node("2", 0, 20), node("3", 10, 20), node("4", 10, 0), node("1", 0, 0)});
    const std::optional<AreaResult> plain = ComputeArea(rectangle);
    ASSERT_TRUE(plain);
    EXPECT_NEAR(plain->area, 200, 1e-9);
    EXPECT_NEAR(plain->perimeter, 60, 1e-9);

    // The same outline with a spline node on a corner is still measured through that corner.
    const FigInfo splined = figure({node("1", 0, 0), node("2", 0, 20, 100, Spline),
                                    node("3", 10, 20, 100, Spline), node("4", 10, 0), node("1", 0, 0)});
    ASSERT_TRUE(ComputeArea(splined));
    EXPECT_NEAR(ComputeArea(splined)->area, 200, 1e-6);

    // Three quarters of a circle of radius 10 about C, closed by its chord: not the quarter on the other
    // side.
    const FigInfo major = figure(
        {node("A", 10, 0), node("C", 0, 0, 100, ArcCounterClockwise), node("B", 0, 10), node("A", 10, 0)});
    const std::optional<AreaResult> pie = ComputeArea(major);
    ASSERT_TRUE(pie);
    EXPECT_NEAR(pie->area, 0.75 * std::numbers::pi * 100 + 50, 1e-6);
}

TEST(FigureMeasures, OnlyAClosedFigureHasAnArea)
{
    EXPECT_FALSE(ComputeArea(figure({node("1", 0, 0), node("2", 0, 20), node("3", 10, 20)})));
}

} // namespace
