/*
 * Turns mouse drags into scrolling, as an event filter that sees events before the widgets do. A
 * press looks for the area to scroll and records where finger and scroll bars start; moves scroll
 * it once they pass a threshold, and the release ends the drag. Returning true keeps an event from
 * the widget, which is how a drag is prevented from also acting as a tap.
 */
#include "ui/theme/DragScroller.h"

#include "ui/theme/CHiDpi.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <utility>

namespace {

/// A gloved finger wanders this far, in design units, during a tap.
constexpr int kDragThreshold = 8;

bool canScroll(const QAbstractScrollArea& area)
{
    return area.verticalScrollBar()->maximum() > 0 || area.horizontalScrollBar()->maximum() > 0;
}

QAbstractScrollArea* areaToDrag(QWidget& pressed)
{
    // The search goes outwards and ends at the window, so a dialog never drags the screen behind
    // it. An area with nothing to scroll is passed over in favour of one around it.
    for (QWidget* widget = &pressed; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget->property(DragScroller::kOwnsDrags).toBool() || qobject_cast<QAbstractSlider*>(widget) ||
            qobject_cast<QHeaderView*>(widget))
            return nullptr;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget); area && canScroll(*area))
            return area;
    }
    return nullptr;
}

/// Plain text scrolls by lines, everything else by pixels.
int pixelsPerVerticalStep(const QAbstractScrollArea& area)
{
    return qobject_cast<const QPlainTextEdit*>(&area) ? area.fontMetrics().lineSpacing() : 1;
}

} // namespace

bool DragScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second of two quick presses arrives as a double click and must be able to start a drag
    // too.
    case QEvent::MouseButtonDblClick:
        press(*static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove: return move(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        m_pressed = nullptr;
        m_area = nullptr;
        // The release that ends a drag is swallowed, so it does not click the pressed widget.
        return std::exchange(m_dragging, false);
    default: return false;
    }
}

void DragScroller::press(QWidget& widget, const QMouseEvent& event)
{
    const QPoint position = event.globalPosition().toPoint();
    // Qt offers a press that a widget ignores to its parent, and the filter sees it again at the
    // same position. The innermost widget must stay recorded, as move() checks whether it is a
    // field or a button.
    const bool passedToParent = m_pressed && position == m_origin && widget.isAncestorOf(m_pressed);
    if (passedToParent || event.button() != Qt::LeftButton)
        return;

    m_dragging = false;
    m_pressed = &widget;
    m_origin = position;
    m_area = areaToDrag(widget);
    if (m_area)
        m_startScroll = {m_area->horizontalScrollBar()->value(), m_area->verticalScrollBar()->value()};
}

bool DragScroller::move(const QMouseEvent& event)
{
    if (!m_area || !event.buttons().testFlag(Qt::LeftButton))
        return false;

    const QPoint moved = event.globalPosition().toPoint() - m_origin;
    if (!m_dragging) {
        // In a field, a sideways drag selects text.
        const bool inField = qobject_cast<QLineEdit*>(m_pressed);
        // At factor 2 the threshold is 16 pixels: a move by (10, 5) counts 15 and is still a tap.
        // Such small moves are withheld from the widget, except in a field, which needs them for
        // selecting text.
        if ((inField ? qAbs(moved.y()) : moved.manhattanLength()) < CHiDpi::ScaleY(kDragThreshold))
            return !inField;
        m_dragging = true;
        if (auto* button = qobject_cast<QAbstractButton*>(m_pressed))
            button->setDown(false);
    }
    // Positions are reckoned from the start of the drag, so rounding does not add up. In plain
    // text with 20-pixel lines, 45 pixels down scroll back by 2 lines.
    m_area->horizontalScrollBar()->setValue(m_startScroll.x() - moved.x());
    m_area->verticalScrollBar()->setValue(m_startScroll.y() - moved.y() / pixelsPerVerticalStep(*m_area));
    return true;
}
