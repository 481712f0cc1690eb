#pragma once

#include "platform/scene/ScenePoint.h"

/// An affine transformation of space, in doubles. The default changes nothing.
struct SceneTransform {
    ScenePoint rowX{1.0, 0.0, 0.0};
    ScenePoint rowY{0.0, 1.0, 0.0};
    ScenePoint rowZ{0.0, 0.0, 1.0};
    ScenePoint shift;

    [[nodiscard]] static SceneTransform translation(const ScenePoint& by) { return {.shift = by}; }
    [[nodiscard]] static SceneTransform scaling(double x, double y, double z);
    /// Counter-clockwise by `degrees` as seen from the tip of `axis`.
    [[nodiscard]] static SceneTransform rotation(double degrees, const ScenePoint& axis = {0.0, 0.0, 1.0});

    /// This transformation followed by `next`: `scaling(...).then(rotation(...)).then(translation(...))`.
    [[nodiscard]] SceneTransform then(const SceneTransform& next) const;

    [[nodiscard]] ScenePoint mapDirection(const ScenePoint& v) const
    {
        return {rowX.dot(v), rowY.dot(v), rowZ.dot(v)};
    }
    [[nodiscard]] ScenePoint map(const ScenePoint& point) const { return mapDirection(point) + shift; }
    /// The smallest box along the axes that holds the transformed box.
    [[nodiscard]] SceneBox mapBox(const SceneBox& box) const;
    /// Neither turns nor tilts: the transformed box is then the box of what the box held.
    [[nodiscard]] bool keepsAxes() const
    {
        return rowX.y == 0.0 && rowX.z == 0.0 && rowY.x == 0.0 && rowY.z == 0.0 && rowZ.x == 0.0 &&
               rowZ.y == 0.0;
    }
};
