/*
 * Draws the alignment being edited, and what is selected in it, on the current map and in a
 * preview, and lends the map to the user for picking. Road and selection go into segments under
 * the map's work area, while curve marks are symbols and construction lines kept by group. The map
 * drawing functions do nothing without a map, clear their earlier output and end in redrawMap. The
 * picking functions move the open pages aside through Visit, and bring them back before an answer
 * is passed on.
 */
#include "roads/editors/EditorMap.h"

#include "platform/geometry/CurveSolver.h"
#include "roads/drawing/RoadMap.h"
#include "roads/editors/SideView.h"
#include "roads/editors/icons.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "ui/pages/PageHost.h"

#include <QPointer>

#include <algorithm>

#include <memory>
#include <utility>

namespace EditorMap {

namespace {

// The road is drawn at this weight too, so only the colour sets the selection apart.
constexpr double kSelectedWeight = 2.0;
constexpr int kSelectedColour = CadColour::Red;
constexpr int kAlignmentColour = CadColour::Blue;

SceneSegment editorSegment(MapModelBase& map)
{
    return map.workArea().child(QStringLiteral("alignment"));
}

// Each call empties the segment, so the previous selection goes even when nothing new is drawn.
SceneSegment selectedSegment(MapModelBase& map)
{
    const SceneSegment selected = editorSegment(map).child(QStringLiteral("selected"));
    selected.clear();
    selected.setColour(kSelectedColour).setLineWeight(kSelectedWeight);
    return selected;
}

/// As the road layer draws: flat at the height where the map draws a point without an elevation.
RoadDrawStyle styleFor(MapModelBase& map, const CoordGeomType& element)
{
    RoadDrawStyle style;
    // Without settings, or where the map gives no scene point, the style keeps its default for
    // that value.
    if (const ProgramSettings* settings = ProgramSettings::find())
        style.curveSteps = settings->viewRes;
    if (const auto start = map.toScene(withElevation(element.getStart().plan(), kUndefined)))
        style.height = start->z;
    return style;
}

void clearCurveMarks(MapModelBase& map)
{
    // These are held by group and not in the editor's segments, so they are cleared separately.
    // Both drawCurve and drawElements start with this, so that neither leaves the other's marks
    // behind.
    for (const int group : {kStartSymbolGroup, kEndSymbolGroup, kCurveStartSymbolGroup, kCurveEndSymbolGroup})
        map.ClearPointSymbols(group);
    map.ClearConstructionLines(kConstructionGroup);
}

bool hasShape(const CoordGeomType* element)
{
    return element && defined(element->getLength()) && element->getLength() > 0.0;
}

/// Keeps the open pages out of the way until the map answers.
class Visit {
public:
    Visit()
    {
        if (m_host)
            m_host->stepAside();
    }
    // Brings the pages back even if the toolbar drops its callback without calling it.
    ~Visit() { end(); }
    Q_DISABLE_COPY_MOVE(Visit)

    void end()
    {
        // m_host is emptied first, so the destructor does nothing after an explicit end().
        if (PageHost* host = std::exchange(m_host, nullptr))
            host->comeBack();
    }

private:
    // Becomes null by itself if the host is destroyed while the user is on the map.
    QPointer<PageHost> m_host = PageHost::current();
};

} // namespace

void drawAlignment(const AlignmentTY& alignment, const CoordGeomType* selected,
                   const StaEquation* selectedEquation)
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    const SceneSegment into = editorSegment(*map);
    into.clear();
    const RoadDrawStyle style = mapStyleFor(alignment.geometry);
    into.setColour(kAlignmentColour).setLineWeight(kSelectedWeight);
    DrawElements(into.child(QStringLiteral("everything")), alignment.geometry, style);
    // The labels follow the road as it is edited.
    RedrawStationLabels(&alignment);
    if (selected)
        DrawElement(selectedSegment(*map), *selected, style);
    // The marker goes where the equation's internal station lies on the alignment, at offset 0,
    // and is left out when there is no point there.
    if (selectedEquation)
        if (const std::optional<Coord3> at =
                alignment.getPntAtStationOffset(selectedEquation->staInternal, 0.0))
            map->InsertMarkerAtPnt(selectedSegment(*map), withElevation(at->plan(), kUndefined));
    redrawMap();
}

void drawSelected(const CoordGeomType* element)
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    const SceneSegment into = selectedSegment(*map);
    if (element)
        DrawElement(into, *element, styleFor(*map, *element));
    redrawMap();
}

void drawCurve(const CircularCurve* curve)
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    clearCurveMarks(*map);
    const SceneSegment into = selectedSegment(*map);
    // By now the old curve is gone, so an unfinished one, with no centre yet for instance, leaves
    // the map without a curve.
    if (curve && curve->start.IsDefined() && curve->end.IsDefined() && curve->centre.IsDefined()) {
        const auto at = [](Coord2 point) { return withElevation(point, kUndefined); };
        map->InsertArcAbout(into, at(curve->start), curve->centre, at(curve->end), curve->turn);
        map->DrawConstructionLine(at(curve->centre), at(curve->start), CadColour::Red,
                                  ConstructionStyle::Dashed, kConstructionGroup);
        map->DrawConstructionLine(at(curve->centre), at(curve->end), CadColour::Red,
                                  ConstructionStyle::Dashed, kConstructionGroup);
        map->InsertPointSymbol(Pnt::at(curve->start, kUndefined), Icon::ElementStart, kStartSymbolGroup);
        map->InsertPointSymbol(Pnt::at(curve->end, kUndefined), Icon::ElementEnd, kEndSymbolGroup);
    }
    redrawMap();
}

void drawElements(std::span<const CoordGeomType* const> elements, const CoordGeomType* curve)
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    clearCurveMarks(*map);
    const SceneSegment into = selectedSegment(*map);
    // All or nothing: of three elements with one of length 0, none is drawn. The test for
    // emptiness is needed as all_of is true for an empty range, and front() and back() below need
    // an element.
    const bool shaped = !elements.empty() &&
                        std::ranges::all_of(elements, [](const CoordGeomType* e) { return hasShape(e); });
    if (shaped) {
        for (const CoordGeomType* element : elements)
            DrawElement(into, *element, styleFor(*map, *element));
        const auto mark = [&](Coord2 at, IconId icon, int group) {
            map->InsertPointSymbol(Pnt::at(at, kUndefined), icon, group);
        };
        // This expects the elements in order along the road.
        mark(elements.front()->getStart().plan(), Icon::ElementStart, kStartSymbolGroup);
        mark(elements.back()->getEnd().plan(), Icon::ElementEnd, kEndSymbolGroup);
        if (hasShape(curve)) {
            mark(curve->getStart().plan(), Icon::CurveJoint, kCurveStartSymbolGroup);
            mark(curve->getEnd().plan(), Icon::CurveJoint, kCurveEndSymbolGroup);
        }
    }
    redrawMap();
}

void clear(const AlignmentTY* current)
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    editorSegment(*map).clear();
    clearCurveMarks(*map);
    DrawInView(current);
    redrawMap();
}

void showInPreview(SideView& preview)
{
    const SceneSegment into = preview.restart();
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return preview.fit();
    into.addInclude(map->modelSegment());
    // The road being edited lies over the project's texts, such as the labels of lots.
    preview.overlay().addInclude(map->workArea());
    // Only the editor's own drawing sets the view, not the whole project included above.
    const SceneBox drawn = editorSegment(*map).bounds();
    if (drawn.isEmpty())
        preview.fit();
    else
        preview.fitTo(drawn);
}

void pickPoint(const QString& prompt, std::function<void(const std::optional<QString>&)> picked)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    // The callback still runs, at once and with no value, so a caller must cope with an answer
    // before this function returns.
    if (!frame)
        return picked(std::nullopt);
    // Shared because std::function needs a closure that can be copied, which Visit can't be. The
    // callback keeps it alive, and the pages aside, until the answer.
    const auto visit = std::make_shared<Visit>();
    frame->ShowSelectPointToolbar(
        {.prompt = prompt,
         .forField = true,
         .done = [visit, picked = std::move(picked)](const std::optional<QString>& name) {
             visit->end();
             picked(name);
         }});
}

void pickLine(std::function<void(const std::optional<MapPick>&)> picked)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return picked(std::nullopt);
    const auto visit = std::make_shared<Visit>();
    frame->ShowSelectLineToolbar([visit, picked = std::move(picked)](const std::optional<MapPick>& line) {
        visit->end();
        picked(line);
    });
}

void lookAtMap()
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    // There is no answer to pass on here; the bar's callback only ends the visit.
    const auto visit = std::make_shared<Visit>();
    frame->ShowMapViewBar([visit] { visit->end(); });
}

} // namespace EditorMap
