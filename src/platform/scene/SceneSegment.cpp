/*
 * Implements the handle through which callers build and change the scene. The data lives in a
 * SceneNode that the handle looks up anew in its methods; when there is none, changes do nothing
 * and queries give empty results. Attribute setters go mostly through restyle(), which makes the
 * change and then touches the node, and they return the handle so that calls can be chained. The
 * functions that add items check their input, build a SceneItem and pass it to add(), where an
 * empty key means that nothing was added.
 */
#include "platform/scene/SceneSegment.h"

#include "platform/scene/detail/SceneNode.h"

namespace {

constexpr int kMostGridCells = 2000; // along one side
constexpr double kLargestMarker = 20.0;
constexpr double kHeaviestLine = 20.0;

// The handle gets a weak pointer, so holding it does not keep the node alive.
SceneSegment handleOf(SceneNode* node)
{
    return node ? SceneSegment(node->weak_from_this()) : SceneSegment();
}

SceneItem makeItem(SceneType type, std::span<const ScenePoint> points)
{
    SceneItem item{.type = type};
    item.points.append(points);
    return item;
}

// The detail carries what the points cannot: a text, an arc, the cells of a grid, a shell, an
// image or the included node.
SceneItem makeItem(SceneType type, std::span<const ScenePoint> points, SceneItem::Detail detail)
{
    SceneItem item{.type = type};
    item.points.setDetail(new SceneItem::SharedDetail(std::move(detail)));
    item.points.append(points);
    return item;
}

// A shell keeps its points in the detail, where the check in add() does not see them, so they are
// tested for being finite here. Indices count from 0: with 4 points, 0 to 3 are valid and -1 or 4
// rejects the whole shell.
bool isSound(const SceneShell& shell)
{
    const auto isPoint = [&shell](int index) { return index >= 0 && index < std::ssize(shell.points); };
    return !shell.faces.empty() && std::ranges::all_of(shell.points, &ScenePoint::isFinite) &&
           std::ranges::all_of(shell.faces,
                               [&](const auto& face) { return std::ranges::all_of(face, isPoint); });
}

// Climbs from the node to the root. A node counts as lying in itself.
bool liesIn(const SceneNode* node, const SceneNode* ancestor)
{
    return node && (node == ancestor || liesIn(node->parent, ancestor));
}

} // namespace

SceneKey SceneSegment::key() const
{
    const SceneNode* self = node();
    return self ? SceneKey{self->id} : SceneKey{};
}

QString SceneSegment::name() const
{
    const SceneNode* self = node();
    return self ? self->name : QString();
}

SceneSegment SceneSegment::parent() const
{
    const SceneNode* self = node();
    return handleOf(self ? self->parent : nullptr);
}

SceneSegment SceneSegment::child(const QString& name) const
{
    SceneNode* self = node();
    if (!self)
        return {};
    // A name is looked up before it is added, so asking twice gives the same child. Use
    // findChild() where nothing may be created.
    SceneNode* known = self->findChild(name);
    return handleOf(known ? known : &self->addChild(name));
}

SceneSegment SceneSegment::findChild(const QString& name) const
{
    return handleOf(node() ? node()->findChild(name) : nullptr);
}

std::vector<SceneSegment> SceneSegment::children() const
{
    std::vector<SceneSegment> all;
    if (const SceneNode* self = node()) {
        for (const auto& each : self->children())
            all.emplace_back(each);
    }
    return all;
}

std::vector<SceneKey> SceneSegment::items() const
{
    std::vector<SceneKey> keys;
    if (const SceneNode* self = node()) {
        for (const SceneItem& item : self->items()) {
            // Invalid entries can remain among the items and have no key to give out.
            if (item.type != SceneType::Invalid)
                keys.push_back({self->id, item.serial});
        }
    }
    return keys;
}

bool SceneSegment::isEmpty() const
{
    return !node() || (!node()->hasItems() && node()->children().empty());
}

void SceneSegment::clearItems() const
{
    if (SceneNode* self = node())
        self->clearItems();
}

void SceneSegment::clear() const
{
    if (SceneNode* self = node()) {
        self->clearItems();
        self->clearChildren();
        unsetAttributes();
    }
}

void SceneSegment::remove() const
{
    // The root has no parent to remove it from, so it stays. Do not use the node after this call,
    // as it may be gone.
    if (const SceneNode* self = node(); self && self->parent)
        self->parent->removeChild(*self);
}

void SceneSegment::copyFrom(const SceneSegment& source) const
{
    SceneNode* self = node();
    const SceneNode* original = source.node();
    // A target in or below the source is refused: the copy would add children to the very tree it
    // is reading and would keep finding its own additions. Copying from a segment below the target
    // is allowed.
    if (!self || !original || liesIn(self, original))
        return;
    // Attributes, style, transform and the hidden flag are replaced, while items are added to
    // those already here and children are merged by name. The user value is not copied.
    self->attributes = original->attributes;
    self->style = original->style;
    // Both nodes may share the transform because it is const; setTransform() puts a new one in its
    // place instead of changing it.
    self->transform = original->transform;
    self->hidden = original->hidden;
    for (const SceneItem& item : original->items()) {
        if (item.type != SceneType::Invalid)
            self->addItem(item);
    }
    // children() returns its own list, so what child() adds meanwhile does not disturb the loop.
    for (const SceneSegment& each : source.children())
        child(each.name()).copyFrom(each);
    self->touch(true);
}

SceneBox SceneSegment::bounds() const
{
    SceneNode* self = node();
    if (!self)
        return {};
    if (!self->parent)
        return self->visibleBounds(self->inheritedLook());
    const SceneTransform above = self->parent->toWorld();
    // Mapping a finished box is exact while the axes are kept, but a turn would inflate it. A line
    // from (0, 0) to (1, 1) turned by 45 degrees has no width, yet its turned box is 1.41 wide. In
    // that case the transform is handed down to visibleBounds() instead.
    return above.keepsAxes() ? above.mapBox(self->visibleBounds(self->inheritedLook()))
                             : self->visibleBounds(self->inheritedLook(), above);
}

quint64 SceneSegment::revision() const
{
    // A handle without a node reports 0.
    return node() ? node()->revision() : 0;
}

quint64 SceneSegment::reworkRevision() const
{
    return node() ? node()->reworkRevision() : 0;
}

// The change comes before touch(), so that holdsNothing() and the new revision describe the node
// as it is afterwards.
template <class Change>
const SceneSegment& SceneSegment::restyle(Change change) const
{
    if (SceneNode* self = node()) {
        change(*self);
        self->touch(false, self->holdsNothing());
    }
    return *this;
}

const SceneSegment& SceneSegment::setColour(SceneParts parts, int colour) const
{
    return restyle([&](SceneNode& self) {
        // Bit n of the mask belongs to slot n of the colours, so a mask of 5 sets slots 0 and 2.
        // The colour has to fit into 16 bits.
        for (int part = 0; part < kScenePartCount; ++part) {
            if (parts.testFlag(static_cast<ScenePart>(1 << part)))
                self.attributes.colours[part] = static_cast<qint16>(colour);
        }
    });
}

const SceneSegment& SceneSegment::lockColour(int colour) const
{
    return restyle([&](SceneNode& self) { self.attributes.lockedColour = static_cast<qint16>(colour); });
}

const SceneSegment& SceneSegment::unlockColour() const
{
    return restyle([](SceneNode& self) { self.attributes.lockedColour.reset(); });
}

const SceneSegment& SceneSegment::setVisible(SceneParts parts, bool visible) const
{
    return restyle([&](SceneNode& self) {
        self.attributes.visible.set(parts, visible);
        // Circles follow when the faces are set on their own; a mask that names further parts
        // leaves fillCircles as it was.
        if (parts == ScenePart::Faces)
            self.attributes.fillCircles = visible;
    });
}

const SceneSegment& SceneSegment::setHidden(bool hidden) const
{
    // Setting the same state again leaves the revision alone, which spares a repaint.
    return hidden == isHidden() ? *this : restyle([&](SceneNode& self) { self.hidden = hidden; });
}

bool SceneSegment::isHidden() const
{
    // Tells of this segment's own flag; a hidden ancestor does not show here.
    return node() && node()->hidden;
}

const SceneSegment& SceneSegment::setSelectable(SceneParts parts, bool selectable) const
{
    // The picture stays as it is, so the revision does too.
    if (SceneNode* self = node())
        self->attributes.selectable.set(parts, selectable);
    return *this;
}

const SceneSegment& SceneSegment::setLinePattern(LinePattern pattern) const
{
    return restyle([&](SceneNode& self) { self.attributes.pattern = pattern; });
}

const SceneSegment& SceneSegment::setLineWeight(double weight) const
{
    // Out of range weights are clamped, not refused: 25 becomes 20 and -1 becomes 0.
    return restyle([&](SceneNode& self) { self.attributes.lineWeight = qBound(0.0, weight, kHeaviestLine); });
}

const SceneSegment& SceneSegment::setArrowHeads(bool on) const
{
    return restyle([&](SceneNode& self) { self.attributes.arrowHeads = on; });
}

const SceneSegment& SceneSegment::setMarkerSymbol(MarkerSymbol symbol) const
{
    return restyle([&](SceneNode& self) { self.attributes.symbol = symbol; });
}

const SceneSegment& SceneSegment::setMarkerSize(double size) const
{
    return restyle([&](SceneNode& self) { self.attributes.markerSize = qBound(0.0, size, kLargestMarker); });
}

const SceneSegment& SceneSegment::setFont(const SceneFont& font) const
{
    return restyle([&](SceneNode& self) { self.attributes.font = font; });
}

const SceneSegment& SceneSegment::setTextAlignment(Qt::Alignment alignment) const
{
    return restyle([&](SceneNode& self) { self.attributes.alignment = alignment; });
}

const SceneSegment& SceneSegment::setTextDirection(const ScenePoint& direction) const
{
    return restyle([&](SceneNode& self) { self.attributes.textDirection = direction; });
}

const SceneSegment& SceneSegment::setStyle(const SceneSegment& style) const
{
    if (SceneNode* source = style.node())
        source->isStyle = true;
    // The style is linked, not copied. An empty handle takes the link away.
    return restyle([&](SceneNode& self) { self.style = style.m_node; });
}

const SceneSegment& SceneSegment::setTransform(const SceneTransform& transform) const
{
    if (SceneNode* self = node()) {
        // Replaces the former transform; the two are not combined.
        self->transform = std::make_shared<const SceneTransform>(transform);
        self->touch(true, self->holdsNothing());
    }
    return *this;
}

const SceneSegment& SceneSegment::unsetAttributes() const
{
    if (SceneNode* self = node()) {
        // Has to be read before the reset below, after which it would be false in any case.
        // Dropping a transform moves the contents, while dropping other attributes does not.
        const bool moved = self->transform != nullptr;
        self->attributes = {};
        self->style.reset();
        self->transform.reset();
        self->hidden = false;
        self->touch(moved);
    }
    return *this;
}

const SceneSegment& SceneSegment::setUserValue(std::any value) const
{
    // No touch() here, as the value is not part of the picture.
    if (SceneNode* self = node())
        self->userValue = std::move(value);
    return *this;
}

std::any SceneSegment::userValue() const
{
    // The nearest value on the way up wins, so a value set on a segment also answers for those
    // below it that have none.
    for (const SceneNode* each = node(); each; each = each->parent) {
        if (each->userValue.has_value())
            return each->userValue;
    }
    return {};
}

SceneKey SceneSegment::add(SceneItem item) const
{
    SceneNode* self = node();
    // One infinite or undefined coordinate rejects the whole item. Shells and includes have no
    // points here and pass.
    if (!self || !std::ranges::all_of(item.points, &ScenePoint::isFinite))
        return {};
    return self->addItem(std::move(item));
}

SceneKey SceneSegment::addMarker(const ScenePoint& at) const
{
    return add(makeItem(SceneType::Marker, std::array{at}));
}

bool SceneSegment::moveMarker(SceneKey key, const ScenePoint& to) const
{
    SceneNode* self = node();
    // The key must name an item of this very segment, not of a child. The target is checked here
    // because a move does not pass through add().
    if (!self || key.segment != self->id || key.item == 0 || !to.isFinite())
        return false;
    SceneItem* item = self->findItem(key.item);
    if (!item || item->type != SceneType::Marker)
        return false;
    self->moveMarker(*item, to);
    return true;
}

SceneKey SceneSegment::addText(const ScenePoint& at, const QString& text) const
{
    return text.isEmpty() ? SceneKey{} : add(makeItem(SceneType::Text, std::array{at}, text));
}

SceneKey SceneSegment::addLine(const ScenePoint& from, const ScenePoint& to) const
{
    return addPolyline(std::array{from, to});
}

SceneKey SceneSegment::addPolyline(std::span<const ScenePoint> vertices) const
{
    return vertices.empty() ? SceneKey{} : add(makeItem(SceneType::Polyline, vertices));
}

SceneKey SceneSegment::addPolygon(std::span<const ScenePoint> corners) const
{
    return corners.size() < 3 ? SceneKey{} : add(makeItem(SceneType::Polygon, corners));
}

SceneKey SceneSegment::addCircle(const ScenePoint& a, const ScenePoint& b, const ScenePoint& c) const
{
    // Without a circle through the three points nothing is added, whereas addArc() and
    // addPlanArc() fall back to a polyline.
    const std::optional<SceneArc> circle = SceneArc::through(a, b, c, true);
    return circle ? add(makeItem(SceneType::Circle, std::array{a, b, c}, *circle)) : SceneKey{};
}

SceneKey SceneSegment::addArc(const ScenePoint& start, const ScenePoint& middle, const ScenePoint& end) const
{
    const std::array points{start, middle, end};
    const std::optional<SceneArc> arc = SceneArc::through(start, middle, end, false);
    // The key may thus belong to a polyline instead of an arc.
    return arc ? add(makeItem(SceneType::Arc, points, *arc)) : addPolyline(points);
}

SceneKey SceneSegment::addPlanArc(const ScenePoint& start, const ScenePoint& middle,
                                  const ScenePoint& end) const
{
    const std::array points{start, middle, end};
    const std::optional<SceneArc> arc = SceneArc::inPlanThrough(start, middle, end);
    return arc ? add(makeItem(SceneType::Arc, points, *arc)) : addPolyline(points);
}

SceneKey SceneSegment::addGrid(const ScenePoint& origin, const ScenePoint& columnStep,
                               const ScenePoint& rowStep, int columns, int rows) const
{
    // The cross product is zero when a step is zero or both run the same way, which would leave a
    // grid without area.
    if (columns < 1 || rows < 1 || columnStep.cross(rowStep).length() == 0.0)
        return {};
    // The limit cuts cells off and keeps their size. With 5000 columns and a step of 2, 2000
    // columns remain and the grid is 4000 wide. The corners must therefore be worked out from the
    // limited counts.
    const QSize cells = QSize(columns, rows).boundedTo({kMostGridCells, kMostGridCells});
    const ScenePoint across = columnStep * cells.width();
    const ScenePoint along = rowStep * cells.height();
    const std::array corners{origin, origin + across, origin + across + along, origin + along};
    return add(makeItem(SceneType::Grid, corners, cells));
}

SceneKey SceneSegment::addShell(SceneShell shell) const
{
    // The check comes first, since the shell is moved into the item afterwards.
    return isSound(shell) ? add(makeItem(SceneType::Shell, {}, std::move(shell))) : SceneKey{};
}

SceneKey SceneSegment::addIcon(const ScenePoint& at, const QImage& mask) const
{
    return mask.isNull() ? SceneKey{} : add(makeItem(SceneType::Icon, std::array{at}, mask));
}

SceneKey SceneSegment::addPicture(const std::array<ScenePoint, 4>& corners, const QImage& image) const
{
    return image.isNull() ? SceneKey{} : add(makeItem(SceneType::Picture, corners, image));
}

SceneKey SceneSegment::addInclude(const SceneSegment& other) const
{
    SceneNode* included = other.node();
    if (!included)
        return {};
    included->isIncluded = true;
    // The item refers to the other segment's node and copies none of its contents, so one segment
    // can be included in several places.
    return add(makeItem(SceneType::Include, {}, other.m_node));
}
