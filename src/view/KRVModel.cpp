/*
 * Turns survey points, figures and sketches into geometry in the segments of one scene. The
 * operations start from `toScene`, which refuses undefined points, fills in missing heights and
 * takes the origin from the first defined point, so the order of insertion matters. Straight work
 * ends in `InsertPolyline` and arcs in `InsertArcThroughPnts`; an empty key means that nothing was
 * drawn. Looks belong to segments, not to single items, so geometry that needs its own look goes
 * into a child segment.
 */
#include "view/KRVModel.h"

#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/FigureGeometry.h"
#include "services/ProgramSettings.h"
#include "ui/theme/IconLoader.h"

namespace {

// Largest difference on any one axis at which two neighbouring vertices count as one.
constexpr double kSameVertex = 0.001;
constexpr double kSymbolSize = 12.0; // design units
constexpr double kRingSize = 3.0;    // a marker size
constexpr double kHeavyWeight = 2.0;
constexpr int kDefaultCurveSteps = 10;
constexpr SceneFont kMapFont{.size = 9.0};

const QString kMarkers = u"markers"_s;
const QString kSketches = u"sketch"_s;
const QString kConstructionLines = u"constructionlines"_s;
/// Keeps a text clear of the symbol at its point.
const QString kNameIndent = u"    "_s;
const QString kTitleIndent = u"  "_s;

/// Never empty, and never one of our other segment names.
QString segmentNameOf(const QString& code)
{
    // " TREE " gives ":TREE" and an empty code gives ":", so codes that differ only in outer
    // spaces share a segment.
    return u':' + code.trimmed();
}

int curveSteps()
{
    const ProgramSettings* settings = ProgramSettings::find();
    // A setting of zero or less still gives one step per curve.
    return std::max(1, settings ? settings->viewRes : kDefaultCurveSteps);
}

void applyStyle(const SceneSegment& segment, int colour, ConstructionStyle style)
{
    const LinePattern pattern = style == ConstructionStyle::Dashed   ? LinePattern::Dashed
                                : style == ConstructionStyle::Dotted ? LinePattern::Dotted
                                                                     : LinePattern::Solid;
    segment.setColour(colour).setLinePattern(pattern);
    // The weight is set for the other styles too, or a segment used again after a heavy line would
    // stay heavy.
    segment.setLineWeight(style == ConstructionStyle::Heavy ? kHeavyWeight : 1.0);
}

void addTitle(const SceneSegment& group, const ScenePoint& at, const SymbolCaption& caption)
{
    // Without an azimuth the titles of a group can share one child, as they all have the same
    // alignment. A turned title needs a new child, because direction and font are set on the
    // segment.
    if (!defined(caption.titleAzimuth)) {
        group.child(u"title"_s)
            .setTextAlignment(Qt::AlignLeft | Qt::AlignTop)
            .addText(at, kTitleIndent + caption.title);
        return;
    }
    const Coord2 along = unitVector(caption.titleAzimuth);
    // The indent goes on the side that faces the point: a title on the left is right-aligned and
    // ends in the spaces, one on the right begins with them.
    group.child()
        .setTextDirection({along.east, along.north, 0.0})
        .setFont(defined(caption.titleSize) ? SceneFont{.size = caption.titleSize} : kMapFont)
        .setTextAlignment(Qt::AlignVCenter | (caption.leftSide ? Qt::AlignRight : Qt::AlignLeft))
        .addText(at, caption.leftSide ? caption.title + kTitleIndent : kTitleIndent + caption.title);
}

} // namespace

// Members are initialised in the order of their declaration, so the scene must stay declared
// before its segments, and `m_drawing` before `m_model`, which is made inside it.
KRVModel::KRVModel()
    : m_styles(m_scene.root().child(u"styles"_s)), m_includes(m_scene.root().child(u"includes"_s)),
      m_drawing(m_scene.root().child(u"drawing"_s)), m_model(m_drawing.child(u"model"_s)),
      m_workArea(m_scene.root().child(u"workarea"_s))
{
    m_scene.root().setFont(kMapFont);
    resetWorkArea();
}

void KRVModel::resetWorkArea()
{
    m_workArea.clear();
    m_workArea.setColour(CadColour::Blue).setColour(ScenePart::Text, CadColour::Foreground);
    m_workArea.setMarkerSymbol(MarkerSymbol::Circle);
}

// Empties the project for the next one. The model segment is cleared and not removed, because
// `m_model` goes on referring to it; the other parts of the drawing, such as the grids, are
// removed. Styles, includes and the work area stay.
void KRVModel::Reset()
{
    m_model.clear();
    for (const SceneSegment& part : m_drawing.children()) {
        if (part != m_model)
            part.remove();
    }
    m_origin = {};
}

// Gives a default point before there is an origin, and height 0 while the origin has no height.
ScenePoint KRVModel::origin() const
{
    if (!hasOrigin())
        return {};
    return {m_origin.east, m_origin.north, m_origin.Is2d() ? 0.0 : m_origin.elev};
}

// Converts to scene axes, x east and y north, without shifting by the origin; that lends only its
// height to points that have none. Even a temporary sketch point can set the origin, if it comes
// first.
std::optional<ScenePoint> KRVModel::toScene(Coord3 point)
{
    if (!point.IsDefined())
        return std::nullopt;
    if (!hasOrigin())
        m_origin = point;
    else if (m_origin.Is2d())
        m_origin.elev = point.elev;
    return ScenePoint{point.east, point.north, point.Is2d() ? origin().z : point.elev};
}

SceneSegment KRVModel::featureStyle(const QString& code)
{
    const QString name = segmentNameOf(code);
    if (const SceneSegment known = m_styles.findChild(name))
        return known;
    const SceneSegment style = m_styles.child(name);
    // A new style refers to the style of the empty code, which is made on demand. The empty code
    // itself gets no such reference, and this ends the recursion.
    return name == segmentNameOf({}) ? style : style.setStyle(featureStyle({}));
}

// Keeps the style segments themselves, since code segments refer to them, and strips their
// attributes. Each is tied to the fallback again, except the fallback, which must not refer to
// itself.
void KRVModel::resetFeatureStyles()
{
    const SceneSegment fallback = featureStyle({});
    for (const SceneSegment& style : m_styles.children()) {
        style.unsetAttributes();
        if (style != fallback)
            style.setStyle(fallback);
    }
}

SceneSegment KRVModel::codeSegment(const SceneSegment& collection, const QString& code)
{
    // A segment that is still there still lies in the collection it was made in.
    if (m_lastCode.segment && m_lastCode.collection == collection && m_lastCode.code == code)
        return m_lastCode.segment;
    // The shortcut above compares the code as given, so "A " after "A" misses it but still finds
    // the same segment here by its trimmed name.
    const QString name = segmentNameOf(code);
    const SceneSegment known = collection.findChild(name);
    // The style is attached only when the segment is made; one that is found keeps what it has.
    const SceneSegment segment = known ? known : collection.child(name).setStyle(featureStyle(code));
    m_lastCode = {collection, code, segment};
    return segment;
}

// Callers must keep the returned key in place of `previous`: it is the same when the marker was
// moved, new when the point went to another segment, and empty when the point is undefined.
SceneKey KRVModel::InsertFeaturePointMarker(const SceneSegment& collection, Coord3 point, const QString& code,
                                            bool faded, SceneKey previous)
{
    // Faded points share one segment whatever their code, so fading a point or bringing it back
    // changes its segment and its key.
    const SceneSegment into = faded ? collection.child(u"TYC_FadeStake"_s)
                                          .setColour(CadColour::Faded)
                                          .setMarkerSymbol(MarkerSymbol::TriangleDownDot)
                                    : codeSegment(collection, code);
    // A point that stays in its segment is moved where it lies, which spares the segment a removal and an
    // addition of every point that a transformation moves.
    const auto at = toScene(point);
    if (previous && at && into.moveMarker(previous, *at))
        return previous;
    // Reached for a change of segment and also for a point that has become undefined, whose old
    // marker must go.
    if (previous)
        m_scene.remove(previous);
    return at ? into.addMarker(*at) : SceneKey{};
}

SceneKey KRVModel::InsertMarkerAtPnt(const SceneSegment& into, Coord3 point)
{
    const auto at = toScene(point);
    return at ? into.addMarker(*at) : SceneKey{};
}

SceneKey KRVModel::InsertText(const SceneSegment& into, Coord3 point, const QString& text)
{
    const auto at = toScene(point);
    return at ? into.addText(*at, text) : SceneKey{};
}

SceneKey KRVModel::insertSymbol(const SceneSegment& into, const ScenePoint& at, IconId icon)
{
    if (icon.isNull())
        return into.child(u"rings"_s)
            .setMarkerSymbol(MarkerSymbol::Circle)
            .setMarkerSize(kRingSize)
            .addMarker(at);
    // The first request for a stem adds a null image, which the next lines fill; later symbols use
    // the kept image and load nothing.
    QImage& mask = m_icons[QString::fromLatin1(icon.stem.data(), std::ssize(icon.stem))];
    if (mask.isNull())
        mask = iconPixmap(icon, CHiDpi::ScaleY(kSymbolSize)).toImage();
    return into.addIcon(at, mask);
}

// Returns the key of the symbol alone. The name is a separate text that this key does not remove;
// it goes when its segment is cleared.
SceneKey KRVModel::InsertPointImage(const SceneSegment& into, const Pnt& point, IconId icon)
{
    const auto at = toScene(point);
    if (!at)
        return {};
    if (!point.name.isEmpty())
        into.addText(*at, kNameIndent + point.name);
    return insertSymbol(into, *at, icon);
}

SceneKey KRVModel::InsertLineBetweenPoints(const SceneSegment& into, Coord3 from, Coord3 to)
{
    return InsertPolyline(into, std::array{from, to});
}

SceneKey KRVModel::InsertStyledLine(const SceneSegment& into, Coord3 from, Coord3 to, int colour,
                                    ConstructionStyle style)
{
    // Styles `into` itself, so lines already in that segment change their look as well.
    applyStyle(into, colour, style);
    return InsertLineBetweenPoints(into, from, to);
}

// Undefined vertices are skipped and their neighbours joined directly. Fewer than two distinct
// vertices draw nothing.
SceneKey KRVModel::InsertPolyline(const SceneSegment& into, std::span<const Coord3> vertices)
{
    const auto same = [](const ScenePoint& a, const ScenePoint& b) {
        return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)}) <= kSameVertex;
    };
    std::vector<ScenePoint> points;
    points.reserve(vertices.size());
    for (const Coord3& vertex : vertices) {
        // Compares with the last vertex kept, not the last one read, so that many tiny steps
        // cannot vanish together: of x = 0, 0.0006 and 0.0012 the second is dropped and the third
        // stays. Points one above the other differ in z, so a vertical line survives.
        if (const auto at = toScene(vertex); at && (points.empty() || !same(*at, points.back())))
            points.push_back(*at);
    }
    return points.size() < 2 ? SceneKey{} : into.addPolyline(points);
}

SceneKey KRVModel::InsertArcThroughPnts(const SceneSegment& into, Coord3 start, Coord3 middle, Coord3 end)
{
    const auto first = toScene(start);
    const auto last = toScene(end);
    if (!first || !last || !middle.IsDefined())
        return {};
    // A middle point without a height lies halfway between the ends, 12 for ends at 10 and 14.
    // Through `toScene` it would take the origin's height and tilt the arc.
    const double height = middle.Is2d() ? (first->z + last->z) / 2.0 : middle.elev;
    return into.addPlanArc(*first, {middle.east, middle.north, height}, *last);
}

SceneKey KRVModel::InsertArcAbout(const SceneSegment& into, Coord3 start, Coord2 centre, Coord3 end,
                                  Turn turn)
{
    const auto arc = StationCalc::arcAboutCentre(start, centre, end, turn);
    // The scene takes an arc by three points, so the point at half the length stands for centre
    // and turn. If no arc fits, nothing is drawn.
    return arc ? InsertArcThroughPnts(into, start, arc->pointAt(arc->length() / 2.0), end) : SceneKey{};
}

SceneKey KRVModel::InsertShell(const SceneSegment& into, SceneShell shell)
{
    for (ScenePoint& point : shell.points) {
        // `Coord3` begins with the north value while the scene's x runs east, hence y before x.
        // One undefined point refuses the whole shell.
        const auto at = toScene({point.y, point.x, point.z});
        if (!at)
            return {};
        point = *at;
    }
    return into.addShell(std::move(shell));
}

// Draws a figure stroke by stroke and reports which nodes each piece spans. With `onlyNode`, just
// the stroke that starts at or runs through that node is drawn.
std::vector<MapModelBase::FigurePiece> KRVModel::DrawFigure(const SceneSegment& into,
                                                            std::span<const FigureNode> nodes, bool arrow,
                                                            std::optional<int> onlyNode)
{
    std::vector<FigureStroke> strokes = figureStrokes(nodes, curveSteps());
    if (onlyNode) {
        const auto wanted = static_cast<size_t>(*onlyNode);
        std::erase_if(strokes, [wanted](const FigureStroke& s) {
            // The last node belongs to the next stroke: a stroke over nodes 2 to 4 is kept for 2
            // and 3 but not for 4. A negative node becomes a huge unsigned number and matches no
            // stroke.
            return wanted < s.firstNode || wanted >= s.lastNode;
        });
    }

    std::vector<FigurePiece> pieces;
    for (const FigureStroke& stroke : strokes) {
        // Arrow heads apply to a whole segment, so the last stroke gets its own child. After the
        // filter above, that is the last stroke left.
        const SceneSegment target =
            arrow && &stroke == &strokes.back() ? into.child().setArrowHeads(true) : into;
        // Arcs go into the scene as arcs, so that they stay round at every zoom.
        std::optional<FigureSegment> curve;
        if (isArcMiddle(nodes[stroke.firstNode + 1].type))
            curve =
                figureSegmentAt(nodes.subspan(stroke.firstNode, stroke.lastNode - stroke.firstNode + 1), 0);
        // A stroke whose middle node yields no true arc is drawn through its computed vertices
        // instead.
        const SceneKey key = curve && curve->shape.isArc()
                                 ? InsertArcThroughPnts(target, nodes[stroke.firstNode].point,
                                                        curve->shape.pointAt(curve->shape.length() / 2.0),
                                                        nodes[stroke.lastNode].point)
                                 : InsertPolyline(target, stroke.vertices);
        // Added even when the key is empty, so callers must expect pieces with nothing in the
        // scene.
        pieces.push_back({static_cast<int>(stroke.firstNode), static_cast<int>(stroke.lastNode), key});
    }
    return pieces;
}

std::vector<std::vector<Coord3>> KRVModel::breakLines(std::span<const FigureNode> nodes) const
{
    std::vector<std::vector<Coord3>> lines;
    for (FigureStroke& stroke : figureStrokes(nodes, curveSteps())) {
        // A vertex without a height is dropped and its neighbours are joined: four vertices with
        // one such give a line of three. A stroke left with fewer than two gives no line.
        std::erase_if(stroke.vertices, [](const Coord3& vertex) { return vertex.Is2d(); });
        if (stroke.vertices.size() >= 2)
            lines.push_back(std::move(stroke.vertices));
    }
    return lines;
}

void KRVModel::InsertPointSymbol(const Pnt& point, IconId icon, int group, const SymbolCaption& caption)
{
    const auto at = toScene(point);
    // Valid groups run from 0 to `kSymbolGroups` - 1; any other draws nothing here, but makes
    // `ClearPointSymbols` remove all groups.
    if (!at || group < 0 || group >= kSymbolGroups)
        return;
    const SceneSegment symbols = m_workArea.child(kMarkers).child(QString::number(group));
    insertSymbol(symbols, *at, icon);
    if (caption.showName && !point.name.isEmpty())
        symbols.addText(*at, kNameIndent + point.name);
    if (!caption.title.isEmpty())
        addTitle(symbols, *at, caption);
}

void KRVModel::ClearPointSymbols(int group)
{
    // Looked up with `findChild`, as `child` would create the segment just to remove it.
    const SceneSegment all = m_workArea.findChild(kMarkers);
    (group < 0 || group >= kSymbolGroups ? all : all.findChild(QString::number(group))).remove();
}

// Makes the group if it does not exist yet. `kAllConstructionLines` gives the parent of the
// groups, so removing that takes them all.
SceneSegment KRVModel::constructionGroup(int id) const
{
    const SceneSegment all = m_workArea.child(kConstructionLines);
    return id == kAllConstructionLines ? all : all.child(QString::number(id));
}

SceneSegment KRVModel::constructionSegment(int id, int colour, ConstructionStyle style) const
{
    const SceneSegment segment = constructionGroup(id).child();
    applyStyle(segment, colour, style);
    return segment;
}

// As in the other two construction operations, the styled segment is made before the points are
// checked, so an undefined point leaves an empty segment until its group is cleared.
SceneKey KRVModel::DrawConstructionLine(Coord3 from, Coord3 to, int colour, ConstructionStyle style, int id)
{
    return InsertLineBetweenPoints(constructionSegment(id, colour, style), from, to);
}

SceneKey KRVModel::DrawConstructionCurve(Coord3 start, Coord2 centre, Coord3 end, Turn turn, int colour,
                                         ConstructionStyle style, int id)
{
    return InsertArcAbout(constructionSegment(id, colour, style), start, centre, end, turn);
}

SceneKey KRVModel::DrawConstructionArc3Pt(Coord3 start, Coord3 onArc, Coord3 end, int colour,
                                          ConstructionStyle style, int id)
{
    return InsertArcThroughPnts(constructionSegment(id, colour, style), start, onArc, end);
}

void KRVModel::ClearConstructionLines(int id)
{
    constructionGroup(id).remove();
}

// Gives an empty sketch under this name, whether or not one existed, ready to be drawn into.
SceneSegment KRVModel::ResetSketch(const QString& name)
{
    const SceneSegment sketch = m_workArea.child(kSketches).child(name);
    sketch.clear();
    return sketch;
}

// The name "*" stands for all sketches, so no single sketch can be deleted under it.
void KRVModel::DeleteSketch(const QString& name)
{
    const SceneSegment all = m_workArea.findChild(kSketches);
    (name == u"*" ? all : all.findChild(name)).remove();
}

SceneSegment KRVModel::CreateStyledSubSegment(const SceneSegment& parent, const SketchPen& pen)
{
    return parent.child()
        .setColour(pen.colour)
        .setLinePattern(pen.pattern)
        .setLineWeight(pen.weight)
        .setArrowHeads(pen.arrow);
}

// Returns the key of the outer marker; the inner one shares its segment tree but has no key of its
// own to hand out.
SceneKey KRVModel::InsertSketchMarker(const SceneSegment& sketch, Coord3 point, const SketchMark& mark)
{
    const auto at = toScene(point);
    if (!at)
        return {};
    const SceneSegment outer =
        sketch.child().setMarkerSymbol(mark.symbol).setMarkerSize(mark.size).setColour(mark.colour);
    if (mark.contrastWidth > 0.0) {
        // The rim shows on both sides.
        outer.child()
            .setMarkerSize(mark.size - 2.0 * mark.contrastWidth)
            .setColour(mark.contrastColour)
            .setSelectable(ScenePart::Geometry, false)
            .addMarker(*at);
    }
    return outer.addMarker(*at);
}

SceneKey KRVModel::InsertSketchArrowLine(const SceneSegment& sketch, Coord3 from, Coord3 to,
                                         const SketchPen& pen)
{
    // Despite the name, the heads depend on `pen.arrow`.
    return InsertLineBetweenPoints(CreateStyledSubSegment(sketch, pen), from, to);
}

SceneKey KRVModel::InsertSketchCircle(const SceneSegment& sketch, Coord3 centre, double radius,
                                      const SketchPen& pen, std::optional<int> fillColour)
{
    const auto at = toScene(centre);
    // Written as a negation so that a NaN radius is refused too. The check comes before the
    // segment is made, so a refusal leaves nothing behind.
    if (!at || !(radius > 0.0))
        return {};
    const SceneSegment circle = CreateStyledSubSegment(sketch, pen);
    if (fillColour)
        circle.setVisible(ScenePart::Faces, true).setColour(ScenePart::Faces, *fillColour);
    // Three points fix the circle, at its north, east and south. Radius 5 about (100, 200) gives
    // (100, 205), (105, 200) and (100, 195), all at the height of the centre.
    const ScenePoint north{0.0, radius, 0.0};
    return circle.addCircle(*at + north, *at + ScenePoint{radius, 0.0, 0.0}, *at - north);
}

SceneKey KRVModel::InsertSketchArc(const SceneSegment& sketch, Coord3 start, Coord3 end, Coord2 centre,
                                   Turn turn, const SketchPen& pen)
{
    return InsertArcAbout(CreateStyledSubSegment(sketch, pen), start, centre, end, turn);
}

// Takes the middle point last, unlike `InsertArcThroughPnts`. If the three points form no arc, as
// on a straight line, it joins first and last directly, whereas `InsertSketchArc` then draws
// nothing.
SceneKey KRVModel::InsertSketchArc3(const SceneSegment& sketch, Coord3 first, Coord3 last, Coord3 middle,
                                    const SketchPen& pen)
{
    const SceneSegment arc = CreateStyledSubSegment(sketch, pen);
    return StationCalc::arcThrough(first, middle, last) ? InsertArcThroughPnts(arc, first, middle, last)
                                                        : InsertLineBetweenPoints(arc, first, last);
}
