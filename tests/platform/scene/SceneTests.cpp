/*
 * Checks the scene mostly from outside: by the pixels of a painted image, the keys that a tap or a
 * window returns, and the bounds of segments. The fixture holds one scene, a selectable root
 * segment and a camera that looks straight down until a test turns it. Its helpers make a new
 * projection from the camera at each call, so a test may move the camera between two checks. The
 * spatial index is compared with a full search and with a plain reference tree. The last tests
 * need no fixture and cover the projection and the colour table.
 */
#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScenePainter.h"
#include "platform/scene/ScenePicker.h"
#include "platform/scene/detail/SceneIndex.h"

#include <QPainter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

using testing::ElementsAre;

namespace {

// 200 pixels for 200 units, with y upwards: (0, 0) lies at pixel (100, 100), and (-25, 25) at (75,
// 75).
constexpr QSize kWindow(200, 200);
constexpr double kAperture = 27.0;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;

/// A scene seen from above at one pixel per unit, with (0, 0) in the middle of the window.
struct SceneTest : testing::Test {
    SceneTest() { camera.setVolume(-100, 100, -100, 100, 0, false); }

    SceneProjection projection() const { return {camera, kWindow}; }
    // toPixel gives nothing for a point behind the eye, so this may be asked only for points in
    // front of it.
    QPointF pixelOf(const ScenePoint& point) const { return *projection().toPixel(point); }

    QImage paint(const SceneTheme& theme = {}) const
    {
        QImage image(kWindow, QImage::Format_RGB32);
        image.fill(theme.background());
        QPainter painter(&image);
        paintScene(painter, root, projection(), theme);
        return image;
    }
    QRgb colourAt(const ScenePoint& point) const
    {
        // Paints the whole scene for one pixel. Cutting off the fraction picks the pixel that
        // contains the point.
        return paint().pixel(int(pixelOf(point).x()), int(pixelOf(point).y()));
    }
    std::vector<SceneKey> tap(const ScenePoint& point) const
    {
        std::vector<SceneKey> keys;
        for (const SceneHit& hit : pickNearest(root, projection(), pixelOf(point), kAperture))
            keys.push_back(hit.key);
        return keys;
    }
    static std::array<ScenePoint, 4> square(double half, double z)
    {
        // Counter-clockwise from the lower left as seen from above, an order that also decides
        // which way up a picture lies.
        return {{{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}}};
    }

    Scene scene;
    // Has to stand after scene, since members are initialised in the order of their declaration.
    // Children take over the selectability, so tests can tap what they add below the root.
    SceneSegment root = scene.root().setSelectable(ScenePart::Geometry, true);
    SceneCamera camera;
};

} // namespace

TEST_F(SceneTest, KeysAndHandlesOutliveWhatTheyName)
{
    const SceneSegment layer = root.child(u"a/b"_s);
    EXPECT_EQ(root.child(u"a/b"_s), layer);
    // A named child is found again, while a child without a name is a new one at each call.
    EXPECT_NE(root.child(), root.child());

    std::vector<SceneKey> keys;
    // In single precision, numbers near 5418000 are 0.5 apart, so the thousandth shows that
    // coordinates are kept as doubles.
    for (int i = 0; i < 10; ++i)
        keys.push_back(layer.addMarker({double(i), 5418000.001, 0}));
    for (int i = 0; i < 8; ++i)
        scene.remove(keys[i]);
    EXPECT_THAT(layer.items(), ElementsAre(keys[8], keys[9]));
    EXPECT_THAT(scene.pointsOf(keys[9]), ElementsAre(ScenePoint{9, 5418000.001, 0}));
    // With the markers at 0 to 7 gone, the box has drawn in to start at 8.
    EXPECT_EQ(layer.bounds().min.x, 8);

    layer.clear();
    // Keys go on rising after a clear and are not given out again, so an old key cannot come to
    // name a new item.
    EXPECT_GT(layer.addMarker({}), keys.back());
    EXPECT_EQ(scene.typeOf(keys[9]), SceneType::Invalid);

    layer.remove();
    EXPECT_FALSE(layer);
    // Calls through a dead handle change nothing and return empty results, down the whole chain.
    EXPECT_FALSE(layer.setColour(1).child().addMarker({}));
    EXPECT_FALSE(root.findChild(u"a/b"_s));
    // Handles to segments that are gone are all alike, and unlike a new segment of the same name.
    const SceneSegment other = root.child();
    other.remove();
    EXPECT_EQ(layer, other);
    EXPECT_EQ(layer, SceneSegment());
    EXPECT_NE(root.child(u"a/b"_s), layer);
}

TEST_F(SceneTest, AMovedMarkerKeepsItsKeyAndPlaceAndIsFoundWhereItIsNow)
{
    const SceneSegment layer = root.child(u"points"_s);
    const SceneKey marker = layer.addMarker({0, 0, 0});
    const SceneKey later = layer.addMarker({50, 0, 0});
    const SceneKey text = layer.addText({0, 50, 0}, u"Gate"_s);
    // This tap comes before the move, so an index built for the old place has to follow the marker
    // to the new one.
    ASSERT_THAT(tap({0, 0, 0}), ElementsAre(marker));

    EXPECT_TRUE(layer.moveMarker(marker, {-60, -40, 2}));
    EXPECT_THAT(layer.items(), ElementsAre(marker, later, text));
    EXPECT_THAT(scene.pointsOf(marker), ElementsAre(ScenePoint{-60, -40, 2}));
    // Seen from above, the height of 2 does not shift the marker, so a tap at height 0 meets it.
    EXPECT_THAT(tap({-60, -40, 0}), ElementsAre(marker));
    EXPECT_TRUE(tap({0, 0, 0}).empty());
    // The lowest z of 0 comes from the other two items; the marker itself now lies at 2.
    EXPECT_EQ(layer.bounds().min, (ScenePoint{-60, -40, 0}));

    // Nothing changes for a text, a marker of another segment, a place that cannot be drawn, or a removed
    // one.
    EXPECT_FALSE(layer.moveMarker(text, {0, 0, 0}));
    // The marker is in a child of root, and a segment moves only markers of its own.
    EXPECT_FALSE(root.moveMarker(marker, {0, 0, 0}));
    EXPECT_FALSE(layer.moveMarker(marker, {qInf(), 0, 0}));
    scene.remove(later);
    EXPECT_FALSE(layer.moveMarker(later, {0, 0, 0}));
    EXPECT_THAT(scene.pointsOf(marker), ElementsAre(ScenePoint{-60, -40, 2}));
    EXPECT_THAT(scene.pointsOf(text), ElementsAre(ScenePoint{0, 50, 0}));
}

TEST_F(SceneTest, ItemsKeepTheirPointsAsTheyGrowAreCopiedAndMove)
{
    const SceneSegment layer = root.child();
    std::vector<ScenePoint> vertices{{0.1, 0.2, 0.3}};
    const SceneKey growing = layer.addPolyline(vertices);
    const SceneKey marker = layer.addMarker({1, 2, 3});
    const SceneKey line = layer.addLine({4, 5, 6}, {7, 8, 9});
    const SceneKey arc = layer.addArc({0, 0, 0}, {1, 1, 0}, {2, 0, 0});
    const SceneKey text = layer.addText({-1, -2, -3}, u"P1"_s);
    // Four items were added after the polyline, and it must still grow without losing or mixing up
    // points.
    for (int i = 1; i < 40; ++i) {
        vertices.push_back({i * 1.5, -i * 0.25, i / 3.0});
        scene.extendPolyline(growing, vertices.back());
        ASSERT_EQ(scene.pointsOf(growing), vertices) << i;
    }

    const SceneSegment copy = root.child();
    copy.copyFrom(layer);
    const std::vector<SceneKey> copied = copy.items();
    ASSERT_EQ(copied.size(), 5U);
    // Lengthening the copy must leave the original polyline as it was.
    scene.extendPolyline(copied[0], {-1, -1, -1});
    EXPECT_EQ(scene.pointsOf(growing), vertices);
    EXPECT_EQ(scene.pointsOf(copied[0]).size(), vertices.size() + 1);

    // Removing most of a segment's items moves the rest together.
    for (int i = 0; i < 600; ++i)
        layer.addMarker({double(i), 0, 0});
    // Removes 601 of 605 items, so the four that stay have to keep points, order and keys while
    // the gaps around them close.
    for (const SceneKey& key : layer.items()) {
        if (key != growing && key != line && key != arc && key != text)
            scene.remove(key);
    }
    EXPECT_EQ(scene.typeOf(marker), SceneType::Invalid);
    EXPECT_THAT(layer.items(), ElementsAre(growing, line, arc, text));
    EXPECT_EQ(scene.pointsOf(growing), vertices);
    EXPECT_THAT(scene.pointsOf(line), ElementsAre(ScenePoint{4, 5, 6}, ScenePoint{7, 8, 9}));
    EXPECT_THAT(scene.pointsOf(arc),
                ElementsAre(ScenePoint{0, 0, 0}, ScenePoint{1, 1, 0}, ScenePoint{2, 0, 0}));
    EXPECT_THAT(scene.pointsOf(copied[1]), ElementsAre(ScenePoint{1, 2, 3}));
    // A line is stored as a polyline of two points.
    EXPECT_EQ(scene.typeOf(copied[2]), SceneType::Polyline);
    EXPECT_EQ(scene.typeOf(copied[3]), SceneType::Arc);
    EXPECT_EQ(scene.boundsOf(copied[3]).max.y, 1);
    EXPECT_EQ(scene.boundsOf(arc).max.y, 1);
    EXPECT_EQ(scene.textOf(text), u"P1"_s);
    EXPECT_EQ(scene.textOf(copied[4]), u"P1"_s);
    EXPECT_THAT(scene.pointsOf(copied[4]), ElementsAre(ScenePoint{-1, -2, -3}));
    // The original text has to outlive the copy that was made from it.
    copy.remove();
    EXPECT_EQ(scene.textOf(text), u"P1"_s);
}

TEST_F(SceneTest, RefusesGeometryThatCannotBeDrawn)
{
    EXPECT_FALSE(root.addMarker({NAN, 0, 0}));
    // Three points in a row lie on no circle. The arc at the end of this test has the same fault,
    // but is kept as a polyline through its points.
    EXPECT_FALSE(root.addCircle({0, 0, 0}, {1, 1, 0}, {2, 2, 0}));
    EXPECT_FALSE(root.addGrid({}, {0, 0, 0}, {0, 1, 0}, 4, 4));
    // The face names corner 2, but the two points are numbered 0 and 1.
    EXPECT_FALSE(root.addShell({.points = {{}, {1, 0, 0}}, .faces = {{0, 1, 2}}}));
    EXPECT_EQ(scene.typeOf(root.addArc({0, 0, 0}, {1, 1, 0}, {2, 2, 0})), SceneType::Polyline);
}

TEST_F(SceneTest, AttributesComeFromOwnThenStyleThenParentAndALockBeatsThemAll)
{
    const SceneSegment style = root.child(u"style"_s);
    const SceneSegment parent = root.child().setColour(CadColour::Red);
    const SceneSegment shape = parent.child().setStyle(style);
    // The square covers the middle of the window, so the pixel at (0, 0) shows the colour its
    // faces end up with.
    shape.addPolygon(square(20, 0));
    EXPECT_EQ(colourAt({}), kRed);

    // Only the style is touched, yet the revision of the segment that uses it has to change, or a
    // drawing kept for that revision would go stale.
    const quint64 before = shape.revision();
    style.setColour(ScenePart::Faces, CadColour::Green);
    EXPECT_NE(shape.revision(), before);
    EXPECT_EQ(colourAt({}), kGreen);

    shape.setColour(CadColour::Cyan);
    EXPECT_EQ(colourAt({}), 0xFF00FFFF);
    // A lock on the parent beats even the child's own cyan.
    parent.lockColour(CadColour::Red);
    EXPECT_EQ(colourAt({}), kRed);

    parent.setVisible(ScenePart::Faces, false);
    EXPECT_EQ(colourAt({}), kWhite);
    // Visibility is inherited like a colour, so the child's own setting wins over its parent's.
    shape.setVisible(ScenePart::Faces, true);
    EXPECT_EQ(colourAt({}), kRed);
    // Hiding is stronger: it takes away everything below, although the child has just made its
    // faces visible, and removes it from bounds and picking too.
    parent.setHidden(true);
    EXPECT_EQ(colourAt({}), kWhite);
    EXPECT_TRUE(root.bounds().isEmpty());
    EXPECT_TRUE(tap({}).empty());
}

TEST_F(SceneTest, ABlockMayBeFilledAfterItIsPlacedAndIsPickedThroughItsInclude)
{
    // The blocks are hidden where they are defined and still show through an include.
    const SceneSegment block = root.child(u"blocks"_s).setHidden(true).child(u"tree"_s);
    // The steps apply in the order written: the marker at (30, 0) is scaled to (60, 0), turned to
    // (0, 60) and shifted to (10, 65).
    const SceneSegment insert =
        root.child().setUserValue(7).child().setTransform(SceneTransform::scaling(2, 2, 1)
                                                              .then(SceneTransform::rotation(90))
                                                              .then(SceneTransform::translation({10, 5, 0})));
    // Including a block that is still empty works; it shows nothing until the block gets items.
    const SceneKey include = insert.addInclude(block);
    EXPECT_TRUE(tap({10, 65, 0}).empty());

    block.addMarker({30, 0, 0});
    // The block now includes itself through a child. The search has to end all the same and give a
    // single hit.
    block.child().addInclude(block);
    const auto hits = pickNearest(root, projection(), pixelOf({10, 65, 0}), kAperture);
    ASSERT_EQ(hits.size(), 1U);
    EXPECT_EQ(hits[0].include, include);
    EXPECT_NEAR((hits[0].position - ScenePoint{10, 65, 0}).length(), 0, 1e-9);
    // The 7 was set on the parent of the segment that holds the include, so user values are
    // inherited as well.
    EXPECT_EQ(std::any_cast<int>(scene.segmentOf(include).userValue()), 7);

    const SceneSegment copy = root.child();
    // The copy takes the transform and the include along, so a second hit lies at the same place.
    copy.copyFrom(insert);
    EXPECT_EQ(tap({10, 65, 0}).size(), 2U);
}

TEST_F(SceneTest, ATurnedIncludeHasTheBoxOfWhatItShows)
{
    // A circle of radius 1 about the origin and a line from it to (2, 0).
    const SceneSegment block = root.child(u"blocks"_s).setHidden(true).child(u"mark"_s);
    block.addCircle({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    block.addLine({0, 0, 0}, {2, 0, 0});
    // Turned by 45 degrees the circle still reaches 1 each way, the line's end lies at (sqrt 2, sqrt 2).
    const SceneSegment turned = root.child().setTransform(SceneTransform::rotation(45));
    turned.addInclude(block);
    // Turning the block's box, which spans -1 to 2 by -1 to 1, would give a maximum x of 3 / sqrt
    // 2 = 2.12. The expected sqrt 2 shows that the geometry itself is measured after the turn.
    const double root2 = std::sqrt(2.0);
    const SceneBox box = turned.bounds();
    EXPECT_NEAR(box.min.x, -1, 1e-12);
    EXPECT_NEAR(box.min.y, -1, 1e-12);
    EXPECT_NEAR(box.max.x, root2, 1e-12);
    EXPECT_NEAR(box.max.y, root2, 1e-12);
    // Turned back inside another turn: the block's own box. Tipped on its side, it stands in the plane of y =
    // 0.
    const SceneSegment outer = root.child().setTransform(SceneTransform::rotation(-45));
    outer.child().setTransform(SceneTransform::rotation(45)).addInclude(block);
    const SceneBox back = outer.bounds();
    EXPECT_NEAR(back.min.x, -1, 1e-12);
    EXPECT_NEAR(back.max.x, 2, 1e-12);
    EXPECT_NEAR(back.max.y, 1, 1e-12);
    const SceneSegment onItsSide = root.child().setTransform(SceneTransform::rotation(90, {1, 0, 0}));
    onItsSide.addInclude(block);
    const SceneBox tipped = onItsSide.bounds();
    EXPECT_NEAR(tipped.max.y - tipped.min.y, 0, 1e-12);
    EXPECT_NEAR(tipped.min.z, -1, 1e-12);
    EXPECT_NEAR(tipped.max.z, 1, 1e-12);
}

TEST_F(SceneTest, ATapPrefersAPointToItsLineAndBothToTheSurfaceBelow)
{
    // With its edges out of sight, the square is met by its surface alone.
    const SceneKey face = root.child().setVisible(ScenePart::Edges, false).addPolygon(square(90, 0));
    const SceneKey line = root.addLine({0, 0, 0}, {80, 0, 0});
    const SceneKey point = root.addMarker({0, 0, 0});
    // The marker is 5.1 pixels away and the line only 1, yet the marker comes first. At (20, 0) it
    // is still within reach, but 20 pixels is too far for that preference.
    EXPECT_THAT(tap({5, 1, 0}), ElementsAre(point, line, face));
    EXPECT_THAT(tap({20, 0, 0}), ElementsAre(line, point, face));
    // A window takes the surface when it lies inside it or reaches one of its corners.
    const auto inWindow = [this](const QRectF& window) {
        std::vector<SceneKey> keys;
        for (const SceneHit& hit : pickArea(root, projection(), window))
            keys.push_back(hit.key);
        return keys;
    };
    EXPECT_THAT(inWindow({60, 60, 20, 20}), ElementsAre(face));
    // The corner (90, -90) lies at pixel (190, 190), inside this window. The window below ends at
    // pixel 8, short of the square's edge at 10.
    EXPECT_THAT(inWindow({185, 185, 10, 10}), ElementsAre(face));
    EXPECT_THAT(inWindow({0, 0, 8, 8}), ElementsAre());
    root.setSelectable(ScenePart::Markers | ScenePart::Faces, false);
    EXPECT_THAT(tap({5, 1, 0}), ElementsAre(line));
    // Two things keep this empty: the line is 28 pixels away, one more than the reach, and the
    // face under the finger can no longer be selected.
    EXPECT_THAT(tap({40, 28, 0}), ElementsAre());
}

TEST_F(SceneTest, TheIndexFindsWhatAFullSearchFindsWhileItemsComeAndGo)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> anywhere(-150, 150);
    // A plain list of what should be there, searched in full to get the expected answers.
    std::map<SceneKey, ScenePoint> alive;
    const auto expectFoundWhereTheyAre = [&] {
        const ScenePoint finger{anywhere(random) / 3, anywhere(random) / 3, 0};
        const QRectF area(20, 30, 70, 90);
        // Ordered by distance, so reading it from the front gives the order in which a tap should
        // return its hits.
        std::map<double, SceneKey> near;
        std::vector<SceneKey> inArea;
        size_t inView = 0;
        for (const auto& [key, at] : alive) {
            if (const double apart = QLineF(pixelOf(at), pixelOf(finger)).length(); apart <= kAperture)
                near[apart] = key;
            if (area.contains(pixelOf(at)))
                inArea.push_back(key);
            inView += projection().viewport().contains(pixelOf(at));
        }
        std::vector<SceneKey> nearest;
        // A tap returns a limited number of hits, so the full list is cut to the same length.
        for (const auto& [apart, key] : near | std::views::take(kMostHitsOfTap))
            nearest.push_back(key);
        EXPECT_EQ(tap(finger), nearest);
        // The map is walked in ascending order of keys, and pickArea has to return its hits in
        // that order.
        EXPECT_TRUE(std::ranges::equal(pickArea(root, projection(), area), inArea, {}, &SceneHit::key));
        // Counts down for each marker visited; returning true goes on to the next. One marker too
        // few leaves a rest, and one too many wraps the unsigned count round, so both fail.
        forEachMarkerInView(root, projection(), [&](SceneKey, const QPointF&) { return --inView, true; });
        EXPECT_EQ(inView, 0U);
    };
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i < 300; ++i) {
            const ScenePoint at{anywhere(random), anywhere(random), anywhere(random) / 10};
            // Every fourth marker goes to a named child. The names come back in each round, so the
            // same 75 segments keep filling up.
            const SceneSegment into = i % 4 == 0 ? root.child(QString::number(i)) : root;
            alive[into.addMarker(at)] = at;
        }
        // Removes about a quarter. The removal sits behind the &&, so the scene and the list lose
        // the same markers.
        std::erase_if(
            alive, [&](const auto& each) { return random() % 4 == 0 && (scene.remove(each.first), true); });
        // Rounds 0 to 5 look straight down. From round 6 the view is tilted and heights count;
        // from round 9 it is in perspective too.
        if (round == 6)
            camera.orbit(20, -40);
        if (round == 9)
            camera.projection = SceneCamera::Projection::Perspective;
        expectFoundWhereTheyAre();

        // Markers that move after the index was built are found at their new places, and no longer at their
        // old.
        for (auto& [key, at] : alive) {
            // About a third of the markers move, in the scene and in the list alike.
            if (random() % 3 == 0) {
                at = {anywhere(random), anywhere(random), anywhere(random) / 10};
                ASSERT_TRUE(scene.segmentOf(key).moveMarker(key, at));
            }
        }
        expectFoundWhereTheyAre();
    }
}

namespace {

/// A tree over boxes made by halving copies of their centres at the median, a leaf holding at most eight:
/// the order in which a search meets the entries, nearer branches first.
struct MedianTree {
    struct Node {
        SceneBox box;
        std::vector<quint32> entries; ///< of a leaf
        // Both are set in a branch and both are null in a leaf; search tells the two apart by the
        // first.
        std::unique_ptr<Node> halves[2];
    };
    struct Entry {
        ScenePoint centre;
        // Position in the vector of boxes, which is what a search reports.
        quint32 number;
    };

    explicit MedianTree(const std::vector<SceneBox>& boxes) : boxes(boxes)
    {
        std::vector<Entry> entries;
        for (quint32 i = 0; i < boxes.size(); ++i) {
            // Empty boxes and those without a finite centre cannot be ordered by position, so they
            // are in no leaf and no search meets them.
            if (!boxes[i].isEmpty() && boxes[i].centre().isFinite())
                entries.push_back({boxes[i].centre(), i});
        }
        if (!entries.empty())
            root = make(entries);
    }

    // Splits the entries in halves until at most 8 are left, reordering the span in place. On the
    // way back each node gets the box around what lies below it.
    std::unique_ptr<Node> make(std::span<Entry> entries) const
    {
        auto node = std::make_unique<Node>();
        if (entries.size() <= 8) {
            for (const Entry& entry : entries) {
                node->entries.push_back(entry.number);
                node->box.add(boxes[entry.number]);
            }
            return node;
        }
        // Spans the centres, not the boxes, so a single wide box does not sway the choice of axis.
        // Height is ignored, and equal sides go to x.
        SceneBox spread;
        for (const Entry& entry : entries)
            spread.add(entry.centre);
        const auto axis = spread.size().x >= spread.size().y ? &ScenePoint::x : &ScenePoint::y;
        // An odd count leaves the larger part second: 9 entries become leaves of 4 and 5.
        const size_t half = entries.size() / 2;
        // Entries with equal centres may land on either side, depending on the order they start
        // in. The index can therefore match exactly only if it divides them in the same way.
        std::nth_element(entries.begin(), entries.begin() + half, entries.end(),
                         [axis](const Entry& a, const Entry& b) { return a.centre.*axis < b.centre.*axis; });
        node->halves[0] = make(entries.first(half));
        node->halves[1] = make(entries.subspan(half));
        node->box = node->halves[0]->box;
        node->box.add(node->halves[1]->box);
        return node;
    }

    template <class Distance>
    void search(const Node& node, const Distance& distance, std::vector<quint32>& met) const
    {
        if (!node.halves[0]) {
            met.insert(met.end(), node.entries.begin(), node.entries.end());
            return;
        }
        // Used as an index: true picks the second half first. At equal distance, for instance when
        // both boxes contain the point, the first half is taken.
        const bool secondNearer = distance(node.halves[1]->box) < distance(node.halves[0]->box);
        search(*node.halves[secondNearer], distance, met);
        search(*node.halves[!secondNearer], distance, met);
    }

    // A reference, so the vector must outlive the tree.
    const std::vector<SceneBox>& boxes;
    std::unique_ptr<Node> root;
};

} // namespace

TEST(SceneIndex, HalvesAtTheMedianAndMeetsEntriesNearestBranchFirst)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> anywhere(-500, 500);
    std::uniform_int_distribution<int> grid(-20, 20);
    // The counts lie around the leaf size: 8 still fit in one leaf, 9 need a split, and 17 split
    // into 8 and 9, of which the 9 split again.
    for (const size_t count : {0U, 1U, 8U, 9U, 17U, 1000U, 5003U}) {
        std::vector<SceneBox> boxes(count);
        for (size_t i = 0; i < count; ++i) {
            // Markers on a coarse grid share centres; some boxes are wide, some empty or infinite.
            const ScenePoint at = i % 3 == 0
                                      ? ScenePoint{anywhere(random), anywhere(random), anywhere(random)}
                                      : ScenePoint{grid(random) * 5.0, grid(random) * 5.0, 0};
            // The box stays empty but keeps its number, so later entries do not move up.
            if (i % 11 == 0)
                continue;
            boxes[i].add(at);
            if (i % 7 == 0)
                boxes[i].add(at + ScenePoint{anywhere(random), anywhere(random), 0});
            if (i % 97 == 0)
                boxes[i].add(ScenePoint{SceneBox::kFar, 0, 0});
        }
        const MedianTree reference(boxes);
        SceneIndex index;
        index.build(boxes);
        // Boxes that no search can meet are counted as well.
        EXPECT_EQ(index.covered(), count);

        for (const ScenePoint& from : {ScenePoint{}, ScenePoint{-400, 300, 0}, ScenePoint{250, 90, 5}}) {
            // Plan distance from the point to the nearest edge of the box, 0 inside it. From (0,
            // 0), a box starting at x 3 and y 4 is 5 away.
            const auto distance = [&](const SceneBox& box) {
                const double dx = std::max({box.min.x - from.x, from.x - box.max.x, 0.0});
                const double dy = std::max({box.min.y - from.y, from.y - box.max.y, 0.0});
                return std::hypot(dx, dy);
            };
            std::vector<quint32> expected;
            if (reference.root)
                reference.search(*reference.root, distance, expected);
            std::vector<quint32> met;
            // This reach leaves nothing out, so the whole order of the visit can be compared.
            index.search(distance, SceneBox::kFar, [&](quint32 entry) { met.push_back(entry); });
            EXPECT_EQ(met, expected) << count;

            // A reach that leaves branches out finds what lies within it, and nothing twice.
            std::vector<quint32> near;
            index.search(distance, 100.0, [&](quint32 entry) { near.push_back(entry); });
            std::vector<quint32> within;
            for (const quint32 entry : expected) {
                if (distance(boxes[entry]) <= 100.0)
                    within.push_back(entry);
            }
            std::ranges::sort(near);
            // In sorted order, an entry reported twice would stand next to itself.
            EXPECT_TRUE(std::ranges::adjacent_find(near) == near.end());
            std::ranges::sort(within);
            // The search may also report entries beyond the reach; what matters here is that none
            // within it is missing.
            EXPECT_TRUE(std::ranges::includes(near, within));
        }
    }
}

TEST_F(SceneTest, ArcsFollowTheirCircleAtAnyZoom)
{
    // Three quarters of a circle of radius 1000, on a slope, from the east over the north to the south.
    const SceneKey arc = root.addPlanArc({1000, 0, 0}, {0, 1000, 300}, {0, -1000, 100});
    // The westernmost point is none of the three given ones, so the box has to come from the
    // curve.
    EXPECT_NEAR(scene.boundsOf(arc).min.x, -1000, 1e-6);
    // (-600, 800) lies on the circle, as 600² + 800² = 1000². The view is 0.05 wide, or 0.00025
    // units a pixel, so an arc drawn with coarse chords would pass outside the tap's reach of one
    // pixel.
    camera.setVolume(-600.025, -599.975, 799.975, 800.025, 0, false);
    const auto hits = pickNearest(root, projection(), pixelOf({-600, 800, 0}), 1.0);
    ASSERT_EQ(hits.size(), 1U);
    EXPECT_NEAR(hits[0].position.planLength(), 1000, 1e-4);
    EXPECT_NE(paint().pixel(99, 100), kWhite);

    // Looks at (600, -800), on the same circle but in the quarter between south and east that the
    // arc leaves out.
    camera.moveBy({1200, -1600, 0});
    EXPECT_TRUE(tap({600, -800, 0}).empty());
}

TEST_F(SceneTest, NearFacesCoverFarOnesWhenTiltedAndWhatIsBehindTheEyeIsCutOff)
{
    // The higher square is added first. If the order of adding decided, red would cover it.
    root.child().setColour(CadColour::Green).addPolygon(square(50, 10));
    root.child().setColour(CadColour::Red).addPolygon(square(50, 0));
    camera.orbit(0, -30);
    EXPECT_EQ(colourAt({}), kGreen);
    // Together the camera has now turned by 150 degrees and looks from below, where the red square
    // is the nearer one.
    camera.orbit(0, -120);
    EXPECT_EQ(colourAt({}), kRed);

    // The eye is at height 5, between the two squares, looking along y. Both reach behind it, so
    // they have to be cut there: red then fills the lower part of the picture and green the upper.
    camera = {.position = {0, 0, 5},
              .target = {0, 20, 5},
              .up = {0, 0, 1},
              .fieldWidth = 20,
              .fieldHeight = 20,
              .projection = SceneCamera::Projection::Perspective};
    EXPECT_FALSE(projection().toPixel({0, -1, 5}));
    EXPECT_EQ(paint().pixel(100, 195), kRed);
    EXPECT_EQ(paint().pixel(100, 5), kGreen);
}

TEST_F(SceneTest, PicturesLieUnderLinesTheRightWayUp)
{
    QImage photo(2, 2, QImage::Format_RGB32);
    photo.fill(kGreen);
    photo.setPixel(0, 0, kRed);
    // Added before the picture and still visible on top of it, so the kind of item decides here
    // and not the order.
    root.setLineWeight(3).addLine({-50, -20, 0}, {50, -20, 0});
    root.addPicture(square(50, 0), photo);
    EXPECT_EQ(colourAt({-25, 25, 0}), kRed);
    EXPECT_EQ(colourAt({25, 25, 0}), kGreen);
    EXPECT_EQ(colourAt({0, -20, 0}), 0xFF000000);
    // The window is 0.2 units wide, 1000 pixels to the unit. At that scale the whole picture would
    // be 100000 pixels across.
    camera.setVolume(-25.1, -24.9, 24.9, 25.1, 0, false);
    EXPECT_EQ(colourAt({-25, 25, 0}), kRed);
}

TEST_F(SceneTest, ManyMarkersLookLikeFewAndSymbolsDiffer)
{
    const SceneSegment points =
        root.child().setColour(CadColour::Red).setMarkerSymbol(MarkerSymbol::FilledSquare);
    // Columns run from -100 to 80 and rows from 100 down to -80, 20 apart. The first marker lies
    // at pixel (0, 0), and the one with i = 55 at the middle of the window.
    for (int i = 0; i < 100; ++i)
        points.addMarker({-100.0 + 20 * (i % 10), 100.0 - 20 * (i / 10), 0});
    const QImage many = paint();
    EXPECT_EQ(many.pixel(0, 0), kRed);
    points.clearItems();
    points.addMarker({});
    // The 17 pixels around the middle do not reach the neighbours 20 away, so a marker painted
    // alone must look like the same one among a hundred.
    EXPECT_EQ(paint().copy(92, 92, 17, 17), many.copy(92, 92, 17, 17));

    points.setMarkerSize(9);
    std::vector<QImage> looks;
    for (int i = 0; i <= int(MarkerSymbol::TriangleDownDot); ++i) {
        points.setMarkerSymbol(MarkerSymbol(i));
        // Each symbol is compared with the pictures of those before it, so no two may look alike.
        EXPECT_EQ(std::ranges::count(looks, paint()), 0) << i;
        looks.push_back(paint());
    }
}

TEST_F(SceneTest, AnArrowHeadPointsAlongItsLine)
{
    root.setColour(CadColour::Red).setArrowHeads(true).addLine({-50, 0, 0}, {50, 0, 0});
    // Two units beside the line only an arrow head can set the pixel. The start of the line,
    // checked next, has none.
    EXPECT_EQ(colourAt({40, 2, 0}), kRed);
    EXPECT_EQ(colourAt({-40, 2, 0}), kWhite);
}

// A point stored in a large project must not repaint the whole map, nor paint it otherwise than a full
// repaint.
TEST_F(SceneTest, AdditionsArePaintedAsAWholePaintingAndOtherChangesAskForOne)
{
    const SceneSegment points = root.child(u"points"_s).setMarkerSymbol(MarkerSymbol::Plus);
    const SceneSegment block = root.child(u"blocks"_s).setHidden(true).child(u"tree"_s);
    block.setColour(CadColour::Green).addCircle({-5, 0, 0}, {5, 0, 0}, {0, 5, 0});
    for (int i = 0; i < 10; ++i)
        points.addMarker({-90.0 + 20 * i, 90, 0});
    // This image is kept and painted on, while paint() starts afresh; the two must agree after the
    // additions.
    QImage kept(kWindow, QImage::Format_RGB32);
    kept.fill(kWhite);
    QPainter painter(&kept);
    ScenePainting painted = paintScene(painter, root, projection(), {});

    // The additions differ in kind: a marker in a segment already painted, new segments with a
    // line and a text, and an include of a hidden block.
    points.addMarker({0, 0, 0});
    root.child(u"figure"_s)
        .setColour(CadColour::Red)
        .addPolyline(std::array<ScenePoint, 2>{{{-90, -50, 0}, {90, -50, 0}}});
    root.child(u"inserts"_s).setTransform(SceneTransform::translation({50, 50, 0})).addInclude(block);
    root.child(u"texts"_s).addText({-90, -90, 0}, u"Fence"_s);
    ASSERT_TRUE(paintSceneAdditions(painter, root, projection(), {}, painted));
    EXPECT_EQ(kept, paint());
    EXPECT_TRUE(paintSceneAdditions(painter, root, projection(), {}, painted)) << "nothing has changed";

    // Makes one change, expects the request for a whole painting with the record's revision
    // untouched, and then paints the whole so that the next change starts from an up-to-date
    // record.
    const auto asksForWhole = [&](const char* change, const std::function<void()>& make) {
        const ScenePainting before = painted;
        make();
        EXPECT_FALSE(paintSceneAdditions(painter, root, projection(), {}, painted)) << change;
        EXPECT_EQ(painted.revision, before.revision) << change;
        painted = paintScene(painter, root, projection(), {});
    };
    asksForWhole("removal", [&] { scene.remove(points.items().front()); });
    asksForWhole("move", [&] { points.moveMarker(points.items().front(), {5, 5, 0}); });
    asksForWhole("restyle", [&] { points.setColour(CadColour::Red); });
    // An addition too, but to a block that shows through an include, so what was painted for the
    // include is out of date.
    asksForWhole("block changed", [&] { block.addMarker({1, 1, 0}); });
    // The new marker alone could be painted on top; the hiding that comes with it cannot.
    asksForWhole("added, and hidden", [&] {
        points.addMarker({10, 10, 0});
        root.child(u"figure"_s).setHidden(true);
    });
    // The last whole painting was made from straight above, and the view has changed since.
    camera.orbit(0, 30);
    asksForWhole("tilted", [&] { points.addMarker({20, 20, 0}); });
}

TEST(SceneProjection, ConvertsBothWaysAndStretchesAProfile)
{
    SceneCamera camera;
    // The margin of a tenth widens x to 90..210 and y to 47..83. Stretched, the axes have scales
    // of their own: 600 / 120 = 5 pixels a unit across and 200 / 36 = 5.6 upwards.
    camera.setVolume(100, 200, 50, 80, 0.1, true);
    const SceneProjection profile(camera, {600, 200});
    // Adding 1 keeps the fuzzy comparison of QPointF away from values near 0.
    EXPECT_EQ(*profile.toPixel({90, 83, 0}) + QPointF(1, 1), QPointF(1, 1));
    EXPECT_EQ(*profile.toPixel({210, 47, 0}), QPointF(600, 200));
    EXPECT_EQ(profile.pixelToWindow({600, 0}), QPointF(1, 1));

    camera.projection = SceneCamera::Projection::Perspective;
    camera.orbit(30, -50);
    camera.roll(10);
    const SceneProjection tilted(camera, {600, 200});
    // There and back in a turned perspective view: the world point found for a pixel has to fall
    // on that pixel again.
    EXPECT_LT(QLineF(*tilted.toPixel(tilted.toWorld({17, 150})), {17, 150}).length(), 1e-9);
}

TEST(CadPalette, HasTheStandardColoursAndNoneVanishesInTheBackground)
{
    const std::pair<int, QRgb> known[] = {{1, 0xFF0000},   {8, 0x636563},   {12, 0xA50000}, {90, 0x00FF00},
                                          {170, 0x0000FF}, {250, 0x393C39}, {255, 0xFFFFFF}};
    for (const auto& [index, rgb] : known)
        EXPECT_EQ(cadColour(index).rgb() & 0xFFFFFF, rgb) << index;
    for (int index = 0; index <= CadColour::Faded; ++index) {
        // The table above has white for 255, so mapColour has to give another colour for it on the
        // light background.
        EXPECT_NE(mapColour(index, false), QColor(Qt::white)) << index;
        EXPECT_GT(qGray(mapColour(index, true).rgb()), 60) << index;
    }
}
