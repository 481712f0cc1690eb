/*
 * Draws the offsets as red dots about a centred origin with dashed axes, using one scale for both
 * directions so that the pattern keeps its shape. setOffsets replaces the offsets and asks for a
 * repaint, and paintEvent works out the scale afresh.
 */
#include "cogo/pattern/PatternPreview.h"

#include "ui/theme/CHiDpi.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSide = 80;
constexpr double kAxisReach = 1.05;
constexpr double kMarkerRadius = 3.0;

} // namespace

PatternPreview::PatternPreview(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PatternPreview::setOffsets(std::vector<PatternOffset> offsets)
{
    m_offsets = std::move(offsets);
    update();
}

QSize PatternPreview::sizeHint() const
{
    return {CHiDpi::ScaleX(kSide), CHiDpi::ScaleY(kSide)};
}

QSize PatternPreview::minimumSizeHint() const
{
    return sizeHint();
}

void PatternPreview::paintEvent(QPaintEvent*)
{
    // The largest offsets in X and in Y fill the picture; an axis without offsets takes the other's reach.
    double mx = 0.0;
    double my = 0.0;
    for (const PatternOffset& o : m_offsets) {
        mx = std::max(mx, std::abs(o.x));
        my = std::max(my, std::abs(o.y));
    }
    if (mx == 0.0)
        mx = my;
    if (my == 0.0)
        my = mx;
    // With no offsets, or all of them at the origin, this keeps the scale from dividing by zero.
    if (mx == 0.0)
        mx = my = 1.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    // The smaller scale lets both axes fit. In an 80 by 80 widget the area is 72 by 72; reaches of
    // 10 and 5 give min(72 / 21, 72 / 10.5), about 3.43 pixels a unit.
    const double scale =
        std::min(area.width() / (2 * kAxisReach * mx), area.height() / (2 * kAxisReach * my));
    const QPointF centre = area.center();
    auto toPixel = [&](double x, double y) {
        // Screen Y grows downwards, so y is subtracted.
        return QPointF(centre.x() + x * scale, centre.y() - y * scale);
    };
    painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    painter.drawLine(toPixel(-kAxisReach * mx, 0), toPixel(kAxisReach * mx, 0));
    painter.drawLine(toPixel(0, -kAxisReach * my), toPixel(0, kAxisReach * my));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    for (const PatternOffset& o : m_offsets)
        painter.drawEllipse(toPixel(o.x, o.y), kMarkerRadius, kMarkerRadius);
}
