/*
 * Paints a scene in two stages: `DisplayList::of` turns a segment into shapes for the given
 * projection, and a short-lived `ListPainter` puts them on the painter kind by kind. `paintScene`
 * does this for the whole segment and returns the revision and the line count it painted.
 * `paintSceneAdditions` takes that record and paints what has come since on top of the earlier
 * result, or returns false when a full painting is needed. Both restore the painter's state.
 */
#include "platform/scene/ScenePainter.h"

#include "platform/scene/detail/DisplayList.h"
#include "platform/scene/detail/Hairlines.h"
#include "platform/scene/detail/MarkerStamp.h"

#include <QPainter>

#include <map>
#include <tuple>

namespace {

// Design units.
constexpr double kNormalLineWidth = 0.7;
constexpr double kSmallestMarker = 3.2;
constexpr double kMarkerGrowth = 1.6; // per unit of marker size
constexpr double kArrowLength = 12.0;
constexpr double kArrowHalfWidth = 4.0;

/// Beyond this many lines in view they are painted as plain hairlines: smooth ones would blur into each other
/// and take twenty times as long.
constexpr size_t kMostSmoothLines = 4000;

// Serves one painting. It keeps references to the painter, theme and list, which must outlive it,
// and caches colours, marker stamps and tinted icons that hold for this theme and device.
class ListPainter {
public:
    // `linesInView` may exceed the lines in `list`: when additions are painted it includes the
    // earlier ones, so that old and new lines look alike.
    ListPainter(QPainter& painter, const SceneTheme& theme, const DisplayList& list, size_t linesInView)
        : m_painter(painter), m_theme(theme), m_list(list), m_smooth(linesInView <= kMostSmoothLines)
    {
    }

    void paint()
    {
        for (const DisplayList::Picture& picture : m_list.pictures)
            paintPicture(picture);
        // Seen from straight above, or without faces, the order of the list will do: faces first,
        // then the lines over them. In a tilted view a face may hide lines behind it, so both are
        // sorted together.
        if (m_list.tilted && !m_list.faces.empty()) {
            paintFarToNear();
        } else {
            for (const DisplayList::Face& face : m_list.faces)
                paintFace(face);
            for (const DisplayList::Strokes& strokes : m_list.strokes)
                paintLines(strokes, strokes.lines);
        }
        for (const DisplayList::ArrowHead& head : m_list.arrowHeads)
            paintArrowHead(head);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        for (const DisplayList::Markers& markers : m_list.markers)
            stampFor(markers).stamp(m_painter, markers.centres);
        for (const DisplayList::Icon& icon : m_list.icons)
            paintIcon(icon);
        for (const DisplayList::Label& label : m_list.labels)
            paintLabel(label);
    }

private:
    const QColor& colour(int index)
    {
        QColor& known = m_colours[std::clamp(index, 0, CadColour::Faded)];
        if (!known.isValid())
            known = m_theme.colour(index);
        return known;
    }

    void paintPicture(const DisplayList::Picture& picture)
    {
        const QRectF frame = picture.image.rect();
        // The corners must run in the same order as `picture.corners`, or the image would appear
        // turned or mirrored.
        const QPolygonF source({frame.bottomLeft(), frame.bottomRight(), frame.topRight(), frame.topLeft()});
        QTransform toScreen;
        // Fails when the corners span no proper quadrilateral; the picture is then left out.
        if (!QTransform::quadToQuad(source, picture.corners, toScreen))
            return;
        // Only the part in view: zoomed far in, the whole picture is beyond the painter's number range.
        QRectF part = frame;
        // Maps the window back into image pixels, rounded outwards so that pixels cut by the edge
        // are kept. Enlarged 50 times, a window 800 wide needs about 16 pixels of the image
        // across. With perspective the whole image is drawn.
        if (toScreen.isAffine())
            part &= toScreen.inverted().mapRect(QRectF(m_painter.window())).toAlignedRect();
        if (part.isEmpty())
            return;
        m_painter.save();
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        m_painter.setTransform(toScreen, true);
        m_painter.drawImage(part, picture.image, part);
        m_painter.restore();
    }

    /// Not smoothed: neighbouring faces would show a seam.
    void paintFace(const DisplayList::Face& face)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(colour(face.colour));
        m_painter.drawPolygon(face.corners);
    }

    QPen penFor(const DisplayList::Strokes& strokes)
    {
        const bool hairline = !m_smooth && strokes.weight <= 1.0F;
        // Width 0 is Qt's cosmetic pen, one pixel wide under any transform. Otherwise a weight of
        // 2 gives a width of 2 at scale 1, where the minimum of 1 applies, and 2.8 at scale 2.
        const double width =
            hairline ? 0.0 : std::max(1.0, kNormalLineWidth * m_theme.scale) * strokes.weight;
        QPen pen(colour(strokes.colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (strokes.pattern == LinePattern::Dashed)
            pen.setDashPattern({5.0, 4.0});
        else if (strokes.pattern == LinePattern::Dotted)
            pen.setDashPattern({1.0, 3.0});
        return pen;
    }

    void paintLines(const DisplayList::Strokes& strokes, std::span<const QLineF> lines)
    {
        if (lines.empty())
            return;
        m_painter.setRenderHint(QPainter::Antialiasing, m_smooth);
        const QPen pen = penFor(strokes);
        m_painter.setPen(pen);
        if (strokes.pattern == LinePattern::Solid) {
            // Without a canvas the painter draws the lines itself. With one, `draw` returns the
            // lines it leaves over, and these still have to go through the painter.
            if (QImage* canvas = Hairlines::canvasFor(m_painter, pen)) {
                const std::vector<QLineF> rest = Hairlines(*canvas, pen.color().rgba()).draw(lines);
                if (!rest.empty())
                    m_painter.drawLines(rest.data(), static_cast<int>(rest.size()));
                return;
            }
            return m_painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        }

        // A pattern must run on through the vertices, or the short pieces of a curve would look solid.
        QPolygonF run;
        for (const QLineF& line : lines) {
            // A line that does not start where the last one ended begins a new run: A-B, B-C, D-E
            // become A-B-C and D-E. The first pass draws an empty run, which paints nothing.
            if (run.isEmpty() || run.back() != line.p1()) {
                m_painter.drawPolyline(run);
                run = {line.p1()};
            }
            run.append(line.p2());
        }
        // The loop draws a run when the next one begins, so the last is still waiting here.
        m_painter.drawPolyline(run);
    }

    void paintFarToNear()
    {
        // One face, or `count` neighbouring lines of one `Strokes` starting at `first`.
        struct Piece {
            double depth;
            const DisplayList::Strokes* strokes; ///< null for a face
            size_t first;
            size_t count;
        };
        std::vector<Piece> pieces;
        for (size_t i = 0; i < m_list.faces.size(); ++i)
            pieces.push_back({m_list.faces[i].depth, nullptr, i, 1});
        for (const DisplayList::Strokes& strokes : m_list.strokes) {
            for (size_t i = 0; i < strokes.lines.size(); ++i) {
                // Lines of equal depth stay one piece, so a dash pattern runs on through them:
                // depths 5, 5, 3 give a piece of two and a piece of one. The test for `i > 0`
                // keeps a piece from reaching into the previous `Strokes`.
                if (i > 0 && strokes.depths[i] == strokes.depths[i - 1])
                    ++pieces.back().count;
                else
                    pieces.push_back({strokes.depths[i], &strokes, i, 1});
            }
        }
        // The greatest depth comes first. The sort must be stable: faces were added before lines,
        // so at equal depth a line is painted over the face and stays visible.
        std::ranges::stable_sort(pieces, std::greater{}, &Piece::depth);
        for (const Piece& piece : pieces) {
            if (piece.strokes)
                paintLines(*piece.strokes, std::span(piece.strokes->lines).subspan(piece.first, piece.count));
            else
                paintFace(m_list.faces[piece.first]);
        }
    }

    void paintArrowHead(const DisplayList::ArrowHead& head)
    {
        const QPointF tip = head.towardsTip.p2();
        // Scaled to the length of one design unit, so the constants below apply directly: at scale
        // 2 the head is 24 long and 16 wide. The line must have a length, as it is divided by.
        const QPointF along = (tip - head.towardsTip.p1()) * (m_theme.scale / head.towardsTip.length());
        const QPointF base = tip - along * kArrowLength;
        const QPointF wing = QPointF(-along.y(), along.x()) * kArrowHalfWidth;
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(colour(head.colour));
        m_painter.drawPolygon(QPolygonF({tip, base + wing, base - wing}));
    }

    const MarkerStamp& stampFor(const DisplayList::Markers& markers)
    {
        const double diameter = (kSmallestMarker + kMarkerGrowth * markers.size) * m_theme.scale;
        // Builds a stamp the first time a combination of symbol, size and colour turns up. Scale
        // and pixel ratio are not in the key because they stay the same for one `ListPainter`. A
        // map does not move its elements, so the reference stays valid as others are added.
        return m_stamps
            .try_emplace({markers.symbol, markers.size, markers.colour}, markers.symbol, diameter,
                         colour(markers.colour), m_painter.device()->devicePixelRatioF())
            .first->second;
    }

    void paintIcon(const DisplayList::Icon& icon)
    {
        // A new entry is a null image, which marks it as not yet tinted. The key holds the colour
        // too, as one mask may appear in several.
        QImage& tinted = m_icons[{icon.mask.cacheKey(), icon.colour}];
        if (tinted.isNull()) {
            tinted = icon.mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter tint(&tinted);
            // `SourceIn` keeps the opacity of the mask and replaces its colour.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(tinted.rect(), colour(icon.colour));
        }
        const QSizeF half = tinted.deviceIndependentSize() / 2.0;
        // Rounded to whole units, so the icon is not resampled between pixels.
        m_painter.drawImage((icon.centre - QPointF(half.width(), half.height())).toPoint(), tinted);
    }

    void paintLabel(const DisplayList::Label& label)
    {
        QFont font = m_painter.font();
        // The font stays set from one label to the next, so labels of equal height do not set it
        // again.
        if (font.pixelSize() != qRound(label.height)) {
            font.setPixelSize(qRound(label.height));
            m_painter.setFont(font);
        }
        // Putting back just the transform undoes the move and turn but keeps the font, which
        // `save` and `restore` would reset.
        const QTransform level = m_painter.transform();
        m_painter.translate(label.anchor);
        m_painter.rotate(label.angle);
        m_painter.setPen(colour(label.colour));
        // The rectangle is empty and lies at the anchor, so the alignment decides on which side of
        // the anchor the text goes. Without `TextDontClip` it would be clipped to nothing.
        m_painter.drawText(QRectF(), static_cast<int>(label.alignment) | Qt::TextDontClip, label.text);
        m_painter.setTransform(level);
    }

    QPainter& m_painter;
    const SceneTheme& m_theme;
    const DisplayList& m_list;
    bool m_smooth = true;
    // One slot for each index from 0 to 256, the last being `Faded`. An invalid colour marks a
    // slot that has not been filled.
    std::array<QColor, CadColour::Faded + 1> m_colours;
    std::map<std::tuple<MarkerSymbol, float, int>, MarkerStamp> m_stamps;
    std::map<std::pair<qint64, int>, QImage> m_icons;
};

} // namespace

ScenePainting paintScene(QPainter& painter, const SceneSegment& segment, const SceneProjection& projection,
                         const SceneTheme& theme)
{
    const DisplayList list = DisplayList::of(segment, projection, theme);
    const size_t lines = list.lineCount();
    painter.save();
    ListPainter(painter, theme, list, lines).paint();
    painter.restore();
    return {.revision = segment.revision(), .lines = lines};
}

// False means that nothing was painted and `earlier` is unchanged; the caller then has to paint
// the whole scene. Projection and theme are not compared with those of the earlier painting, so
// the caller must pass the same ones.
bool paintSceneAdditions(QPainter& painter, const SceneSegment& segment, const SceneProjection& projection,
                         const SceneTheme& theme, ScenePainting& earlier)
{
    const quint64 now = segment.revision();
    if (now == earlier.revision)
        return true;
    // Additions go on top of what is there, which suits a view from straight above but not a
    // tilted one, where they may belong behind a face. A rework since the earlier painting calls
    // for a full one as well.
    if (earlier.revision == 0 || !projection.camera().looksStraightDown() ||
        segment.reworkRevision() > earlier.revision)
        return false;
    const DisplayList list = DisplayList::of(segment, projection, theme, earlier.revision);
    // 3990 earlier lines and 20 new ones make 4010, which passes the limit of 4000, so the smooth
    // lines already painted would no longer match.
    const size_t lines = earlier.lines + list.lineCount();
    // Lines are drawn otherwise once they are many.
    if ((lines <= kMostSmoothLines) != (earlier.lines <= kMostSmoothLines))
        return false;
    painter.save();
    ListPainter(painter, theme, list, lines).paint();
    painter.restore();
    earlier = {.revision = now, .lines = lines};
    return true;
}
