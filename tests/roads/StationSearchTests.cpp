#include "RoadFixtures.h"

#include <random>

namespace {

/// Lines and curves of R 300 by turns, right and left, each `each` long.
AlignmentTY windingRoad(int count, double each)
{
    AlignmentTY road;
    road.staStart = 0;
    Coord2 at{1000, 2000};
    double direction = 30;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            LineTY line;
            line.SetStartEnd({at.north, at.east, 0}, {});
            line.UpdateEnd(direction, each);
            at = line.getEnd().plan();
            road.geometry.append(line);
            continue;
        }
        CurveTY curve;
        curve.CalcCurv(CurveMethod::RadiusLength,
                       {.start = at,
                        .turn = i % 4 == 1 ? Turn::Clockwise : Turn::CounterClockwise,
                        .dirStart = direction,
                        .radius = 300,
                        .length = each});
        at = curve.getEnd().plan();
        direction = curve.getDirEnd();
        road.geometry.append(curve);
    }
    return road;
}

/// Every element tried in order: the smallest offset, the earliest of equals; only lines at the ends extend.
std::optional<StationOffset> everyElement(const AlignmentTY& road, Coord2 position)
{
    std::optional<StationOffset> best;
    double station = road.startStation();
    const std::size_t count = road.geometry.GetElementCount();
    for (std::size_t i = 0; i < count; ++i) {
        const CoordGeomType& element = *road.geometry.GetElementAt(i);
        const double length = element.getLength();
        const auto foot = element.getDistanceOffsetAtPnt(position);
        const bool line = element.kind() == GeometryKind::Line;
        if (foot && (foot->station >= -kElementEndTolerance || (line && i == 0)) &&
            (foot->station <= length + kElementEndTolerance || (line && i + 1 == count)) &&
            (!best || std::abs(foot->offset) < std::abs(best->offset) - kLinearTolerance))
            best = StationOffset{station + foot->station, foot->offset};
        station += length;
    }
    return best;
}

TEST(StationSearch, PassingOverFarElementsFindsWhatTryingEveryOneFinds)
{
    const AlignmentTY road = windingRoad(90, 40);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> station(-50, 3650);
    std::uniform_real_distribution<double> offset(-150, 150);
    for (int i = 0; i < 2000; ++i) {
        const auto p = road.getPntAtStationOffset(station(random), offset(random));
        ASSERT_TRUE(p);
        const auto expected = everyElement(road, {p->north, p->east});
        const auto found = road.getStationOffsetAtPnt({p->north, p->east});
        ASSERT_EQ(found.has_value(), expected.has_value()) << i;
        if (found) {
            EXPECT_NEAR(found->station, expected->station, 1e-9) << i;
            EXPECT_NEAR(found->offset, expected->offset, 1e-9) << i;
        }
    }
}

TEST(StationSearch, AChangedElementIsSeenAtOnce)
{
    AlignmentTY road = windingRoad(40, 50);
    const Coord2 beside{1000, 1950}; // 50 west of the start, which lies on the first line
    ASSERT_TRUE(road.getStationOffsetAtPnt(beside));
    // Moved through the list, the first line now starts as far beyond the point as its end lies before it, so
    // that the point is its middle.
    auto& line = *static_cast<LineTY*>(road.geometry.GetElementAt(0));
    const Coord3 end = line.getEnd().coords();
    line.SetStartEnd({2 * beside.north - end.north, 2 * beside.east - end.east, 0}, end);
    const auto found = road.getStationOffsetAtPnt(beside);
    ASSERT_TRUE(found);
    EXPECT_NEAR(std::abs(found->offset), 0, 1e-6);
    // A copy of the road answers for itself.
    const AlignmentTY copy = road;
    road.geometry.remove(0);
    EXPECT_NEAR(std::abs(copy.getStationOffsetAtPnt(beside)->offset), 0, 1e-6);
}

} // namespace
