/*
 * Turns the items of a segment into pixels, sorted into the lists of a `DisplayList`. `Collector`
 * walks the segment, and `visit` sends each item to the handler for its type. Polygons, grids and
 * shell faces meet in `addFace`; their borders, like polylines, arcs and the rims of circles, end
 * up in `strokePiece`, which cuts and projects one piece at a time. Lines and markers are gathered
 * into runs of one look, so the order of the items decides how many groups arise. Depths are
 * measured in eye coordinates, where the smaller one is nearer.
 */
#include "platform/scene/detail/DisplayList.h"

#include "platform/scene/detail/SceneWalker.h"

#include <QtMath>

namespace {

/// How far outside the window a symbol or text may be anchored and still show, in design units.
constexpr double kWindowMargin = 60.0;
constexpr double kSmallestText = 3.0; // pixels
constexpr double kLargestText = 400.0;

// The closing corner repeats the first, so the sum starts at the second and each corner counts
// once. Depths 0, 0, 2, 2 and the closing 0 give 4 / 4 = 1, where counting all five would give
// 0.8. The outline needs at least two points, as a single one would divide by zero.
double meanDepth(std::span<const ScenePoint> closedOutline)
{
    double sum = 0.0;
    for (const ScenePoint& corner : closedOutline.subspan(1))
        sum += corner.z;
    return sum / static_cast<double>(closedOutline.size() - 1);
}

class Collector : public SceneWalker {
public:
    // The margin is in design units but is compared with pixels, hence the factor: at a scale of 2
    // it is 120 pixels.
    Collector(DisplayList& list, const SceneProjection& projection, const SceneTheme& theme)
        : SceneWalker(projection, projection.viewport(), kWindowMargin * theme.scale), m_list(list),
          m_scale(theme.scale)
    {
    }

private:
    // The first group of lines and the first of markers that the items of a segment start have room for
    // all of its items, rather than growing by halves.
    void expectItems(size_t count) override
    {
        m_expected = count;
        m_roomForLines = m_roomForMarkers = false;
    }

    void visit(const Place& place, const SceneItem& item) override
    {
        switch (item.type) {
        case SceneType::Marker:
        case SceneType::Text:
        case SceneType::Icon: return addAnchored(place, item);
        case SceneType::Polyline:
        case SceneType::Arc:
        case SceneType::Circle: return addLine(place, item);
        case SceneType::Polygon: return addFace(place.look, outline(place, item));
        case SceneType::Grid: return addGrid(place, item);
        case SceneType::Shell: return addShell(place, item.as<SceneShell>());
        case SceneType::Picture: return addPicture(place, item);
        default: return;
        }
    }

    void addAnchored(const Place& place, const SceneItem& item)
    {
        const ScenePoint eye = place.toEye.map(item.points.front());
        // Has to come before the projection, which gives no useful pixel for a point that is not
        // in front of the viewer.
        if (!projection().isInFront(eye))
            return;
        const QPointF pixel = projection().eyeToPixel(eye);
        if (!isInReach(pixel))
            return;
        if (item.type == SceneType::Marker)
            markersFor(place.look).push_back(pixel);
        else if (item.type == SceneType::Icon)
            m_list.icons.push_back({item.as<QImage>(), pixel, place.look.colour(ScenePart::Images)});
        else
            addLabel(place, item.as<QString>(), pixel);
    }

    void addLabel(const Place& place, const QString& text, const QPointF& pixel)
    {
        const SceneLook& look = place.look;
        // World text grows with the segment's transformation, measured by what becomes of a unit
        // vector along y: under a scaling of 3 in y, a font size of 2 is drawn 6 project units
        // high.
        const double pixelsPerUnit =
            look.font.unit == SceneFont::Unit::Screen
                ? m_scale
                : projection().pixelsPerUnit() * place.toWorld.mapDirection({0, 1, 0}).length();
        const double height = look.font.size * pixelsPerUnit;
        // The negated test also drops a height that is not a number, which `height <
        // kSmallestText` would let through. Large text is capped rather than dropped: 1000 pixels
        // become 400.
        if (!(height >= kSmallestText))
            return;
        const ScenePoint along = place.toEye.mapDirection(look.textDirection);
        // A direction that runs straight along the view has no length in the plane and so no
        // angle; such text is written level.
        const double angle = along.planLength() > 0.0 ? qRadiansToDegrees(std::atan2(along.y, along.x)) : 0.0;
        m_list.labels.push_back({text, pixel, look.colour(ScenePart::Text), std::min(height, kLargestText),
                                 angle, look.alignment});
    }

    void addLine(const Place& place, const SceneItem& item)
    {
        const SceneLook& look = place.look;
        // Most lines are single segments: they need no outline of their own.
        if (item.type == SceneType::Polyline && item.points.size() == 2) {
            const ScenePoint from = place.toEye.map(item.points[0]);
            const ScenePoint to = place.toEye.map(item.points[1]);
            strokePiece(strokesFor(look, look.colour(ScenePart::Lines)), from, to, std::nullopt);
            if (look.arrowHeads)
                addArrowHead(look, from, to);
            return;
        }
        const std::span<const ScenePoint> eye = outline(place, item);
        const bool circle = item.type == SceneType::Circle;
        if (circle && look.fillCircles)
            fill(look, eye, -1);
        stroke(look, look.colour(ScenePart::Lines), eye);
        // The last two points of the outline give the direction at the end, which for an arc is
        // that of its last chord.
        if (look.arrowHeads && !circle && eye.size() >= 2)
            addArrowHead(look, eye[eye.size() - 2], eye.back());
    }

    void addArrowHead(const SceneLook& look, ScenePoint from, ScenePoint tip)
    {
        // The tip is tested before the cut: if it were the end cut off, the head would sit at the
        // cut instead of at the end of the line. Shortening the other end leaves the tip in place.
        if (!projection().isInFront(tip) || !cutToFront(from, tip))
            return;
        const QLineF line(projection().eyeToPixel(from), projection().eyeToPixel(tip));
        if (!line.isNull() && isInsideWindow(line.p2()))
            m_list.arrowHeads.push_back({line, look.colour(ScenePart::Lines)});
    }

    void addFace(const SceneLook& look, std::span<const ScenePoint> eye, int faceColour = -1,
                 int edgeColour = -1)
    {
        fill(look, eye, faceColour);
        // At the depth of their face, which is painted first, so that only nearer faces cover them.
        if (look.visible & ScenePart::Edges)
            stroke(look, look.colour(ScenePart::Edges, edgeColour), eye, meanDepth(eye));
    }

    void addGrid(const Place& place, const SceneItem& item)
    {
        const std::span<const ScenePoint> eye = outline(place, item);
        addFace(place.look, eye);
        if (!(place.look.visible & ScenePart::Edges))
            return;
        // Draws the inner lines only, since `addFace` has already stroked the border: 4 cells give
        // lines at 1/4, 2/4 and 3/4 of `across`, and a single cell gives none. The positions are
        // worked out in eye coordinates and projected afterwards. All lines take the depth of the
        // whole face, as its border does.
        const auto rule = [&](const ScenePoint& across, const ScenePoint& along, int cells) {
            for (int i = 1; i < cells; ++i) {
                const ScenePoint start = eye[0] + across * (static_cast<double>(i) / cells);
                stroke(place.look, place.look.colour(ScenePart::Edges), std::array{start, start + along},
                       meanDepth(eye));
            }
        };
        rule(eye[1] - eye[0], eye[3] - eye[0], item.as<QSize>().width());
        rule(eye[3] - eye[0], eye[1] - eye[0], item.as<QSize>().height());
    }

    void addShell(const Place& place, const SceneShell& shell)
    {
        // A list may be shorter than the number of faces: with 2 colours for 5 faces, the last 3
        // get -1 and so the segment's colour.
        const auto own = [](const std::vector<int>& colours, size_t i) {
            return i < colours.size() ? colours[i] : -1;
        };
        forEachFace(place, shell, [&](size_t index, std::span<const ScenePoint> corners) {
            addFace(place.look, corners, own(shell.faceColours, index), own(shell.edgeColours, index));
        });
    }

    void addPicture(const Place& place, const SceneItem& item)
    {
        const std::span<const ScenePoint> eye = outline(place, item);
        // A picture is not cut like a line, so one corner that is not in front leaves out the
        // whole picture.
        const auto seen = [this](const ScenePoint& corner) { return projection().isInFront(corner); };
        if (isInReach(eye) && std::ranges::all_of(eye, seen))
            m_list.pictures.push_back({item.as<QImage>(), faceToPixels(eye)});
    }

    void fill(const SceneLook& look, std::span<const ScenePoint> eye, int ownColour)
    {
        if (look.visible & ScenePart::Faces)
            m_list.faces.push_back(
                {faceToPixels(eye), look.colour(ScenePart::Faces, ownColour), meanDepth(eye)});
    }

    void stroke(const SceneLook& look, int colour, std::span<const ScenePoint> eye,
                std::optional<double> depth = std::nullopt)
    {
        DisplayList::Strokes& strokes = strokesFor(look, colour);
        for (size_t i = 1; i < eye.size(); ++i)
            strokePiece(strokes, eye[i - 1], eye[i], depth);
    }

    /// The piece of a line from `a` to `b`, in eye coordinates.
    void strokePiece(DisplayList::Strokes& strokes, ScenePoint a, ScenePoint b, std::optional<double> depth)
    {
        // The cut in eye coordinates comes before the projection, the cut to the window's reach
        // after it. `a` and `b` are copies, so shortening them leaves the caller's outline intact
        // for the next piece.
        if (!cutToFront(a, b))
            return;
        QLineF line(projection().eyeToPixel(a), projection().eyeToPixel(b));
        if (!cutToReach(line))
            return;
        // In tilted views a depth must follow for each line added here, as the two lists are
        // matched by index.
        strokes.lines.push_back(line);
        // A line counts by its nearer end, so that one lying on a surface stays on top of it.
        if (m_list.tilted)
            strokes.depths.push_back(depth.value_or(std::min(a.z, b.z)));
    }

    // Compares with the last group only, so that groups keep the order of the items: red, blue,
    // red makes three groups, not two. The returned reference holds only until the next group is
    // added, since the list may then move. A group can stay without lines when all of its pieces
    // are cut away.
    DisplayList::Strokes& strokesFor(const SceneLook& look, int colour)
    {
        auto& all = m_list.strokes;
        if (all.empty() || all.back().colour != colour || all.back().pattern != look.pattern ||
            all.back().weight != look.lineWeight) {
            // Only the first new group since `expectItems` reserves room. Otherwise a segment of
            // 1000 items in alternating colours would reserve 1000 places in each of its many
            // groups.
            all.push_back({colour, look.pattern, look.lineWeight, {}, {}});
            if (!std::exchange(m_roomForLines, true))
                all.back().lines.reserve(m_expected);
        }
        return all.back();
    }

    // Groups by the last entry, as `strokesFor` does, with the same limit on how long the
    // reference may be kept.
    std::vector<QPointF>& markersFor(const SceneLook& look)
    {
        auto& all = m_list.markers;
        const int colour = look.colour(ScenePart::Markers);
        if (all.empty() || all.back().colour != colour || all.back().symbol != look.symbol ||
            all.back().size != look.markerSize) {
            all.push_back({colour, look.symbol, look.markerSize, {}});
            if (!std::exchange(m_roomForMarkers, true))
                all.back().centres.reserve(m_expected);
        }
        return all.back().centres;
    }

    DisplayList& m_list;
    double m_scale;
    // A hint for reserving memory; a count that is too high or too low does not change the
    // picture.
    size_t m_expected = 0;
    bool m_roomForLines = false;
    bool m_roomForMarkers = false;
};

} // namespace

DisplayList DisplayList::of(const SceneSegment& segment, const SceneProjection& projection,
                            const SceneTheme& theme, quint64 addedAfter)
{
    // `tilted` must be set before the walk, because `strokePiece` reads it to decide whether lines
    // get depths. Faces carry theirs in either case.
    DisplayList list{.tilted = !projection.camera().looksStraightDown()};
    Collector collector(list, projection, theme);
    collector.onlyAddedAfter(addedAfter);
    collector.walk(segment);
    return list;
}

// Counts the pieces left after cutting, not the items: a fully visible polyline of 4 vertices adds
// 3. Arrow heads are not included.
size_t DisplayList::lineCount() const
{
    size_t lines = 0;
    for (const Strokes& each : strokes)
        lines += each.lines.size();
    return lines;
}
