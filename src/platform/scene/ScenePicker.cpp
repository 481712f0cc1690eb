/*
 * Turns a walk through the scene into picks. For an item it visits, Picker tests the item's point,
 * line pieces or faces against the pick, keeps the best match in m_best and hands a finished hit
 * to found(). TapPicker ranks hits by distance in pixels in a short sorted list, AreaPicker
 * collects what touches a rectangle, and AnythingFinder ends after one hit. MarkerFinder does
 * without this matching and reports markers straight from the walk. A picker carries the state of
 * one walk, so the functions at the end build a new one per call.
 */
#include "platform/scene/ScenePicker.h"

#include "platform/scene/detail/SceneWalker.h"

namespace {

/// How much nearer than its centre a marker counts, as a share of the aperture.
constexpr double kMarkerRim = 0.4;

/// Takes selectable items apart into points, lines and faces for the two kinds of pick.
class Picker : public SceneWalker {
protected:
    using SceneWalker::SceneWalker;

    /// How well a piece of an item meets the pick: lower is better.
    struct Match {
        double rank;
        ScenePoint eye;
    };
    using Result = std::optional<Match>;

    [[nodiscard]] virtual Result matchPoint(const ScenePoint& eye, bool isMarker) const = 0;
    [[nodiscard]] virtual Result matchLine(const ScenePoint& a, const ScenePoint& b) const = 0;
    [[nodiscard]] virtual Result matchFace(const QPolygonF& pixels, const ScenePoint& corner) const = 0;
    virtual void found(const SceneHit& hit, double rank) = 0;

    [[nodiscard]] virtual SceneParts wantedParts(const SceneLook& look, const SceneItem& item) const
    {
        return item.type == SceneType::Picture ? SceneParts() : item.parts() & look.visible & look.selectable;
    }

private:
    void visit(const Place& place, const SceneItem& item) override
    {
        const SceneParts parts = wantedParts(place.look, item);
        if (!parts)
            return;
        m_best.reset();
        // With no face, edge or line wanted, the item stands for its first point alone, which must
        // exist.
        const bool anchored = !(parts & (ScenePart::Faces | ScenePart::Edges | ScenePart::Lines));
        if (anchored) {
            const ScenePoint eye = place.toEye.map(item.points.front());
            if (projection().isInFront(eye))
                keep(matchPoint(eye, item.type == SceneType::Marker));
        } else if (item.type == SceneType::Shell) {
            // The faces share m_best, so a shell gives one hit at most.
            forEachFace(place, item.as<SceneShell>(),
                        [&](size_t, auto corners) { matchShape(parts, corners); });
        } else {
            matchShape(parts, outline(place, item));
        }
        if (!m_best)
            return;
        // An anchored item reports its own point exactly; a spot on a line or face is known in eye
        // coordinates and has to be converted back.
        const ScenePoint position =
            anchored ? place.toWorld.map(item.points.front()) : projection().eyeToWorld(m_best->eye);
        found({{place.segment, item.serial}, item.type, place.include, position}, m_best->rank);
    }

    void matchShape(SceneParts parts, std::span<const ScenePoint> eye)
    {
        if (parts & ScenePart::Faces)
            keep(matchFace(faceToPixels(eye), eye.front()));
        if (!(parts & (ScenePart::Lines | ScenePart::Edges)))
            return;
        for (size_t i = 1; i < eye.size(); ++i) {
            ScenePoint a = eye[i - 1];
            ScenePoint b = eye[i];
            if (cutToFront(a, b))
                keep(matchLine(a, b));
        }
    }

    void keep(const Result& match)
    {
        // On equal ranks the earlier match stays. For an area, where ranks are 0, the first match
        // therefore decides the position.
        if (match && (!m_best || match->rank < m_best->rank))
            m_best = match;
    }

    Result m_best;
};

class TapPicker : public Picker {
public:
    TapPicker(const SceneProjection& projection, const QPointF& tap, double aperture, size_t mostHits)
        : Picker(projection, QRectF(tap, tap), aperture), m_tap(tap), m_aperture(aperture),
          m_mostHits(mostHits)
    {
    }

    [[nodiscard]] std::vector<SceneHit> hits() const
    {
        std::vector<SceneHit> hits;
        for (const Ranked& each : m_ranked)
            hits.push_back(each.hit);
        return hits;
    }

private:
    struct Ranked {
        double rank;
        SceneHit hit;
    };

    [[nodiscard]] double distanceFromTap(const QPointF& pixel) const
    {
        return std::sqrt(QPointF::dotProduct(pixel - m_tap, pixel - m_tap));
    }

    Result matchPoint(const ScenePoint& eye, bool isMarker) const override
    {
        const double distance = distanceFromTap(projection().eyeToPixel(eye));
        if (!(distance <= m_aperture))
            return std::nullopt;
        // With an aperture of 10, a marker 3 pixels away ranks -1 and beats a line right under the
        // tap; another point equally far ranks 13.
        return Match{isMarker ? distance - kMarkerRim * m_aperture : distance + m_aperture, eye};
    }

    Result matchLine(const ScenePoint& a, const ScenePoint& b) const override
    {
        const QPointF start = projection().eyeToPixel(a);
        const QPointF run = projection().eyeToPixel(b) - start;
        // Zero when the piece is seen end on; its start then stands for the whole piece, and
        // nothing is divided by zero.
        const double square = QPointF::dotProduct(run, run);
        double along =
            square > 0.0 ? std::clamp(QPointF::dotProduct(m_tap - start, run) / square, 0.0, 1.0) : 0.0;
        const double distance = distanceFromTap(start + run * along);
        if (!(distance <= m_aperture))
            return std::nullopt;
        // Equal steps in pixels are not equal steps in depth. Halfway on screen between depths 1
        // and 3, the share becomes 0.5 / (0.5 + 1.5) = 0.25, which is the point at depth 1.5.
        if (projection().isPerspective())
            along = along * a.z / (along * a.z + (1.0 - along) * b.z);
        return Match{distance, a + (b - a) * along};
    }

    Result matchFace(const QPolygonF& pixels, const ScenePoint& corner) const override
    {
        if (!pixels.containsPoint(m_tap, Qt::OddEvenFill))
            return std::nullopt;
        // The tap is placed at the target's distance, then slid along its line of sight to the
        // depth of the face's first corner. With the target at 100 and the corner at 50, x = 20
        // becomes 10 and still falls on the same pixel. On a tilted face this depth is
        // approximate.
        ScenePoint eye = projection().worldToEye().map(projection().toWorld(m_tap));
        if (projection().isPerspective())
            eye = eye * (corner.z / eye.z);
        eye.z = corner.z;
        return Match{2.0 * m_aperture, eye};
    }

    void found(const SceneHit& hit, double rank) override
    {
        const auto order = [](const Ranked& each) { return std::pair(each.rank, each.hit.key); };
        m_ranked.insert(std::ranges::upper_bound(m_ranked, std::pair(rank, hit.key), {}, order), {rank, hit});
        // The new reach allows for the rim because a marker ranks ahead of its distance. With an
        // aperture of 10 and a last rank of 2, a marker 5 pixels away ranks 1 and still belongs in
        // the list, so the reach is 6, not 2.
        if (m_ranked.size() > m_mostHits)
            m_ranked.pop_back();
        // With the list full, only something nearer than its last can still matter.
        if (m_ranked.size() == m_mostHits)
            narrowReach(m_ranked.back().rank + kMarkerRim * m_aperture + 1e-6);
    }

    QPointF m_tap;
    double m_aperture;
    size_t m_mostHits;
    std::vector<Ranked> m_ranked;
};

class AreaPicker : public Picker {
public:
    AreaPicker(const SceneProjection& projection, const QRectF& area, std::vector<SceneHit>& hits)
        : Picker(projection, area, 0.0), m_centre(area.center()), m_hits(hits)
    {
    }

protected:
    void found(const SceneHit& hit, double) override { m_hits.push_back(hit); }

private:
    Result matchPoint(const ScenePoint& eye, bool) const override
    {
        return isInReach(projection().eyeToPixel(eye)) ? Result({0.0, eye}) : std::nullopt;
    }

    Result matchLine(const ScenePoint& a, const ScenePoint& b) const override
    {
        // The cut is made in pixels, so the reported spot is the start of the piece, which may lie
        // outside the area.
        QLineF line(projection().eyeToPixel(a), projection().eyeToPixel(b));
        return cutToReach(line) ? Result({0.0, a}) : std::nullopt;
    }

    Result matchFace(const QPolygonF& pixels, const ScenePoint& corner) const override
    {
        // The centre catches a face that surrounds the area with its corners outside; the corners
        // catch a face too small to cover the centre.
        const bool touches =
            pixels.containsPoint(m_centre, Qt::OddEvenFill) ||
            std::ranges::any_of(pixels, [this](const QPointF& pixel) { return isInReach(pixel); });
        return touches ? Result({0.0, corner}) : std::nullopt;
    }

    QPointF m_centre;
    std::vector<SceneHit>& m_hits;
};

/// Stops at the first item, whether or not it may be selected.
class AnythingFinder : public AreaPicker {
public:
    using AreaPicker::AreaPicker;

private:
    SceneParts wantedParts(const SceneLook& look, const SceneItem& item) const override
    {
        // A picture, which the other picks pass over, counts here whatever look.visible says.
        return item.type == SceneType::Picture ? ScenePart::Faces | ScenePart::Edges
                                               : item.parts() & look.visible;
    }

    void found(const SceneHit& hit, double rank) override
    {
        AreaPicker::found(hit, rank);
        narrowReach(-1.0);
    }
};

class MarkerFinder : public SceneWalker {
public:
    using Visit = std::function<bool(SceneKey, const QPointF&)>;

    MarkerFinder(const SceneProjection& projection, const Visit& each)
        : SceneWalker(projection, projection.viewport(), 0.0), m_each(each)
    {
    }

private:
    void visit(const Place& place, const SceneItem& item) override
    {
        if (item.type != SceneType::Marker)
            return;
        const ScenePoint eye = place.toEye.map(item.points.front());
        if (!projection().isInFront(eye))
            return;
        const QPointF pixel = projection().eyeToPixel(eye);
        // Tested in this order, a marker outside the window does not reach the callback. A false
        // from it ends the walk through the negative reach.
        if (isInsideWindow(pixel) && !m_each({place.segment, item.serial}, pixel))
            narrowReach(-1.0);
    }

    const Visit& m_each;
};

} // namespace

std::vector<SceneHit> pickNearest(const SceneSegment& segment, const SceneProjection& projection,
                                  const QPointF& pixel, double aperture, int mostHits)
{
    // With a limit of 0, found() would read the last entry of an empty list, and a negative limit
    // would become a huge size.
    TapPicker picker(projection, pixel, aperture, static_cast<size_t>(std::max(mostHits, 1)));
    picker.walk(segment);
    return picker.hits();
}

std::vector<SceneHit> pickArea(const SceneSegment& segment, const SceneProjection& projection,
                               const QRectF& area)
{
    std::vector<SceneHit> hits;
    AreaPicker(projection, area, hits).walk(segment);
    // Hits reached through the same include end up together, in the order of their keys.
    std::ranges::sort(hits, {}, [](const SceneHit& hit) { return std::pair(hit.include, hit.key); });
    return hits;
}

bool showsAnythingIn(const SceneSegment& segment, const SceneProjection& projection, const QRectF& area)
{
    std::vector<SceneHit> hits;
    AnythingFinder(projection, area, hits).walk(segment);
    return !hits.empty();
}

void forEachMarkerInView(const SceneSegment& segment, const SceneProjection& projection,
                         const std::function<bool(SceneKey, const QPointF&)>& visit)
{
    MarkerFinder(projection, visit).walk(segment);
}
