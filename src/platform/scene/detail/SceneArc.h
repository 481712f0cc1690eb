#pragma once

#include "platform/scene/ScenePoint.h"

#include <optional>

/// An arc in space: `centre + u cos(t) + v sin(t)` for t from 0 to `sweep` radians.
struct SceneArc {
    ScenePoint centre;
    ScenePoint u;
    ScenePoint v;
    double sweep = 0.0;

    /// From `start` through `middle` to `end`, or all the way round. None for points in line.
    [[nodiscard]] static std::optional<SceneArc> through(const ScenePoint& start, const ScenePoint& middle,
                                                         const ScenePoint& end, bool fullCircle);
    /// The arc of an ellipse, in the plane of the three points, that is a circle as seen from above.
    [[nodiscard]] static std::optional<SceneArc>
    inPlanThrough(const ScenePoint& start, const ScenePoint& middle, const ScenePoint& end);

    [[nodiscard]] ScenePoint at(double t) const { return centre + u * std::cos(t) + v * std::sin(t); }
    [[nodiscard]] SceneBox bounds() const;
};
