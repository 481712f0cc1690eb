#include "bench/Figure.h"
#include "bench/PointsProject.h"
#include "platform/scene/Scene.h"
#include "view/KRVModel.h"
#include "view/KRVView.h"

#include <QImage>
#include <QPainter>

#include <random>

namespace {

constexpr int kFull = 100'000;
constexpr QSize kWindow{960, 600};

/// Points a few metres apart, to and fro over a square of 1 km in rows, as a survey walks.
std::vector<ScenePoint> surveyedPoints(int count)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-1.5, 1.5);
    const int perRow = static_cast<int>(std::sqrt(count));
    const double step = 1000.0 / perRow;
    std::vector<ScenePoint> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = row % 2 == 0 ? i % perRow : perRow - 1 - i % perRow;
        points.push_back(
            {650000 + column * step + jitter(random), 5400000 + row * step + jitter(random), 100.0 + i % 50});
    }
    return points;
}

/// Joins each point to the next, and the last to the first.
void addLines(const SceneSegment& into, const std::vector<ScenePoint>& points)
{
    for (size_t i = 1; i <= points.size(); ++i)
        into.addLine(points[i - 1], points[i % points.size()]);
}

/// Draws what the map draws for the points of a project, with plain painter calls: a plus for each marker, a
/// hairline for each segment, each put through the plan view's transformation to pixels.
void paintBare(QImage& image, const SceneProjection& projection, const std::vector<ScenePoint>& points,
               double radius)
{
    const QPointF origin = *projection.toPixel({0, 0, 0});
    const QPointF east = *projection.toPixel({1, 0, 0}) - origin;
    const QPointF north = *projection.toPixel({0, 1, 0}) - origin;
    const QTransform toPixel(east.x(), east.y(), north.x(), north.y(), origin.x(), origin.y());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    for (size_t i = 1; i <= points.size(); ++i) {
        const ScenePoint& a = points[i - 1];
        const ScenePoint& b = points[i % points.size()];
        painter.drawLine(toPixel.map(QLineF(a.x, a.y, b.x, b.y)));
    }
    for (const ScenePoint& point : points) {
        const QPointF at = toPixel.map(QPointF(point.x, point.y));
        painter.drawLine(QLineF(at.x() - radius, at.y(), at.x() + radius, at.y()));
        painter.drawLine(QLineF(at.x(), at.y() - radius, at.x(), at.y() + radius));
    }
}

/// Puts as many segments as the open project has points into its drawing, one between each two points that
/// follow one another, and shows the whole of it.
void showWithLines(int points)
{
    KRVView& view = *KRVView::find();
    const SceneSegment lines = view.model().drawing().child(u"bench lines"_s);
    lines.clear();
    if (points > 0) {
        std::vector<ScenePoint> between;
        for (int i = 1; i <= points; ++i)
            between.push_back(*view.model().toScene(*CSvPnts::instance().GetPointCoords(QString::number(i))));
        addLines(lines, between);
    }
    view.ZoomExtents();
    redrawMap();
    PointsProject::drawMap();
}

/// The program with a project of `points` points, and as many segments between them in its drawing.
struct FullMap : PointsProject {
    explicit FullMap(int points) { add(u"Map%1"_s.arg(points), points); }

    /// Creates one more project of `points` points, which stays open.
    void add(const QString& name, int points)
    {
        create(name, points);
        showWithLines(points);
    }

    /// Opens a project that `add` created.
    void show(const QString& name, int points)
    {
        reopen(name);
        showWithLines(points);
    }

    static KRVView& view() { return *KRVView::find(); }
};

/// Seconds for one tap on the map, on a point of the open project of `points` points, to become the point it
/// means: the best of three runs, each of a few thousand taps, so that a tick of the scheduler does not
/// weigh.
double secondsPerTap(int points)
{
    constexpr int kTaps = 500;
    constexpr int kPasses = 20;
    KRVView& view = FullMap::view();
    view.setPickMode(PickMode::Points);
    // Taps on points near the middle of the line that the points lie on: as many points are in reach of each
    // tap in either project.
    const SceneProjection projection = view.projection();
    std::vector<QPointF> taps;
    for (int i = 0; i < kTaps; ++i) {
        const QString name = QString::number(points / 2 - kTaps / 2 + i);
        taps.push_back(*projection.toPixel(*view.model().toScene(*CSvPnts::instance().GetPointCoords(name))));
    }
    int found = 0;
    const double seconds = bestSeconds(3, [&] {
        for (int pass = 0; pass < kPasses; ++pass)
            for (const QPointF& tap : taps) {
                const std::vector<SceneHit> hits = view.selection().hitsAt(view.projection(), tap);
                const std::optional<MapObject> object =
                    view.selection().ChooseFromMultiplePoints(hits, std::nullopt);
                found += object && object->isPoint();
            }
    });
    if (found != 3 * kPasses * kTaps)
        qFatal("pick_growth: %d of %d taps found a point", found, 3 * kPasses * kTaps);
    return seconds / (kPasses * kTaps);
}

/// Seconds for the position arrow to move once and the map to show it, over the project that is open: the
/// best of `repeats` runs of a few hundred moves.
double secondsPerArrowMove(int repeats)
{
    constexpr int kMoves = 200;
    KRVView& view = FullMap::view();
    QWidget* widget = view.widget();
    const ScenePoint centre = view.projection().toWorld(view.projection().viewport().center());
    // The first position that an empty map is given brings it into view.
    view.UpdateTrackPosition({.point = {centre.y, centre.x, 100}, .speed = 1.0});
    widget->repaint();
    const int paintsBefore = view.picture().paintCount();
    int step = 0;
    const double seconds = bestSeconds(repeats, [&] {
        for (int i = 0; i < kMoves; ++i, ++step) {
            const Coord3 at{centre.y + step % 100 * 0.5, centre.x + step % 70 * 0.5, 100};
            view.UpdateTrackPosition({.point = at, .speed = 1.0, .heading = step % 360 * 1.0});
            widget->repaint();
        }
    });
    if (view.picture().paintCount() != paintsBefore)
        qFatal("overlay_growth: moving the arrow painted the drawing again");
    return seconds / kMoves;
}

} // namespace

FIGURE(redraw_100k)
{
    const std::vector<ScenePoint> points = surveyedPoints(kFull);
    Scene scene;
    const SceneSegment markers = scene.root().child(u"points"_s);
    markers.setMarkerSymbol(MarkerSymbol::Plus).setMarkerSize(0.5);
    for (const ScenePoint& point : points)
        markers.addMarker(point);
    addLines(scene.root().child(u"lines"_s), points);

    SceneCamera camera;
    camera.setVolume(650000, 651000, 5400000, 5401000, 0.05, false);
    const SceneProjection projection(camera, kWindow);
    const SceneTheme theme;
    QImage image(kWindow, QImage::Format_RGB32);
    // The symbol is as wide as the scene's own plus of that size.
    const double radius = 2.0;
    // By turns, so that a busy or quiet spell of the machine falls on both alike.
    const auto [ours, bare] = bestSecondsByTurns(
        7,
        [&] {
            image.fill(theme.background());
            QPainter painter(&image);
            paintScene(painter, scene.root(), projection, theme);
        },
        [&] { paintBare(image, projection, points, radius); });
    return Figure::ratio(ours, bare, 0.3);
}

FIGURE(pick_growth)
{
    // The two projects take turns, so that a busy or quiet spell of the machine falls on both alike; the best
    // of each is the least disturbed.
    constexpr int kSmall = 1'000;
    constexpr int kRounds = 4;
    FullMap map(kSmall);
    map.add(u"Map%1"_s.arg(kFull), kFull);
    double small = std::numeric_limits<double>::max();
    double large = small;
    for (int round = 0; round < kRounds; ++round) {
        map.show(u"Map%1"_s.arg(kSmall), kSmall);
        small = std::min(small, secondsPerTap(kSmall));
        map.show(u"Map%1"_s.arg(kFull), kFull);
        large = std::min(large, secondsPerTap(kFull));
    }
    return Figure::ratio(large, small, 3.0);
}

FIGURE(overlay_growth)
{
    // The two projects take turns, and the figure is the round whose ratio is the median: the machine may
    // run quicker or slower for a spell, which then falls on both sides of a round alike, where the best of
    // each side may come from two rounds that ran at different speeds.
    constexpr int kRounds = 9;
    FullMap map(0);
    map.add(u"Full"_s, kFull);
    const auto [full, empty] = medianRoundByTurns(
        kRounds,
        [&] {
            map.show(u"Full"_s, kFull);
            return secondsPerArrowMove(2);
        },
        [&] {
            map.show(u"Map0"_s, 0);
            return secondsPerArrowMove(2);
        });
    return Figure::ratio(full, empty, 1.5);
}
