// Drawings as other programs write them: real files from another project's test suite, and small files made
// for one case each. The expected values are what GDAL's ogrinfo reads from the same files.

#include "platform/scene/SceneCamera.h"
#include "platform/scene/ScenePicker.h"
#include "support/Corpora.h"
#include "support/Testing.h"
#include "view/DxfFixture.h"

namespace {

using Skipped = std::vector<std::pair<QString, int>>;

TEST_F(DxfRead, CommentsAreSkippedInEverySection)
{
    // A comment first, in a table entry, in a block and inside an entity, some with values that are keywords.
    ASSERT_TRUE(succeeded(readFile(testDataFile(u"dxf/comments.dxf"_s))));
    const DxfDrawing::Layer* walls = drawing.findLayer(u"WALLS"_s);
    ASSERT_TRUE(walls);
    const std::vector<SceneKey> items = walls->segment.items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(scene.pointsOf(items[0]), (std::vector<ScenePoint>{{0, 0, 0}, {10, 5, 0}}));
    ASSERT_EQ(drawing.inserts.size(), 1u);
    const SceneBox mark = drawing.inserts[0].segment.bounds();
    EXPECT_EQ(mark.min, (ScenePoint{21, 20, 0}));
    EXPECT_TRUE(drawing.skippedTypes.empty());
}

TEST_F(DxfRead, ADrawingOfACadLibraryThatBeginsWithAComment)
{
    CORPUS_FILE_OR_SKIP(path, u"dxf/assorted.dxf"_s);
    ASSERT_TRUE(succeeded(readFile(path)));
    // The point and the first line as ogrinfo reads them.
    const std::vector<SceneKey> items = itemsOf(u"0"_s);
    const auto found = [&](SceneType type, const std::vector<ScenePoint>& points) {
        return std::ranges::any_of(
            items, [&](SceneKey key) { return scene.typeOf(key) == type && scene.pointsOf(key) == points; });
    };
    EXPECT_TRUE(found(SceneType::Marker, {{83.5, 160, 0}}));
    EXPECT_TRUE(found(SceneType::Polyline, {{97, 159.5, 0}, {108.5, 132.25, 0}}));
    // What the map cannot show is said.
    EXPECT_THAT(drawing.skippedTypes, testing::IsSupersetOf(Skipped{{u"ELLIPSE"_s, 2}, {u"DIMENSION"_s, 3}}));
}

TEST_F(DxfRead, BlocksMayBeDefinedAfterTheBlocksThatInsertThem)
{
    CORPUS_FILE_OR_SKIP(path, u"dxf/block-insert-order.dxf"_s);
    ASSERT_TRUE(succeeded(readFile(path)));
    ASSERT_EQ(drawing.inserts.size(), 2u);
    // ogrinfo: the circle of radius 2 of the later block, stretched by 2 and 0.5, around the insertion point.
    const SceneBox ellipse = drawing.inserts[0].segment.bounds();
    EXPECT_NEAR(ellipse.min.x, -4, 1e-9);
    EXPECT_NEAR(ellipse.max.x, 4, 1e-9);
    EXPECT_NEAR(ellipse.min.y, -1, 1e-9);
    EXPECT_NEAR(ellipse.max.y, 1, 1e-9);
    // Three copies of a circle in a plane of its own; ogrinfo's extent of them lies within what is drawn.
    const SceneBox circles = drawing.inserts[1].segment.bounds();
    EXPECT_LE(circles.min.x, -7.634524);
    EXPECT_LE(circles.min.y, -6.156902);
    EXPECT_GE(circles.max.y, 3.374636);
    EXPECT_TRUE(drawing.skippedTypes.empty());
}

TEST_F(DxfRead, OnlyACircleOfBlocksIsRefusedAndTheListSaysSo)
{
    ASSERT_TRUE(succeeded(readFile(testDataFile(u"dxf/block-cycle.dxf"_s))));
    ASSERT_EQ(drawing.inserts.size(), 3u);
    // As ogrinfo: A shows B, defined after it, but B does not show A again; SELF shows itself once.
    EXPECT_EQ(drawing.inserts[0].segment.bounds().min, (ScenePoint{1011, 2002, 0}));
    EXPECT_EQ(drawing.inserts[0].segment.bounds().max, (ScenePoint{1011, 2002, 0}));
    EXPECT_EQ(drawing.inserts[1].segment.bounds().max, (ScenePoint{5, 5, 0}));
    EXPECT_EQ(drawing.skippedTypes,
              (Skipped{{u"Inserts of blocks in each other (B > A > B)"_s, 1},
                       {u"Inserts of blocks in each other (SELF > SELF)"_s, 1},
                       {u"Inserts of the block NONE, which the drawing does not define"_s, 1}}));
}

/// The vertex lists of the polylines on a layer, in the order drawn.
std::vector<std::vector<ScenePoint>> polylinesOf(const DxfRead& read, const QString& layer)
{
    std::vector<std::vector<ScenePoint>> lines;
    for (const SceneKey key : read.itemsOf(layer)) {
        if (read.scene.typeOf(key) == SceneType::Polyline)
            lines.push_back(read.scene.pointsOf(key));
    }
    return lines;
}

TEST_F(DxfRead, FacesAndTracesAreDrawnByTheirOutlines)
{
    CORPUS_FILE_OR_SKIP(faces, u"dxf/3dface.dxf"_s);
    ASSERT_TRUE(succeeded(readFile(faces)));
    // ogrinfo: a triangle, whose fourth corner repeats the third, and a quadrilateral.
    EXPECT_THAT(
        polylinesOf(*this, u"0"_s),
        testing::ElementsAre(
            std::vector<ScenePoint>{{10, 20, 30}, {11, 21, 31}, {12, 22, 32}, {10, 20, 30}},
            std::vector<ScenePoint>{{10, 20, 30}, {11, 21, 31}, {12, 22, 32}, {13, 23, 33}, {10, 20, 30}}));
    EXPECT_TRUE(drawing.skippedTypes.empty());

    CORPUS_FILE_OR_SKIP(assorted, u"dxf/additional-entities.dxf"_s);
    DxfDrawing second{.segment = scene.root().child(u"second"_s), .blocks = scene.root().child(u"b2"_s)};
    ASSERT_TRUE(succeeded(reader.ReadFile(assorted, second)));
    // ogrinfo's trace: along one side and back along the other.
    const std::vector<ScenePoint> trace{
        {150, 120.5, 0}, {150, 119.5, 0}, {200, 119.5, 0}, {200, 120.5, 0}, {150, 120.5, 0}};
    drawing = second;
    EXPECT_THAT(polylinesOf(*this, u"0"_s), testing::Contains(trace));
}

TEST_F(DxfRead, AGridInsertDrawsEveryCopy)
{
    ASSERT_TRUE(succeeded(readFile(testDataFile(u"dxf/minsert.dxf"_s))));
    ASSERT_EQ(drawing.inserts.size(), 1u);
    // As ogrinfo: three columns 10 apart and two rows 5 apart, turned by 90 degrees about (100, 200).
    std::vector<ScenePoint> copies;
    for (const SceneSegment& copy : drawing.inserts[0].segment.children())
        copies.push_back(copy.bounds().min);
    EXPECT_THAT(copies, testing::UnorderedElementsAre(ScenePoint{100, 200, 0}, ScenePoint{100, 210, 0},
                                                      ScenePoint{100, 220, 0}, ScenePoint{95, 200, 0},
                                                      ScenePoint{95, 210, 0}, ScenePoint{95, 220, 0}));
}

TEST_F(DxfRead, PolyfacesShowTheirVisibleEdgesAndMeshesAndShapesAreListed)
{
    ASSERT_TRUE(succeeded(readFile(testDataFile(u"dxf/meshes.dxf"_s))));
    // The edge that starts at the third corner is hidden.
    EXPECT_THAT(polylinesOf(*this, u"FACES"_s),
                testing::ElementsAre(std::vector<ScenePoint>{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}},
                                     std::vector<ScenePoint>{{0, 3, 2}, {0, 0, 0}}));
    EXPECT_TRUE(itemsOf(u"MESH"_s).empty());
    EXPECT_EQ(drawing.skippedTypes, (Skipped{{u"POLYLINE polygon meshes"_s, 1}, {u"SHAPE"_s, 1}}));

    CORPUS_FILE_OR_SKIP(cube, u"dxf/3d.dxf"_s);
    DxfDrawing second{.segment = scene.root().child(u"second"_s), .blocks = scene.root().child(u"b2"_s)};
    ASSERT_TRUE(succeeded(reader.ReadFile(cube, second)));
    drawing = second;
    // ogrinfo's six faces of the unit cube, the corners in its order. Two faces hide an edge, which ogrinfo
    // does not tell: they are drawn in two runs each.
    const std::vector<std::vector<ScenePoint>> rings = polylinesOf(*this, u"0"_s);
    ASSERT_EQ(rings.size(), 8u);
    EXPECT_EQ(rings[0], (std::vector<ScenePoint>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}));
    EXPECT_EQ(rings[2], (std::vector<ScenePoint>{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}));
    EXPECT_EQ(rings[3], (std::vector<ScenePoint>{{1, 0, 1}, {1, 0, 0}}));
    EXPECT_EQ(rings[6], (std::vector<ScenePoint>{{0, 0, 1}, {1, 0, 1}}));
    EXPECT_EQ(rings[7], (std::vector<ScenePoint>{{1, 1, 1}, {0, 1, 1}, {0, 0, 1}}));
}

TEST_F(DxfRead, LayersRuleWhatShowsThroughInserts)
{
    ASSERT_TRUE(succeeded(readFile(testDataFile(u"dxf/layers-in-blocks.dxf"_s))));
    // Seen from above at two pixels a unit: does anything show on the line that starts at (x, y)?
    SceneCamera camera;
    camera.setVolume(-10, 510, -10, 50, 0, false);
    const SceneProjection projection{camera, QSize(1040, 120)};
    const auto shows = [&](double x, double y) {
        const QPointF middle = *projection.toPixel({x + 0.5, y, 0});
        return showsAnythingIn(scene.root(), projection, QRectF(middle - QPointF(0.5, 0.5), QSizeF(1, 1)));
    };
    struct Line {
        double x, y;
        bool shown;
    };
    const Line lines[] = {
        // In the drawing: flagged invisible, on the layer that is off, on the frozen one, on a shown one.
        {1, 0, false},
        {2, 0, false},
        {3, 0, false},
        {4, 0, true},
        // The block, inserted on the shown layer: its layer-0 line takes that layer, its lines of other
        // layers keep their own, and its invisible line stays so.
        {100, 10, true},
        {200, 10, true},
        {300, 10, false},
        {400, 10, false},
        {500, 10, false},
        // Inserted on the layer that is off: only what takes the insert's layer is hidden.
        {100, 20, false},
        {200, 20, true},
        {300, 20, false},
        // Inserted on the frozen layer: all of it is hidden.
        {100, 30, false},
        {200, 30, false},
    };
    for (const Line& line : lines)
        EXPECT_EQ(shows(line.x, line.y), line.shown) << line.x << ", " << line.y;
}

TEST_F(DxfRead, ABinaryDrawingIsRefusedAsSuch)
{
    CORPUS_FILE_OR_SKIP(path, u"dxf/bin_dxf_r12.dxf"_s);
    const Status status = readFile(path);
    ASSERT_FALSE(status);
    EXPECT_THAT(status.message().toStdString(), testing::HasSubstr("binary drawings are not read"));
}

} // namespace
