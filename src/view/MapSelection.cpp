/*
 * Finds what lies under a finger or in an area, names the object behind a hit and marks hits in
 * the work area. The pick mode is turned into selectable parts just before each search, so hitsAt
 * and hitsIn follow the current mode and settings. Their hits go to FindObjectForKey or, where
 * several points may compete, to ChooseFromMultiplePoints.
 */
#include "view/MapSelection.h"

#include "platform/base/Strings.h"
#include "services/MapModelBase.h"
#include "services/ProgramSettings.h"
#include "ui/menus/CMenuPopup.h"
#include "ui/theme/CHiDpi.h"
#include "view/texts.h"

namespace {

constexpr double kAperture = 13.5; // design units: about the reach of a fingertip
const QString kHighlightSketch = u"selection"_s;

SceneParts selectableParts(PickMode mode)
{
    switch (mode) {
    case PickMode::Nothing:
    case PickMode::Position: return {};
    case PickMode::Points:
    case PickMode::AreaPoints: return ScenePart::Markers;
    case PickMode::Lines:
    case PickMode::AreaLines: return ScenePart::Lines;
    case PickMode::PointsAndLines:
    case PickMode::AreaPointsAndLines: return ScenePart::Markers | ScenePart::Lines;
    case PickMode::Default:
    case PickMode::Alignments: break;
    }
    SceneParts parts = ScenePart::Geometry;
    if (const ProgramSettings* settings = ProgramSettings::find()) {
        parts.setFlag(ScenePart::Markers, settings->mapPointSelect);
        parts.setFlag(ScenePart::Lines, settings->mapLineSelect);
    }
    return parts;
}

void append(std::vector<SceneHit>& hits, const std::vector<SceneHit>& more)
{
    hits.insert(hits.end(), more.begin(), more.end());
}

} // namespace

void MapSelection::applyMode() const
{
    // All geometry is switched off first, or parts allowed by an earlier mode would stay
    // selectable.
    m_model.modelSegment()
        .setSelectable(ScenePart::Geometry, false)
        .setSelectable(selectableParts(m_mode), true);
}

std::vector<SceneHit> MapSelection::hitsAt(const SceneProjection& projection, const QPointF& pixel,
                                           int mostHits) const
{
    applyMode();
    const double aperture = CHiDpi::ScaleX(kAperture);
    // Hits in the work area come first, which gives them precedence in ChooseFromMultiplePoints.
    // The limit holds for each search, so up to twice mostHits can be returned.
    std::vector<SceneHit> hits = pickNearest(m_model.workArea(), projection, pixel, aperture, mostHits);
    append(hits, pickNearest(m_model.modelSegment(), projection, pixel, aperture, mostHits));
    return hits;
}

std::vector<SceneHit> MapSelection::hitsIn(const SceneProjection& projection, const QRectF& area) const
{
    applyMode();
    std::vector<SceneHit> hits = pickArea(m_model.workArea(), projection, area);
    append(hits, pickArea(m_model.modelSegment(), projection, area));
    return hits;
}

MapObject MapSelection::FindObjectForKey(const SceneHit& hit) const
{
    // A hit inside an included segment is identified by the include, not by the key of the shared
    // content. The local copy must outlive the call, since identify points into it.
    const std::any owner = m_model.scene().segmentOf(hit.include ? hit.include : hit.key).userValue();
    const auto* identify = std::any_cast<MapIdentifier>(&owner);
    const MapObject object = identify ? (*identify)(hit) : MapObject{};
    const ProgramSettings* settings = ProgramSettings::find();
    return object.isDxf() && settings && !settings->mapDxfSelect ? MapObject{} : object;
}

std::optional<MapObject> MapSelection::ChooseFromMultiplePoints(const std::vector<SceneHit>& hits,
                                                                std::optional<QPoint> popupAt) const
{
    std::vector<MapObject> points;
    for (const SceneHit& hit : hits) {
        MapObject object = FindObjectForKey(hit);
        if (!object)
            continue;
        // The first object decides: a line followed by a point returns the line at once, while
        // point, line, point skips the line and offers both points.
        const bool isMarker = hit.type == SceneType::Marker && !hit.include && object.isPoint();
        if (isMarker)
            points.push_back(std::move(object));
        else if (points.empty())
            return object;
    }
    if (points.empty())
        return MapObject{};
    if (points.size() == 1 || !popupAt)
        return points.front();

    CMenuPopup popup;
    popup.setTitle(Text::MultiplePoints);
    for (const MapObject& each : points)
        popup.addLine(u"%1 : %2"_s.arg(each.point.name, each.point.desc));
    const int chosen = popup.Show(popupAt);
    // Lines are added in the order of points, so the chosen index fits both. An empty optional
    // means that the user dismissed the menu, an empty MapObject that nothing was hit.
    return chosen == CMenuPopup::kDismissed ? std::nullopt : std::optional(points[chosen]);
}

void MapSelection::highlight(const SceneHit& hit)
{
    constexpr double kWeight = 2.0;
    m_highlighted.insert(hit.key);
    const SceneSegment into = m_model.workArea().child(kHighlightSketch);
    into.setColour(CadColour::Blue).setLineWeight(kWeight).setMarkerSize(kWeight);
    // Only a polyline or arc hit directly is traced; an included one gets a marker at the hit
    // position, as other types do.
    const std::vector<ScenePoint> points = m_model.scene().pointsOf(hit.key);
    if (!hit.include && hit.type == SceneType::Polyline)
        into.addPolyline(points);
    else if (!hit.include && hit.type == SceneType::Arc)
        into.addPlanArc(points[0], points[1], points[2]);
    else
        into.addMarker(hit.position);
}

void MapSelection::clearHighlight()
{
    m_highlighted.clear();
    m_model.workArea().findChild(kHighlightSketch).remove();
}
