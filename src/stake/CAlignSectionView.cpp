#include "stake/CAlignSectionView.h"

#include "platform/base/Defined.h"
#include "ui/theme/CHiDpi.h"
#include "ui/theme/Theme.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The window when the section has nothing to fit: 50 either side, 2 high.
constexpr double kEmptyHalfWidth = 50.0;
constexpr double kEmptyHeight = 2.0;
// Room above and below the section, as a part of its height.
constexpr double kMargin = 0.1;
// Size of the section point's marker and the stake point's ring, design units.
constexpr int kMarker = 4;
constexpr int kRing = 6;

} // namespace

CAlignSectionView::CAlignSectionView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void CAlignSectionView::dockToParentBottom()
{
    if (!parentWidget() || m_docked)
        return;
    m_docked = true;
    parentWidget()->installEventFilter(this);
    placeDocked();
}

void CAlignSectionView::placeDocked()
{
    const QRect area = parentWidget()->rect();
    setGeometry(area.left(), area.bottom() - area.height() / 3, area.width(), area.height() / 3);
}

bool CAlignSectionView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_docked && watched == parentWidget() && event->type() == QEvent::Resize)
        placeDocked();
    return QWidget::eventFilter(watched, event);
}

QSize CAlignSectionView::sizeHint() const
{
    return {CHiDpi::ScaleX(300), CHiDpi::ScaleY(70)};
}

QSize CAlignSectionView::minimumSizeHint() const
{
    return {CHiDpi::ScaleX(120), CHiDpi::ScaleY(60)};
}

void CAlignSectionView::setPicture(Picture picture, bool fitView)
{
    m_picture = std::move(picture);
    if (fitView || !m_fitted || !m_userZoomed) {
        fit();
    } else {
        // Zoomed in: the same scale, centred on the section point.
        const SectionVertex at = m_picture.sectionPoint;
        if (defined(at.position, at.elevation))
            m_window.moveCenter({at.position, at.elevation});
    }
    update();
}

void CAlignSectionView::fit()
{
    double minOffset = kUndefined;
    double maxOffset = kUndefined;
    double minElevation = kUndefined;
    double maxElevation = kUndefined;
    std::vector<SectionVertex> fitted;
    for (const PntList2D& line : m_picture.lines)
        fitted.insert(fitted.end(), line.begin(), line.end());
    if (m_picture.rod && defined(m_picture.rod->position, m_picture.rod->elevation))
        fitted.push_back(*m_picture.rod);
    for (const auto& [from, to] : m_picture.slopes)
        if (defined(from.position, from.elevation))
            fitted.push_back(from);
    for (const SectionVertex& vertex : fitted) {
        minOffset = defined(minOffset) ? std::min(minOffset, vertex.position) : vertex.position;
        maxOffset = defined(maxOffset) ? std::max(maxOffset, vertex.position) : vertex.position;
        minElevation = defined(minElevation) ? std::min(minElevation, vertex.elevation) : vertex.elevation;
        maxElevation = defined(maxElevation) ? std::max(maxElevation, vertex.elevation) : vertex.elevation;
    }
    if (!defined(minOffset)) {
        minOffset = -kEmptyHalfWidth;
        maxOffset = kEmptyHalfWidth;
        const double at = defined(m_picture.sectionPoint.elevation) ? m_picture.sectionPoint.elevation : 0.0;
        minElevation = at - kEmptyHeight / 2;
        maxElevation = at + kEmptyHeight / 2;
    }
    // The centre line is always in sight.
    minOffset = std::min(minOffset, 0.0);
    maxOffset = std::max(maxOffset, 0.0);
    if (maxOffset - minOffset < 0.1)
        maxOffset = minOffset + 0.1;
    if (maxElevation - minElevation < 0.01)
        maxElevation = minElevation + kEmptyHeight;
    const double margin = (maxElevation - minElevation) * kMargin;
    // The markers at the outermost vertices stay whole.
    const double side = (maxOffset - minOffset) * kMargin / 2;
    m_window = QRectF(QPointF(minOffset - side, minElevation - margin),
                      QPointF(maxOffset + side, maxElevation + margin));
    m_fitted = true;
}

void CAlignSectionView::zoom(double factor)
{
    if (factor <= 0.0)
        return;
    QPointF centre = m_window.center();
    const SectionVertex at = m_picture.sectionPoint;
    if (defined(at.position, at.elevation))
        centre = {at.position, at.elevation};
    const QSizeF size = m_window.size() / factor;
    m_window = QRectF(QPointF(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size);
    m_userZoomed = true;
    update();
}

void CAlignSectionView::reset()
{
    m_userZoomed = false;
    fit();
    update();
}

QRectF CAlignSectionView::drawingArea() const
{
    const double pad = CHiDpi::ScaleX(kRing) + 2.0;
    return QRectF(rect()).adjusted(pad, pad, -pad, -pad);
}

QPointF CAlignSectionView::toSection(QPointF pixel) const
{
    const QRectF area = drawingArea();
    return {m_window.left() + (pixel.x() - area.left()) / area.width() * m_window.width(),
            m_window.top() + (area.bottom() - pixel.y()) / area.height() * m_window.height()};
}

void CAlignSectionView::mousePressEvent(QMouseEvent* event)
{
    m_held = toSection(event->position());
}

void CAlignSectionView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_window.isEmpty())
        return;
    // The point first touched stays under the finger.
    m_window.translate(m_held - toSection(event->position()));
    update();
}

void CAlignSectionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    const QPointF at = event->position();
    if (at.x() > 0 && at.y() > 0 && at.x() < width() && at.y() < height())
        emit doubleTapped();
}

QPointF CAlignSectionView::toWidget(SectionVertex vertex) const
{
    const QRectF area = drawingArea();
    const double x = area.left() + (vertex.position - m_window.left()) / m_window.width() * area.width();
    const double y = area.bottom() - (vertex.elevation - m_window.top()) / m_window.height() * area.height();
    return {x, y};
}

void CAlignSectionView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::kSurface);
    painter.setPen(QPen(Theme::kBorder, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_window.isEmpty())
        return;
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));

    // The centre line, far beyond the section's height.
    painter.setPen(QPen(Theme::kInk, 1));
    const double h = m_window.height();
    painter.drawLine(toWidget({0.0, m_window.top() - 20 * h}), toWidget({0.0, m_window.bottom() + 20 * h}));

    const QColor blue = Theme::kAccent;
    painter.setPen(QPen(blue, 2));
    for (const PntList2D& line : m_picture.lines) {
        QPainterPath path;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const QPointF p = toWidget(line[i]);
            i == 0 ? path.moveTo(p) : path.lineTo(p);
        }
        painter.drawPath(path);
        painter.setBrush(blue);
        for (const SectionVertex& vertex : line)
            painter.drawEllipse(toWidget(vertex), 2.0, 2.0);
        painter.setBrush(Qt::NoBrush);
    }

    const SectionVertex at = m_picture.sectionPoint;
    if (defined(at.position, at.elevation)) {
        const double r = CHiDpi::ScaleX(kMarker);
        painter.setPen(QPen(Theme::kInk, 1));
        painter.setBrush(Theme::kWarning);
        painter.drawRect(QRectF(toWidget(at) - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        painter.setBrush(Qt::NoBrush);
    }
    if (m_picture.stakePoint && defined(m_picture.stakePoint->position, m_picture.stakePoint->elevation)) {
        const double r = CHiDpi::ScaleX(kRing);
        painter.setPen(QPen(Theme::kBad, 2));
        painter.drawEllipse(toWidget(*m_picture.stakePoint), r, r);
    }
    painter.setPen(QPen(Theme::kInk, 1, Qt::DashLine));
    for (const auto& [from, to] : m_picture.slopes)
        if (defined(from.position, from.elevation, to.position, to.elevation))
            painter.drawLine(toWidget(from), toWidget(to));
    if (m_picture.rod && defined(m_picture.rod->position, m_picture.rod->elevation)) {
        const double r = CHiDpi::ScaleX(kRing);
        painter.setPen(QPen(Theme::kBad, 2));
        painter.setBrush(m_picture.rodWithin ? QBrush(Theme::kBad) : QBrush(Qt::NoBrush));
        painter.drawEllipse(toWidget(*m_picture.rod), r, r);
        painter.setBrush(Qt::NoBrush);
    }
}
