#pragma once

#include "platform/scene/SceneTransform.h"
#include "platform/scene/detail/SceneIndex.h"
#include "platform/scene/detail/SceneItem.h"
#include "platform/scene/detail/SceneLook.h"

#include <QHash>

#include <any>

/// What the nodes of one scene share.
struct SceneRegistry {
    QHash<quint32, SceneNode*> nodes;
    quint32 lastId = 0;
    quint64 clock = 0;
    /// When a style or an included segment last changed. Their users are not tracked one by one.
    quint64 styleRevision = 0;
    quint64 includeRevision = 0;
    /// When the picture last changed other than by an item added to a segment or an empty segment made.
    quint64 reworkRevision = 0;
};

/// The storage behind a `SceneSegment`.
struct SceneNode : std::enable_shared_from_this<SceneNode> {
    SceneNode(SceneRegistry& owner, SceneNode* above, QString called);
    ~SceneNode();
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    SceneRegistry& registry;
    SceneNode* const parent;
    const quint32 id;
    const QString name;

    SceneAttributes attributes;
    std::weak_ptr<SceneNode> style;
    std::shared_ptr<const SceneTransform> transform;
    std::any userValue;
    bool hidden = false;
    bool isStyle = false;
    bool isIncluded = false;
    /// Set while the node is being walked, so that a block which includes itself ends.
    bool busy = false;

    [[nodiscard]] const std::vector<std::shared_ptr<SceneNode>>& children() const { return m_children; }
    [[nodiscard]] SceneNode* findChild(const QString& called) const { return m_named.value(called); }
    SceneNode& addChild(const QString& called);
    void removeChild(const SceneNode& child);
    void clearChildren();

    /// In the order of their serials. Removed items stay for a while, with the type `Invalid`.
    [[nodiscard]] const std::vector<SceneItem>& items() const { return m_items; }
    [[nodiscard]] bool hasItems() const { return m_items.size() > m_removedItems; }
    /// Without items and children, so that changing the node's attributes changes no picture.
    [[nodiscard]] bool holdsNothing() const { return !hasItems() && m_children.empty(); }
    [[nodiscard]] SceneItem* findItem(quint32 serial);
    SceneKey addItem(SceneItem item);
    void extendItem(SceneItem& item, const ScenePoint& vertex);
    /// Puts a marker of the node's at `to`.
    void moveMarker(SceneItem& item, const ScenePoint& to);
    void removeItem(SceneItem& item);
    void clearItems();

    /// Notes that the picture has changed here and above; `moved` when the boxes may have too, `added` when
    /// all that changed is an item added, or an empty segment made or styled.
    void touch(bool moved, bool added = false);
    [[nodiscard]] quint64 revision() const;
    /// When the picture of the whole scene last changed other than by additions.
    [[nodiscard]] quint64 reworkRevision() const;

    /// Lays the node's style and own attributes over `look`.
    void applyLook(SceneLook& look, int styleDepth = 0) const;
    /// What the node inherits from the segments above it.
    [[nodiscard]] SceneLook inheritedLook() const;
    /// From the node's own coordinates to the world's.
    [[nodiscard]] SceneTransform toWorld() const;

    /// Around the node's own items, in its own coordinates.
    [[nodiscard]] const SceneBox& itemBounds();
    /// Around everything in and below the node, visible or not, in its parent's coordinates.
    [[nodiscard]] const SceneBox& bounds();
    /// The same for what is visible under `look`.
    [[nodiscard]] SceneBox visibleBounds(SceneLook look);
    /// The same with the parent's coordinates moved by `above`: exact also where a transform turns or tilts,
    /// which the box around a moved box is not.
    [[nodiscard]] SceneBox visibleBounds(SceneLook look, const SceneTransform& above);

    /// Covers the earlier items; the newest are left to be searched one by one until they are many.
    [[nodiscard]] const SceneIndex& itemIndex();
    [[nodiscard]] const SceneIndex& childIndex();

private:
    void followIncludes();
    /// Adds what is visible in and below the node under `look`, moved by `by` (its own transform included),
    /// point by point.
    void addVisibleMoved(SceneLook look, const SceneTransform& by, SceneBox& box);

    std::vector<std::shared_ptr<SceneNode>> m_children;
    QHash<QString, SceneNode*> m_named;
    std::vector<SceneItem> m_items;
    size_t m_removedItems = 0;
    quint32 m_lastSerial = 0;
    SceneParts m_parts;
    bool m_hasIncludes = false;
    /// Set while the visible extent of an include of the node is taken, so that a circle of includes ends.
    bool m_measuring = false;

    quint64 m_revision = 0;
    quint64 m_includesSeen = 0;
    std::optional<SceneBox> m_itemBounds = SceneBox{};
    std::optional<SceneBox> m_bounds;
    SceneIndex m_itemIndex;
    SceneIndex m_childIndex;
};
