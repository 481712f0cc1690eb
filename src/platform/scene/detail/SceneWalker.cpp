/*
 * Walks a segment tree downwards and hands the items of visible classes to visit, leaving out
 * branches whose pixel box is too far from the area. Look and transforms are gathered on the way
 * in a Place, copied at each level so that siblings do not affect one another. walk leads to
 * walkNode, which takes the node's items and then its children, and an include leads back into
 * walkNode. A visitor may narrow the reach during the walk, and later tests use the new value. The
 * remaining methods refine and clip geometry for the visitor.
 */
#include "platform/scene/detail/SceneWalker.h"

#include "platform/scene/detail/SceneNode.h"

#include <QScopedValueRollback>

#include <numbers>

namespace {

/// Blocks nested in blocks multiply; these keep a malformed drawing from freezing the map.
constexpr int kDeepestNesting = 64;
// Counted over the life of the walker, not afresh for each walk.
constexpr quint64 kMostPlaces = 2'000'000;

constexpr size_t kFewChildren = 32;
constexpr double kCurveTolerance = 0.2; // pixels
constexpr int kMostHalvings = 20;

/// The point on the way from `a` to `b` that lies `depth` in front of the camera.
ScenePoint atDepth(const ScenePoint& a, const ScenePoint& b, double depth)
{
    // Needs ends at different depths. From z 2 to z -2, depth 1 lies a quarter of the way: (1 - 2)
    // / (-2 - 2).
    ScenePoint point = a + (b - a) * ((depth - a.z) / (b.z - a.z));
    // Set outright, since rounding could leave the point slightly off the wanted depth.
    point.z = depth;
    return point;
}

} // namespace

SceneWalker::SceneWalker(const SceneProjection& projection, const QRectF& area, double reach)
    : m_projection(projection), m_area(area.normalized())
{
    setReach(reach);
}

void SceneWalker::setReach(double reach)
{
    m_reach = reach;
    m_reachLeft = m_area.left() - reach;
    m_reachRight = m_area.right() + reach;
    m_reachTop = m_area.top() - reach;
    m_reachBottom = m_area.bottom() + reach;
}

void SceneWalker::walk(const SceneSegment& segment)
{
    SceneNode* node = segment.node();
    if (!node)
        return;
    // walkNode checks `hidden` only from the node downwards, so the ancestors are checked here.
    for (const SceneNode* above = node->parent; above; above = above->parent) {
        if (above->hidden)
            return;
    }
    // This is the parent's place, since walkNode itself adds the node's own look and transform.
    Place start{.look = node->inheritedLook(),
                .toWorld = node->parent ? node->parent->toWorld() : SceneTransform{}};
    start.toEye = start.toWorld.then(m_projection.worldToEye());
    walkNode(*node, start);
}

void SceneWalker::walkNode(SceneNode& node, const Place& above)
{
    // The count is raised last, so nodes refused for another reason do not use it up.
    if (node.hidden || node.busy || m_depth >= kDeepestNesting || ++m_places > kMostPlaces)
        return;
    // touch stamps all ancestors, so an old revision means that nothing below is new either.
    if (m_since > 0 && node.revision() <= m_since)
        return;
    // Negated so that a distance that is not a number skips the node too. The bounds are in the
    // parent's coordinates, hence `above`. A negative reach refuses every node, which ends the
    // walk.
    if (!(distanceTo(toPixels(above, node.bounds())) <= m_reach))
        return;
    const QScopedValueRollback busy(node.busy, true);
    const QScopedValueRollback depth(m_depth, m_depth + 1);

    Place place = above;
    place.segment = node.id;
    node.applyLook(place.look);
    if (node.transform) {
        place.toWorld = node.transform->then(above.toWorld);
        place.toEye = node.transform->then(above.toEye);
    }
    if (node.hasItems())
        walkItems(node, place);
    walkChildren(node, place);
}

// Met for each item, so kept short.
inline void SceneWalker::walkItem(const Place& place, const SceneItem& item)
{
    if (item.type == SceneType::Include)
        walkInclude(place, item);
    else if ((item.parts() & place.look.visible) && m_reach >= 0.0)
        visit(place, item);
}

void SceneWalker::walkItems(SceneNode& node, const Place& place)
{
    const std::vector<SceneItem>& items = node.items();
    size_t done = 0;
    if (m_since > 0) {
        // The stamps rise along the items: with 3, 5, 9 and m_since 5, done becomes 2 and only the
        // last is walked.
        done = std::ranges::upper_bound(items, m_since, {}, &SceneItem::added) - items.begin();
    } else if (!liesWithinReach(toPixels(place, node.itemBounds()))) {
        // The index picks from the first covered() items, and the loop below takes the newer ones.
        // A box wholly within reach skips this, as a search would leave nothing out.
        const SceneIndex& index = node.itemIndex();
        index.search([&](const SceneBox& box) { return distanceTo(toPixels(place, box)); }, m_reach,
                     [&](quint32 entry) { walkItem(place, items[entry]); });
        done = index.covered();
    }
    if (done == items.size())
        return;
    expectItems(items.size() - done);
    for (; done < items.size() && m_reach >= 0.0; ++done)
        walkItem(place, items[done]);
    expectItems(0);
}

void SceneWalker::walkChildren(SceneNode& node, const Place& place)
{
    const auto& children = node.children();
    if (children.size() <= kFewChildren) {
        for (const auto& child : children)
            walkNode(*child, place);
        return;
    }
    std::vector<quint32> found;
    node.childIndex().search([&](const SceneBox& box) { return distanceTo(toPixels(place, box)); }, m_reach,
                             [&found](quint32 entry) { found.push_back(entry); });
    // Restores the order of the children, so that many are walked in the same order as few.
    // walkNode tests the distance again, as earlier children may have narrowed the reach.
    std::ranges::sort(found);
    for (const quint32 entry : found)
        walkNode(*children[entry], place);
}

void SceneWalker::walkInclude(const Place& place, const SceneItem& include)
{
    SceneNode* included = include.included();
    if (!included)
        return;
    Place through = place;
    // Within nested includes the outermost is kept, the one met first on the way down.
    if (!through.include)
        through.include = {place.segment, include.serial};
    // A new include can bring in old content, so that content is walked whatever its age.
    const QScopedValueRollback everything(m_since, quint64{0});
    walkNode(*included, through);
}

SceneBox SceneWalker::toPixels(const Place& place, const SceneBox& box) const
{
    return m_projection.eyeBoxToPixels(place.toEye.mapBox(box));
}

double SceneWalker::distanceTo(const SceneBox& pixels) const
{
    // A term is zero where the ranges overlap. A box 30 pixels to the right of the area and 40
    // below it is 50 away.
    const double dx = std::max({m_area.left() - pixels.max.x, pixels.min.x - m_area.right(), 0.0});
    const double dy = std::max({m_area.top() - pixels.max.y, pixels.min.y - m_area.bottom(), 0.0});
    return std::sqrt(dx * dx + dy * dy);
}

bool SceneWalker::liesWithinReach(const SceneBox& pixels) const
{
    // With two opposite corners inside the widened rectangle, the whole box is inside.
    return isInReach(QPointF(pixels.min.x, pixels.min.y)) && isInReach(QPointF(pixels.max.x, pixels.max.y));
}

bool SceneWalker::isInReach(std::span<const ScenePoint> eye) const
{
    SceneBox box;
    for (const ScenePoint& point : eye)
        box.add(point);
    return distanceTo(m_projection.eyeBoxToPixels(box)) <= m_reach;
}

std::span<const ScenePoint> SceneWalker::outline(const Place& place, const SceneItem& item)
{
    m_outline.clear();
    if (item.type == SceneType::Arc || item.type == SceneType::Circle) {
        const SceneArc& arc = item.as<SceneArc>();
        const SceneArc eyeArc{place.toEye.map(arc.centre), place.toEye.mapDirection(arc.u),
                              place.toEye.mapDirection(arc.v), arc.sweep};
        // Keeps a piece within the 60 degrees that traceArc relies on: a quarter circle gives 1 +
        // 1 pieces of 45 degrees.
        const int pieces = 1 + static_cast<int>(arc.sweep / (std::numbers::pi / 3.0));
        m_outline.push_back(eyeArc.at(0.0));
        for (int piece = 0; piece < pieces; ++piece)
            traceArc(eyeArc, arc.sweep * piece / pieces, arc.sweep * (piece + 1) / pieces, 0);
        return m_outline;
    }
    for (const ScenePoint& point : item.points)
        m_outline.push_back(place.toEye.map(point));
    // Repeats the first point, so the item must have one.
    if (item.type != SceneType::Polyline)
        m_outline.push_back(m_outline.front());
    return m_outline;
}

void SceneWalker::traceArc(const SceneArc& eyeArc, double from, double to, int depth)
{
    // Goes on from the last point written, so the halves must be traced in order.
    const ScenePoint start = m_outline.back();
    const ScenePoint end = eyeArc.at(to);
    const double halfway = (from + to) / 2.0;
    const ScenePoint chordMiddle = (start + end) * 0.5;
    const ScenePoint bulge = eyeArc.at(halfway) - chordMiddle;
    // Scales lengths at the depth of the chord to pixels; the near distance keeps the divisor from
    // reaching zero where the chord runs close to or behind the camera.
    const double closeness =
        m_projection.isPerspective()
            ? m_projection.camera().distance() / std::max(chordMiddle.z, m_projection.nearDistance())
            : 1.0;

    // A piece of at most 60 degrees stays inside the triangle of its chord and three times its bulge.
    const bool coarse = bulge.planLength() * closeness > kCurveTolerance;
    // Pieces out of reach stay a plain chord, however coarse. A halving cuts the bulge to about a
    // quarter, so one of 2 pixels is fine enough after two rounds.
    if (coarse && depth < kMostHalvings && isInReach(std::array{start, end, chordMiddle + bulge * 3.0})) {
        traceArc(eyeArc, from, halfway, depth + 1);
        traceArc(eyeArc, halfway, to, depth + 1);
    } else {
        m_outline.push_back(end);
    }
}

bool SceneWalker::cutBehind(ScenePoint& a, ScenePoint& b) const
{
    const bool aSeen = m_projection.isInFront(a);
    const bool bSeen = m_projection.isInFront(b);
    // Only the end behind the camera is moved; with both ends on the same side neither changes.
    if (aSeen != bSeen)
        (aSeen ? b : a) = atDepth(a, b, m_projection.nearDistance());
    return aSeen || bSeen;
}

bool SceneWalker::cutOutside(QLineF& line) const
{
    double enter = 0.0;
    double leave = 1.0;
    // Narrows the stretch from enter to leave, in fractions of the line, to what lies between low
    // and high. For x from -50 to 150 and limits 0 and 100 it becomes 0.25 to 0.75.
    const auto cut = [&](double start, double run, double low, double high) {
        // Without any run there is no crossing to divide for; the line is in or out as a whole.
        if (run == 0.0)
            return start >= low && start <= high;
        const double atLow = (low - start) / run;
        const double atHigh = (high - start) / run;
        enter = std::max(enter, std::min(atLow, atHigh));
        leave = std::min(leave, std::max(atLow, atHigh));
        return std::isfinite(run) && enter <= leave;
    };
    if (!cut(line.x1(), line.dx(), m_area.left() - m_reach, m_area.right() + m_reach) ||
        !cut(line.y1(), line.dy(), m_area.top() - m_reach, m_area.bottom() + m_reach))
        return false;
    // Both points are taken from the old line before it is replaced.
    line = {line.pointAt(enter), line.pointAt(leave)};
    return true;
}

QPolygonF SceneWalker::faceToPixels(std::span<const ScenePoint> eye) const
{
    QPolygonF pixels;
    pixels.reserve(static_cast<qsizetype>(eye.size()));
    // Expects a closed outline. An edge adds its start, and its end only where that was cut, since
    // otherwise the next edge adds it. A triangle with one corner behind the camera thus gives
    // four pixels: two corners and two cuts.
    for (size_t i = 1; i < eye.size(); ++i) {
        ScenePoint a = eye[i - 1];
        ScenePoint b = eye[i];
        if (!cutToFront(a, b))
            continue;
        pixels.append(m_projection.eyeToPixel(a));
        if (b != eye[i])
            pixels.append(m_projection.eyeToPixel(b));
    }
    return pixels;
}

bool SceneWalker::isInsideWindow(const QPointF& pixel) const
{
    const QRectF window = m_projection.viewport();
    // Only the viewport's size counts here, not its offset.
    return pixel.x() > 0.0 && pixel.x() < window.width() && pixel.y() > 0.0 && pixel.y() < window.height();
}
