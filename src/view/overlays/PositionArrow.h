#pragma once

#include "services/MapViewBase.h"

#include <optional>

/// The arrow at the prism or the antenna: filled and turned to the heading while it moves, hollow while it
/// stands. It is painted over the finished map, so moving it costs the same whatever the map holds.
class PositionArrow {
public:
    /// What the arrow relates to.
    struct Context {
        std::optional<ScenePoint>
            instrument;             ///< a dotted line leads there, and a standing arrow points there
        double headingOffset = 0.0; ///< degrees from the heading's north to the grid's
    };

    /// Takes a new position. False when it looks the same: standing, and moved by under 1 % of `field` from
    /// where it was last drawn.
    bool DrawPositionArrow(const ScenePoint& at, double speed, double heading, double field);
    /// Returns whether it was shown.
    bool clear();
    [[nodiscard]] std::optional<ScenePoint> position() const { return m_at; }

    void paint(QPainter& painter, const SceneProjection& projection, const SceneTheme& theme,
               const Context& context) const;

private:
    [[nodiscard]] ScenePoint direction(const Context& context) const;

    std::optional<ScenePoint> m_at;
    ScenePoint m_drawn; ///< where the position was when it last counted
    double m_speed = 0.0;
    double m_heading = 0.0;
};
