#pragma once

#include "platform/scene/SceneProjection.h"
#include "platform/scene/SceneSegment.h"
#include "platform/scene/detail/SceneItem.h"
#include "platform/scene/detail/SceneLook.h"

#include <QLineF>
#include <QPolygonF>

#include <span>

/// Goes through the items of a segment tree that may lie within `reach` pixels of a rectangle of the window,
/// and offers the geometry that painting and picking share.
class SceneWalker {
public:
    virtual ~SceneWalker() = default;

    void walk(const SceneSegment& segment);
    /// Makes `walk` go only through the items added after the scene's clock was at `revision`, and what they
    /// include.
    void onlyAddedAfter(quint64 revision) { m_since = revision; }

protected:
    /// Where in the tree an item is met.
    struct Place {
        SceneLook look;
        SceneTransform toWorld;
        SceneTransform toEye;
        quint32 segment = 0;
        SceneKey include;
    };

    SceneWalker(const SceneProjection& projection, const QRectF& area, double reach);

    /// Called for the items of visible classes.
    virtual void visit(const Place& place, const SceneItem& item) = 0;
    /// Told before the items of a segment are visited one after another, how many there are at most, and
    /// told 0 after them.
    virtual void expectItems(size_t count) { Q_UNUSED(count); }

    [[nodiscard]] const SceneProjection& projection() const { return m_projection; }
    /// Lets the rest of the walk skip what is further away. A negative reach ends it.
    void narrowReach(double reach) { setReach(std::min(m_reach, reach)); }
    [[nodiscard]] bool isInReach(const QPointF& pixel) const
    {
        return pixel.x() >= m_reachLeft && pixel.x() <= m_reachRight && pixel.y() >= m_reachTop &&
               pixel.y() <= m_reachBottom;
    }
    /// Strictly: the border is outside.
    [[nodiscard]] bool isInsideWindow(const QPointF& pixel) const;
    /// Whether the box around some points in eye coordinates comes within reach.
    [[nodiscard]] bool isInReach(std::span<const ScenePoint> eye) const;

    /// The vertices of a polyline, polygon, arc, circle, or of the border of a grid or picture, in eye
    /// coordinates; closed shapes repeat the first. Curves are fine only where they are in reach. Valid until
    /// the next call.
    [[nodiscard]] std::span<const ScenePoint> outline(const Place& place, const SceneItem& item);
    /// Cuts off what lies behind the camera; false when nothing is left.
    [[nodiscard]] bool cutToFront(ScenePoint& a, ScenePoint& b) const
    {
        return (m_projection.isInFront(a) && m_projection.isInFront(b)) || cutBehind(a, b);
    }
    /// Cuts off what lies outside the area widened by the reach; false when nothing is left.
    [[nodiscard]] bool cutToReach(QLineF& line) const
    {
        return (isInReach(line.p1()) && isInReach(line.p2())) || cutOutside(line);
    }
    /// The pixels of a face, less what lies behind the camera.
    [[nodiscard]] QPolygonF faceToPixels(std::span<const ScenePoint> eye) const;

    /// Calls `each(index, corners)` for the faces of a shell that are in reach, with corners in eye
    /// coordinates.
    template <class Each>
    void forEachFace(const Place& place, const SceneShell& shell, const Each& each) const
    {
        for (size_t index = 0; index < shell.faces.size(); ++index) {
            const auto corner = [&](size_t i) {
                return place.toEye.map(shell.points[shell.faces[index][i]]);
            };
            const ScenePoint first = corner(0);
            const std::array corners{first, corner(1), corner(2), first};
            if (isInReach(corners))
                each(index, std::span<const ScenePoint>(corners));
        }
    }

private:
    void setReach(double reach);
    [[nodiscard]] bool cutBehind(ScenePoint& a, ScenePoint& b) const;
    [[nodiscard]] bool cutOutside(QLineF& line) const;
    void walkNode(SceneNode& node, const Place& above);
    void walkItems(SceneNode& node, const Place& place);
    void walkChildren(SceneNode& node, const Place& place);
    void walkItem(const Place& place, const SceneItem& item);
    void walkInclude(const Place& place, const SceneItem& include);
    [[nodiscard]] SceneBox toPixels(const Place& place, const SceneBox& box) const;
    [[nodiscard]] double distanceTo(const SceneBox& pixels) const;
    [[nodiscard]] bool liesWithinReach(const SceneBox& pixels) const;
    void traceArc(const SceneArc& eyeArc, double from, double to, int depth);

    const SceneProjection& m_projection;
    QRectF m_area;
    double m_reach = 0.0;
    // The area widened by the reach.
    double m_reachLeft = 0.0;
    double m_reachRight = 0.0;
    double m_reachTop = 0.0;
    double m_reachBottom = 0.0;
    quint64 m_since = 0;
    quint64 m_places = 0;
    int m_depth = 0;
    std::vector<ScenePoint> m_outline;
};
