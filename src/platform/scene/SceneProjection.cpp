/*
 * Prepares one transform from world to eye coordinates and derives the other conversions from the
 * same scales and distance. Eye x and y are already pixels at the target's distance, so a parallel
 * view just adds the window's centre, while perspective first scales by distance over depth.
 */
#include "platform/scene/SceneProjection.h"

namespace {
constexpr double kLeastField = 1e-9;
constexpr double kNearFraction = 0.01;
} // namespace

// The initialisers build on each other: m_perspective needs m_distance, and m_near needs both. In
// a parallel view m_near is minus infinity, so nothing is cut off.
SceneProjection::SceneProjection(const SceneCamera& camera, const QSizeF& size)
    : m_camera(camera), m_axes(camera.axes()), m_size(size.expandedTo({1.0, 1.0})),
      m_distance(camera.distance()),
      m_perspective(camera.projection == SceneCamera::Projection::Perspective && m_distance > 0.0),
      m_near(m_perspective ? kNearFraction * m_distance : -SceneBox::kFar)
{
    m_scaleX = m_size.width() / std::max(camera.fieldWidth, kLeastField);
    m_scaleY = m_size.height() / std::max(camera.fieldHeight, kLeastField);
    // The smaller scale lets the whole field fit: scales of 8 and 6 both become 6.
    if (camera.projection != SceneCamera::Projection::Stretched)
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);

    // Up is negated because pixels count downwards.
    const SceneTransform turn{
        m_axes.right * m_scaleX, m_axes.up * -m_scaleY, m_axes.forward, {0.0, 0.0, m_distance}};
    m_worldToEye = SceneTransform::translation(camera.target * -1.0).then(turn);
}

std::optional<QPointF> SceneProjection::toPixel(const ScenePoint& world) const
{
    const ScenePoint eye = m_worldToEye.map(world);
    return isInFront(eye) ? std::optional(eyeToPixel(eye)) : std::nullopt;
}

ScenePoint SceneProjection::toWorld(const QPointF& pixel) const
{
    const QPointF fromCentre = pixel - viewport().center();
    return eyeToWorld({fromCentre.x(), fromCentre.y(), m_distance});
}

QPointF SceneProjection::pixelToWindow(const QPointF& pixel) const
{
    return {2.0 * pixel.x() / m_size.width() - 1.0, 1.0 - 2.0 * pixel.y() / m_size.height()};
}

ScenePoint SceneProjection::eyeToWorld(const ScenePoint& eye) const
{
    return m_camera.target + m_axes.right * (eye.x / m_scaleX) - m_axes.up * (eye.y / m_scaleY) +
           m_axes.forward * (eye.z - m_distance);
}

SceneBox SceneProjection::eyeBoxToPixels(const SceneBox& eye) const
{
    if (eye.isEmpty() || eye.max.z < m_near)
        return {};
    const ScenePoint centre{m_size.width() * 0.5, m_size.height() * 0.5, 0.0};
    if (!m_perspective)
        return {eye.min + centre, eye.max + centre};

    SceneBox pixels;
    // The extremes lie at the nearest and farthest depth. With the target at 100, x from -10 to 20
    // at depths 50 to 200 covers -20 to 40.
    for (const double depth : {std::max(eye.min.z, m_near), eye.max.z}) {
        pixels.add(eye.min * (m_distance / depth) + centre);
        pixels.add(eye.max * (m_distance / depth) + centre);
    }
    return pixels;
}
