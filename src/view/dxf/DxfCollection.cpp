/*
 * Reads drawings into the map scene, takes them out again and tells what a pick in one of them
 * hit. AddDrawing gives a drawing two scene segments, one under the project's DXF layers and one
 * in the include library, and both have to go when the drawing goes. The drawing's segment carries
 * a pick callback with the plain address of its DxfDrawing, so drawings are held by unique_ptr and
 * keep their address while the list grows. Through that callback identify turns a hit into a point
 * or into figure nodes.
 */
#include "view/dxf/DxfCollection.h"

#include "model/project/ProjectModel.h"
#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "view/dxf/texts.h"

#include <QFileInfo>

namespace {

bool samePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Scene x is east and scene y is north, so (10, 20, 3) becomes north 20, east 10, elev 3.
Pnt pntAt(const ScenePoint& at)
{
    return {.north = at.y, .east = at.x, .elev = at.z};
}

/// The layer of an item: the child of the drawing's segment that holds it.
QString layerOf(const DxfDrawing& drawing, SceneSegment segment)
{
    // Climbs until the parent is the drawing's segment. An item that does not lie under the
    // drawing runs out at a null segment and gets an empty name.
    while (segment && segment.parent() != drawing.segment)
        segment = segment.parent();
    return segment ? segment.name() : QString();
}

FigureNodes circleNodes(const std::vector<ScenePoint>& points)
{
    // Points 0 and 2 are taken as the ends of a diameter, and the fourth rim point is point 1
    // mirrored through the centre: (0,0), (5,5), (10,0) give the centre (5,0) and the opposite
    // point (5,-5). At least three points are needed.
    const ScenePoint centre = (points[0] + points[2]) * 0.5;
    const ScenePoint opposite = centre + (centre - points[1]);
    FigureNodes nodes;
    for (const ScenePoint& at : {centre, points[0], points[1], points[2], opposite})
        nodes.push_back({pntAt(at)});
    // The centre must stay the first node, as it is the one that carries the circle mark.
    nodes.front().entity = FigureEntityKind::Circle;
    return nodes;
}

/// The nodes of one piece of a drawn line: a polyline's vertices, or an arc's ends and its middle.
FigureNodes piecesNodes(const Scene& scene, SceneKey piece)
{
    const std::vector<ScenePoint> points = scene.pointsOf(piece);
    // An arc with any other number of points is passed on as plain vertices.
    if (scene.typeOf(piece) == SceneType::Arc && points.size() == 3)
        return {
            {pntAt(points[0])}, {pntAt(points[1]), FigureSegmentType::ArcThroughPoint}, {pntAt(points[2])}};
    FigureNodes nodes;
    for (const ScenePoint& at : points)
        nodes.push_back({pntAt(at)});
    return nodes;
}

/// A polyline with arcs as one line: its pieces joined where one ends and the next begins. `tapped` gives
/// the node where the tapped piece begins.
FigureNodes wholePolyline(const Scene& scene, const SceneSegment& pieces, SceneKey tapped, int& tappedNode)
{
    constexpr double kJoined = 1e-9;
    FigureNodes nodes;
    for (const SceneKey piece : pieces.items()) {
        FigureNodes more = piecesNodes(scene, piece);
        if (more.empty())
            continue;
        // A node shared by two pieces is kept once. A piece of 3 nodes followed by a joined one of
        // 2 gives 4 nodes, and the second piece begins at node 2, not 3.
        const bool joined =
            !nodes.empty() && nodes.back().point.CompareCoords(more.front().point.coords(), kJoined);
        if (piece == tapped)
            tappedNode = static_cast<int>(nodes.size()) - (joined ? 1 : 0);
        nodes.insert(nodes.end(), more.begin() + (joined ? 1 : 0), more.end());
    }
    return nodes;
}

} // namespace

DxfCollection::~DxfCollection()
{
    CacheUnload();
}

Result<const DxfDrawing*> DxfCollection::AddDrawing(const QString& path, const KRVDxf::Progress& progress)
{
    MapModelBase& map = MapModelBase::instance();
    const SceneSegment layers = ProjectModel::instance().document.segment(LXDocTY::Layer::Dxf);
    auto drawing = std::make_unique<DxfDrawing>();
    // The counter also rises for a drawing that then fails to read, so no key is used twice and
    // equal layer names in two drawings stay apart.
    const QString key = u"drawing %1"_s.arg(++m_added);
    drawing->path = path;
    drawing->segment = layers.child(key);
    drawing->blocks = map.includeLibrary().child(u"Block"_s).child(key);
    const Status read = m_reader.ReadFile(path, *drawing, progress);
    // A failed read may already have filled both segments, so they are removed before the drawing
    // object is dropped.
    if (!read) {
        drawing->remove();
        return read;
    }
    setMapIdentifier(drawing->segment,
                     [owner = drawing.get()](const SceneHit& hit) { return identify(*owner, hit); });
    m_drawings.push_back(std::move(drawing));
    return m_drawings.back().get();
}

bool DxfCollection::RemoveDrawing(const QString& path)
{
    const auto found =
        std::ranges::find_if(m_drawings, [&](const auto& drawing) { return samePath(drawing->path, path); });
    if (found == m_drawings.end())
        return false;
    (*found)->remove();
    // Erased after its segments are removed, so the object that the pick callback points to
    // outlives them.
    m_drawings.erase(found);
    return true;
}

void DxfCollection::CacheUnload()
{
    for (const auto& drawing : m_drawings)
        drawing->remove();
    m_drawings.clear();
}

const DxfDrawing* DxfCollection::findDrawing(const QString& path) const
{
    const auto found =
        std::ranges::find_if(m_drawings, [&](const auto& drawing) { return samePath(drawing->path, path); });
    return found == m_drawings.end() ? nullptr : found->get();
}

std::vector<const DxfDrawing*> DxfCollection::drawings() const
{
    std::vector<const DxfDrawing*> all;
    for (const auto& drawing : m_drawings)
        all.push_back(drawing.get());
    return all;
}

MapObject DxfCollection::identify(const DxfDrawing& drawing, const SceneHit& hit)
{
    const Scene& scene = MapModelBase::instance().scene();
    // A hit inside a block counts as the insert's insertion point, whatever entity of the block
    // was touched.
    if (hit.include) {
        const SceneSegment segment = scene.segmentOf(hit.include);
        const DxfInsert* insert = drawing.findInsert(segment);
        if (!insert)
            return {};
        Pnt point = Pnt::at(insert->point);
        point.name = CLoadStr(Text::DxfPointName);
        // Taken from the insert's own segment, because the part that was hit may lie under another
        // layer.
        point.desc = layerOf(drawing, insert->segment);
        return {
            .kind = MapObject::Kind::DxfPoint, .point = point, .name = point.desc, .insert = insert->segment};
    }
    const std::vector<ScenePoint> points = scene.pointsOf(hit.key);
    const SceneSegment holder = scene.segmentOf(hit.key);
    const QString layer = layerOf(drawing, holder);
    const bool piece = hit.type == SceneType::Polyline || hit.type == SceneType::Arc;
    // The pieces of a polyline with arcs lie in a group below their layer. The test of the parent
    // keeps a layer whose own name starts like such a group from being taken for one.
    if (piece && holder.parent() != drawing.segment && holder.name().startsWith(KRVDxf::kPolylineGroup)) {
        int node = 0;
        FigureNodes nodes = wholePolyline(scene, holder, hit.key, node);
        return {.kind = MapObject::Kind::DxfLinework, .name = layer, .node = node, .nodes = std::move(nodes)};
    }
    switch (hit.type) {
    case SceneType::Marker: {
        Pnt point = pntAt(points.front());
        point.name = CLoadStr(Text::DxfPointName);
        point.desc = layer;
        return {.kind = MapObject::Kind::DxfPoint, .point = point, .name = layer};
    }
    case SceneType::Polyline: {
        FigureNodes nodes;
        for (const ScenePoint& at : points)
            nodes.push_back({pntAt(at)});
        return {.kind = MapObject::Kind::DxfLinework, .name = layer, .nodes = nodes};
    }
    case SceneType::Arc:
        return {.kind = MapObject::Kind::DxfLinework,
                .name = layer,
                .nodes = {{pntAt(points[0])},
                          {pntAt(points[1]), FigureSegmentType::ArcThroughPoint},
                          {pntAt(points[2])}}};
    case SceneType::Circle:
        return {.kind = MapObject::Kind::DxfLinework,
                .name = layer,
                .nodes = circleNodes(points),
                .pointsOnly = true};
    default: return {};
    }
}

const DxfInsert* DxfCollection::FindInsert(const QString& name) const
{
    for (const auto& drawing : m_drawings) {
        const auto found = std::ranges::find(drawing->inserts, name, &DxfInsert::name);
        if (found != drawing->inserts.end())
            return &*found;
    }
    return nullptr;
}

void HighlightDxfBlockInsert(const SceneSegment& insert, bool show)
{
    MapModelBase& map = MapModelBase::instance();
    // Cleared on each call, so one insert at most is highlighted and a call with `show` false only
    // takes the copy away.
    const SceneSegment highlight = map.workArea().child(u"blockInsert"_s);
    highlight.clear();
    if (show && insert) {
        highlight.child().copyFrom(insert);
        // What the block has on other layers than 0 lies under those layers.
        const DxfCollection* drawings = DxfCollection::find();
        for (const DxfDrawing* drawing : drawings ? drawings->drawings() : std::vector<const DxfDrawing*>{}) {
            const DxfInsert* found = drawing->findInsert(insert);
            // findInsert also answers for a part or a single copy inside an insert. The other
            // parts are added only when the insert itself was asked for.
            if (found && found->segment == insert) {
                for (const SceneSegment& part : found->parts)
                    highlight.child().copyFrom(part);
            }
        }
        highlight.lockColour(CadColour::Blue).setLineWeight(2.0).setVisible(ScenePart::Faces, false);
    }
    if (MapViewBase* view = MapViewBase::find())
        view->UpdateDisplay();
}
