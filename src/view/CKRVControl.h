#pragma once

#include "platform/scene/Scene.h"
#include "ui/controls/SceneWidget.h"

/// A small drawing of its own inside a dialog or strip: a preview, a profile, a section. The owner draws into
/// `segment()`, directly or through the map model's operations, and calls `Redraw`. Dragging pans; a double
/// tap gives `doubleTapped`.
class CKRVControl : public SceneWidget {
    Q_OBJECT

public:
    explicit CKRVControl(QWidget* parent = nullptr);

    [[nodiscard]] SceneSegment segment() const { return m_scene.root(); }

    /// Not held back by a `KRVUpdateLock`.
    void Redraw() { update(); }
    /// Shows the rectangle with `margin` times its size around it; `stretched` fills the control at unequal
    /// scales, as for a profile.
    void SetViewExtents(double x1, double x2, double y1, double y2, double margin, bool stretched = false);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Scene m_scene;
};
