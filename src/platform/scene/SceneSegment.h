#pragma once

#include "platform/scene/SceneTransform.h"
#include "platform/scene/SceneTypes.h"

#include <QString>

#include <any>
#include <memory>
#include <span>

class QImage;
struct SceneItem;
struct SceneNode;

/// A handle to one segment of a `Scene`: a node of the tree that holds items, child segments and the
/// attributes they are drawn with.
///
/// Handles are cheap values and safe to keep: once the segment (or its scene) is gone, the handle tests
/// false, changes through it do nothing and additions return no key. So does a default handle.
///
/// An attribute holds for every item of the segment, whenever it was added, and for everything below, until a
/// segment further down sets it otherwise. Sizes are design units; the painter scales them to the screen.
class SceneSegment {
public:
    SceneSegment() = default;

    explicit operator bool() const { return !m_node.expired(); }
    friend bool operator==(const SceneSegment& a, const SceneSegment& b)
    {
        // Two handles to one segment are alike, whether it is still there or not.
        const bool same = !a.m_node.owner_before(b.m_node) && !b.m_node.owner_before(a.m_node);
        return same || a.key() == b.key();
    }

    [[nodiscard]] SceneKey key() const;
    [[nodiscard]] QString name() const;

    // The tree

    [[nodiscard]] SceneSegment parent() const;
    /// The child of exactly that name, created when missing. An empty name makes a new unnamed child.
    SceneSegment child(const QString& name = {}) const;
    [[nodiscard]] SceneSegment findChild(const QString& name) const;
    /// In the order of their creation, which is the order of painting.
    [[nodiscard]] std::vector<SceneSegment> children() const;
    /// The segment's own items, in the order they were added.
    [[nodiscard]] std::vector<SceneKey> items() const;
    /// True without items and children.
    [[nodiscard]] bool isEmpty() const;

    /// Removes the segment's own items; children and attributes stay.
    void clearItems() const;
    /// Removes items, children and attributes. The segment itself and its user value stay.
    void clear() const;
    /// Removes the segment with everything in it. The root cannot be removed.
    void remove() const;
    /// Adds copies of the items and children of `source`, and takes over its attributes and transformation.
    void copyFrom(const SceneSegment& source) const;

    /// The box around everything visible in and below the segment, in world coordinates.
    [[nodiscard]] SceneBox bounds() const;
    /// Changes whenever the picture of the segment may have changed.
    [[nodiscard]] quint64 revision() const;
    /// Changes whenever the picture of anything in the scene may have changed other than by items added or
    /// empty segments made. A later revision than both tells of additions alone.
    [[nodiscard]] quint64 reworkRevision() const;

    // Attributes. Each returns the segment, so that they can be chained.

    /// `colour` is a palette index or `CadColour::Faded`. The default is the foreground colour.
    const SceneSegment& setColour(SceneParts parts, int colour) const;
    const SceneSegment& setColour(int colour) const { return setColour(ScenePart::Geometry, colour); }
    /// Paints everything in and below the segment in one colour, whatever its own.
    const SceneSegment& lockColour(int colour) const;
    const SceneSegment& unlockColour() const;
    /// By default everything is visible, except that circles are not filled until `Faces` alone is switched
    /// on.
    const SceneSegment& setVisible(SceneParts parts, bool visible) const;
    /// Switches the whole segment off, whatever is set below it.
    const SceneSegment& setHidden(bool hidden) const;
    [[nodiscard]] bool isHidden() const;
    /// By default nothing can be picked.
    const SceneSegment& setSelectable(SceneParts parts, bool selectable) const;
    const SceneSegment& setLinePattern(LinePattern pattern) const;
    /// 1 is a normal line.
    const SceneSegment& setLineWeight(double weight) const;
    /// Ends each polyline and arc with an arrow head that shows its direction.
    const SceneSegment& setArrowHeads(bool on) const;
    const SceneSegment& setMarkerSymbol(MarkerSymbol symbol) const;
    /// 0.5 is a normal point, 4 a bold highlight, 10 the largest useful.
    const SceneSegment& setMarkerSize(double size) const;
    const SceneSegment& setFont(const SceneFont& font) const;
    /// Which edge of a text lies at its point. The default is `Qt::AlignLeft | Qt::AlignBottom`.
    const SceneSegment& setTextAlignment(Qt::Alignment alignment) const;
    /// Lets texts run along a direction of the world instead of level on the screen.
    const SceneSegment& setTextDirection(const ScenePoint& direction) const;
    /// Takes every attribute that this segment does not set itself from `style`, and follows later changes of
    /// it. A style may have a style.
    const SceneSegment& setStyle(const SceneSegment& style) const;
    /// Places the segment's contents within its parent.
    const SceneSegment& setTransform(const SceneTransform& transform) const;
    /// Forgets all of the above, so that everything is inherited again.
    const SceneSegment& unsetAttributes() const;

    /// Any value by which the creator recognises the segment after a pick.
    const SceneSegment& setUserValue(std::any value) const;
    /// The segment's own user value, else that of the nearest segment above that has one.
    [[nodiscard]] std::any userValue() const;

    // Items. Each returns the new item's key, or none when the geometry is degenerate or not finite.

    SceneKey addMarker(const ScenePoint& at) const;
    /// Puts the segment's marker `key` at `to`: it keeps its key and its place in the order of drawing.
    /// False, with nothing changed, for a key that is no marker of this segment or a place that is not
    /// finite.
    bool moveMarker(SceneKey key, const ScenePoint& to) const;
    SceneKey addText(const ScenePoint& at, const QString& text) const;
    SceneKey addLine(const ScenePoint& from, const ScenePoint& to) const;
    /// Needs one vertex; `Scene::extendPolyline` adds more.
    SceneKey addPolyline(std::span<const ScenePoint> vertices) const;
    SceneKey addPolygon(std::span<const ScenePoint> corners) const;
    /// The circle through three points, in any plane. Points in line give none.
    SceneKey addCircle(const ScenePoint& a, const ScenePoint& b, const ScenePoint& c) const;
    /// The arc through three points, in any plane. Points in line give a polyline through them.
    SceneKey addArc(const ScenePoint& start, const ScenePoint& middle, const ScenePoint& end) const;
    /// Like `addArc`, but circular as seen from above, also where the points differ in height.
    SceneKey addPlanArc(const ScenePoint& start, const ScenePoint& middle, const ScenePoint& end) const;
    /// `columns` cells of `columnStep` by `rows` cells of `rowStep`.
    SceneKey addGrid(const ScenePoint& origin, const ScenePoint& columnStep, const ScenePoint& rowStep,
                     int columns, int rows) const;
    SceneKey addShell(SceneShell shell) const;
    /// A screen-sized symbol centred on a point: the opaque parts of `mask`, in the colour of images.
    SceneKey addIcon(const ScenePoint& at, const QImage& mask) const;
    /// A raster stretched over four corners: its lower left, lower right, upper right and upper left.
    SceneKey addPicture(const std::array<ScenePoint, 4>& corners, const QImage& image) const;
    /// Shows `other` here too, with this segment's attributes and transformation. It may be filled later.
    SceneKey addInclude(const SceneSegment& other) const;

    /// For the scene's own machinery.
    explicit SceneSegment(std::weak_ptr<SceneNode> node) : m_node(std::move(node)) {}
    [[nodiscard]] SceneNode* node() const { return m_node.lock().get(); }

private:
    template <class Change>
    const SceneSegment& restyle(Change change) const;
    SceneKey add(SceneItem item) const;

    std::weak_ptr<SceneNode> m_node;
};
