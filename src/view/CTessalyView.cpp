/*
 * Has the map view paint itself and turns mouse events into calls on an operator. A press chooses
 * the operator and notes its button, moves go to that operator, and the release of the same button
 * ends it.
 */
#include "view/CTessalyView.h"

#include "ui/theme/CHiDpi.h"
#include "view/KRVView.h"
#include "view/operators/CameraOperators.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double kLeastSide = 40.0; // design units

MapPointer pointerOf(const QMouseEvent& event)
{
    return {event.position(), event.modifiers()};
}

} // namespace

CTessalyView::CTessalyView(KRVView& view) : m_view(view)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(CHiDpi::ScaleX(kLeastSide), CHiDpi::ScaleY(kLeastSide));
}

// Clearing `m_active` cuts off a press in progress: its remaining moves and its release are
// ignored.
void CTessalyView::ReplaceOperator(std::shared_ptr<MapOperator> next)
{
    m_operator = std::move(next);
    m_active.reset();
}

void CTessalyView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_view.Redraw(painter);
}

void CTessalyView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)
        return;
    m_button = event->button();
    m_active = m_button == Qt::MiddleButton ? std::make_shared<KRVOpCameraPan>(m_view) : m_operator;
    m_active->OnLButtonDown(pointerOf(*event));
    update();
}

void CTessalyView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_active)
        return;
    m_active->OnLButtonDownAndMove(pointerOf(*event));
    update();
}

void CTessalyView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_active || event->button() != m_button)
        return;
    // Emptied before the calls below, so `activeOperator` gives null while they run; the local
    // pointer keeps the operator alive if it gets replaced meanwhile.
    const std::shared_ptr<MapOperator> finishing = std::move(m_active);
    update();
    m_view.UpdateDisplay();
    finishing->OnLButtonDownAndMove(pointerOf(*event));
    finishing->OnLButtonUp(pointerOf(*event));
}

void CTessalyView::wheelEvent(QWheelEvent* event)
{
    m_wheelAngle += event->angleDelta().y();
    // A step is 120 units. Three events of 50 make one step and carry 30 over; -300 makes -2 steps
    // and carries -60.
    const int steps = m_wheelAngle / QWheelEvent::DefaultDeltasPerStep;
    m_wheelAngle %= QWheelEvent::DefaultDeltasPerStep;
    for (int i = 0; i < std::abs(steps); ++i)
        m_view.camera().zoomStepAt(steps, event->position());
    update();
}
