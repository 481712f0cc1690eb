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

void expectSameAsEveryElement(const AlignmentTY& road, Coord2 position, const std::string& where)
{
    const auto expected = everyElement(road, position);
    const auto found = road.getStationOffsetAtPnt(position);
    ASSERT_EQ(found.has_value(), expected.has_value()) << where;
    if (found) {
        EXPECT_NEAR(found->station, expected->station, 1e-9) << where;
        EXPECT_NEAR(found->offset, expected->offset, 1e-9) << where;
    }
}

TEST(StationSearch, PassingOverFarElementsFindsWhatTryingEveryOneFinds)
{
    // Beside the road, beyond its ends, and far off it, where the nearest element lies many cells away.
    struct Case {
        int count;
        double each;
        double widest;
    };
    for (const Case& c : {Case{90, 40, 150}, Case{9, 400, 150}, Case{90, 40, 5000}, Case{200, 3, 20}}) {
        const AlignmentTY road = windingRoad(c.count, c.each);
        const double length = c.count * c.each;
        std::mt19937 random(5);
        std::uniform_real_distribution<double> station(-50, length + 50);
        std::uniform_real_distribution<double> offset(-c.widest, c.widest);
        for (int i = 0; i < 2000; ++i) {
            const auto p = road.getPntAtStationOffset(station(random), offset(random));
            ASSERT_TRUE(p);
            expectSameAsEveryElement(road, {p->north, p->east},
                                     std::to_string(c.count) + "/" + std::to_string(i));
        }
    }
}

TEST(StationSearch, AtAJointTheEarlierElementIsTaken)
{
    // On the normal through a joint the feet on both elements have the same offset.
    const AlignmentTY road = windingRoad(30, 40);
    for (int joint = 1; joint < 30; ++joint) {
        for (const double offset : {-12.5, 0.0, 7.0}) {
            const auto p = road.getPntAtStationOffset(joint * 40.0, offset);
            ASSERT_TRUE(p);
            expectSameAsEveryElement(road, {p->north, p->east}, std::to_string(joint));
            const auto found = road.getStationOffsetAtPnt({p->north, p->east});
            ASSERT_TRUE(found);
            EXPECT_NEAR(found->station, joint * 40.0, 1e-6) << joint;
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
