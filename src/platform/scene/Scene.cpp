/*
 * Answers questions about a drawing, and changes it, by key. A `SceneKey` pairs a segment with an
 * item, and item 0 stands for the segment itself. Lookups go through `nodeOf`, which finds the
 * segment in the registry, and `itemOf`, which then searches that node. Both give null for a dead
 * key, so callers test the result before using it.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/detail/SceneNode.h"

// The root node takes a reference to the registry, which is therefore declared first: built before
// the root and destroyed after it.
Scene::Scene()
    : m_registry(std::make_unique<SceneRegistry>()),
      m_root(std::make_shared<SceneNode>(*m_registry, nullptr, QString()))
{
}

// Defined here because deleting the registry needs its full type, which the header only declares.
Scene::~Scene() = default;

SceneSegment Scene::root() const
{
    return SceneSegment(m_root);
}

SceneNode* Scene::nodeOf(SceneKey key) const
{
    return m_registry->nodes.value(key.segment);
}

const SceneItem* Scene::itemOf(SceneKey key) const
{
    SceneNode* node = nodeOf(key);
    return node ? node->findItem(key.item) : nullptr;
}

SceneType Scene::typeOf(SceneKey key) const
{
    if (const SceneItem* item = itemOf(key))
        return item->type;
    return key.item == 0 && nodeOf(key) ? SceneType::Segment : SceneType::Invalid;
}

SceneSegment Scene::segmentOf(SceneKey key) const
{
    // Any type but `Invalid` implies a live node, so `nodeOf` is not null here.
    return typeOf(key) == SceneType::Invalid ? SceneSegment() : SceneSegment(nodeOf(key)->weak_from_this());
}

std::vector<ScenePoint> Scene::pointsOf(SceneKey key) const
{
    const SceneItem* item = itemOf(key);
    return item ? std::vector(item->points.begin(), item->points.end()) : std::vector<ScenePoint>();
}

QString Scene::textOf(SceneKey key) const
{
    return typeOf(key) == SceneType::Text ? itemOf(key)->as<QString>() : QString();
}

SceneBox Scene::boundsOf(SceneKey key) const
{
    if (const SceneItem* item = itemOf(key))
        return nodeOf(key)->toWorld().mapBox(item->bounds());
    return segmentOf(key).bounds();
}

void Scene::extendPolyline(SceneKey key, const ScenePoint& vertex)
{
    if (typeOf(key) != SceneType::Polyline || !vertex.isFinite())
        return;
    SceneNode& node = *nodeOf(key);
    node.extendItem(*node.findItem(key.item), vertex);
}

void Scene::remove(SceneKey key)
{
    SceneNode* node = nodeOf(key);
    if (node && key.item == 0)
        segmentOf(key).remove();
    else if (SceneItem* item = node ? node->findItem(key.item) : nullptr)
        node->removeItem(*item);
}
