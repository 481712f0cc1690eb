/*
 * Keeps the map's road drawings in step with the design. Alignments go into named segments,
 * collection above group above alignment, which are reused from one drawing to the next, so stale
 * ones are removed by name and the rest refilled. The current alignment's highlight goes into the
 * work area instead. Station labels are point symbols in two groups that RedrawStationLabels and
 * DrawInView share, so whichever ran last decides which labels are on the map.
 */
#include "roads/drawing/RoadMap.h"

#include "roads/drawing/StationLabels.h"
#include "roads/drawing/icons.h"
#include "services/MapModelBase.h"
#include "services/MapObject.h"
#include "services/ProgramSettings.h"

#include <ranges>

namespace {

constexpr int kStartLabelGroup = 7;
constexpr int kStationLabelGroup = 8;
constexpr double kHighlightWeight = 2.0;
/// Goes before a key in a segment's name: a key may be empty, and a segment without a name cannot be found
/// again.
constexpr QLatin1String kKeyMark("#");

void drawAlignment(const SceneSegment& into, const QString& name, const AlignmentTY& alignment)
{
    into.clearItems();
    // The name is captured by value, because the function runs at a later pick, when the reference
    // may be gone.
    setMapIdentifier(into, [name](const SceneHit&) {
        return MapObject{.kind = MapObject::Kind::AlignmentElement, .name = name};
    });
    const RoadDrawStyle style = mapStyleFor(alignment.geometry);
    DrawElements(into, alignment.geometry, style);

    const SceneSegment profiles = into.child(QStringLiteral("profiles"));
    profiles.clearItems();
    // A pick then finds the plan element, which carries the identifier, and not the profile line
    // above it.
    profiles.setSelectable(ScenePart::Geometry, false);
    for (const Profile& profile : alignment.profiles | std::views::values) {
        for (const ProfAlignTY& design : profile.profAligns | std::views::values)
            DrawProfileInPlan(profiles, alignment, design, style);
    }
}

/// Removes the drawings of what no longer exists. The others keep their attributes, such as being hidden.
template <typename Element>
void removeStaleChildren(const SceneSegment& parent, const NameMap<Element>& existing)
{
    for (const SceneSegment& child : parent.children()) {
        // Cuts the mark off to get the key back: "#A1" becomes "A1". This works only for parents
        // whose children were all named by roadSegment, so it must not run on an alignment's
        // segment, which holds "profiles".
        if (!existing.contains(child.name().mid(kKeyMark.size())))
            child.remove();
    }
}

// Only adds symbols; the caller must have cleared both label groups, or the old labels stay.
void DrawStationMarkers(MapModelBase& map, const AlignmentTY& alignment, double height)
{
    const AlignmentLabels& settings = ProgramSettings::instance().alignmentLabels;
    for (const StationLabel& label : stationLabels(alignment, settings)) {
        const bool isStart = label.kind == StationLabel::Kind::Start;
        map.InsertPointSymbol(Pnt::at(label.position, height),
                              isStart ? Icon::AlignmentStart : Icon::AlignmentStation,
                              isStart ? kStartLabelGroup : kStationLabelGroup,
                              {.title = label.text,
                               .titleAzimuth = label.azimuth,
                               .titleSize = GetStationMarkerSize(settings)});
    }
}

} // namespace

RoadDrawStyle mapStyleFor(const CoordGeomTY& geometry)
{
    RoadDrawStyle style;
    if (const ProgramSettings* settings = ProgramSettings::find())
        style.curveSteps = settings->viewRes;
    // On a map that is still empty, the first point becomes the origin.
    MapModelBase* map = MapModelBase::find();
    // The height is where the scene puts the first element's start when it has no elevation.
    // Without a map, an element or a scene position it stays 0.
    const CoordGeomType* first = geometry.GetElementAt(0);
    if (const auto start =
            map && first ? map->toScene(withElevation(first->getStart().plan(), kUndefined)) : std::nullopt)
        style.height = start->z;
    return style;
}

SceneSegment roadSegment(const SceneSegment& parent, const QString& key)
{
    return parent.child(kKeyMark + key);
}

void drawAlignments(const SceneSegment& collection, const RoadDesign& design)
{
    removeStaleChildren(collection, design.alignmentGroups);
    for (const auto& [groupName, group] : design.alignmentGroups) {
        const SceneSegment groupSegment = roadSegment(collection, groupName);
        removeStaleChildren(groupSegment, group.alignments);
        for (const auto& [name, alignment] : group.alignments)
            drawAlignment(roadSegment(groupSegment, name), name, alignment);
    }
}

void RedrawStationLabels(const AlignmentTY* alignment)
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    map->ClearPointSymbols(kStartLabelGroup);
    map->ClearPointSymbols(kStationLabelGroup);
    // The same height as the plan lines get, so that the labels lie level with them.
    if (alignment)
        DrawStationMarkers(*map, *alignment, mapStyleFor(alignment->geometry).height);
}

void DrawInView(const AlignmentTY* current)
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    const SceneSegment highlight = map->workArea().child(QStringLiteral("alignment"));
    // Old highlight and labels go before the null check, so that null leaves an empty map.
    highlight.clear();
    map->ClearPointSymbols(kStartLabelGroup);
    map->ClearPointSymbols(kStationLabelGroup);
    if (!current)
        return;
    const RoadDrawStyle style = mapStyleFor(current->geometry);
    highlight.setColour(CadColour::Blue).setLineWeight(kHighlightWeight);
    DrawElements(highlight, current->geometry, style);
    DrawStationMarkers(*map, *current, style.height);
}
