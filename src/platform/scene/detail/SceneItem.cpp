/*
 * Works out by type the box of an item that has other than one point, and the classes that an item
 * is drawn with.
 */
#include "platform/scene/detail/SceneItem.h"

#include "platform/scene/detail/SceneNode.h"

SceneBox SceneItem::shapeBounds() const
{
    // The curve can bulge beyond its three points, so they do not bound it.
    if (type == SceneType::Arc || type == SceneType::Circle)
        return as<SceneArc>().bounds();
    if (type == SceneType::Include)
        return included() ? included()->bounds() : SceneBox{};

    SceneBox box;
    for (const ScenePoint& point : points)
        box.add(point);
    // A shell keeps its vertices in its detail, where the loop above does not reach.
    if (type == SceneType::Shell) {
        for (const ScenePoint& point : as<SceneShell>().points)
            box.add(point);
    }
    return box;
}

SceneParts SceneItem::parts() const
{
    switch (type) {
    case SceneType::Marker: return ScenePart::Markers;
    case SceneType::Text: return ScenePart::Text;
    case SceneType::Polyline:
    case SceneType::Arc:
    case SceneType::Circle: return ScenePart::Lines;
    case SceneType::Polygon:
    case SceneType::Grid:
    case SceneType::Shell: return ScenePart::Faces | ScenePart::Edges;
    case SceneType::Icon:
    case SceneType::Picture: return ScenePart::Images;
    case SceneType::Include: return ScenePart::Geometry;
    // Named rather than left to a default, so that a compiler can warn of a type without a case.
    case SceneType::Invalid:
    case SceneType::Segment: break;
    }
    return {};
}
