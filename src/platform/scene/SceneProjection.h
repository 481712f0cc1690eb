#pragma once

#include "platform/scene/SceneCamera.h"
#include "platform/scene/SceneTransform.h"

#include <QRectF>

#include <optional>

/// A camera seen through a window of a given size. Converts both ways between
/// - world coordinates,
/// - eye coordinates: x right and y down from the window's centre, in pixels at the target's distance, and z
///   the distance in front of the camera in project units,
/// - pixels from the window's top left corner, and
/// - window coordinates: -1 to 1 across the window, y upwards.
class SceneProjection {
public:
    SceneProjection(const SceneCamera& camera, const QSizeF& size);

    [[nodiscard]] const SceneCamera& camera() const { return m_camera; }
    [[nodiscard]] QRectF viewport() const { return {QPointF(), m_size}; }
    [[nodiscard]] bool isPerspective() const { return m_perspective; }
    /// Across the window, at the target's distance.
    [[nodiscard]] double pixelsPerUnit() const { return m_scaleX; }

    /// None for a point behind a perspective camera.
    [[nodiscard]] std::optional<QPointF> toPixel(const ScenePoint& world) const;
    /// The point under a pixel in the plane through the target that faces the camera.
    [[nodiscard]] ScenePoint toWorld(const QPointF& pixel) const;
    [[nodiscard]] QPointF pixelToWindow(const QPointF& pixel) const;

    [[nodiscard]] const SceneTransform& worldToEye() const { return m_worldToEye; }
    [[nodiscard]] ScenePoint eyeToWorld(const ScenePoint& eye) const;
    /// What is nearer to a perspective camera than this is cut off.
    [[nodiscard]] double nearDistance() const { return m_near; }
    [[nodiscard]] bool isInFront(const ScenePoint& eye) const { return eye.z >= m_near; }
    /// For a point that `isInFront`.
    [[nodiscard]] QPointF eyeToPixel(const ScenePoint& eye) const
    {
        const double factor = m_perspective ? m_distance / eye.z : 1.0;
        return {m_size.width() * 0.5 + eye.x * factor, m_size.height() * 0.5 + eye.y * factor};
    }
    /// The pixels (in x and y) that a box in eye coordinates can cover; empty when it lies behind the camera.
    [[nodiscard]] SceneBox eyeBoxToPixels(const SceneBox& eye) const;

private:
    SceneCamera m_camera;
    SceneCamera::Axes m_axes;
    QSizeF m_size;
    double m_distance;
    bool m_perspective;
    double m_near;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    SceneTransform m_worldToEye;
};
