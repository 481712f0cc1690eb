#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

/// Presses the left button at `from`, moves in four steps to `to` with it held, and lets go there.
inline void dragFinger(QWidget& widget, QPointF from, QPointF to)
{
    constexpr int kSteps = 4;
    const auto send = [&widget](QEvent::Type type, QPointF at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, widget.mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QApplication::sendEvent(&widget, &event);
    };
    send(QEvent::MouseButtonPress, from);
    for (int step = 1; step <= kSteps; ++step)
        send(QEvent::MouseMove, from + (to - from) * step / kSteps);
    send(QEvent::MouseButtonRelease, to);
}
