/*
 * Works out how a chain of nodes grows by one point and what is left when points or one segment
 * go; each function reads the chain it is given and returns a new value. A node's type describes
 * the segment that arrives at it. An arc spans three nodes, with its centre or a point on it in
 * the middle, so the rules here judge that middle node together with its neighbours.
 */
#include "features/linework/FigureEditing.h"

#include "platform/geometry/Cogo.h"

#include <algorithm>

namespace {

using enum FigureSegmentType;

constexpr double kShortestSplineSpan = 0.00001;
constexpr double kShortestArcSpan = 0.001;

} // namespace

std::optional<FigureSegmentType> typeOfNextNode(const FigureNodes& nodes, const Pnt& point,
                                                FigureLineMode mode, bool counterClockwise)
{
    const FigureNode* last = nodes.empty() ? nullptr : &nodes.back();
    const bool repeats = last && last->point.name == point.name;
    const auto within = [&](double limit) { return last && dist(last->point.plan(), point.plan()) < limit; };

    switch (mode) {
    case FigureLineMode::None: break;
    case FigureLineMode::Straight:
        if (!repeats)
            return Straight;
        break;
    case FigureLineMode::Spline:
        if (!repeats && !within(kShortestSplineSpan))
            return Spline;
        break;
    case FigureLineMode::ArcThroughPoint:
    case FigureLineMode::ArcByCentre:
        // An empty chain offers no start for an arc, and after a middle node the next point has to
        // be the arc's end.
        if (!last || isArcMiddle(last->type) || within(kShortestArcSpan))
            break;
        if (mode == FigureLineMode::ArcThroughPoint)
            return ArcThroughPoint;
        return counterClockwise ? ArcCounterClockwise : ArcClockwise;
    }
    return std::nullopt;
}

FigureNodes withoutPoints(const FigureNodes& nodes, const std::function<bool(const Pnt&)>& gone)
{
    FigureNodes kept;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        FigureNode node = nodes[i];
        if (gone(node.point))
            continue;
        // Neighbours are looked up in `nodes`, not in `kept`, so a loss still shows after that
        // neighbour was skipped.
        const bool lostStart = i == 0 || gone(nodes[i - 1].point);
        const bool lostEnd = i + 1 < nodes.size() && gone(nodes[i + 1].point);
        if (isArcCentre(node.type) && (lostStart || lostEnd))
            continue;
        // An arc whose end was the figure's last point waits for a new one, as after an undone shot.
        if (node.type == ArcThroughPoint && (lostStart || (lostEnd && i + 2 < nodes.size())))
            node.type = Straight;
        // A, B, A without B would leave A twice in a row; one is kept.
        if (kept.empty() || kept.back().point.name != node.point.name)
            kept.push_back(node);
    }
    return kept;
}

std::optional<FigureRemains> withoutSegment(const FigureNodes& nodes, std::size_t node)
{
    if (node + 1 >= nodes.size())
        return std::nullopt;
    const std::size_t start = node > 0 && isArcMiddle(nodes[node].type) ? node - 1 : node;
    const std::size_t last = nodes.size() - 1;
    // An arc still without its end stops at the last node: for the chain S, C the end is 1, not 2.
    const std::size_t end = std::min(start + (isArcMiddle(nodes[start + 1].type) ? 2 : 1), last);

    FigureRemains remains;
    if (start > 0)
        remains.before.assign(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(start) + 1);
    if (end < last) {
        remains.after.assign(nodes.begin() + static_cast<std::ptrdiff_t>(end), nodes.end());
        // No segment arrives at this node any more, so an old type such as Spline must not stay on
        // it.
        remains.after.front().type = Straight;
    }
    return remains;
}
