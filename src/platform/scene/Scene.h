#pragma once

#include "platform/scene/SceneSegment.h"

struct SceneRegistry;

/// A retained three-dimensional drawing: a tree of segments (see `SceneSegment`) that `paintScene` draws and
/// `pickNearest` searches, through any number of cameras. Coordinates are held as the doubles they were given
/// as. Adding and removing an item cost the same however much the scene holds. For one thread only.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] SceneSegment root() const;

    [[nodiscard]] SceneType typeOf(SceneKey key) const;
    /// The segment that `key` names, or the one that holds the item it names.
    [[nodiscard]] SceneSegment segmentOf(SceneKey key) const;
    /// The points an item was made from, exactly as given: one for a marker, text or icon, three for an arc
    /// or circle, the vertices or corners of the others. Empty for a shell, an include or a dead key.
    [[nodiscard]] std::vector<ScenePoint> pointsOf(SceneKey key) const;
    [[nodiscard]] QString textOf(SceneKey key) const;
    /// The box around an item or segment, in world coordinates.
    [[nodiscard]] SceneBox boundsOf(SceneKey key) const;

    /// Adds one vertex to the end of a polyline.
    void extendPolyline(SceneKey key, const ScenePoint& vertex);
    /// Removes an item, or a segment with everything in it. A dead key does nothing.
    void remove(SceneKey key);

private:
    [[nodiscard]] SceneNode* nodeOf(SceneKey key) const;
    [[nodiscard]] const SceneItem* itemOf(SceneKey key) const;

    std::unique_ptr<SceneRegistry> m_registry;
    std::shared_ptr<SceneNode> m_root;
};
