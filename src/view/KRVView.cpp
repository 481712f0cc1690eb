/*
 * Moves the map's camera, shows positions and marks on it, and paints the result. The camera
 * methods change m_camera and end in updateOverlays, which asks the widget for a repaint; Redraw
 * does the painting. While m_aimed is false, updateOverlays may move the camera to the model's
 * origin, so a method that places the camera itself has to settle that flag first. Reported
 * positions pass through takePosition, which drops repeats, and then showPosition, which moves the
 * arrow.
 */
#include "view/KRVView.h"

#include "platform/base/Strings.h"
#include "services/GnssBase.h"
#include "services/ProgramSettings.h"
#include "services/TotalStationBase.h"
#include "view/CTessalyView.h"
#include "view/KRVModel.h"
#include "view/MapTheme.h"
#include "view/icons.h"
#include "view/operators/SelectionOperators.h"
#include "view/overlays/MapHud.h"
#include "view/texts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include <sys/sysinfo.h>

namespace {

constexpr double kSamePosition = 0.001;
constexpr int kRecentreSymbolGroup = 0;
/// How far from the data the rover or prism may be and still be taken into the extents, in project units,
/// unless the data are larger. A receiver far off, such as one without the site's coordinate system, would
/// shrink the data to a dot.
constexpr double kPositionReach = 1000.0;

/// Whether `position` lies within the reach of `data` in plan.
bool isNear(const SceneBox& data, const ScenePoint& position)
{
    const double reach = std::max(kPositionReach, data.size().planLength());
    // The zero wins while the position lies between the two edges, otherwise the gap to the nearer
    // edge does. With data from x 0 to 100, a reach of 1000 and y inside the data, x = 900 gives
    // dx = 800 and is near, while x = 1200 gives 1100 and is not.
    const double dx = std::max({data.min.x - position.x, 0.0, position.x - data.max.x});
    const double dy = std::max({data.min.y - position.y, 0.0, position.y - data.max.y});
    return std::hypot(dx, dy) <= reach;
}

template <class Operator>
std::shared_ptr<MapOperator> makeOperator(KRVView& view)
{
    return std::make_shared<Operator>(view);
}

struct CameraTool {
    MapTool tool;
    std::shared_ptr<MapOperator> (*make)(KRVView&);
    TextId prompt;
    Qt::CursorShape cursor;
};

constexpr CameraTool kCameraTools[] = {
    {MapTool::Zoom, makeOperator<KRVOpCameraZoom>, Text::MapZoomPrompt, Qt::CrossCursor},
    {MapTool::ZoomWindow, makeOperator<KRVOpCameraZoomBox>, Text::MapZoomWindowPrompt, Qt::CrossCursor},
    {MapTool::Pan, makeOperator<KRVOpCameraPan>, Text::MapPanPrompt, Qt::SizeAllCursor},
    {MapTool::Orbit, makeOperator<KRVOpCameraOrbit>, Text::MapOrbitPrompt, Qt::CrossCursor},
};

InstrumentType instrumentType()
{
    const ProgramSettings* settings = ProgramSettings::find();
    return settings ? settings->instrumentType : InstrumentType::None;
}

double gridOrientation()
{
    const ProgramSettings* settings = ProgramSettings::find();
    return settings ? settings->coordinatesOriented : 0.0;
}

/// Instruments that do not track report only when asked to, so each of their positions counts.
bool everyPositionCounts()
{
    const TotalStationBase* station = TotalStationBase::find();
    return instrumentType() == InstrumentType::TotalStationDemo ||
           (IsTotalStation(instrumentType()) && station && !station->CanSearch());
}

QString memoryStatus()
{
    constexpr quint64 kMebibyte = 1024 * 1024;
    struct sysinfo memory {};
    if (sysinfo(&memory) != 0)
        return {};
    // The sum counts blocks of mem_unit bytes and is widened to 64 bits before the multiplication,
    // which could overflow a 32-bit long. For example, 524288 blocks of 4096 bytes give 2048 MiB.
    return CLoadStr(Text::MapFreeMemory)
        .arg(quint64{memory.freeram + memory.bufferram} * memory.mem_unit / kMebibyte);
}

} // namespace

KRVView::KRVView(KRVModel& model) : m_model(model), m_selection(model), m_widget(new CTessalyView(*this))
{
    // m_tool is Select already, so this installs the operator and the cursor without a toolChanged
    // signal.
    KRVView::setTool(MapTool::Select);
    KRVView::ApplyMapRotation();
}

KRVView::~KRVView()
{
    // m_widget is a QPointer: if a parent has deleted the widget before, it is null here and the
    // delete does nothing.
    delete m_widget;
}

QWidget* KRVView::widget()
{
    return m_widget;
}

MapCamera& KRVView::camera()
{
    // Fits depend on the window's shape, so the size is refreshed at each access. ZoomExtents and
    // FitTwoPoints therefore come through here instead of using m_camera directly.
    if (m_widget)
        m_camera.setWindowSize(m_widget->size());
    return m_camera;
}

SceneProjection KRVView::projection() const
{
    return m_widget ? SceneProjection(m_camera.GetCamera(), m_widget->size()) : m_camera.projection();
}

void KRVView::UpdateDisplay()
{
    m_picture.labelsChanged();
    updateOverlays();
}

void KRVView::updateOverlays()
{
    aimAtFirstPoint();
    if (m_widget && CanRedrawView())
        m_widget->update();
}

void KRVView::aimAtFirstPoint()
{
    // Waits until the model has an origin and then acts once. ZoomExtents without any extents
    // clears m_aimed and so arms it again.
    if (m_aimed || !m_model.hasOrigin())
        return;
    m_aimed = true;
    m_camera.RecenterOnPoint(m_model.origin());
}

void KRVView::Redraw(QPainter& painter)
{
    const SceneProjection seen = projection();
    const SceneTheme theme = currentMapTheme();
    // While a change holds the map back, what passes over it (a progress bar that moves, say) uncovers the
    // picture from before the change: the drawing is painted anew once the change is complete.
    const bool held = !CanRedrawView() && !m_picture.lastImage().isNull();
    // The picture calls the lambda only when its labels are stale. The layers after it are painted
    // over the picture at each call, so a moved arrow or a new prompt needs no new picture.
    painter.drawImage(0, 0,
                      held ? m_picture.lastImage()
                           : m_picture.image(m_model.drawing(), seen, theme,
                                             painter.device()->devicePixelRatioF(),
                                             [&](QPainter& canvas) { paintLabels(canvas, seen, theme); }));
    paintScene(painter, m_model.workArea(), seen, theme);
    m_arrow.paint(painter, seen, theme, arrowContext());
    if (const MapOperator* dragging = m_widget->activeOperator())
        dragging->paint(painter, theme);
    paintHud(painter, seen, theme);
}

void KRVView::paintLabels(QPainter& painter, const SceneProjection& projection, const SceneTheme& theme)
{
    // A tilted view has no limit on the number of labels, so they wait until the finger is lifted.
    const bool tilted = !m_camera.isPlanView();
    if (tilted && m_widget->activeOperator())
        return;
    MapLabelCanvas canvas{painter, projection, theme, !m_dimmed, tilted};
    emit paintingLabels(canvas);
}

void KRVView::paintHud(QPainter& painter, const SceneProjection& projection, const SceneTheme& theme)
{
    MapHud hud(painter, projection, theme);
    hud.DrawPromptText(m_prompt);
    hud.DrawNorthArrow(rotationLabel());
    if (showsScaleBar())
        hud.DrawScaleBar();
    if (const ProgramSettings* settings = ProgramSettings::find();
        settings && settings->memoryStatusCheck != 0)
        hud.DrawMemoryStatus(memoryStatus());
}

bool KRVView::showsScaleBar() const
{
    const ProgramSettings* settings = ProgramSettings::find();
    return m_camera.isPlanView() && (!settings || settings->showScaleBar);
}

QString KRVView::scaleLabel() const
{
    return showsScaleBar() ? MapHud::scaleLabel(projection()) : QString();
}

void KRVView::SetPromptText(const QString& text, PromptMode mode)
{
    if (mode == PromptMode::SetDefault)
        m_defaultPrompt = text;
    // Only OrDefault replaces an empty text by the default; in SetDefault mode an empty text
    // clears the default as well. With a default of A, a tool's prompt B shows B, and an empty
    // OrDefault call brings A back.
    m_prompt = mode == PromptMode::OrDefault && text.isEmpty() ? m_defaultPrompt : text;
    updateOverlays();
}

void KRVView::SetDrawingDimmed(bool dimmed)
{
    m_dimmed = dimmed;
    if (dimmed)
        m_model.drawing().lockColour(CadColour::Faded);
    else
        m_model.drawing().unlockColour();
    // The labels depend on m_dimmed too, so they must be declared stale; updateOverlays alone
    // would keep the old ones.
    UpdateDisplay();
}

void KRVView::ResetMarks()
{
    m_selection.clearHighlight();
    m_model.resetWorkArea();
    m_camera.forgetViews();
    ClearPositionArrow();
}

void KRVView::setTool(MapTool tool)
{
    if (!m_widget)
        return;
    const MapTool before = std::exchange(m_tool, tool);
    const auto* row = std::ranges::find(kCameraTools, tool, &CameraTool::tool);
    if (row != std::end(kCameraTools)) {
        m_widget->ReplaceOperator(row->make(*this));
        m_widget->setCursor(row->cursor);
        SetPromptText(CLoadStr(row->prompt), PromptMode::OrDefault);
    } else {
        // The operator is replaced even if the tool stays Select, because the pick mode decides
        // between area and aperture picking. setPickMode relies on this.
        const PickMode mode = m_selection.mode();
        m_widget->ReplaceOperator(IsAreaPick(mode) ? makeOperator<KRVOpSelectArea>(*this)
                                                   : makeOperator<KRVOpSelectAperture>(*this));
        m_widget->setCursor(mode == PickMode::Nothing ? Qt::ArrowCursor : Qt::CrossCursor);
        if (before != tool)
            SetPromptText({}, PromptMode::OrDefault);
    }
    if (before != tool)
        emit toolChanged(tool);
}

void KRVView::setPickMode(PickMode mode)
{
    // The mode is stored first because setTool reads it to choose the operator and the cursor.
    m_selection.setMode(mode);
    setTool(MapTool::Select);
}

void KRVView::ZoomExtents()
{
    SceneBox extents = m_model.drawing().bounds();
    extents.add(m_model.workArea().bounds());
    if (m_arrow.position() && (extents.isEmpty() || isNear(extents, *m_arrow.position())))
        extents.add(*m_arrow.position());
    if (m_aimed)
        m_camera.pushView();
    // Has to be settled before ApplyMapRotation, which ends in aimAtFirstPoint: were it still
    // false for a map with extents, the camera would go to the origin and the fit would be lost.
    m_aimed = !extents.isEmpty();
    camera().SetStandardView(MapCamera::StandardView::Top, extents, m_model.origin().z);
    setTool(MapTool::Select);
    ApplyMapRotation();
}

void KRVView::restorePreviousView()
{
    if (m_camera.popView())
        updateOverlays();
}

void KRVView::RecenterOnPoint(Coord3 point, bool showSymbol)
{
    const std::optional<ScenePoint> at = m_model.toScene(point);
    if (!at)
        return;
    m_aimed = true;
    m_camera.RecenterOnPoint(*at);
    if (showSymbol) {
        m_model.ClearPointSymbols(kRecentreSymbolGroup);
        m_model.InsertPointSymbol(Pnt::at(point), Icon::MapPointMark, kRecentreSymbolGroup);
    }
    updateOverlays();
}

void KRVView::ZoomToObject(SceneKey key)
{
    // Using up the first aim now keeps updateOverlays from replacing the zoom with a view of the
    // origin.
    aimAtFirstPoint();
    camera().ZoomToObject(m_model.scene().boundsOf(key));
    updateOverlays();
}

void KRVView::FitTwoPoints(Coord3 a, Coord3 b, double margin)
{
    const std::optional<ScenePoint> first = m_model.toScene(a);
    const std::optional<ScenePoint> second = m_model.toScene(b);
    if (!first || !second)
        return;
    m_aimed = true;
    camera().FitTwoPoints(*first, *second, margin);
    updateOverlays();
}

void KRVView::ZoomStep(int direction)
{
    m_camera.ZoomStep(direction);
    updateOverlays();
}

void KRVView::PanBySteps(int dx, int dy)
{
    m_camera.PanBySteps(dx, dy);
    updateOverlays();
}

void KRVView::OrbitBySteps(int dx, int dy)
{
    m_camera.OrbitBySteps(dx, dy);
    updateOverlays();
}

void KRVView::SetMapRotation(double azimuth, const QString& label)
{
    m_rotation = defined(azimuth) ? azimuth : 0.0;
    m_rotationLabel = label;
    ApplyMapRotation();
}

void KRVView::ApplyMapRotation()
{
    // With a rotation of 90 and a grid orientation of 10 the camera gets 80. A new grid
    // orientation reaches the camera only when this runs again.
    m_camera.setUpAzimuth(m_rotation - gridOrientation());
    updateOverlays();
}

QString KRVView::rotationLabel() const
{
    constexpr std::pair<double, TextId> kNamedRotations[] = {
        {90.0, Text::MapEastUp}, {180.0, Text::MapSouthUp}, {270.0, Text::MapWestUp}};
    if (!m_rotationLabel.isEmpty() || m_rotation == 0.0)
        return m_rotationLabel;
    // The comparison is exact: 90 gives the named text, while 90.2 is not in the table and is
    // shown as a rounded 90, padded to three characters.
    for (const auto& [azimuth, text] : kNamedRotations) {
        if (m_rotation == azimuth)
            return CLoadStr(text);
    }
    return u"%1°"_s.arg(m_rotation, 3, 'f', 0);
}

bool KRVView::takePosition(const MapPosition& position, bool evenIfUnmoved)
{
    if (!position.point.IsDefined())
        return false;
    // The exchange stores the new point and returns the old one, so the comparison is with the
    // last report, even if that one was not drawn. Both update methods share this memory.
    const bool unmoved =
        Pnt::at(std::exchange(m_lastPosition, position.point)).CompareCoords(position.point, kSamePosition);
    // Without an arrow an unmoved position is shown too, so after ClearPositionArrow the next
    // report brings it back.
    return evenIfUnmoved || !unmoved || !m_arrow.position();
}

void KRVView::showPosition(const MapPosition& position)
{
    const SceneCamera& camera = m_camera.GetCamera();
    if (m_arrow.DrawPositionArrow(*m_model.toScene(position.point), position.speed, position.heading,
                                  std::min(camera.fieldWidth, camera.fieldHeight)))
        updateOverlays();
}

void KRVView::UpdatePositionArrow(const MapPosition& position)
{
    if (!takePosition(position, everyPositionCounts()))
        return;
    // Listeners hear of the position before the arrow moves; UpdateTrackPosition moves the arrow
    // without telling them.
    emit positionMoved(position);
    showPosition(position);
}

void KRVView::UpdateTrackPosition(const MapPosition& position)
{
    if (takePosition(position, false))
        showPosition(position);
}

bool KRVView::ClearPositionArrow()
{
    const bool wasShown = m_arrow.clear();
    updateOverlays();
    return wasShown;
}

void KRVView::PointMoved(Coord3 from, std::optional<Coord3> to)
{
    const std::optional<ScenePoint> marked = m_arrow.position();
    const std::optional<ScenePoint> was = m_model.toScene(from);
    // The arrow follows a point only if it stands on it, within 0.001 in plan; heights are not
    // compared. With the arrow at (10, 20), a point from (10, 20.0005) takes it along and one from
    // (10, 20.01) does not.
    if (IsGnss(instrumentType()) || !marked || !was ||
        QLineF(QPointF(marked->x, marked->y), QPointF(was->x, was->y)).length() > kSamePosition)
        return;
    if (to && to->IsDefined())
        showPosition({.point = *to});
    else
        ClearPositionArrow();
}

bool KRVView::ShowOrientationForInstrument()
{
    m_model.workArea().child(u"orientation"_s).setHidden(!IsTotalStation(instrumentType()));
    // In its default mode this call empties the default prompt as well as the shown one.
    if (IsGnss(instrumentType()))
        SetPromptText({});
    return ClearPositionArrow();
}

PositionArrow::Context KRVView::arrowContext() const
{
    if (IsGnss(instrumentType())) {
        const GnssBase* gnss = GnssBase::find();
        return {.headingOffset = gnss && gnss->isConnected() ? -gridOrientation() : 0.0};
    }
    const TotalStationBase* station = TotalStationBase::find();
    const std::optional<Pnt> occupied =
        station && m_arrow.position() ? station->occupiedPoint() : std::nullopt;
    return {.instrument = occupied ? m_model.toScene(*occupied) : std::nullopt};
}
