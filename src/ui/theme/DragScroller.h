#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QMouseEvent;
class QWidget;

/// Makes every list, form and report of the application scroll under a dragging finger.
/// A drag cancels the tap it began with.
class DragScroller : public QObject {
public:
    /// Set this property to true on a widget that needs drags for itself, such as a sketch area.
    static constexpr const char* kOwnsDrags = "ownsDrags";

    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(QWidget& widget, const QMouseEvent& event);
    bool move(const QMouseEvent& event);

    QPointer<QWidget> m_pressed;
    QPointer<QAbstractScrollArea> m_area;
    QPoint m_origin;
    QPoint m_startScroll;
    bool m_dragging = false;
};
