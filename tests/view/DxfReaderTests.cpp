/*
 * Tests the Dxf text and geometry helpers directly, then has KRVDxf read small drawings made with
 * DxfText and compares what lands in the scene. Geometry is checked through the keys and points of
 * a layer or the bounds of an insert, omissions through drawing.skippedTypes, and errors through
 * the message of the returned Status. The last tests feed cancelled, oddly encoded and damaged
 * input. gtest makes a new fixture for each test, so nothing read in one reaches the next.
 */
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "view/DxfFixture.h"
#include "view/dxf/DxfGeometry.h"
#include "view/dxf/DxfTexts.h"
#include "view/dxf/KRVDxf.h"

#include <gtest/gtest.h>

namespace {

TEST(DxfTexts, TranslateEveryControlCodeAndEscape)
{
    const std::pair<const char16_t*, const char16_t*> codes[] = {
        {u"%%c150", u"\u00D8150"},          {u"%%d and %%D", u"\u00B0 and \u00B0"},
        {u"%%uTITLE%%u", u"TITLE"},         {u"%%p0.05 at 45%%d", u"\u00B10.05 at 45\u00B0"},
        {u"100%%% %%123", u"100%%% %%123"},
    };
    for (const auto& [text, expected] : codes)
        EXPECT_EQ(Dxf::TranslateControlCodes(QString::fromUtf16(text)), QString::fromUtf16(expected));

    // An escape takes the four characters after the plus sign, and when they are not a hexadecimal
    // number all of it is dropped. In "\U+00 41" these are "00 4", so only the "1" is left; in
    // "x\U+-1-1y" they are "-1-1", which leaves "xy".
    const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"STRA\\U+00DFE", u"STRA\u00DFE"},
        {u"\\u+4e2d", u"\u4E2D"},
        {u"\\U+6E2C\\U+91CF", u"\u6E2C\u91CF"},
        {u"END\\U+", u"END"},
        {u"x\\U+-1-1y", u"xy"},
        {u"\\U+00 41", u"1"},
        {u"plain", u"plain"},
    };
    for (const auto& [name, expected] : names)
        EXPECT_EQ(Dxf::DecodeUnicodeEscapes(QString::fromUtf16(name)), QString::fromUtf16(expected));

    // The star and question mark are spelled out in segment names, so a block has to be looked up
    // by its escaped name, as the block test does with "_star_U3".
    EXPECT_EQ(Dxf::EscapeSegmentName(u"*X3"_s), u"_star_X3"_s);
    EXPECT_EQ(Dxf::EscapeSegmentName(u"A?B"_s), u"A_what_B"_s);
    EXPECT_EQ(Dxf::EscapeText(u"Stra\u00DFe"_s), u"Stra\\U+00DFe"_s);
    EXPECT_EQ(Dxf::EscapeText(u"Plain text 12"_s), u"Plain text 12"_s);
    // One underscore for each replaced character: the ">=" in the middle gives two.
    EXPECT_EQ(Dxf::EscapeName(u"A/B:C<D>=E'F"_s), u"A_B_C_D__E_F"_s);
}

TEST(DxfGeometry, BulgesRunCounterClockwiseWhenPositiveAndClockwiseWhenNegative)
{
    struct Case {
        double bulge;
        ScenePoint from, to, middle;
        double radius;
    };
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. With 0.5 over
    // a chord of 2 the arc rises 0.5 * 1 = 0.5 from the chord, and its radius is 2 * (1 + 0.25) /
    // (4 * 0.5) = 1.25. The last case runs from right to left, where a clockwise half circle
    // passes below the chord.
    const Case cases[] = {
        {1.0, {0, 0, 0}, {2, 0, 0}, {1, -1, 0}, 1.0},
        {-1.0, {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, 1.0},
        {0.5, {0, 0, 0}, {2, 0, 0}, {1, -0.5, 0}, 1.25},
        {-1.0, {2, 0, 10}, {0, 0, 10}, {1, -1, 10}, 1.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.bulge);
        double radius = 0;
        const Dxf::ArcPoints arc = Dxf::bulgeArc(test.from, test.to, test.bulge, radius);
        EXPECT_NEAR(radius, test.radius, 1e-12);
        EXPECT_NEAR(arc.middle.x, test.middle.x, 1e-12);
        EXPECT_NEAR(arc.middle.y, test.middle.y, 1e-12);
        EXPECT_EQ(arc.middle.z, test.middle.z);
    }
}

TEST(DxfGeometry, ObjectAxesAndArcs)
{
    // With the extrusion pointing down, DXF's axis rule turns the object's x axis to (-1, 0, 0)
    // and keeps y, so (5, 2, 0) lands on (-5, 2, 0).
    const SceneTransform down = Dxf::objectToWorld({0, 0, -1});
    const ScenePoint centre = down.map({5, 2, 0});
    EXPECT_NEAR(centre.x, -5, 1e-12);
    EXPECT_NEAR(centre.y, 2, 1e-12);
    // The usual upward extrusion must change nothing, not even by rounding, so this one is
    // compared exactly.
    EXPECT_EQ(Dxf::objectToWorld({0, 0, 1}).map({5, 2, 3}), (ScenePoint{5, 2, 3}));

    // 350 to 10 degrees passes through 0.
    const auto arc = Dxf::arcByAngles({0, 0, 4}, 2, 350, 10);
    // The end angle is smaller than the start, so the sweep is 10 + 360 - 350 = 20 degrees and its
    // middle lies at 0 degrees, which is (2, 0) at radius 2.
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->middle.x, 2, 1e-12);
    EXPECT_NEAR(arc->middle.y, 0, 1e-12);
    EXPECT_EQ(arc->middle.z, 4);
    // A sweep of 0.05 degrees, about 0.0017 long at this radius, gives no arc, so callers have to
    // test the result before using it.
    EXPECT_FALSE(Dxf::arcByAngles({}, 2, 10, 10.05));
}

TEST_F(DxfRead, DropsShortLinesSmallArcsAndPaperSpace)
{
    // The pairs of values sit close around the limits: a line of 0.005 goes and one of 0.02 stays,
    // a radius of 0.4 goes and one of 0.41 stays. Code 67 with 1 means paper space and is written
    // both before and after the coordinates, so an entity can be judged only once all its pairs
    // are read. The height of -999999 has to come out as 0.
    ASSERT_TRUE(succeeded(readEntities(DxfText()
                                           .entity("LINE", "short")
                                           .point(10, 0, 0)
                                           .point(11, 0.005, 0)
                                           .entity("LINE", "long")
                                           .point(10, 0, 0)
                                           .point(11, 0.02, 0)
                                           .entity("ARC", "small")
                                           .point(10, 0, 0)(40, "0.4")(50, "0")(51, "90")
                                           .entity("ARC", "big")
                                           .point(10, 0, 0)(40, "0.41")(50, "0")(51, "90")
                                           .entity("POINT", "paper")
                                           .point(10, 1, 1)(67, "1")
                                           .entity("LINE", "paper")(67, "1")
                                           .point(10, 0, 0)
                                           .point(11, 5, 0)
                                           .entity("POLYLINE", "paper")(67, "1")
                                           .entity("VERTEX", "paper")(67, "1")
                                           .point(10, 0, 0)
                                           .entity("VERTEX", "paper")(67, "1")
                                           .point(10, 5, 5)
                                           .entity("SEQEND", "paper")(67, "1")
                                           .entity("LINE", "paper")(67, "1")
                                           .point(10, 0, 0)
                                           .point(11, 0, 5)
                                           .entity("POINT", "high")
                                           .point(10, 1, 2, -999999.0))));
    EXPECT_TRUE(itemsOf(u"short"_s).empty());
    EXPECT_EQ(only(u"long"_s, SceneType::Polyline).size(), 2u);
    EXPECT_TRUE(itemsOf(u"small"_s).empty());
    EXPECT_EQ(only(u"big"_s, SceneType::Arc).size(), 3u);
    EXPECT_TRUE(itemsOf(u"paper"_s).empty());
    EXPECT_EQ(only(u"high"_s, SceneType::Marker), (std::vector<ScenePoint>{{1, 2, 0}}));
    // What paper space holds is not shown, and the report says so: a polyline once, not by its vertices.
    using Skipped = std::vector<std::pair<QString, int>>;
    // Types are listed in the order they are first met. The second LINE comes after the POLYLINE
    // and still adds to the earlier entry.
    EXPECT_EQ(drawing.skippedTypes, (Skipped{{u"POINT in paper space"_s, 1},
                                             {u"LINE in paper space"_s, 2},
                                             {u"POLYLINE in paper space"_s, 1}}));
}

TEST_F(DxfRead, PointsKeepEveryDigit)
{
    // A float holds about seven significant digits and would lose the decimals of these
    // coordinates, so the values must stay double all the way.
    ASSERT_TRUE(
        succeeded(readEntities(DxfText().entity("POINT").point(10, 652000.123, 5418000.456, 412.789))));
    EXPECT_EQ(only(u"0"_s, SceneType::Marker), (std::vector<ScenePoint>{{652000.123, 5418000.456, 412.789}}));
}

TEST_F(DxfRead, LightweightPolylinesCloseByBitZeroAndKeepElevationAndExtrusionOnBulges)
{
    DxfText text;
    // Flags 129 include the closing bit 1. point() also writes code 30 with 0 for each vertex, and
    // the elevation 5 from code 38 has to win over it.
    text.entity("LWPOLYLINE", "closed")(70, "129")(38, "5").point(10, 0, 0).point(10, 4, 0).point(10, 4, 3);
    // The bulge in code 42 belongs to the vertex before it and bends the piece that starts there,
    // here from (0, 0) to (2, 0).
    text.entity("LWPOLYLINE", "bulged")(38, "7")(210, "0")(220, "0")(230, "-1")(10, "0")(20, "0")(42, "1")(
        10, "2")(20, "0");
    ASSERT_TRUE(succeeded(readEntities(text)));

    const std::vector<ScenePoint> ring = only(u"closed"_s, SceneType::Polyline);
    // Three vertices give four points, since closing repeats the first one at the end.
    ASSERT_EQ(ring.size(), 4u);
    EXPECT_EQ(ring.back(), ring.front());
    EXPECT_EQ(ring[1], (ScenePoint{4, 0, 5}));

    // Counter-clockwise through (1, -1) in object coordinates, at elevation 7, seen from below.
    const std::vector<ScenePoint> arc = only(u"bulged"_s, SceneType::Arc);
    ASSERT_EQ(arc.size(), 3u);
    // Traced through the downward extrusion, the arc's middle (1, -1, 7) becomes (-1, -1, -7) and
    // its end (2, 0, 7) becomes (-2, 0, -7).
    EXPECT_NEAR(arc[1].x, -1, 1e-12);
    EXPECT_NEAR(arc[1].y, -1, 1e-12);
    EXPECT_NEAR(arc[1].z, -7, 1e-12);
    EXPECT_NEAR(arc[2].x, -2, 1e-12);
}

TEST_F(DxfRead, PolylinesTakeLayerColourAndElevationFromTheirHeader)
{
    DxfText text;
    // The header's z of 12 is the height of the whole polyline. The vertices are written with z 0,
    // so (10, 10, 0) must come out as (10, 10, 12).
    text.entity("POLYLINE", "walls")(62, "1")(70, "1").point(10, 0, 0, 12);
    text.entity("VERTEX", "walls").point(10, 0, 0);
    text.entity("VERTEX", "walls").point(10, 10, 0);
    text.entity("VERTEX", "walls").point(10, 10, 10);
    text.entity("SEQEND", "other");
    ASSERT_TRUE(succeeded(readEntities(text)));
    // Passes whether the SEQEND's layer was never made or was made without items; what matters is
    // that the polyline did not move there.
    EXPECT_FALSE(drawing.findLayer(u"other"_s) && !itemsOf(u"other"_s).empty());
    const std::vector<ScenePoint> ring = only(u"walls"_s, SceneType::Polyline);
    ASSERT_EQ(ring.size(), 4u);
    EXPECT_EQ(ring[2], (ScenePoint{10, 10, 12}));
    // An entity with a colour of its own goes into a child of its layer named after the colour
    // number, which is why itemsOf also looks through children.
    const SceneSegment coloured = drawing.findLayer(u"walls"_s)->segment.children().at(0);
    EXPECT_EQ(coloured.name(), u"colour 1"_s);
}

TEST_F(DxfRead, ColourZeroOutsideABlockIsTheForegroundColour)
{
    // Colour 0 takes the colour of what shows a block, the insert; in the drawing itself nothing gives one.
    DxfText text;
    text.section("TABLES")(0, "TABLE")(2, "LAYER")(0, "LAYER")(2, "walls")(70, "0")(62, "1")(0, "ENDTAB")
        .end();
    // The line in the block starts at y 2 and the two outside at y 0 and y 5. Their first points
    // differ, so they can serve as keys in the map of colours.
    text.section("BLOCKS")(0, "BLOCK")(8, "0")(2, "MARK")(70, "0").point(10, 0, 0);
    text.entity("LINE", "0")(62, "0").point(10, 0, 2).point(11, 1, 2);
    text(0, "ENDBLK").end();
    text.section("ENTITIES");
    text.entity("LINE", "walls")(62, "0").point(10, 0, 0).point(11, 10, 0);
    text.entity("LINE", "walls").point(10, 0, 5).point(11, 10, 5);
    text.entity("INSERT", "walls")(2, "MARK").point(10, 20, 0);
    text.end()(0, "EOF");
    ASSERT_TRUE(succeeded(read(text.bytes)));
    // The colour each line is drawn in, by its first point in its own block or layer.
    std::map<std::pair<double, double>, int> colours;
    // The look is passed by value, so what a node sets reaches its own items and everything below
    // it but not its siblings.
    const auto walk = [&](const auto& self, const SceneNode& node, SceneLook look) -> void {
        if (node.hidden)
            return;
        node.applyLook(look);
        for (const SceneItem& item : node.items()) {
            // The block is walked with the look of the insert that shows it. This is how a line of
            // colour 0 gets red from the layer "walls".
            if (item.type == SceneType::Include && item.included())
                self(self, *item.included(), look);
            else if (item.type == SceneType::Polyline)
                colours[{item.points[0].x, item.points[0].y}] = look.colour(ScenePart::Lines);
        }
        for (const auto& child : node.children())
            self(self, *child, look);
    };
    walk(walk, *drawing.segment.node(), {});
    const auto colourAt = [&](double x, double y) { return colours[{x, y}]; };
    EXPECT_EQ(colourAt(0, 0), CadColour::Foreground);
    EXPECT_EQ(colourAt(0, 5), CadColour::Red) << "by layer";
    EXPECT_EQ(colourAt(0, 2), CadColour::Red) << "the colour of the insert's layer";
}

TEST_F(DxfRead, CirclesAndTextFollowTheirObjectSystem)
{
    DxfText text;
    text.entity("CIRCLE", "c").point(10, 5, 2)(40, "1")(210, "0")(220, "0")(230, "-1");
    text.entity("TEXT", "t").point(10, 5, 2)(1, "%%c150 %%d")(210, "0")(220, "0")(230, "-1");
    text.entity("MTEXT", "m").point(10, 1, 1)(1, "not drawn");
    text.entity("MTEXT", "m").point(10, 1, 1)(1, "not drawn");
    ASSERT_TRUE(succeeded(readEntities(text)));
    const std::vector<ScenePoint> circle = only(u"c"_s, SceneType::Circle);
    ASSERT_EQ(circle.size(), 3u);
    // The first and third points of a circle lie opposite each other, so halfway between them is
    // the centre, with x at -5 after the flip.
    EXPECT_NEAR((circle[0] + circle[2]).x / 2, -5, 1e-12);
    const std::vector<SceneKey> texts = itemsOf(u"t"_s);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(scene.textOf(texts[0]), u"\u00D8150 \u00B0"_s);
    EXPECT_NEAR(scene.pointsOf(texts[0])[0].x, -5, 1e-12);
    EXPECT_EQ(drawing.skippedTypes, (std::vector<std::pair<QString, int>>{{u"MTEXT"_s, 2}}));
    EXPECT_TRUE(KRVDxf::SkippedTypesReport(drawing).contains(u"MTEXT: 2"_s));
}

TEST_F(DxfRead, LayerTableGivesColoursAndHidesFrozenOrSwitchedOffLayers)
{
    // Handles, subclass markers, owners, reactor groups and comments pass by as a newer program writes them.
    DxfText text;
    text.section("TABLES")(0, "TABLE")(2, "LAYER")(5, "2")(330, "0")(100, "AcDbSymbolTable")(70, "3");
    text(0, "LAYER")(5, "10")(330, "2")(100, "AcDbSymbolTableRecord")(100, "AcDbLayerTableRecord");
    // A negative colour number switches the layer off and its absolute value is the colour, so -3
    // means hidden and colour 3. On the next layer, bit 1 of code 70 means frozen.
    text(2, "OFF")(70, "0")(62, "-3");
    text(0, "LAYER")(2, "FROZEN")(70, "1")(62, "5");
    text(0, "LAYER")(2, "1")(70, "0")(62, "2");
    text(0, "ENDTAB").end();
    // The 330 inside the braces of the 102 group belongs to the reactors, and the layer name in
    // code 8 comes only after a subclass marker and a comment. A reader that expected a fixed
    // order of codes would miss it.
    text.section("ENTITIES")(0, "POINT")(5, "1F")(102, "{ACAD_REACTORS")(330, "1A")(102, "}");
    text(100, "AcDbEntity")(999, "a comment")(8, "1")(100, "AcDbPoint").point(10, 3, 4).end();
    text(0, "EOF");
    ASSERT_TRUE(succeeded(read(text.bytes)));
    ASSERT_EQ(drawing.layers.size(), 3u);
    EXPECT_EQ(only(u"1"_s, SceneType::Marker), (std::vector<ScenePoint>{{3, 4, 0}}));
    // A layer switched off keeps the colour of its number.
    EXPECT_TRUE(std::ranges::all_of(drawing.findLayer(u"OFF"_s)->segment.node()->attributes.colours,
                                    [](std::optional<qint16> colour) { return colour == 3; }));
    EXPECT_TRUE(drawing.findLayer(u"OFF"_s)->segment.isHidden());
    EXPECT_TRUE(drawing.findLayer(u"FROZEN"_s)->frozen);
    EXPECT_FALSE(drawing.findLayer(u"1"_s)->segment.isHidden());

    DxfDrawing second{.segment = scene.root().child(u"second"_s), .blocks = scene.root().child(u"b2"_s)};
    // Opens the file that read() left behind, with the same reader object. Layers kept over from
    // the first run would make the new drawing differ from three.
    ASSERT_TRUE(succeeded(reader.ReadFile(TempHome::path(u"drawing.dxf"_s), second)));
    EXPECT_EQ(second.layers.size(), 3u);
}

TEST_F(DxfRead, ATablesSectionWithoutLayersGivesLayerZero)
{
    DxfText text;
    text.section("HEADER")(9, "$ACADVER")(1, "AC1009").end();
    text.section("TABLES")(0, "TABLE")(2, "LTYPE")(0, "LTYPE")(2, "DASHED")(0, "ENDTAB").end();
    ASSERT_TRUE(succeeded(read(text.bytes)));
    // The line type table adds no layers, so the only one is the "0" that every DXF drawing has.
    ASSERT_EQ(drawing.layers.size(), 1u);
    EXPECT_EQ(drawing.layers[0].name, u"0"_s);
}

TEST_F(DxfRead, BlocksApplyBasePointScaleRotationAndExtrusionAndRefuseCircles)
{
    DxfText text;
    text.section("BLOCKS");
    text(0, "BLOCK")(8, "0")(2, "*U3").point(10, 1, 1);
    text.entity("POINT").point(10, 2, 1);
    // The block inserts itself. Reading has to refuse this include, or a walk through the block,
    // such as the one for its bounds, would never end.
    text.entity("INSERT")(2, "*U3").point(10, 0, 0);
    text(0, "ENDBLK")(8, "0");
    text(0, "BLOCK")(8, "0")(2, "OUTER").point(10, 0, 0);
    text.entity("INSERT")(2, "*U3").point(10, 100, 0);
    text(0, "ENDBLK")(8, "0");
    text.end();
    text.section("ENTITIES");
    text.entity("INSERT", "VEG")(2, "*U3").point(10, 10, 5)(41, "2")(42, "2")(43, "1")(50, "90");
    // Coord3 takes north first, so the insertion point at x -10 and y 5 is expected below as {5,
    // -10, 0}.
    text.entity("INSERT", "VEG")(2, "*U3").point(10, 10, 5)(210, "0")(220, "0")(230, "-1");
    text.entity("INSERT", "VEG")(2, "OUTER").point(10, 0, 0);
    text.end()(0, "EOF");
    ASSERT_TRUE(succeeded(read(text.bytes)));

    const SceneSegment block = drawing.blocks.findChild(u"_star_U3"_s);
    ASSERT_TRUE(block);
    ASSERT_EQ(drawing.inserts.size(), 3u);
    // Each insert shows a single point, so the centre of its bounds is where that point landed.
    const auto centreOf = [](const SceneSegment& segment) {
        const SceneBox box = segment.bounds();
        return (box.min + box.max) * 0.5;
    };
    // The point lies 1 east of the base point: doubled and turned by 90 degrees it lies 2 north of (10, 5).
    const ScenePoint turned = centreOf(drawing.inserts[0].segment);
    EXPECT_NEAR(turned.x, 10, 1e-9);
    EXPECT_NEAR(turned.y, 7, 1e-9);
    // Seen from below, east is west: the insertion point goes to (-10, 5) and the point 1 west of it.
    EXPECT_EQ(drawing.inserts[1].point, (Coord3{5, -10, 0}));
    const ScenePoint mirrored = centreOf(drawing.inserts[1].segment);
    EXPECT_NEAR(mirrored.x, -11, 1e-9);
    EXPECT_NEAR(mirrored.y, 5, 1e-9);
    // The block defined before OUTER is shown through it.
    const ScenePoint nested = centreOf(drawing.inserts[2].segment);
    // The point's offset from the base point, (2, 1) - (1, 1) = (1, 0), is added to the inner
    // insertion point (100, 0).
    EXPECT_NEAR(nested.x, 101, 1e-9);
    EXPECT_EQ(drawing.inserts[0].name.left(3), u"Ins"_s);
}

TEST_F(DxfRead, FailuresSayWhere)
{
    const auto message = [&](const QByteArray& content) { return read(content).message(); };
    EXPECT_TRUE(message("").contains(u"ends before"_s));
    EXPECT_TRUE(message(DxfText()(0, "SECTION")(0, "EOF").bytes).contains(u"line 4"_s));
    EXPECT_TRUE(message(DxfText()(0, "JUNK").bytes).contains(u"line 2"_s));
    // The end-of-file pair does not stand in for ENDSEC: a section still open there counts as cut
    // short.
    EXPECT_TRUE(message(DxfText().section("ENTITIES").entity("POINT").point(10, 1, 1)(0, "EOF").bytes)
                    .contains(u"ends before"_s));
    EXPECT_TRUE(message(DxfText().section("ENTITIES").bytes + "ten\r\n1\r\n").contains(u"line 5"_s));
}

TEST_F(DxfRead, LongLinesStayWholeAndTheEndOfFilePairMayBeMissing)
{
    // The end of the file before any section is an empty drawing; blank lines where a code belongs pass.
    ASSERT_TRUE(succeeded(read("\r\n \r\n" + DxfText()(0, "EOF").bytes)));
    EXPECT_TRUE(drawing.layers.empty());

    // Longer than the 255 characters that older DXF allowed for a text, so a reader with a fixed
    // line buffer of that size would cut it.
    const QByteArray longText(300, 'x');
    ASSERT_TRUE(succeeded(
        read(DxfText().section("ENTITIES").entity("TEXT").point(10, 1, 1)(1, longText).end().bytes)));
    EXPECT_EQ(scene.textOf(itemsOf(u"0"_s).at(0)).size(), 300);
}

TEST_F(DxfRead, CancellingFails)
{
    DxfText text;
    text.section("ENTITIES");
    for (int i = 0; i < 500; ++i)
        text.entity("POINT").point(10, i, i);
    text.end();
    // The callback returns false once half of the file is done, which asks the reader to stop. The
    // 500 points make the file long enough for a call after that mark.
    const Status status = read(text.bytes, [](qint64 done, qint64 total) { return done < total / 2; });
    EXPECT_TRUE(status.message().contains(u"cancelled"_s));
}

TEST_F(DxfRead, LayerNamesInWindows1252AreRead)
{
    // The literal is split because \x takes all hexadecimal digits that follow, and the "e" would
    // become part of the number. The byte DF followed by "e" is not valid UTF-8, so the name can
    // only be read as Windows-1252.
    QByteArray content = DxfText()
                             .section("ENTITIES")
                             .entity("POINT", "Stra\xDF"
                                              "e")
                             .point(10, 1, 1)
                             .end()
                             .bytes;
    ASSERT_TRUE(succeeded(read(content)));
    EXPECT_TRUE(drawing.findLayer(u"Stra\u00DFe"_s));
}

TEST_F(DxfRead, ADrawingThatBeginsWithAByteOrderMarkIsRead)
{
    // The three bytes of the mark stand before the first group code, which would not read as a
    // number with them attached. In UTF-8 the sharp s is the two bytes C3 9F, and it must arrive
    // as one character.
    const QByteArray content = "\xEF\xBB\xBF" + DxfText()
                                                    .section("ENTITIES")
                                                    .entity("POINT", "Stra\xC3\x9F"
                                                                     "e")
                                                    .point(10, 1, 2)
                                                    .end()(0, "EOF")
                                                    .bytes;
    const Status status = read(content);
    ASSERT_TRUE(succeeded(status)) << status.message().toStdString();
    EXPECT_EQ(only(u"Stra\u00DFe"_s, SceneType::Marker), (std::vector<ScenePoint>{{1, 2, 0}}));
}

TEST_F(DxfRead, AnyTruncationOrGarbledByteFailsCleanly)
{
    DxfText text;
    // The drawing has a hidden layer, a block that inserts itself, bulges, an old-style polyline
    // and an arc, so the damage below falls into many different states of the reader.
    text.section("TABLES")(0, "TABLE")(2, "LAYER")(0, "LAYER")(2, "A")(62, "-3")(0, "ENDTAB").end();
    text.section("BLOCKS")(0, "BLOCK")(8, "0")(2, "B").point(10, 1, 1);
    text.entity("INSERT")(2, "B").point(10, 0, 0);
    text.entity("LWPOLYLINE")(70, "1")(10, "0")(20, "0")(42, "1")(10, "2")(20, "0");
    text(0, "ENDBLK")(8, "0").end();
    text.section("ENTITIES");
    text.entity("INSERT", "A")(2, "B").point(10, 5, 5)(50, "30");
    text.entity("POLYLINE", "A")(70, "1");
    text.entity("VERTEX", "A").point(10, 0, 0)(42, "-0.5");
    text.entity("VERTEX", "A").point(10, 3, 0);
    text.entity("SEQEND", "A");
    text.entity("ARC", "A").point(10, 0, 0)(40, "2")(50, "350")(51, "10");
    text.end()(0, "EOF");
    const QByteArray whole = text.bytes;
    // The undamaged drawing has to read first; otherwise the failures in the loop would say
    // nothing about the damage.
    ASSERT_TRUE(succeeded(read(whole)));
    // Steps of 3 make the cut odd and even by turns. An odd cut drops the rest of the file; an
    // even one replaces a single byte and keeps the rest, so that at 6 the byte becomes 0x86.
    for (qsizetype cut = 0; cut < whole.size(); cut += 3) {
        DxfDrawing part{.segment = scene.root().child(), .blocks = scene.root().child()};
        QByteArray damaged = whole.left(cut);
        if (cut % 2 == 0 && cut + 1 < whole.size())
            damaged += QByteArray(1, char(0x80 | (cut & 0x7f))) + whole.mid(cut + 1);
        const Status status = reader.ReadFile(TempHome::write(u"damaged.dxf"_s, damaged), part);
        // Some damage, such as a changed byte in a name, may still leave a readable drawing, so
        // success is accepted. A failure has to come with a message.
        EXPECT_TRUE(status || !status.message().isEmpty()) << cut;
    }
}

} // namespace
