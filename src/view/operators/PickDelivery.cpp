#include "view/operators/PickDelivery.h"

#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FeatureCodesBase.h"
#include "services/FiguresBase.h"
#include "services/ProgramSettings.h"
#include "view/KRVView.h"

namespace {

using Kind = MapObject::Kind;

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
    pick.point.link = object.kind == Kind::Point ? object.point.name : QString();
    pick.insert = object.insert;
    return pick;
}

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

} // namespace

void deliverTap(KRVView& view, const MapObject& object, const QPointF&)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame || !object)
        return;
    const PickMode mode = view.selection().mode();
    if (mode != PickMode::Default) {
        frame->NotifyPick(object.isPoint() ? pointPick(object) : linePick(object));
        return;
    }
    // The default picks open the tool of the tapped thing.
    if (object.isPoint())
        frame->PickPoint(pointPick(object));
    // PENDING(features): the line tool for a tapped line
    // PENDING(view): the parcel tool for a tapped parcel
}

void deliverPosition(const SceneHit& hit)
{
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->NotifyPick({.kind = MapPick::Kind::Point, .point = toPnt(hit.position)});
}

void deliverArea(const std::vector<MapObject>& objects)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    for (const MapObject& object : objects) {
        if (object.kind == Kind::Point || object.kind == Kind::LayerPoint)
            frame->NotifyPick(pointPick(object));
        else if (object.kind == Kind::Figure)
            frame->NotifyPick(linePick(object));
    }
    frame->NotifyPick({.kind = MapPick::Kind::AreaEnd});
}
