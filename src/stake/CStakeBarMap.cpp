// What the stake strip shows over the map: the sketch of the design point and the road, the guidance
// picture, the section below the map, and where the map turns and zooms to.
#include "stake/CStakeBar.h"

#include "instrument/ts/T2.h"
#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "platform/scene/CadPalette.h"
#include "roads/AlignmentTY.h"
#include "roads/drawing/PlanDrawing.h"
#include "roads/drawing/RoadMap.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "stake/CAlignSectionView.h"
#include "stake/CAlignStakeRefDlg.h"
#include "stake/CStakeViewDlg.h"
#include "stake/StakeBarSupport.h"
#include "stake/StkManager.h"
#include "stake/texts.h"
using namespace StakeBarSupport;

namespace {

// The map turns with the reference direction only when that has turned by more than this.
constexpr double kMapTurnDegrees = 5.0;

/// The north arrow's caption while the map turns with a reference direction.
QString mapCaption(StakeReference method)
{
    switch (method) {
    // North up needs no words beside the north arrow.
    case StakeReference::GridNorth:
    case StakeReference::GridNorthAhead: return {};
    case StakeReference::TowardsInstrument: return CLoadStr(Text::StakeMapTowards);
    case StakeReference::AwayFromInstrument: return CLoadStr(Text::StakeMapAway);
    case StakeReference::TowardsPoint: return CLoadStr(Text::StakeMapPoint);
    case StakeReference::AlongAlignment:
    case StakeReference::ParallelToLine: return CLoadStr(Text::StakeMapAlong);
    }
    return {};
}

/// The map's widget that an overlay of the strip lies on, for showing it; hides the overlay and gives null
/// when it is not to be shown, and null without a map.
QWidget* overlayHost(QWidget* overlay, bool show)
{
    if (!show) {
        if (overlay)
            overlay->hide();
        return nullptr;
    }
    MapViewBase* map = MapViewBase::find();
    return map ? map->widget() : nullptr;
}

} // namespace

void CStakeBar::turnMap(double azimuth)
{
    MapViewBase* map = MapViewBase::find();
    // A robot staking the project by itself leaves the map as it is.
    if (map && !robotProjects() &&
        (!defined(m_mapAzimuth) || std::abs(difazm(m_mapAzimuth, azimuth)) > kMapTurnDegrees)) {
        m_mapAzimuth = azimuth;
        map->SetMapRotation(azimuth, mapCaption(manager().GetStakeReference()));
    }
}

void CStakeBar::ShowGuidance(bool show)
{
    QWidget* host = overlayHost(m_guidance, show);
    if (host) {
        if (!m_guidance) {
            m_guidance = new CStakeViewDlg(host);
            // The view went on to the deltas by itself: so has the strip, and choosing another method shows
            // it.
            connect(m_guidance, &CStakeViewDlg::switchedToDeltas, this,
                    [this] { m_displayMode = DisplayMode::Deltas; });
        }
        m_guidance->ShowView();
        updateGuidance(0.0, kUndefined);
    }
    // The turn to the point follows the instrument as it turns, so the guidance wants the readings that the
    // read-out wants; without either, the instrument is left alone.
    if (T2* driver = T2::find())
        driver->SetBasicMeasureMode(guidanceShown() || ProgramSettings::instance().observationState);
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->ShowToolbarMode();
}

bool CStakeBar::guidanceShown() const
{
    return m_guidance && !m_guidance->isHidden();
}

double CStakeBar::guidanceTurnAngle() const
{
    // A robot that runs its own measure programs turns itself: nothing to turn by hand.
    const T2* driver = T2::find();
    if (!driver || (manager().settings().roboticMode && driver->HasMeasureProgramCommands()))
        return kUndefined;
    return stakeTurnAngle(m_stakeShot.horizontal, m_lastShot.horizontal, manager().GetStakeReference());
}

void CStakeBar::ShowSectionView(bool show)
{
    QWidget* host = overlayHost(m_sectionView, show);
    if (!host || m_sectionLines.empty())
        return;
    if (!m_sectionView) {
        m_sectionView = new CAlignSectionView(host);
        m_sectionView->dockToParentBottom();
    }
    m_sectionView->show();
    m_sectionView->raise();
    DrawSectionView();
}

void CStakeBar::DrawSectionView()
{
    if (!m_sectionView || !m_sectionView->isVisible() || !m_alignment)
        return;
    CAlignSectionView::Picture picture;
    picture.lines = m_sectionLines;
    const auto offsetOf = [this](Coord3 at) {
        const auto found = at.IsDefined()
                               ? m_alignment->getStationOffsetAtPnt(at, StationReach::Extended, m_station)
                               : std::nullopt;
        return found ? found->offset : kUndefined;
    };
    picture.sectionPoint = {defined(m_offset) ? m_offset : kUndefined,
                            m_kind == Kind::Slope ? m_slope.hinge.elev : m_target.elev};
    const double rod = offsetOf(m_current.coords());
    if (defined(rod, m_current.elev)) {
        picture.rod = SectionVertex{rod, m_current.elev};
        picture.rodWithin = withinTolerance(m_deltas.horizontal, manager().GetStakeTolerance());
    }
    if (m_kind == Kind::Slope && m_target.IsDefined() && defined(m_target.elev)) {
        // The slopes from the catch point, outward on its side, far beyond the picture.
        constexpr double kFar = 5000.0;
        const double at = offsetOf(m_target.coords());
        const double side = at < 0 ? -1.0 : 1.0;
        const StakingSettings& s = manager().settings();
        if (defined(at)) {
            const SectionVertex from{at, m_target.elev};
            picture.slopes = {{from, {at + s.cutSlope * side * kFar, m_target.elev + kFar}},
                              {from, {at + s.fillSlope * side * kFar, m_target.elev - kFar}}};
        }
    }
    m_sectionView->setPicture(std::move(picture), true);
}

bool CStakeBar::targetOnMap()
{
    MapViewBase* map = MapViewBase::find();
    MapModelBase* model = MapModelBase::find();
    const Coord2 target = m_kind == Kind::Line ? m_lineDeltas.nearest : m_target.plan();
    if (!map || !model || !target.IsDefined())
        return true;
    const std::optional<ScenePoint> scene = model->toScene(withElevation(target, m_target.elev));
    if (!scene)
        return true;
    const SceneProjection projection = map->projection();
    const std::optional<QPointF> pixel = projection.toPixel(*scene);
    return pixel && projection.viewport().contains(*pixel);
}

void CStakeBar::OnZoomToTarget()
{
    MapViewBase* map = MapViewBase::find();
    if (!map || !m_current.IsDefined())
        return;
    // For a whole line, the point of it that the rod is led to.
    const Coord2 target = m_kind == Kind::Line ? m_lineDeltas.nearest : m_target.plan();
    if (!target.IsDefined())
        return;
    const double tolerance = manager().GetStakeTolerance();
    const Coord3 at = withElevation(target, m_current.elev);
    if (dist(m_current.plan(), target) > tolerance)
        map->FitTwoPoints(m_current.coords(), at);
    else
        map->FitTwoPoints({at.north + tolerance, at.east, at.elev}, {at.north - tolerance, at.east, at.elev});
}

void CStakeBar::updateGuidance(double speed, double heading)
{
    if (!m_guidance || !m_guidance->isVisible())
        return;
    // Far off a receiver's rod follows the compass; a total station turns to the point until it has a shot,
    // then follows the deltas. A view the surveyor chose holds, as far as it can.
    auto type = isTotalStation() ? CStakeViewDlg::ViewType::Turn : CStakeViewDlg::ViewType::Compass;
    if (m_displayMode == DisplayMode::Deltas)
        type = CStakeViewDlg::ViewType::Deltas;
    else if (m_displayMode == DisplayMode::Turn && isTotalStation())
        type = CStakeViewDlg::ViewType::Turn;
    else if (m_displayMode == DisplayMode::Compass)
        type = CStakeViewDlg::ViewType::Compass;
    m_guidance->UpdateView(type, m_deltas.along, m_deltas.across, m_cutFill, speed, heading,
                           m_stakeShot.horizontal, guidanceTurnAngle());
}

void CStakeBar::DrawStakingLine(bool clearOnly)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    model->DeleteSketch(kSketch);
    const bool robotic = robotProjects();
    const double tolerance = manager().GetStakeTolerance();
    const bool alongRoad =
        m_alignment && (m_kind == Kind::PointOnLine || m_kind == Kind::Line || m_kind == Kind::Slope);
    if (clearOnly || robotic || tolerance <= 0.0 || (!alongRoad && !m_target.IsDefined()))
        return;
    const SceneSegment sketch = model->ResetSketch(kSketch);
    const Coord3 rod = m_current.coords();
    const MapViewBase* view = MapViewBase::find();
    const double reach =
        view ? view->projection().camera().fieldWidth + view->projection().camera().fieldHeight : kUndefined;
    const auto guide = [&](Coord3 to, const SketchPen& pen) {
        for (const GuidanceLinePart& part : guidanceLineParts(rod, to, reach))
            model->InsertSketchArrowLine(sketch, part.from, part.to, pen);
    };
    // Only the lines that follow the rod changed: the map is painted over, not drawn again.
    const bool overlayOnly = alongRoad || std::exchange(m_followOnly, false);
    if (alongRoad) {
        // From the rod to the centre line at its station, and along the reference direction to the road.
        const RoadGuidance guidance = roadGuidance();
        if (guidance.alignmentPnt.IsDefined()) {
            const Coord3 onRoad = withElevation(guidance.alignmentPnt, rod.elev);
            guide(onRoad, {.colour = CadColour::Blue, .pattern = LinePattern::Dotted});
            // Blue as the line that leads to it, and plain: the red target is the design point alone.
            model->InsertSketchMarker(sketch, onRoad,
                                      {.colour = CadColour::Blue, .size = 3.0, .contrastWidth = 0.0});
        }
        for (const Coord2 crossing : guidance.crossings)
            guide(withElevation(crossing, rod.elev),
                  {.colour = CadColour::Red, .pattern = LinePattern::Dotted, .arrow = true});
        if (!m_target.IsDefined()) {
            if (MapViewBase* map = MapViewBase::find())
                map->UpdateOverlays();
            return;
        }
    }
    const StakeFrame reference = frame();
    if (reference.method == StakeReference::TowardsPoint && reference.reference.IsDefined())
        model->InsertSketchMarker(sketch, withElevation(reference.reference, m_target.elev),
                                  {.colour = CadColour::Red, .contrastWidth = 0});
    if (reference.method == StakeReference::ParallelToLine && reference.reference.IsDefined() &&
        reference.lineEnd.IsDefined())
        model->InsertSketchArrowLine(
            sketch, withElevation(reference.reference, m_target.elev),
            withElevation(reference.lineEnd, m_target.elev),
            {.colour = CadColour::Red, .pattern = LinePattern::Dashed, .weight = 2, .arrow = true});
    // Staked against a reference line: how the point was found, from the centre line across to the line.
    if (const auto design = m_refLine ? m_refLine->designPoints() : std::nullopt) {
        const auto [centre, onLine] = *design;
        const SketchMark plain{.colour = CadColour::Red, .contrastWidth = 0};
        const SketchPen dotted{.colour = CadColour::Red, .pattern = LinePattern::Dotted};
        model->InsertSketchMarker(sketch, withElevation(centre.plan(), m_target.elev), plain);
        model->InsertSketchMarker(sketch, withElevation(onLine.plan(), m_target.elev), plain);
        model->InsertSketchArrowLine(sketch, withElevation(centre.plan(), m_target.elev),
                                     withElevation(onLine.plan(), m_target.elev), dotted);
        model->InsertSketchArrowLine(sketch, withElevation(onLine.plan(), m_target.elev), m_target.coords(),
                                     dotted);
    }
    model->InsertSketchMarker(sketch, m_target.coords());
    // Far from the point, a dotted line shows the way to it.
    if (guidesToTarget())
        guide(m_target.coords(), {.colour = CadColour::Blue, .pattern = LinePattern::Dotted});
    const bool within = withinTolerance(m_deltas.horizontal, tolerance);
    model->InsertSketchCircle(sketch, m_target.coords(), tolerance,
                              {.colour = CadColour::Blue, .pattern = LinePattern::Dashed},
                              within ? std::optional(CadColour::Green) : std::nullopt);
    if (MapViewBase* map = MapViewBase::find(); map && overlayOnly)
        map->UpdateOverlays();
    else
        redrawMap();
}

bool CStakeBar::guidesToTarget() const
{
    return m_kind == Kind::Point && !m_stale && m_current.IsDefined() && defined(m_deltas.horizontal) &&
           m_deltas.horizontal > 10.0 * manager().GetStakeTolerance();
}

CStakeBar::RoadGuidance CStakeBar::roadGuidance() const
{
    RoadGuidance guidance;
    const Coord2 rod = m_current.coords().plan();
    if (!m_alignment || m_stale || !rod.IsDefined())
        return guidance;
    if (m_kind == Kind::Line) {
        guidance.alignmentPnt = m_lineDeltas.centrePoint;
        if (m_deltaOption == DeltaOption::AlongAcross && m_lineDeltas.crossings >= 1) {
            guidance.crossings.push_back(m_lineDeltas.nearest);
            if (m_lineDeltas.crossings >= 2 && m_lineDeltas.farther.IsDefined())
                guidance.crossings.push_back(m_lineDeltas.farther);
        }
        return guidance;
    }
    if (const std::optional<StationOffset> at =
            m_alignment->getStationOffsetAtPnt(rod, StationReach::WithinOnly))
        if (const std::optional<Coord3> onRoad = m_alignment->getPntAtStationOffset(at->station, 0.0))
            guidance.alignmentPnt = onRoad->plan();
    return guidance;
}

void CStakeBar::DrawAlignmentGeometry()
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    model->DeleteSketch(kRoadSketch);
    const bool alongRoad =
        m_alignment && (m_kind == Kind::PointOnLine || m_kind == Kind::Line || m_kind == Kind::Slope);
    if (!alongRoad)
        return;
    const SceneSegment sketch = model->ResetSketch(kRoadSketch);
    DrawElements(model->CreateStyledSubSegment(sketch, {.colour = CadColour::Foreground}),
                 m_alignment->geometry, mapStyleFor(m_alignment->geometry));
    if (MapViewBase* view = MapViewBase::find())
        view->UpdateOverlays();
}
