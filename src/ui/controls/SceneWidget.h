#pragma once

#include "platform/scene/SceneCamera.h"
#include "platform/scene/SceneProjection.h"

#include <QWidget>

/// A small drawing of its own beside a dialog's fields, seen through its own camera. Dragging pans it so that
/// the point first touched stays under the finger; a double tap inside its border asks for the main map.
class SceneWidget : public QWidget {
    Q_OBJECT

public:
    explicit SceneWidget(QWidget* parent = nullptr);

    /// How the camera shows the drawing in the widget.
    [[nodiscard]] SceneProjection projection() const { return {m_camera, size()}; }
    void setPanEnabled(bool enabled) { m_panEnabled = enabled; }

signals:
    /// The user wants to see the main map: the owner steps aside and shows it.
    void doubleTapped();

protected:
    [[nodiscard]] SceneCamera& camera() { return m_camera; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    SceneCamera m_camera;
    ScenePoint m_held;
    bool m_panEnabled = true;
};
