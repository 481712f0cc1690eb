/*
 * Draws figures in two ways: as lasting map segments that can be picked, and as an overlay that
 * marks the nodes of one figure and highlights its current segment. The overlay consists of a
 * scene segment and point symbols, which are cleared separately, and each drawing of it starts by
 * clearing both.
 */
#include "features/linework/FigureDrawing.h"

#include "features/linework/icons.h"
#include "platform/base/Strings.h"
#include "services/MapModelBase.h"
#include "services/MapObject.h"

#include <algorithm>

namespace {

constexpr double kOverlayWeight = 2.0;

/// The map's point-symbol groups that belong to the overlay.
enum SymbolGroup { LastNode = 6, Corners = 11, ArcNodes = 12, SplineNodes = 13 };

struct NodeMark {
    IconId icon;
    SymbolGroup group;
};

NodeMark markOf(FigureSegmentType type)
{
    if (isArcCentre(type))
        return {Icon::FigureArcCentre, ArcNodes};
    if (type == FigureSegmentType::ArcThroughPoint)
        return {Icon::FigureArcPoint, ArcNodes};
    if (type == FigureSegmentType::Spline)
        return {Icon::FigureSplineNode, SplineNodes};
    return {Icon::FigureCorner, Corners};
}

SceneSegment overlayOf(const MapModelBase& map)
{
    return map.workArea().child(u"activefig"_s);
}

} // namespace

SceneSegment drawFigure(const SceneSegment& collection, const FigInfo& figure)
{
    MapModelBase* map = MapModelBase::find();
    if (!map || !collection)
        return {};
    const SceneSegment segment = map->codeSegment(collection, figure.code).child();
    // The callback runs on later picks, so it holds its own copies of the number and the pieces
    // and never refers to `figure`. A hit that matches no piece gives an empty MapObject.
    setMapIdentifier(segment, [number = figure.number,
                               pieces = map->DrawFigure(segment, figure.nodes)](const SceneHit& hit) {
        const auto piece = std::ranges::find(pieces, hit.key, &MapModelBase::FigurePiece::key);
        if (piece == pieces.end())
            return MapObject{};
        return MapObject{.kind = MapObject::Kind::Figure, .figure = number, .node = piece->firstNode};
    });
    return segment;
}

void drawFigureOverlay(const FigInfo& figure, int currentNode, bool active)
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    clearFigureOverlay();
    const SceneSegment overlay = overlayOf(*map).setColour(CadColour::Grey).setLineWeight(kOverlayWeight);
    map->DrawFigure(overlay.child(), figure.nodes);
    // Comes after the grey drawing of the whole figure, to set the current segment off in blue.
    map->DrawFigure(overlay.child().setColour(CadColour::Blue), figure.nodes, false, currentNode);

    for (const FigureNode& node : figure.nodes) {
        // Compares addresses, not points: if a figure ends on the point it began with, only the
        // final entry gets the last-node mark, which replaces the mark for its type.
        const bool last = active && &node == &figure.nodes.back();
        const NodeMark mark = last ? NodeMark{Icon::FigureLastNode, LastNode} : markOf(node.type);
        map->InsertPointSymbol(node.point, mark.icon, mark.group);
    }
}

void clearFigureOverlay()
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    overlayOf(*map).clear();
    // Each group that drawFigureOverlay uses must be listed here, or its symbols would stay on the
    // map.
    for (const SymbolGroup group : {LastNode, Corners, ArcNodes, SplineNodes})
        map->ClearPointSymbols(group);
}
