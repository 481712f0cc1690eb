#pragma once

#include "platform/scene/ScenePoint.h"

#include <functional>
#include <optional>
#include <vector>

struct ProfAlignTY;

/// A grade line or a vertical curve, between two internal stations.
struct ProfileSpan {
    double from;
    double to;
    bool isCurve;
};

/// The grade lines and the curves between them, in order.
[[nodiscard]] std::vector<ProfileSpan> profileSpans(const ProfAlignTY& profile);

/// The points at `steps` equal steps (at least one) from `from` to `to`, without those that `pointAt` does
/// not give.
[[nodiscard]] std::vector<ScenePoint>
sampleSpan(double from, double to, int steps,
           const std::function<std::optional<ScenePoint>(double)>& pointAt);
