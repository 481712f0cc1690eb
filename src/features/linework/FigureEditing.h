#pragma once

#include "platform/geometry/FigureNode.h"
#include "services/FigureLineMode.h"

#include <functional>
#include <optional>

// How a chain of nodes grows and shrinks. Nothing here stores or draws.

/// The type that `point` gets when it follows `nodes` in this mode; nothing when it is not added: it repeats
/// the last node, or is the middle of an arc that has no start or already has a middle.
[[nodiscard]] std::optional<FigureSegmentType> typeOfNextNode(const FigureNodes& nodes, const Pnt& point,
                                                              FigureLineMode mode, bool counterClockwise);

/// The chain without the nodes whose point is `gone`; their neighbours are joined. An arc that loses an end
/// becomes straight, and its centre goes with it rather than become a corner.
[[nodiscard]] FigureNodes withoutPoints(const FigureNodes& nodes,
                                        const std::function<bool(const Pnt&)>& gone);

/// What is left on either side of a removed segment. A side that holds no segment is empty.
struct FigureRemains {
    FigureNodes before;
    FigureNodes after;
};

/// Takes out the segment that leaves `node`, an arc as a whole. Nothing when no segment leaves it.
[[nodiscard]] std::optional<FigureRemains> withoutSegment(const FigureNodes& nodes, std::size_t node);
