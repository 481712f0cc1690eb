/*
 * Keeps a tree of segments with their items, and works out the look, transform and extent that
 * hold at a node. The methods that change items or children call touch, which advances the clock
 * shared by the scene, stamps the node and its ancestors and drops their cached boxes. Boxes and
 * indexes are rebuilt only when asked for, after followIncludes has compared the include revision
 * with the one last seen. Extents take one of two ways: cached boxes moved whole while a transform
 * keeps the axes, or a measure point by point once it does not. Includes can form circles, so the
 * recursive measures guard against coming back to a node under way.
 */
#include "platform/scene/detail/SceneNode.h"

namespace {
// Styles can refer to one another in a circle; applyLook stops following them at this depth.
constexpr int kDeepestStyle = 8;
/// The index is rebuilt when the items outside it exceed this many plus this share of those in it, which
/// keeps the cost per added item constant.
constexpr size_t kLooseItems = 64;
// With 6400 items in the index, 64 + 100 newer ones may stay outside it; the 165th brings a
// rebuild.
constexpr size_t kIndexedPerLooseItem = 64;

/// Items measured one by one for the box of a turned node, at most; beyond them the boxes of what is left are
/// moved whole, which may give more room than is drawn, so that blocks nested many deep take no longer to
/// measure than to build.
constexpr size_t kMostItemsMeasured = 1 << 16;

/// A measure under way: the nodes being measured, so that an include which leads back ends, and the items
/// that may still be measured one by one.
struct Path {
    std::vector<const SceneNode*> nodes;
    size_t itemsLeft = kMostItemsMeasured;
};

void addMoved(SceneNode& node, const SceneTransform& above, SceneBox& box, Path& path);

/// Adds an item moved by `by`, point by point.
void addItemMoved(const SceneItem& item, const SceneTransform& by, SceneBox& box, Path& path)
{
    switch (item.type) {
    case SceneType::Invalid: return;
    case SceneType::Include:
        if (SceneNode* included = item.included())
            addMoved(*included, by, box, path);
        return;
    case SceneType::Arc:
    case SceneType::Circle: {
        const SceneArc& arc = item.as<SceneArc>();
        box.add(
            SceneArc{by.map(arc.centre), by.mapDirection(arc.u), by.mapDirection(arc.v), arc.sweep}.bounds());
        return;
    }
    default:
        for (const ScenePoint& point : item.points)
            box.add(by.map(point));
        if (item.type == SceneType::Shell) {
            for (const ScenePoint& point : item.as<SceneShell>().points)
                box.add(by.map(point));
        }
        return;
    }
}

/// Adds the items and children of `node`, moved by `by` (its own transform included).
void addContent(SceneNode& node, const SceneTransform& by, SceneBox& box, Path& path)
{
    // Only the nodes on the way down are compared, so a block included twice side by side is
    // measured twice, while one that includes itself adds nothing the second time.
    if (std::ranges::find(path.nodes, &node) != path.nodes.end())
        return;
    path.nodes.push_back(&node);
    // Clamped because the count is unsigned: with 10 left and 25 items it becomes 0 instead of
    // wrapping round to a huge number.
    path.itemsLeft -= std::min(path.itemsLeft, node.items().size());
    for (const SceneItem& item : node.items())
        addItemMoved(item, by, box, path);
    for (const auto& child : node.children())
        addMoved(*child, by, box, path);
    path.nodes.pop_back();
}

/// Adds `node` as it lies under a parent moved by `above`.
void addMoved(SceneNode& node, const SceneTransform& above, SceneBox& box, Path& path)
{
    // While the axes are kept, moving a box whole adds no slack, so the cached bounds will do.
    // They already include the node's own transform, so only `above` is applied to them, whereas
    // addContent needs both combined.
    if (above.keepsAxes() || path.itemsLeft == 0) {
        box.add(above.mapBox(node.bounds()));
        return;
    }
    addContent(node, node.transform ? node.transform->then(above) : above, box, path);
}

} // namespace

// Ids grow with each node made and addChild appends, so children stay sorted by id, which
// removeChild relies on.
SceneNode::SceneNode(SceneRegistry& owner, SceneNode* above, QString called)
    : registry(owner), parent(above), id(++owner.lastId), name(std::move(called))
{
    registry.nodes.insert(id, this);
}

SceneNode::~SceneNode()
{
    registry.nodes.remove(id);
    // No chain of parents leads to the users of a style or an included segment, so only the shared
    // revision can tell them that it is gone.
    if (isStyle)
        registry.styleRevision = ++registry.clock;
    if (isIncluded)
        registry.includeRevision = ++registry.clock;
}

SceneNode& SceneNode::addChild(const QString& called)
{
    // Not make_shared: handles kept to a removed segment would hold on to its storage.
    SceneNode& child = *m_children.emplace_back(new SceneNode(registry, this, called));
    if (!called.isEmpty())
        m_named.insert(called, &child);
    child.touch(true, true);
    return child;
}

void SceneNode::removeChild(const SceneNode& child)
{
    // The name goes first, since erasing the pointer may destroy `child`.
    m_named.remove(child.name);
    // `child` must belong to this node, as whatever the search finds is erased unchecked.
    m_children.erase(
        std::ranges::lower_bound(m_children, child.id, {}, [](const auto& node) { return node->id; }));
    // The index refers to positions in m_children, which have shifted; touch clears only the
    // indexes of the nodes above.
    m_childIndex.clear();
    touch(true);
}

void SceneNode::clearChildren()
{
    if (m_children.empty())
        return;
    m_named.clear();
    m_children.clear();
    m_childIndex.clear();
    touch(true);
}

SceneItem* SceneNode::findItem(quint32 serial)
{
    const auto found = std::ranges::lower_bound(m_items, serial, {}, &SceneItem::serial);
    // Removed items keep their serial, so a match alone does not mean that the item still exists.
    const bool alive = found != m_items.end() && found->serial == serial && found->type != SceneType::Invalid;
    return alive ? &*found : nullptr;
}

SceneKey SceneNode::addItem(SceneItem item)
{
    // clearItems does not restart the serials, so an old key does not come to mean a new item.
    item.serial = ++m_lastSerial;
    // Only clearItems takes classes out again, so after removals m_parts may name more than the
    // items hold.
    m_parts |= item.parts();
    if (item.type == SceneType::Include) {
        m_hasIncludes = true;
        // An included segment can change its size while this node's items stay the same, so the
        // box is worked out afresh rather than grown.
        m_itemBounds.reset();
    } else if (m_itemBounds) {
        m_itemBounds->add(item.bounds());
    }
    m_items.push_back(std::move(item));
    touch(true, true);
    // Stamped after touch has advanced the clock, so the item counts as newer than any revision
    // read before. The stamps rise along m_items, and the walker's binary search depends on that.
    m_items.back().added = registry.clock;
    return {id, m_lastSerial};
}

void SceneNode::extendItem(SceneItem& item, const ScenePoint& vertex)
{
    item.points.append(vertex);
    if (m_itemBounds)
        m_itemBounds->add(vertex);
    // The position tells whether the index holds the item's old box; items from covered() on are
    // searched directly and need no rebuild. `item` must therefore be an element of m_items, not a
    // copy.
    if (static_cast<size_t>(&item - m_items.data()) < m_itemIndex.covered())
        m_itemIndex.clear();
    touch(true);
}

void SceneNode::moveMarker(SceneItem& item, const ScenePoint& to)
{
    // The points are replaced as a whole below, so any detail kept with them would be lost.
    Q_ASSERT(item.type == SceneType::Marker && item.points.size() == 1 && !item.points.detail());
    ItemPoints<SceneItem::SharedDetail> moved;
    moved.append(to);
    item.points = std::move(moved);
    // The box may have to shrink, and the index no longer holds the marker where it was.
    m_itemBounds.reset();
    if (static_cast<size_t>(&item - m_items.data()) < m_itemIndex.covered())
        m_itemIndex.clear();
    touch(true);
}

void SceneNode::removeItem(SceneItem& item)
{
    // Serial and stamp survive, so m_items stays sorted by both and the binary searches keep
    // working. The position stays as well, so the index need not be dropped yet.
    item = {.serial = item.serial, .added = item.added};
    // Dead entries are swept out once they exceed half: of 10 items, the sixth removal does it.
    // That shifts positions, so the index goes too, and `item` and other pointers into m_items no
    // longer hold.
    if (++m_removedItems > m_items.size() / 2) {
        std::erase_if(m_items, [](const SceneItem& each) { return each.type == SceneType::Invalid; });
        m_removedItems = 0;
        m_itemIndex.clear();
    }
    m_itemBounds.reset();
    touch(true);
}

void SceneNode::clearItems()
{
    if (m_items.empty())
        return;
    // A new vector gives the storage back, which clear() would keep.
    m_items = std::vector<SceneItem>();
    m_removedItems = 0;
    m_parts = {};
    m_hasIncludes = false;
    m_itemBounds = SceneBox{};
    m_itemIndex.clear();
    touch(true);
}

void SceneNode::touch(bool moved, bool added)
{
    const quint64 now = ++registry.clock;
    if (!added)
        registry.reworkRevision = now;
    if (isStyle)
        registry.styleRevision = now;
    for (SceneNode* node = this; node; node = node->parent) {
        node->m_revision = now;
        // A change inside an included segment concerns nodes outside this chain of parents. If
        // boxes may have moved, includeRevision makes followIncludes drop theirs; a mere change of
        // look raises styleRevision, and the boxes stay.
        if (node->isIncluded)
            (moved ? registry.includeRevision : registry.styleRevision) = now;
        if (!moved)
            continue;
        node->m_bounds.reset();
        // The parent's index still holds this node's old box.
        if (node->parent && node->parent->m_childIndex.covered() > 0)
            node->parent->m_childIndex.clear();
    }
}

quint64 SceneNode::revision() const
{
    // A node counts as changed also when any style or include did, whether it uses it or not.
    return std::max({m_revision, registry.styleRevision, registry.includeRevision});
}

quint64 SceneNode::reworkRevision() const
{
    return std::max({registry.reworkRevision, registry.styleRevision, registry.includeRevision});
}

void SceneNode::applyLook(SceneLook& look, int styleDepth) const
{
    // The style goes first so that the node's own settings override it. The locked colour is the
    // exception: applyTo keeps the first one, so the style's wins. An expired style is skipped.
    if (const auto source = style.lock(); source && styleDepth < kDeepestStyle)
        source->applyLook(look, styleDepth + 1);
    attributes.applyTo(look);
}

SceneLook SceneNode::inheritedLook() const
{
    if (!parent)
        return {};
    SceneLook look = parent->inheritedLook();
    // Adds the parent's attributes but not this node's own; callers lay those on with applyLook.
    parent->applyLook(look);
    return look;
}

SceneTransform SceneNode::toWorld() const
{
    const SceneTransform above = parent ? parent->toWorld() : SceneTransform{};
    return transform ? transform->then(above) : above;
}

void SceneNode::followIncludes()
{
    // Each node compares for itself when asked, so a change to an include need not visit the whole
    // tree.
    if (m_includesSeen == registry.includeRevision)
        return;
    m_includesSeen = registry.includeRevision;
    m_bounds.reset();
    m_childIndex.clear();
    // Without includes, no other segment can alter the boxes of the items, so they are kept.
    if (m_hasIncludes) {
        m_itemBounds.reset();
        m_itemIndex.clear();
    }
}

const SceneBox& SceneNode::itemBounds()
{
    followIncludes();
    if (!m_itemBounds) {
        // Stored first, so that an include which leads back here finds an answer.
        m_itemBounds = SceneBox{};
        SceneBox box;
        for (const SceneItem& item : m_items)
            box.add(item.bounds());
        m_itemBounds = box;
    }
    return *m_itemBounds;
}

const SceneBox& SceneNode::bounds()
{
    followIncludes();
    if (!m_bounds) {
        // As in itemBounds, an empty box stands in while the work is under way.
        m_bounds = SceneBox{};
        SceneBox box;
        // The box around a turned box can be too wide: a line from (0, 0) to (1, 1) turned by 45
        // degrees lies along one axis and has no width, yet its turned box spans about 1.41. So
        // the points themselves are measured.
        if (transform && !transform->keepsAxes()) {
            Path path;
            addContent(*this, *transform, box, path);
        } else {
            box = itemBounds();
            for (const auto& child : m_children)
                box.add(child->bounds());
            if (transform)
                box = transform->mapBox(box);
        }
        m_bounds = box;
    }
    return *m_bounds;
}

SceneBox SceneNode::visibleBounds(SceneLook look)
{
    if (transform && !transform->keepsAxes())
        return visibleBounds(look, SceneTransform{});
    if (hidden)
        return {};
    applyLook(look);
    SceneBox box;
    // The classes are tested for the node's items together: without includes, one visible class is
    // enough for the box of all items to count, also of those switched off.
    if (look.visible & m_parts) {
        if (!m_hasIncludes) {
            box = itemBounds();
        } else {
            // What an include shows is the visible part of its segment: hidden content counts in no extent.
            for (const SceneItem& item : m_items) {
                if (item.type != SceneType::Include)
                    box.add(item.bounds());
                else if (SceneNode* included = item.included(); included && !included->m_measuring) {
                    // The flag spans the whole descent, so the segment is skipped if met again
                    // below, but measured again for the next include beside this one.
                    included->m_measuring = true;
                    box.add(included->visibleBounds(look));
                    included->m_measuring = false;
                }
            }
        }
    }
    for (const auto& child : m_children)
        box.add(child->visibleBounds(look));
    return transform ? transform->mapBox(box) : box;
}

SceneBox SceneNode::visibleBounds(SceneLook look, const SceneTransform& above)
{
    SceneBox box;
    if (!hidden)
        addVisibleMoved(look, transform ? transform->then(above) : above, box);
    return box;
}

// Expects the caller to have checked `hidden` and combined the node's transform into `by`, as is
// done for children and includes below.
void SceneNode::addVisibleMoved(SceneLook look, const SceneTransform& by, SceneBox& box)
{
    applyLook(look);
    if (look.visible & m_parts) {
        Path path{.nodes = {this}};
        for (const SceneItem& item : m_items) {
            if (item.type != SceneType::Include) {
                addItemMoved(item, by, box, path);
            } else if (SceneNode* included = item.included();
                       included && !included->hidden && !included->m_measuring) {
                included->m_measuring = true;
                included->addVisibleMoved(look, included->transform ? included->transform->then(by) : by,
                                          box);
                included->m_measuring = false;
            }
        }
    }
    for (const auto& child : m_children) {
        if (!child->hidden)
            child->addVisibleMoved(look, child->transform ? child->transform->then(by) : by, box);
    }
}

const SceneIndex& SceneNode::itemIndex()
{
    followIncludes();
    const size_t covered = m_itemIndex.covered();
    // The difference cannot wrap, because whatever shortens m_items also clears the index.
    if (m_items.size() - covered > kLooseItems + covered / kIndexedPerLooseItem)
        m_itemIndex.build(m_items.size(), [this](quint32 entry) { return m_items[entry].bounds(); });
    return m_itemIndex;
}

const SceneIndex& SceneNode::childIndex()
{
    followIncludes();
    // The counts differ after a clear or an added child; a child that merely moved has cleared the
    // index through touch.
    if (m_childIndex.covered() != m_children.size()) {
        std::vector<SceneBox> boxes;
        boxes.reserve(m_children.size());
        for (const auto& child : m_children)
            boxes.push_back(child->bounds());
        m_childIndex.build(boxes);
    }
    return m_childIndex;
}
