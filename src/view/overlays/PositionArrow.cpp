#include "view/overlays/PositionArrow.h"

#include "platform/geometry/Angles.h"
#include "platform/scene/Scene.h"

#include <QPainter>

namespace {

constexpr double kMovingSpeed = 0.1;
constexpr double kUnseenShare = 0.01; // of the field
constexpr double kArrowWidth = 10.0;  // design units; it is one and a half times as long

} // namespace

bool PositionArrow::DrawPositionArrow(const ScenePoint& at, double speed, double heading, double field)
{
    const double unseen = field * kUnseenShare;
    // Measured from where it last counted, so that a slow creep shows once it adds up.
    if (m_at && speed < kMovingSpeed && m_speed < kMovingSpeed && std::abs(at.x - m_drawn.x) < unseen &&
        std::abs(at.y - m_drawn.y) < unseen) {
        // Kept all the same: zooming in must show the true place.
        m_at = at;
        return false;
    }
    m_at = at;
    m_drawn = at;
    m_speed = speed;
    m_heading = defined(heading) ? heading : 0.0;
    return true;
}

bool PositionArrow::clear()
{
    return std::exchange(*this, {}).m_at.has_value();
}

ScenePoint PositionArrow::direction(const Context& context) const
{
    const bool moving = m_speed > kMovingSpeed;
    if (!moving && context.instrument)
        return {context.instrument->x - m_at->x, context.instrument->y - m_at->y, 0.0};
    const double azimuth = (moving ? m_heading : 0.0) + context.headingOffset;
    return {sinDeg(azimuth), cosDeg(azimuth), 0.0};
}

void PositionArrow::paint(QPainter& painter, const SceneProjection& projection, const SceneTheme& theme,
                          const Context& context) const
{
    if (!m_at)
        return;
    if (context.instrument) {
        // Through the scene's painter, which cuts a sight line of any length to the window.
        const Scene sight;
        sight.root().setLinePattern(LinePattern::Dotted).addLine(*m_at, *context.instrument);
        paintScene(painter, sight.root(), projection, theme);
    }
    const std::optional<QPointF> pixel = projection.toPixel(*m_at);
    const double size = kArrowWidth * theme.scale;
    if (!pixel || !projection.viewport().adjusted(-size, -size, size, size).contains(*pixel))
        return;

    const ScenePoint onScreen = projection.worldToEye().mapDirection(direction(context));
    const QColor blue = theme.colour(CadColour::Blue);
    const bool moving = m_speed > kMovingSpeed;
    const QPolygonF triangle({{-0.5 * size, 0.5 * size}, {0.5 * size, 0.5 * size}, {0.0, -size}});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(*pixel);
    painter.rotate(onScreen.planLength() > 0.0 ? toDegrees(std::atan2(onScreen.x, -onScreen.y)) : 0.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(theme.background(), 2.5 * theme.scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(triangle);
    painter.setBrush(moving ? QBrush(blue) : QBrush());
    painter.setPen(QPen(blue, theme.scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(triangle);
    paintMarkerSymbol(painter, MarkerSymbol::Dot, {}, 0.5 * size, moving ? theme.background() : blue);
    painter.restore();
}
