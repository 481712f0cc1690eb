/*
 * Paints the circular level with its two bars from the positions that the bubble logic computes.
 * The view hands the logic its pixel geometry on construction and on each resize; painting then
 * asks for the bubble's offsets and adds them to its own centres. The logic is held by reference
 * and must exist whenever the view paints or resizes.
 */
#include "tsui/level/BubbleView.h"

#include "ui/theme/CHiDpi.h"

#include <QPainter>

namespace {

constexpr int kRadius = 45;   ///< design units
constexpr int kBarLength = 7; ///< design units for each division
// Makes the widget 2 * 45 + 14 + 4 = 108 design units a side; the 4 leaves a margin of 2 at each
// edge for the pen.
constexpr int kBarRoom = 14;  ///< design units beside the circle for a bar
constexpr int kBubble = 8;    ///< design units: the bubble's radius

const QColor kInside(0, 128, 0);
const QColor kOutside(255, 0, 0);

} // namespace

BubbleView::BubbleView(CLevelBubbleLogic& logic, QWidget* parent) : QWidget(parent), m_logic(logic)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Gives the logic its geometry before any real resize arrives. The handler ignores its
    // argument, so null will do.
    resizeEvent(nullptr);
}

QSize BubbleView::sizeHint() const
{
    const int side = CHiDpi::ScaleX(2 * kRadius + kBarRoom + 4);
    return {side, side};
}

void BubbleView::resizeEvent(QResizeEvent*)
{
    // The bubble's travel is the circle's radius less its own, 45 - 8 = 37 units, so at that
    // offset its rim just touches the outline.
    m_logic.SetGeometry(
        {.circleRadius = CHiDpi::ScaleX(kRadius - kBubble), .barLength = CHiDpi::ScaleX(kBarLength)});
}

void BubbleView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int radius = CHiDpi::ScaleX(kRadius);
    const int room = CHiDpi::ScaleX(kBarRoom);
    const QPoint centre(radius + 2, radius + 2);
    const QColor ink = palette().color(QPalette::WindowText);

    painter.setPen(QPen(ink, 2));
    painter.drawEllipse(centre, radius, radius);
    painter.drawEllipse(centre, radius / 4, radius / 4);
    painter.drawLine(centre - QPoint(radius, 0), centre + QPoint(radius, 0));
    painter.drawLine(centre - QPoint(0, radius), centre + QPoint(0, radius));
    // The bars: across under the circle, along to its right.
    const QRect across(2, 2 * radius + room / 3, 2 * radius, room / 2);
    // At a scale of 1 the bar starts at 90 + 14 / 3 = 94 and is 7 wide, which keeps it clear of
    // the circle's edge at 92.
    const QRect along(2 * radius + room / 3, 2, room / 2, 2 * radius);
    painter.drawRect(across);
    painter.drawRect(along);

    const std::optional<CLevelBubbleLogic::Bubble> bubble = m_logic.ComputeBubble();
    if (!bubble || !m_logic.IsTiltAvailable())
        return;
    // Tilt 2 belongs to the across bar and tilt 1 to the along bar. Each bar takes the colour of
    // its own axis, while the round bubble turns red when either is out.
    const bool acrossOut = m_logic.IsTilt2Out(m_tolerance);
    const bool alongOut = m_logic.IsTilt1Out(m_tolerance);
    const int size = CHiDpi::ScaleX(kBubble);
    painter.setPen(Qt::NoPen);
    painter.setBrush(acrossOut || alongOut ? kOutside : kInside);
    painter.drawEllipse(centre + bubble->circle, size, size);
    painter.setBrush(acrossOut ? kOutside : kInside);
    painter.drawEllipse(QPoint(across.center().x() + bubble->bars.x(), across.center().y()), size / 2,
                        across.height() / 2);
    painter.setBrush(alongOut ? kOutside : kInside);
    painter.drawEllipse(QPoint(along.center().x(), along.center().y() + bubble->bars.y()), along.width() / 2,
                        size / 2);
}
