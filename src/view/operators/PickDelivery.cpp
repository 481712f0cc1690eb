/*
 * Routes picks from the map to the main frame or to the tool of the picked thing. A tap goes to
 * the waiting tool if the pick mode is not the default; otherwise the kind of object and the open
 * strip decide what happens. Sketch positions and area selections go to the frame whatever the
 * mode. Without a main frame nothing is delivered.
 */
#include "view/operators/PickDelivery.h"

#include "model/project/ProjectModel.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FeatureCodesBase.h"
#include "services/FiguresBase.h"
#include "services/ProgramSettings.h"
#include "ui/controls/CZVToolbar.h"
#include "view/KRVView.h"
#include "view/background/BackgroundRoads.h"
#include "view/strips/CMapToolbar.h"
#include "view/strips/CParcelTool.h"

namespace {

using Kind = MapObject::Kind;

// Scene x is east and y is north, so the two change places in the order of the fields.
Pnt toPnt(const ScenePoint& point)
{
    return {.north = point.y, .east = point.x, .elev = point.z};
}

MapPick pointPick(const MapObject& object)
{
    MapPick pick{.kind = MapPick::Kind::Point,
                 .name = object.point.name,
                 .point = object.point,
                 .fromDrawing = object.isDxf()};
    // Only a point of kind Point is linked by its name; for other kinds the link is cleared, even
    // if they have a name.
    pick.point.link = object.kind == Kind::Point ? object.point.name : QString();
    pick.insert = object.insert;
    return pick;
}

// An alignment, or an element of one, is picked as a whole by name, without a node. For other
// lines the node count comes from the stored figure if it is found, else from the object itself.
MapPick linePick(const MapObject& object)
{
    if (object.kind == Kind::Alignment || object.kind == Kind::AlignmentElement)
        return {.kind = MapPick::Kind::Alignment, .name = object.name};
    const FiguresBase* figures = FiguresBase::find();
    const FigInfo* figure =
        figures && object.kind == Kind::Figure ? figures->FindFigure(object.figure) : nullptr;
    return {.kind = MapPick::Kind::FigureNode,
            .name = object.name,
            .figure = object.figure,
            .node = object.node,
            .nodes = figure ? figure->nodes : object.nodes,
            .fromDrawing = object.isDxf()};
}

void openMapToolbar(CTYBaseMainFrame& frame, Pnt position)
{
    // An open map strip is used again and only gets the new position. Either way the strip can be
    // null, and then the pick mode is left alone.
    auto* strip = frame.GetToolbarMode() == ToolbarMode::MapSelection
                      ? frame.findStrip<CMapToolbar>()
                      : frame.openStrip<CMapToolbar>(ToolbarMode::MapSelection);
    if (!strip)
        return;
    frame.SetPickMode(PickMode::Default);
    strip->SetPosition(position);
}

/// Makes `road`, or none, the current road; an open road strip shows the change.
void setCurrentRoad(CTYBaseMainFrame& frame, const AlignmentTY* road)
{
    ProjectModel* project = ProjectModel::find();
    if (!project)
        return;
    project->SetCurrentAlignment(road);
    if (frame.GetToolbarMode() != ToolbarMode::Roads)
        return;
    // The frame may hold other widgets and hidden strips; only visible toolbars are told of the
    // change.
    for (QWidget* strip : frame.strips()) {
        if (auto* shown = qobject_cast<CZVToolbar*>(strip); shown && shown->isVisible())
            shown->OnDataChanged();
    }
}

/// The road strip, with the tapped alignment as the current one.
void openRoadTool(CTYBaseMainFrame& frame, const QString& name)
{
    if (!ProjectModel::find())
        return;
    // Set before the strip opens, so that it starts with this road. If the road strip is open
    // already, setCurrentRoad refreshes it and nothing needs opening.
    setCurrentRoad(frame, findRoad(name));
    if (frame.GetToolbarMode() != ToolbarMode::Roads)
        frame.OpenStrip(ToolbarMode::Roads);
}

void openParcelTool(CTYBaseMainFrame& frame, const MapObject& parcel)
{
    // An open parcel strip is kept and begins again with the tapped parcel.
    auto* strip = frame.GetToolbarMode() == ToolbarMode::Parcels
                      ? frame.findStrip<CParcelTool>()
                      : frame.openStrip<CParcelTool>(ToolbarMode::Parcels);
    if (strip)
        strip->Begin(parcel.group, parcel.name, parcel.file);
}

} // namespace

void deliverTap(KRVView& view, const MapObject& object, const QPointF& pixel)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    const PickMode mode = view.selection().mode();
    // A waiting tool gets points and lines alike. A tap on empty map tells it nothing, and it goes
    // on waiting.
    if (mode != PickMode::Default) {
        if (object)
            frame->NotifyPick(object.isPoint() ? pointPick(object) : linePick(object));
        return;
    }

    // The default picks open the tool of the tapped thing, or the map strip for a tap on empty map.
    const ToolbarMode toolbar = frame->GetToolbarMode();
    // Read before openMapToolbar can change the mode, so the tests below go by the strip that was
    // open at the tap.
    const bool onMapStrip = toolbar == ToolbarMode::MapSelection;
    const bool inTopo = toolbar == ToolbarMode::Topo || toolbar == ToolbarMode::MiniTopo;
    const ProgramSettings* settings = ProgramSettings::find();
    // With the map strip open, any tap moves its position; from the topo strips only a tap on
    // empty map switches to it. A tapped point gives its own coordinates, anything else the place
    // under the pointer.
    if (settings && settings->mapToolbar && (onMapStrip || (!object && inTopo)))
        openMapToolbar(*frame,
                       object.isPoint() ? pointPick(object).point : toPnt(view.projection().toWorld(pixel)));
    // With the road strip open, a tap beside every road leaves none current.
    if (!object && toolbar == ToolbarMode::Roads)
        setCurrentRoad(*frame, nullptr);
    // On the map strip a tapped point ends here and opens no tool, while a line or parcel still
    // goes on to its own.
    if (!object || (onMapStrip && object.isPoint()))
        return;
    if (object.isPoint())
        frame->PickPoint(pointPick(object));
    else if (object.kind == Kind::Parcel)
        openParcelTool(*frame, object);
    else if (object.kind == Kind::Alignment || object.kind == Kind::AlignmentElement)
        openRoadTool(*frame, object.name);
    else if (FiguresBase* figures = FiguresBase::find()) {
        const MapPick line = linePick(object);
        if (line.kind != MapPick::Kind::FigureNode)
            return;
        // A figure with a number that is not from a drawing is addressed by number and node. Other
        // linework has to be passed by name, with its node count.
        if (line.figure != 0 && !line.fromDrawing)
            figures->SetCurrentNode({line.figure, line.node});
        else
            figures->setCurrentLinework(line.name, line.nodes, line.node);
    }
}

void deliverPosition(const SceneHit& hit)
{
    // Only kind and coordinates are filled in, so the name stays empty.
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->NotifyPick({.kind = MapPick::Kind::Point, .point = toPnt(hit.position)});
}

void deliverArea(const std::vector<MapObject>& objects)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    // Picks go out one by one in the order of the list. Kinds not named here, alignments and
    // parcels among them, are passed over.
    for (const MapObject& object : objects) {
        if (object.kind == Kind::Point || object.kind == Kind::LayerPoint)
            frame->NotifyPick(pointPick(object));
        else if (object.kind == Kind::Figure)
            frame->NotifyPick(linePick(object));
    }
    // Sent last, and also when the list was empty or nothing in it matched, so the receiver can
    // tell that the selection is complete.
    frame->NotifyPick({.kind = MapPick::Kind::AreaEnd});
}
