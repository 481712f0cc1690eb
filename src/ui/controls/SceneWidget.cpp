/*
 * Pans the drawing by keeping the world point taken on press under the pointer through each move.
 */
#include "ui/controls/SceneWidget.h"

#include <QMouseEvent>

SceneWidget::SceneWidget(QWidget* parent) : QWidget(parent) {}

void SceneWidget::mousePressEvent(QMouseEvent* event)
{
    m_held = projection().toWorld(event->position());
}

void SceneWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_panEnabled || !(event->buttons() & Qt::LeftButton))
        return;
    m_camera.moveBy(m_held - projection().toWorld(event->position()));
    update();
}

void SceneWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers a double click in place of the second press, so the held point is taken afresh
    // for a drag that follows.
    mousePressEvent(event);
    // A tap on the border belongs to what lies around the drawing.
    const QPointF at = event->position();
    if (at.x() > 0 && at.y() > 0 && at.x() < width() && at.y() < height())
        emit doubleTapped();
}
