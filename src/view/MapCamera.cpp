/*
 * Computes where the map's camera stands, what it looks at and how wide a field it shows. Moves to
 * a point or a fit go through aimAt, which keeps the direction of sight, and lookDown, which
 * restores the plan view from m_upAzimuth. Fits size the field through setField, which uses the
 * window size, so setWindowSize has to be called before them. Whole cameras are kept in m_history,
 * newest last.
 */
#include "view/MapCamera.h"

#include "platform/geometry/Angles.h"
#include "ui/theme/CHiDpi.h"

namespace {

constexpr double kFitMargin = 0.05;
/// The least room between the data and the map's edge after a fit, in design units: a point's symbol and a
/// short name stay clear of the strip beside a narrow map, as in portrait.
constexpr double kLeastFitRoom = 16.0;
/// A drawing up to this size in both directions is shown with its surroundings.
constexpr double kTinyDrawing = 2.0;
constexpr double kTinyDrawingFactor = 500.0;
constexpr double kDistancePerSize = 2.5;
constexpr double kRecentreHeight = 5.0; // field widths
constexpr double kLargestField = 1e8;
constexpr double kSmallestWindow = 0.01;
constexpr double kZoomIn = 1.25;
constexpr double kZoomOut = 0.75;
constexpr double kPanStep = 0.1;
constexpr double kOrbitStep = 5.0;
constexpr double kSamePoint = 1e-5;
constexpr double kSectionMargin = 1.1;
constexpr double kEyeRise = 0.1;

constexpr ScenePoint kZenith{0.0, 0.0, 1.0};
constexpr ScenePoint kNorth{0.0, 1.0, 0.0};

struct Viewpoint {
    ScenePoint towardsEye;
    ScenePoint up;
};

/// In the order of `StandardView`.
constexpr Viewpoint kViewpoints[] = {
    {kZenith, kNorth},         {{0.0, 0.0, -1.0}, kNorth}, {{0.0, -1.0, 0.0}, kZenith}, {kNorth, kZenith},
    {{1.0, 0.0, 0.0}, kNorth}, {{-1.0, 0.0, 0.0}, kNorth}, {{1.0, 1.0, 1.0}, kNorth},
};

} // namespace

bool MapCamera::isPlanView() const
{
    return m_camera.looksStraightDown() && m_camera.projection == SceneCamera::Projection::Orthographic;
}

bool MapCamera::IsZoomLimitReached() const
{
    return m_camera.fieldWidth < kLeastField || m_camera.fieldHeight < kLeastField;
}

void MapCamera::setUpAzimuth(double azimuth)
{
    m_upAzimuth = azimuth;
    if (m_camera.looksStraightDown())
        lookDown();
}

void MapCamera::lookDown()
{
    m_camera.position = m_camera.target + kZenith * m_camera.distance();
    m_camera.up = {sinDeg(m_upAzimuth), cosDeg(m_upAzimuth), 0.0};
    m_camera.projection = SceneCamera::Projection::Orthographic;
}

void MapCamera::setField(double width, double height)
{
    // In a 640 by 480 window a field of 100 by 90 becomes 120 by 90. setWindowSize keeps both
    // sides at 1 or more, so neither division meets a zero.
    const double aspect = m_size.width() / m_size.height();
    m_camera.fieldWidth = std::max(width, height * aspect);
    m_camera.fieldHeight = m_camera.fieldWidth / aspect;
}

void MapCamera::aimAt(const ScenePoint& target, double distance)
{
    // The direction is read from the old position and target, so the position has to be set before
    // the target.
    m_camera.position = target - m_camera.axes().forward * distance;
    m_camera.target = target;
}

void MapCamera::FitToDrawing(const SceneBox& extents, double height)
{
    if (extents.isEmpty())
        return;
    const ScenePoint size = extents.size();
    const ScenePoint centre{extents.centre().x, extents.centre().y,
                            std::clamp(height, extents.min.z, extents.max.z)};
    if (size.planLength() == 0.0)
        return aimAt(centre, m_camera.distance());

    const bool tiny = size.x <= kTinyDrawing && size.y <= kTinyDrawing;
    // A 2 by 2 drawing is multiplied by 1 + 2 * 0.05 * 500 = 51 and becomes 102 by 102; a larger
    // one is multiplied by 1.1.
    const ScenePoint widened = size * (1.0 + 2.0 * kFitMargin * (tiny ? kTinyDrawingFactor : 1.0));
    const auto along = [](const ScenePoint& axis, const ScenePoint& extent) {
        return std::abs(axis.x) * extent.x + std::abs(axis.y) * extent.y;
    };
    // The margin is a share of the data, and at least the least room in pixels at either edge.
    const double room = CHiDpi::ScaleX(kLeastFitRoom);
    const auto field = [&](const ScenePoint& axis, double pixels) {
        const double margined = along(axis, widened);
        const double free = pixels - 2.0 * room;
        // For data 100 long and a room of 16 pixels, a side of 320 pixels gives max(110, 100 * 320
        // / 288) = 111.1, while one of 1000 pixels keeps 110. A side too short for both rooms gets
        // the margin only.
        return free > 0.0 ? std::max(margined, along(axis, size) * pixels / free) : margined;
    };
    setField(field(m_camera.axes().right, m_size.width()), field(m_camera.axes().up, m_size.height()));
    aimAt(centre, kDistancePerSize * widened.planLength());
}

void MapCamera::SetStandardView(StandardView view, const SceneBox& extents, double height)
{
    // The fit works in plan and reads the camera's axes, so the camera must look down first. The
    // other views then swing the eye round the target at the same distance and keep the field
    // found in plan.
    lookDown();
    FitToDrawing(extents, height);
    if (view == StandardView::Top)
        return;
    const Viewpoint& viewpoint = kViewpoints[static_cast<size_t>(view)];
    m_camera.position = m_camera.target + viewpoint.towardsEye.normalised() * m_camera.distance();
    m_camera.up = viewpoint.up;
}

void MapCamera::RecenterOnPoint(const ScenePoint& point)
{
    lookDown();
    aimAt(point, kRecentreHeight * m_camera.fieldWidth);
}

void MapCamera::lookAt(const ScenePoint& point)
{
    // Moving only the target turns a perspective camera on the spot; a point at the eye gives no
    // direction and is ignored.
    if (m_camera.projection != SceneCamera::Projection::Perspective)
        aimAt(point, m_camera.distance());
    else if ((point - m_camera.position).length() > kSamePoint)
        m_camera.target = point;
}

void MapCamera::ZoomToObject(const SceneBox& box)
{
    const double size = box.size().length();
    if (!(size > 0.0))
        return;
    m_camera.fieldWidth = m_camera.fieldHeight = size;
    aimAt(box.centre(), kDistancePerSize * size);
}

void MapCamera::FitTwoPoints(const ScenePoint& a, const ScenePoint& b, double margin)
{
    const ScenePoint run{b.x - a.x, b.y - a.y, 0.0};
    if (IsZoomLimitReached() || run.length() < kSamePoint)
        return RecenterOnPoint(a);
    const SceneCamera::Axes axes = m_camera.axes();
    // Points 10 apart along the right axis with a margin of 0.2 ask for a width of 12; in a 640 by
    // 480 window that gives a field of 12 by 9, seen from 30 away.
    setField(std::max(std::abs(run.dot(axes.right)) * (1.0 + margin), kLeastField),
             std::max(std::abs(run.dot(axes.up)) * (1.0 + margin), kLeastField));
    aimAt((a + b) * 0.5, kDistancePerSize * m_camera.fieldWidth);
}

void MapCamera::zoomToWindow(const QRectF& pixels)
{
    // Taken before setField, because both the size and the centre of the rectangle have to be read
    // at the old scale.
    const SceneProjection before = projection();
    const QSizeF size = pixels.size() / before.pixelsPerUnit();
    const double diagonal = std::hypot(size.width(), size.height());
    if (diagonal < kSmallestWindow)
        return;
    setField(std::max(size.width(), kLeastField), std::max(size.height(), kLeastField));
    aimAt(before.toWorld(pixels.center()), kDistancePerSize * diagonal);
}

void MapCamera::SetPerspectiveView(const ScenePoint& a, const ScenePoint& b, const ScenePoint& eye,
                                   double height)
{
    const ScenePoint target = (a + b + kZenith * height) * 0.5;
    const double toA = (a - eye).planLength();
    const double toB = (b - eye).planLength();
    const double length = (b - a).planLength();
    if (std::min({toA, toB, length, (target - eye).planLength(), std::abs(height)}) < kSamePoint)
        return;
    // The nearer end appears larger, so the field grows with the ratio of the distances: 10 to one
    // end and 20 to the other give 1.1 * 2 = 2.2. The check above keeps both divisors from being
    // zero.
    const double widening = kSectionMargin * std::max(toA / toB, toB / toA);
    m_camera = {.position = {eye.x, eye.y, target.z + kEyeRise},
                .target = target,
                .up = kZenith,
                .fieldWidth = widening * length,
                .fieldHeight = widening * std::abs(height),
                .projection = SceneCamera::Projection::Perspective};
}

void MapCamera::ZoomStep(int direction)
{
    if (direction > 0 ? !IsZoomLimitReached() : m_camera.fieldWidth < kLargestField)
        m_camera.zoom(direction > 0 ? kZoomIn : kZoomOut);
}

void MapCamera::zoomStepAt(int direction, const QPointF& pixel)
{
    // If the pixel showed x = 110 before the step and 108 after it, the camera moves by +2 and 110
    // is under the pixel again.
    const ScenePoint held = projection().toWorld(pixel);
    ZoomStep(direction);
    m_camera.moveBy(held - projection().toWorld(pixel));
}

void MapCamera::PanBySteps(int dx, int dy)
{
    const SceneCamera::Axes axes = m_camera.axes();
    // The negative step moves the camera against dx and dy, so the map moves with them: with a
    // field 200 wide, dx = 1 moves the camera 20 to the left.
    m_camera.moveBy((axes.right * (m_camera.fieldWidth * dx) + axes.up * (m_camera.fieldHeight * dy)) *
                    -kPanStep);
}

void MapCamera::OrbitBySteps(int dx, int dy)
{
    m_camera.orbit(kOrbitStep * dx, kOrbitStep * dy);
}

void MapCamera::pushView()
{
    if (m_history.size() == kRememberedViews)
        m_history.pop_front();
    m_history.push_back(m_camera);
}

bool MapCamera::popView()
{
    if (m_history.empty())
        return false;
    m_camera = m_history.back();
    m_history.pop_back();
    // The azimuth may have changed since the view was kept, so a plan view is turned to the
    // current one.
    if (isPlanView())
        lookDown();
    return true;
}
