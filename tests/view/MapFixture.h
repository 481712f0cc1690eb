/*
 * Sends mouse events straight to a widget and offers a fixture that holds a map view over a model
 * of its own. Tests turn survey coordinates into pixels with `pixelOf` and aim the mouse there.
 */
#pragma once

#include "support/FakeShell.h"
#include "ui/units/CSurveyUtility.h"
#include "view/KRVModel.h"
#include "view/KRVView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

/// Sends one mouse event, whether or not the widget is on a screen.
inline void sendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = {})
{
    // As in Qt's own events, a move names no button but reports it as held, and a release names
    // the button but no longer reports it as held.
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, modifiers);
    QApplication::sendEvent(&widget, &event);
}

inline void dragMouse(QWidget& widget, QPointF from, QPointF to, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = {})
{
    constexpr int kSteps = 8;
    sendMouse(widget, QEvent::MouseButtonPress, from, button, modifiers);
    // Eight equal moves, the last exactly on `to`: a drag of 80 pixels advances 10 at a time.
    for (int step = 1; step <= kSteps; ++step)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / kSteps, button, modifiers);
    sendMouse(widget, QEvent::MouseButtonRelease, to, button, modifiers);
}

/// The map by itself, 800 x 400 pixels, without a main window or a project.
struct MapTest : testing::Test {
    MapTest() { map().resize(800, 400); }

    QWidget& map() { return *view.widget(); }
    QImage shot() { return map().grab().toImage(); }
    QPointF pixelOf(Coord3 point) { return *view.projection().toPixel(*model.toScene(point)); }
    const SceneCamera& camera() { return view.camera().GetCamera(); }

    // Members are built in this order, and both `view` and `drawing` need `model` before them.
    FakeApp app;
    CSurveyUtility units;
    KRVModel model;
    KRVView view{model};
    SceneSegment drawing = model.modelSegment();
};
