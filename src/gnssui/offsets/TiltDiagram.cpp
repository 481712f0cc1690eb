#include "gnssui/offsets/TiltDiagram.h"

#include "ui/theme/CHiDpi.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

constexpr double kMargin = 0.05;    ///< of the box's width and height, on each side
constexpr double kNorthSize = 0.15; ///< of the area's smaller side
constexpr double kSquare = 1e-5;    ///< a box this close to square is fitted by the smaller side
constexpr int kTipRadius = 3;       ///< pixels
constexpr int kLetterGap = 4;       ///< pixels right of a candidate's mark
constexpr int kMinimumHeight = 80;  ///< design units
const std::array kColours{QColor(255, 0, 0), QColor(0, 187, 0), QColor(0, 0, 255)};

} // namespace

TiltDiagram::TiltDiagram(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(CHiDpi::ScaleY(kMinimumHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TiltDiagram::show(std::vector<std::optional<TiltCircle>> circles, std::optional<TiltTip> tip)
{
    m_circles = std::move(circles);
    m_tip = tip;
    update();
}

std::optional<TiltDiagram::Fit> TiltDiagram::fit(const std::vector<std::optional<TiltCircle>>& circles,
                                                 QRectF area)
{
    double west = 0, east = 0, south = 0, north = 0;
    bool any = false;
    for (const auto& circle : circles) {
        if (!circle)
            continue;
        const Coord2 c = circle->centre;
        const double r = circle->radius;
        west = any ? std::min(west, c.east - r) : c.east - r;
        east = any ? std::max(east, c.east + r) : c.east + r;
        south = any ? std::min(south, c.north - r) : c.north - r;
        north = any ? std::max(north, c.north + r) : c.north + r;
        any = true;
    }
    if (!any)
        return std::nullopt;
    const double width = (east - west) * (1 + 2 * kMargin);
    const double height = (north - south) * (1 + 2 * kMargin);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const double side = std::min(area.width(), area.height());
    const double scale = std::abs(width - height) <= kSquare
                             ? side / width
                             : std::min(area.width() / width, area.height() / height);
    return Fit{
        .scale = scale, .east0 = (west + east) / 2, .north0 = (south + north) / 2, .centre = area.center()};
}

void TiltDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(area);
    paintNorth(painter);
    const std::optional<Fit> f = fit(m_circles, area);
    if (!f)
        return;
    painter.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < m_circles.size() && i < kColours.size(); ++i) {
        if (!m_circles[i])
            continue;
        painter.setPen(QPen(kColours[i], 2));
        const double r = m_circles[i]->radius * f->scale;
        painter.drawEllipse(f->toPixel(m_circles[i]->centre), r, r);
    }
    if (!m_tip)
        return;
    painter.setPen(QPen(Qt::black, 2));
    const auto mark = [&](Coord2 at, const QString& letter) {
        const QPointF pixel = f->toPixel(at);
        painter.drawEllipse(pixel, kTipRadius, kTipRadius);
        if (!letter.isEmpty())
            painter.drawText(pixel + QPointF(kTipRadius + kLetterGap, 0), letter);
    };
    const bool two = m_tip->candidates == 2;
    mark(m_tip->first, two ? QStringLiteral("A") : QString());
    if (two)
        mark(m_tip->second, QStringLiteral("B"));
}

void TiltDiagram::paintNorth(QPainter& painter) const
{
    const double size = kNorthSize * std::min(width(), height());
    const QPointF top(width() - size, size * 0.25);
    QPainterPath arrow;
    arrow.moveTo(top);
    arrow.lineTo(top + QPointF(size / 3, size));
    arrow.lineTo(top + QPointF(-size / 3, size));
    arrow.closeSubpath();
    painter.fillPath(arrow, Qt::black);
}
