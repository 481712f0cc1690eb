/*
 * Turns drags on the map into camera changes. A press stores what the drag is measured against; a
 * move takes a camera by value, changes it and sets it on the view. Pan and orbit start from the
 * current camera, zoom from the one stored at the press. The zoom box leaves the camera alone
 * until the release.
 */
#include "view/operators/CameraOperators.h"

#include "platform/scene/ScenePicker.h"
#include "view/KRVModel.h"
#include "view/KRVView.h"

namespace {

// Keeps the zoom factor 1 - rise above zero: at 0.99 the camera is at a hundredth of its distance.
constexpr double kLongestZoomDrag = 0.99; // window units
constexpr double kDegreesPerWindowUnit = 90.0;
constexpr double kCentreMarkSize = 8.0; // design units

// Lifts a window point onto the unit sphere around the window's origin: (0.6, 0) gets z = 0.8. A
// point outside the unit circle goes to its rim, (3, 4) to (0.6, 0.8, 0), which also keeps the
// square root from a negative number.
ScenePoint onSphere(const QPointF& window)
{
    const ScenePoint flat{window.x(), window.y(), 0.0};
    const double square = flat.dot(flat);
    return square > 1.0 ? flat.normalised() : ScenePoint{flat.x, flat.y, std::sqrt(1.0 - square)};
}

/// How much of a step goes into the turn about one axis, given the unit axis's part along it.
double turnShare(double part)
{
    // Parts below about 0.03 count as none, so that an almost straight drag does not also tilt
    // about the other axes.
    constexpr double kNegligible = 0.001;
    // Squaring loses the sign, so copysign puts the direction back. A part of 1 gives acos(0),
    // about 1.57, and a part of 0.5 about 0.72.
    return part * part < kNegligible ? 0.0 : std::copysign(std::acos(1.0 - part * part), part);
}

void addBoxEdges(const SceneSegment& into, const SceneBox& box)
{
    // The corners go round the rectangle, so that neighbours in the array share an edge.
    const auto corners = [&box](double z) {
        return std::array<ScenePoint, 4>{{{box.min.x, box.min.y, z},
                                          {box.max.x, box.min.y, z},
                                          {box.max.x, box.max.y, z},
                                          {box.min.x, box.max.y, z}}};
    };
    const auto bottom = corners(box.min.z);
    const auto top = corners(box.max.z);
    for (size_t i = 0; i < bottom.size(); ++i) {
        const size_t next = (i + 1) % bottom.size();
        // One bottom edge, one upright and one top edge: four rounds draw the twelve edges once
        // each.
        into.addPolyline(std::array{bottom[next], bottom[i], top[i], top[next]});
    }
}

} // namespace

void KRVOpCameraPan::OnLButtonDown(const MapPointer& pointer)
{
    view().camera().pushView();
    m_held = view().projection().toWorld(pointer.pixel);
}

void KRVOpCameraPan::OnLButtonDownAndMove(const MapPointer& pointer)
{
    SceneCamera camera = view().camera().GetCamera();
    // Moves by what separates the held point from the one now under the pointer: held at east 100
    // and now over 97, the camera goes 3 east. That brings the held point back under the pointer,
    // so m_held stays valid for the next move.
    camera.moveBy(m_held - view().projection().toWorld(pointer.pixel));
    view().camera().SetCamera(camera);
}

void KRVOpCameraZoom::OnLButtonDown(const MapPointer& pointer)
{
    view().camera().pushView();
    // Every move is worked out from this camera, so moves do not add up and dragging back to the
    // start restores the view.
    m_start = view().camera().GetCamera();
    m_startY = view().projection().pixelToWindow(pointer.pixel).y();
}

void KRVOpCameraZoom::OnLButtonDownAndMove(const MapPointer& pointer)
{
    const double rise = view().projection().pixelToWindow(pointer.pixel).y() - m_startY;
    if (rise > kLongestZoomDrag)
        return;
    // The factor at which the shorter side of the field shrinks to kLeastField.
    const double atLimit = MapCamera::kLeastField / std::min(m_start.fieldWidth, m_start.fieldHeight);
    // A rise of 0.5 halves the distance and zooms by 2; a rise of -1 doubles it and zooms by 0.5.
    // The cap at 1 matters when the field is already below the least: the drag then cannot zoom
    // in, but does not jump outwards either.
    const double factor = std::max(1.0 - rise, std::min(atLimit, 1.0));
    SceneCamera camera = m_start;
    camera.position = m_start.target + (m_start.position - m_start.target) * factor;
    camera.zoom(1.0 / factor);
    view().camera().SetCamera(camera);
}

void KRVOpCameraZoomBox::OnLButtonUp(const MapPointer&)
{
    const auto shows = [this](const SceneSegment& segment) {
        return showsAnythingIn(segment, view().projection(), rectangle());
    };
    // The position arrow is shown over the drawing, not in it: a window round it alone zooms to it too.
    const auto holdsArrow = [this] {
        const std::optional<ScenePoint> arrow = view().positionArrow().position();
        const std::optional<QPointF> pixel = arrow ? view().projection().toPixel(*arrow) : std::nullopt;
        return pixel && rectangle().contains(*pixel);
    };
    // A refused window returns before the view is pushed and leaves the tool active, so another
    // can be dragged.
    if (isTap() || !(shows(view().model().drawing()) || shows(view().model().workArea()) || holdsArrow()))
        return;
    view().camera().pushView();
    view().camera().zoomToWindow(rectangle());
    // One window, one zoom: the map picks again, as it did before.
    view().setTool(MapTool::Select);
}

void KRVOpCameraZoomBox::paint(QPainter& painter, const SceneTheme& theme) const
{
    RectangleOperator::paint(painter, theme);
    if (!isTap()) {
        paintMarkerSymbol(painter, MarkerSymbol::Plus, rectangle().center(), kCentreMarkSize * theme.scale,
                          theme.colour(CadColour::Foreground));
    }
}

void KRVOpCameraOrbit::OnLButtonDown(const MapPointer& pointer)
{
    m_previous = view().projection().pixelToWindow(pointer.pixel);
    m_box = view().model().modelSegment().bounds();
}

void KRVOpCameraOrbit::OnLButtonDownAndMove(const MapPointer& pointer)
{
    const QPointF now = view().projection().pixelToWindow(pointer.pixel);
    // The axis is perpendicular to both sphere points. A level drag from the centre gives the y
    // axis, a pure orbit; two points on the rim have z = 0 and give the z axis, a pure roll.
    const ScenePoint axis = onSphere(m_previous).cross(onSphere(now)).normalised();
    const double step = QLineF(m_previous, now).length() * kDegreesPerWindowUnit;
    // Only the stretch since the last move is applied, because the camera below already holds the
    // earlier ones.
    m_previous = now;

    SceneCamera camera = view().camera().GetCamera();
    camera.orbit(-step * turnShare(axis.y), step * turnShare(axis.x));
    camera.roll(step * turnShare(axis.z));
    view().camera().SetCamera(camera);
}

void KRVOpCameraOrbit::paint(QPainter& painter, const SceneTheme& theme) const
{
    if (m_box.isEmpty())
        return;
    // A throwaway scene, painted with the current projection, so the box turns with the drawing
    // without becoming part of it.
    const Scene frame;
    addBoxEdges(frame.root().setColour(theme.dark ? CadColour::Yellow : CadColour::Blue), m_box);
    paintScene(painter, frame.root(), view().projection(), theme);
}
