/*
 * Divides a segment in two steps. First the division the user asked for is turned into stations
 * along the segment, then the points made at those stations are put into the figure's chain of
 * nodes. A division that makes no sense or would give too many points yields no stations at all,
 * so an empty result means there is nothing to insert.
 */
#include "features/linework/LinePartition.h"

#include <cmath>
#include <numbers>

namespace {

/// A station this near the end is the end, not a new point.
constexpr double kEndTolerance = 1e-6;
/// More new points than this is no division a surveyor meant; it would also hang the preview.
constexpr std::size_t kMostPoints = 10'000;

// `step` must be positive. Each station is multiplied out rather than summed, so rounding does not
// build up. Step 3 gives 3, 6, 9 on length 10, but only 3, 6 on length 9.
std::vector<double> every(double step, double length)
{
    std::vector<double> stations;
    for (int i = 1;; ++i) {
        const double station = i * step;
        if (station >= length - kEndTolerance || stations.size() >= kMostPoints)
            break;
        stations.push_back(station);
    }
    return stations;
}

} // namespace

std::vector<double> partitionStations(double length, PartitionMethod method, double value,
                                      std::optional<double> radius)
{
    if (!defined(length, value) || length <= 0)
        return {};
    switch (method) {
    case PartitionMethod::Parts: {
        const double parts = std::floor(value);
        // Tested before the conversion to int below, which a huge value would overflow. A value of
        // 3.7 counts as 3 and divides length 12 at 4 and 8.
        if (parts < 2 || parts > double(kMostPoints))
            return {};
        std::vector<double> stations;
        for (int i = 1; i < int(parts); ++i)
            stations.push_back(i * length / parts);
        return stations;
    }
    case PartitionMethod::Interval:
        if (value <= 0 || value >= length || length / value > double(kMostPoints))
            return {};
        return every(value, length);
    case PartitionMethod::ArcAngle: {
        // Written as a negation so that a radius that is not a number is refused too.
        if (!radius || !(*radius > 0))
            return {};
        const double circumference = *radius * 2 * std::numbers::pi;
        // The angle the whole arc spans. Radius 100 and length 157.08 give 90 degrees; a value of
        // 30 then means steps of 52.36, with points at 52.36 and 104.72.
        const double angle = length / circumference * 360.0;
        if (value <= 0 || value >= angle || angle / value > double(kMostPoints))
            return {};
        return every(value * circumference / 360.0, length);
    }
    }
    return {};
}

FigureNodes partitionedNodes(const FigInfo& figure, std::size_t node, const std::vector<Pnt>& inserted)
{
    FigureNodes nodes;
    const FigureNodes& old = figure.nodes;
    for (std::size_t i = 0; i < old.size(); ++i) {
        // The new points go in right after the start node. S, E with P becomes S, P, E; an arc S,
        // C, E about centre C with P and Q becomes S, C, P, C, Q, C, E, where the last C is the
        // old node.
        if (i == node + 1) {
            const bool arc = isArcCentre(old[i].type);
            for (const Pnt& point : inserted) {
                // Each part of an arc turns about the same centre, the same way.
                if (arc)
                    nodes.push_back({old[i].point, old[i].type});
                nodes.push_back({point, FigureSegmentType::Straight});
            }
        }
        nodes.push_back(old[i]);
    }
    return nodes;
}
