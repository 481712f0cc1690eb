#include "bench/Figure.h"
#include "roads/AlignmentTY.h"
#include "roads/horizontal/CurveTY.h"
#include "roads/horizontal/LineTY.h"

#include <random>

namespace {

constexpr double kRoadLength = 20'000.0;
constexpr double kRadius = 2'000.0;
constexpr int kPoints = 10'000;
constexpr double kWidest = 20.0; // offsets of the points, either side

/// The same winding road in `count` elements, lines and curves by turns, curving right and left.
AlignmentTY windingRoad(int count)
{
    AlignmentTY road;
    road.staStart = 0.0;
    road.start.SetCoords({5'000'000.0, 500'000.0, 0.0});
    const double each = kRoadLength / count;
    Coord2 at = road.start.plan();
    double direction = 0.0;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            LineTY line;
            line.SetStartEnd({at.north, at.east, 0.0}, {});
            line.UpdateEnd(direction, each);
            at = line.getEnd().plan();
            road.geometry.append(std::move(line));
            continue;
        }
        CircularCurve known;
        known.start = at;
        known.dirStart = direction;
        known.turn = i % 4 == 1 ? Turn::Clockwise : Turn::CounterClockwise;
        known.radius = kRadius;
        known.length = each;
        CurveTY curve;
        (void)curve.CalcCurv(CurveMethod::RadiusLength, known);
        at = curve.getEnd().plan();
        direction = curve.getDirEnd();
        road.geometry.append(std::move(curve));
    }
    road.geometry.restation(0.0);
    return road;
}

/// Positions beside the road, the same for both forms of it.
std::vector<Coord2> pointsBeside(const AlignmentTY& road)
{
    std::mt19937 random(23);
    std::uniform_real_distribution<double> station(0.0, kRoadLength);
    std::uniform_real_distribution<double> offset(-kWidest, kWidest);
    std::vector<Coord2> points;
    for (int i = 0; i < kPoints; ++i) {
        const std::optional<Coord3> p = road.getPntAtStationOffset(station(random), offset(random));
        points.push_back({p->north, p->east});
    }
    return points;
}

/// Finds the station and offset of each of `points` on `road`.
void findStationOffsets(const AlignmentTY& road, const std::vector<Coord2>& points)
{
    double sum = 0.0;
    for (const Coord2& point : points)
        if (const std::optional<StationOffset> found = road.getStationOffsetAtPnt(point))
            sum += found->station;
    benchmark::DoNotOptimize(sum);
}

} // namespace

FIGURE(station_offset_10k)
{
    // The two roads take turns, so that a busy spell of the machine falls on both alike, and each turn
    // searches the points a few times over, so that a tick of the scheduler does not weigh.
    constexpr int kRounds = 15;
    constexpr int kSearches = 5;
    const AlignmentTY many = windingRoad(200);
    const AlignmentTY few = windingRoad(20);
    const std::vector<Coord2> besideMany = pointsBeside(many);
    const std::vector<Coord2> besideFew = pointsBeside(few);
    const auto [ours, reference] = bestSecondsByTurns(
        kRounds,
        [&] {
            for (int i = 0; i < kSearches; ++i)
                findStationOffsets(many, besideMany);
        },
        [&] {
            for (int i = 0; i < kSearches; ++i)
                findStationOffsets(few, besideFew);
        });
    return Figure::ratio(ours / kSearches, reference / kSearches, 1.5);
}
