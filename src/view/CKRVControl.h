#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneProjection.h"

#include <QWidget>

/// A small drawing of its own inside a dialog or strip: a preview, a profile, a section. The owner draws into
/// `segment()`, directly or through the map model's operations, and calls `Redraw`. Dragging pans.
class CKRVControl : public QWidget {
    Q_OBJECT

public:
    explicit CKRVControl(QWidget* parent = nullptr);

    [[nodiscard]] SceneSegment segment() const { return m_scene.root(); }
    [[nodiscard]] SceneProjection projection() const { return {m_camera, size()}; }

    /// Not held back by a `KRVUpdateLock`.
    void Redraw() { update(); }
    /// Keeps the scale.
    void CenterOn(double x, double y);
    /// Shows the rectangle with `margin` times its size around it; `stretched` fills the control at unequal
    /// scales, as for a profile.
    void SetViewExtents(double x1, double x2, double y1, double y2, double margin, bool stretched = false);
    void setPanEnabled(bool enabled) { m_panEnabled = enabled; }

    [[nodiscard]] QSize sizeHint() const override;

signals:
    /// The user wants to see the main map: the dialog hides and calls `CTYBaseMainFrame::ShowMapViewBar`.
    void doubleTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Scene m_scene;
    SceneCamera m_camera;
    ScenePoint m_held;
    bool m_panEnabled = true;
};
