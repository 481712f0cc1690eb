#pragma once

#include "services/FigInfo.h"

#include <optional>
#include <vector>

/// How a segment is divided.
enum class PartitionMethod { Parts = 0, Interval = 1, ArcAngle = 2 };

/// Stations along a segment of horizontal length `length` at which new points divide it: `value` parts
/// (its whole part, at least 2), points every `value` project units, or every `value` degrees of an arc of
/// `radius`. None when the value does not divide the segment. No station lands on the segment's end.
[[nodiscard]] std::vector<double> partitionStations(double length, PartitionMethod method, double value,
                                                    std::optional<double> radius = {});

/// The segment that starts at `node` with points at `stations` put into it: a straight segment takes them as
/// corners, an arc about a centre becomes arcs of the same centre and sense. The points are `inserted`, in
/// station order; the rest of the figure is kept as it is.
[[nodiscard]] FigureNodes partitionedNodes(const FigInfo& figure, std::size_t node,
                                           const std::vector<Pnt>& inserted);
