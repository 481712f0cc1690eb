#pragma once

#include "platform/scene/ScenePoint.h"

/// From where, and how much of, a scene is seen. The default looks straight down with north up.
struct SceneCamera {
    enum class Projection {
        Orthographic,
        Perspective,
        Stretched, ///< orthographic, with the field filling the window at unequal scales
    };

    ScenePoint position{0.0, 0.0, 1000.0};
    ScenePoint target;
    ScenePoint up{0.0, 1.0, 0.0};
    /// The least area shown around the target; the window shows more along one axis.
    double fieldWidth = 100.0;
    double fieldHeight = 100.0;
    Projection projection = Projection::Orthographic;

    friend bool operator==(const SceneCamera&, const SceneCamera&) = default;

    /// Unit vectors at right angles: to the right and to the top of the window, and into it.
    struct Axes {
        ScenePoint right;
        ScenePoint up;
        ScenePoint forward;
    };
    [[nodiscard]] Axes axes() const;
    [[nodiscard]] double distance() const { return (position - target).length(); }
    [[nodiscard]] bool looksStraightDown() const;

    /// Looks straight down on a rectangle enlarged on each side by `margin` times its size. Without
    /// width or height the other is used; without both only the target moves.
    void setVolume(double xMin, double xMax, double yMin, double yMax, double margin, bool stretched);
    /// Moves position and target together.
    void moveBy(const ScenePoint& step);
    /// Divides the field by `factor`: above 1 zooms in.
    void zoom(double factor);
    /// Carries the camera around the target, to the right and upwards, in degrees.
    void orbit(double right, double upwards);
    /// Turns the camera about its line of sight, so that the scene turns counter-clockwise.
    void roll(double degrees);
};
