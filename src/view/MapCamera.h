#pragma once

#include "platform/scene/SceneProjection.h"

#include <deque>

/// The map's camera with its ways of moving, and the earlier views to go back to. It knows no widget.
class MapCamera {
public:
    /// The field is never zoomed below this, in project units.
    static constexpr double kLeastField = 0.05;
    static constexpr size_t kRememberedViews = 10;

    enum class StandardView { Top, Bottom, South, North, East, West, Isometric };

    [[nodiscard]] const SceneCamera& GetCamera() const { return m_camera; }
    void SetCamera(const SceneCamera& camera) { m_camera = camera; }
    void setWindowSize(const QSizeF& size) { m_size = size.expandedTo({1.0, 1.0}); }
    [[nodiscard]] SceneProjection projection() const { return {m_camera, m_size}; }
    /// From straight above and without perspective, so that one scale holds everywhere.
    [[nodiscard]] bool isPlanView() const;
    [[nodiscard]] bool IsZoomLimitReached() const;

    /// The azimuth that points up in the plan view, in degrees.
    void setUpAzimuth(double azimuth);

    /// Fits `extents` in plan with a margin, and looks from that side. The target lies at `height`, as far as
    /// the extents allow. A single point is only centred; empty extents only turn the camera.
    void SetStandardView(StandardView view, const SceneBox& extents, double height);
    /// Looks straight down on the point and keeps the field.
    void RecenterOnPoint(const ScenePoint& point);
    /// Brings the point into the middle: a perspective camera turns to it, any other moves over.
    void lookAt(const ScenePoint& point);
    /// Keeps the direction. A box without size changes nothing.
    void ZoomToObject(const SceneBox& box);
    void FitTwoPoints(const ScenePoint& a, const ScenePoint& b, double margin);
    /// Fills the window with what `pixels` shows now.
    void zoomToWindow(const QRectF& pixels);
    /// From `eye` onto the vertical plane of that height over a-b. Degenerate input changes nothing.
    void SetPerspectiveView(const ScenePoint& a, const ScenePoint& b, const ScenePoint& eye, double height);

    void ZoomStep(int direction);
    /// The same, keeping the point under `pixel` in its place.
    void zoomStepAt(int direction, const QPointF& pixel);
    void PanBySteps(int dx, int dy);
    void OrbitBySteps(int dx, int dy);

    void pushView();
    /// False when there is no earlier view.
    bool popView();
    void forgetViews() { m_history.clear(); }

private:
    void FitToDrawing(const SceneBox& extents, double height);
    /// Sets the smallest field of the window's shape that holds this one.
    void setField(double width, double height);
    /// Moves the target and keeps the direction of sight.
    void aimAt(const ScenePoint& target, double distance);
    void lookDown();

    SceneCamera m_camera;
    QSizeF m_size{640.0, 480.0};
    double m_upAzimuth = 0.0;
    std::deque<SceneCamera> m_history;
};
