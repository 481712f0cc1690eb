#pragma once

#include "platform/scene/SceneCamera.h"
#include "view/operators/MapOperator.h"

/// The point under the pointer stays under the pointer.
class KRVOpCameraPan : public MapOperator {
public:
    using MapOperator::MapOperator;

    void OnLButtonDown(const MapPointer& pointer) override;
    void OnLButtonDownAndMove(const MapPointer& pointer) override;

private:
    ScenePoint m_held;
};

/// Dragging up zooms in, dragging down zooms out.
class KRVOpCameraZoom : public MapOperator {
public:
    using MapOperator::MapOperator;

    void OnLButtonDown(const MapPointer& pointer) override;
    void OnLButtonDownAndMove(const MapPointer& pointer) override;

private:
    SceneCamera m_start;
    double m_startY = 0.0; ///< window coordinates
};

/// Zooms to a dragged rectangle, provided that it shows something.
class KRVOpCameraZoomBox : public RectangleOperator {
public:
    using RectangleOperator::RectangleOperator;

    void OnLButtonUp(const MapPointer& pointer) override;
    void paint(QPainter& painter, const SceneTheme& theme) const override;
};

/// A trackball: the drawing turns with the pointer, and rolls when it is dragged along the window's edge.
/// The drawing's box is shown meanwhile.
class KRVOpCameraOrbit : public MapOperator {
public:
    using MapOperator::MapOperator;

    void OnLButtonDown(const MapPointer& pointer) override;
    void OnLButtonDownAndMove(const MapPointer& pointer) override;
    void paint(QPainter& painter, const SceneTheme& theme) const override;

private:
    QPointF m_previous; ///< window coordinates
    SceneBox m_box;
};
