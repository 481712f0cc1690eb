// Drawings as other programs write them: real files from another project's test suite, and small files made
// for one case each. The expected values are what GDAL's ogrinfo reads from the same files.

#include "platform/scene/SceneCamera.h"
#include "platform/scene/ScenePicker.h"
#include "support/Corpora.h"
#include "support/Testing.h"
#include "view/DxfFixture.h"

namespace {

using Skipped = std::vector<std::pair<QString, int>>;

/// Whether `a` and `b` lie within a millimetre of each other.
bool withinMillimetre(const ScenePoint& a, const ScenePoint& b)
{
    return (a - b).length() <= 1e-3;
}

/// Whether one of `lines` runs through `vertices`, each within a millimetre.
bool drawsLine(const std::vector<std::vector<ScenePoint>>& lines, const std::vector<ScenePoint>& vertices)
{
    return std::ranges::any_of(lines, [&](const std::vector<ScenePoint>& line) {
        return line.size() == vertices.size() && std::ranges::equal(line, vertices, withinMillimetre);
    });
}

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
    EXPECT_FALSE(drawing.units);
    EXPECT_TRUE(KRVDxf::UnitsReport(drawing, UnitLength::UsFoot).isEmpty());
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
    // Its header names millimetres ($INSUNITS 4): a metric project is told that it is drawn unscaled.
    EXPECT_EQ(drawing.units, 4);
    EXPECT_TRUE(KRVDxf::UnitsReport(drawing, UnitLength::Metre).contains(u"millimetres"_s));
    EXPECT_TRUE(KRVDxf::UnitsReport(drawing, UnitLength::Millimetre).isEmpty());
    EXPECT_TRUE(found(SceneType::Polyline, {{97, 159.5, 0}, {108.5, 132.25, 0}}));
    // ogrinfo's arc from end to end, and the first and last strokes of the star that its insert places.
    const Drawn drawn(drawing.segment);
    ASSERT_EQ(drawn.arcs.size(), 1u);
    const SceneArc& arc = drawn.arcs[0];
    EXPECT_TRUE(withinMillimetre(arc.at(0), {100.446290019188, 111.648286568836, 0}));
    EXPECT_TRUE(withinMillimetre(arc.at(arc.sweep), {115.258072161806, 107.791443554153, 0}));
    EXPECT_TRUE(drawsLine(
        drawn.polylines, {{79.0695062789851, 121.003652476273, 0}, {79.7168987254196, 118.892590150943, 0}}));
    EXPECT_TRUE(drawsLine(
        drawn.polylines, {{78.6191463162481, 118.920737648614, 0}, {79.0413587813141, 120.975504978602, 0}}));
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
    // A circle in a tilted plane, inserted three times in a block (once as it is, once turned and stretched,
    // once also tilted) whose insert turns it by 100 degrees. ogrinfo's extent of the three, and the first
    // vertex of each of its rings (the circle's point at angle 0), to the millimetre: its rings have 90 sides
    // and lie within 0.4 mm of the curves.
    const Drawn circles(drawing.inserts[1].segment);
    ASSERT_EQ(circles.arcs.size(), 3u);
    const ScenePoint firstVertices[] = {{-4.2905824836469, -0.147015554445044, -0.153701474905222},
                                        {-4.65668611860854, 2.9806047508835, 1.26944778764217},
                                        {-5.89175793547392, -5.26394854936351, 1.67154210446467}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(withinMillimetre(circles.arcs[i].at(0), firstVertices[i])) << i;
    const SceneBox extent = drawing.inserts[1].segment.bounds();
    EXPECT_NEAR(extent.min.x, -7.634524, 1e-3);
    EXPECT_NEAR(extent.min.y, -6.156902, 1e-3);
    EXPECT_NEAR(extent.max.x, -2.522084, 1e-3);
    EXPECT_NEAR(extent.max.y, 3.374636, 1e-3);
    EXPECT_TRUE(drawing.skippedTypes.empty());
}

TEST_F(DxfRead, ADrawingWhoseLastSectionHasNoNameIsRead)
{
    // After its ENTITIES a SECTION without a name comes, then EOF; ogrinfo reads its three hatches.
    CORPUS_FILE_OR_SKIP(path, u"dxf/hatch.dxf"_s);
    ASSERT_TRUE(succeeded(readFile(path)));
    EXPECT_EQ(drawing.skippedTypes, (Skipped{{u"HATCH"_s, 3}}));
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

    CORPUS_FILE_OR_SKIP(real, u"dxf/additional-entities.dxf"_s);
    DxfDrawing second{.segment = scene.root().child(u"second"_s), .blocks = scene.root().child(u"b2"_s)};
    ASSERT_TRUE(succeeded(reader.ReadFile(real, second)));
    // ogrinfo: four columns and two rows of a turned rectangle, each from its first corner.
    const Drawn drawn(second.segment);
    const ScenePoint corners[] = {
        {57.7504894565613, 50.7437006478524, 0}, {86.9815914001184, 57.4922322781683, 0},
        {116.212693343675, 64.2407639084843, 0}, {145.443795287233, 70.9892955388002, 0},
        {53.251468369684, 70.2311019435571, 0},  {82.4825703132411, 76.979633573873, 0},
        {111.713672256798, 83.728165204189, 0},  {140.944774200355, 90.4766968345049, 0}};
    for (const ScenePoint& corner : corners) {
        EXPECT_TRUE(std::ranges::any_of(drawn.polylines,
                                        [&](const std::vector<ScenePoint>& ring) {
                                            return ring.size() == 5 &&
                                                   withinMillimetre(ring.front(), corner) &&
                                                   withinMillimetre(ring.back(), corner);
                                        }))
            << corner.x << ", " << corner.y;
    }
    EXPECT_TRUE(drawsLine(drawn.polylines, {{57.7504894565613, 50.7437006478524, 0},
                                            {69.4429302339842, 53.4431132999787, 0},
                                            {71.6924407774228, 43.6994126521264, 0},
                                            {60, 41, 0},
                                            {57.7504894565613, 50.7437006478524, 0}}));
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

TEST_F(DxfRead, LayersRuleWhatShowsThroughNestedInserts)
{
    // A block INNER with a line on each of the layers 0, ON, OFF (off) and FROZEN at x = 0 to 3; a block
    // OUTER inserts it on each of them at y = 0 to 3 and has lines of its own on 0 and ON at x = 5 and 6; the
    // drawing inserts OUTER on ON, OFF, FROZEN and 0 at y = 0, 10, 20 and 30. The lines that ogrinfo shows
    // (with DXF_MERGE_BLOCK_GEOMETRIES off, the others in a transparent pen), by their first points.
    ASSERT_TRUE(succeeded(readFile(testDataFile(u"dxf/nested-layers.dxf"_s))));
    std::vector<std::pair<double, double>> shown;
    for (const std::vector<ScenePoint>& line : Drawn(drawing.segment).polylines)
        shown.emplace_back(line.front().x, line.front().y);
    using P = std::pair<double, double>;
    EXPECT_THAT(shown,
                testing::UnorderedElementsAre(P(0, 0), P(1, 0), P(0, 1), P(1, 1), P(1, 2), P(5, 0), P(6, 0),
                                              P(1, 10), P(0, 11), P(1, 11), P(1, 12), P(6, 10), P(0, 30),
                                              P(1, 30), P(0, 31), P(1, 31), P(1, 32), P(5, 30), P(6, 30)));
}

TEST_F(DxfRead, HiddenContentCountsInNoExtent)
{
    // The drawing of the test above: its visible lines end at x = 6.5 and y = 32. The line of INNER on ON at
    // y = 33 is hidden because OUTER inserts INNER on FROZEN, and OUTER itself is inserted on 0 at y = 30.
    ASSERT_TRUE(succeeded(readFile(testDataFile(u"dxf/nested-layers.dxf"_s))));
    const SceneBox extents = drawing.segment.bounds();
    EXPECT_EQ(extents.min, (ScenePoint{0, 0, 0}));
    EXPECT_EQ(extents.max, (ScenePoint{6.5, 32, 0}));
}

TEST_F(DxfRead, FrozenAndOffLayersRuleInsertsAtEveryDepthWhateverTheOrderOfTheBlocks)
{
    // Three blocks, each defined after the block that inserts it: C has a line on each of the layers 0, ON,
    // OFF (off), FROZEN and BOTH (off and frozen) at x = 0 to 4; B inserts C on each of them at y = 0 to 4;
    // A inserts B on each at y = 0, 10, ... 40; the drawing inserts A on each at y = 0, 100, ... 400. The
    // lines that ogrinfo shows (with DXF_MERGE_BLOCK_GEOMETRIES off, the others in a transparent pen), by
    // their first points.
    ASSERT_TRUE(succeeded(readFile(testDataFile(u"dxf/nested-defined-later.dxf"_s))));
    using P = std::pair<int, int>;
    std::vector<P> ogrinfoShows;
    for (
        const QString& point :
        u"0 0;0 1;0 10;0 100;0 101;0 11;0 110;0 111;0 121;0 201;0 21;0 210;0 211;0 221;1 0;1 1;1 10;1 100;1 101;1 102;1 11;1 110;1 111;1 112;1 12;1 120;1 121;1 122;1 2;1 20;1 200;1 201;1 202;1 21;1 210;1 211;1 212;1 22;1 220;1 221;1 222"_s
            .split(u';'))
        ogrinfoShows.emplace_back(point.section(u' ', 0, 0).toInt(), point.section(u' ', 1, 1).toInt());
    std::vector<P> shown;
    for (const std::vector<ScenePoint>& line : Drawn(drawing.segment).polylines)
        shown.emplace_back(int(std::lround(line.front().x)), int(std::lround(line.front().y)));
    EXPECT_THAT(shown, testing::UnorderedElementsAreArray(ogrinfoShows));

    // The same as the map's picking sees it: something shows at the middle of those lines only.
    SceneCamera camera;
    camera.setVolume(-10, 30, -10, 450, 0, false);
    const SceneProjection projection{camera, QSize(400, 4600)};
    for (int y = 0; y < 500; ++y) {
        if (y % 10 > 4 || y % 100 > 44)
            continue;
        for (int x = 0; x < 5; ++x) {
            const QPointF middle = *projection.toPixel({double(x), y + 0.25, 0});
            EXPECT_EQ(
                showsAnythingIn(drawing.segment, projection, QRectF(middle - QPointF(1, 1), QSizeF(2, 2))),
                std::ranges::find(ogrinfoShows, P(x, y)) != ogrinfoShows.end())
                << x << ", " << y;
        }
    }
}

TEST_F(DxfRead, ABinaryDrawingIsRefusedAsSuch)
{
    CORPUS_FILE_OR_SKIP(path, u"dxf/bin_dxf_r12.dxf"_s);
    const Status status = readFile(path);
    ASSERT_FALSE(status);
    EXPECT_THAT(status.message().toStdString(), testing::HasSubstr("binary drawings are not read"));
}

} // namespace
