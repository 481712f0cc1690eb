// Drawings as other programs write them: real files from another project's test suite, and small files made
// for one case each. The expected values are what GDAL's ogrinfo reads from the same files.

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

} // namespace
