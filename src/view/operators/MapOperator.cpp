/*
 * Tells a tap from a drag by one threshold, scaled to the display, and paints the dragged
 * rectangle.
 */
#include "view/operators/MapOperator.h"

#include "platform/scene/ScenePainter.h"
#include "ui/theme/CHiDpi.h"

#include <QPainter>

namespace {
constexpr double kFingerSlip = 6.0; // design units
constexpr int kRectangleOpacity = 30;
} // namespace

bool MapOperator::isDrag(const QPointF& from, const QPointF& to)
{
    return QLineF(from, to).length() > CHiDpi::ScaleX(kFingerSlip);
}

QRectF RectangleOperator::rectangle() const
{
    // Normalised because a drag up or to the left would give negative sizes.
    return QRectF(m_first, m_last).normalized();
}

void RectangleOperator::paint(QPainter& painter, const SceneTheme& theme) const
{
    if (isTap())
        return;
    QColor colour = theme.colour(theme.dark ? CadColour::Yellow : CadColour::Blue);
    painter.setPen(QPen(colour, theme.scale));
    // Comes after the pen is set, so the outline stays opaque.
    colour.setAlpha(kRectangleOpacity);
    painter.setBrush(colour);
    painter.drawRect(rectangle());
}
