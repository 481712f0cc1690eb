#include "view/CKRVControl.h"

#include "ui/theme/Theme.h"
#include "view/MapTheme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr QSizeF kUsualSize{120.0, 80.0}; // design units
}

CKRVControl::CKRVControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize CKRVControl::sizeHint() const
{
    return (kUsualSize * CHiDpi::factor()).toSize();
}

void CKRVControl::CenterOn(double x, double y)
{
    m_camera.moveBy(ScenePoint{x, y, 0.0} - m_camera.target);
    update();
}

void CKRVControl::SetViewExtents(double x1, double x2, double y1, double y2, double margin, bool stretched)
{
    m_camera.setVolume(x1, x2, y1, y2, margin, stretched);
    update();
}

void CKRVControl::paintEvent(QPaintEvent*)
{
    const SceneTheme theme = currentMapTheme();
    QPainter painter(this);
    painter.fillRect(rect(), theme.background());
    paintScene(painter, segment(), projection(), theme);
    painter.setPen(Theme::kBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CKRVControl::mousePressEvent(QMouseEvent* event)
{
    m_held = projection().toWorld(event->position());
}

void CKRVControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_panEnabled || !(event->buttons() & Qt::LeftButton))
        return;
    m_camera.moveBy(m_held - projection().toWorld(event->position()));
    update();
}

void CKRVControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    emit doubleTapped();
}
