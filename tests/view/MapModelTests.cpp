/*
 * Checks how the map model turns survey coordinates into scene graphics: heights, code styles,
 * curves, break lines and the clearing of graphics. The tests keep the SceneKey that an insertion
 * gives and ask the scene for its points, bounds or segment; where colour matters they read a
 * pixel of a fresh shot. Plan positions are given north first, while scene points hold east as x
 * and north as y.
 */
#include "MapFixture.h"
#include "platform/base/Strings.h"
#include "platform/geometry/FigureGeometry.h"
#include "view/icons.h"

#include <gmock/gmock.h>

using enum FigureSegmentType;
using testing::ElementsAre;

using MapModel = MapTest;

TEST_F(MapModel, PointsWithoutElevationLieAtTheHeightOfTheFirstThatHasOne)
{
    // A point without a north is refused, and its elevation of 5 is not taken as the drawing's
    // height: the line below gets 100 from the next marker.
    EXPECT_FALSE(model.InsertMarkerAtPnt(drawing, {kUndefined, 5, 5}));
    model.InsertMarkerAtPnt(drawing, {5418000, 652000, 100});
    const SceneKey line = model.InsertLineBetweenPoints(drawing, {5418001, 652010.5, 101}, {5418002, 652000});
    EXPECT_THAT(model.scene().pointsOf(line),
                ElementsAre(ScenePoint{652010.5, 5418001, 101}, ScenePoint{652000, 5418002, 100}));
    // The start has no elevation and takes 100, the end has its own 104, so the arc climbs between
    // the two.
    const SceneKey arc = model.InsertArcAbout(drawing, {10, 0}, {0, 0}, {0, 10, 104}, Turn::Clockwise);
    EXPECT_NEAR(model.scene().boundsOf(arc).min.z, 100, 1e-6);
    EXPECT_NEAR(model.scene().boundsOf(arc).max.z, 104, 1e-6);

    model.Reset();
    EXPECT_TRUE(drawing.isEmpty());
    // After the reset the earlier 100 is forgotten: with no elevation known yet, the first point
    // makes an origin at height 0.
    model.InsertMarkerAtPnt(drawing, {20, 10});
    EXPECT_EQ(model.origin(), (ScenePoint{10, 20, 0}));
}

TEST_F(MapModel, APointIsDrawnOnceInTheLiveStyleOfItsCode)
{
    const Coord3 at{10, 10, 0};
    model.featureStyle({}).setMarkerSymbol(MarkerSymbol::FilledSquare);
    SceneKey key = model.InsertFeaturePointMarker(drawing, at, u"EP"_s);
    view.RecenterOnPoint(at);
    const auto colour = [&] { return shot().pixelColor(pixelOf(at).toPoint()); };
    EXPECT_EQ(colour(), Qt::black);
    model.featureStyle(u"EP"_s).setColour(ScenePart::Markers, CadColour::Red);
    EXPECT_EQ(colour(), Qt::red);

    // Handing in the old key moves the point instead of adding a second one, and the blank code
    // counts as no code, so EP's segment ends up empty.
    key = model.InsertFeaturePointMarker(drawing, at, u" "_s, false, key);
    EXPECT_EQ(model.scene().segmentOf(key), model.codeSegment(drawing, {}));
    EXPECT_TRUE(model.codeSegment(drawing, u"EP"_s).isEmpty());
    app.settings.mapColour = MapColour::Dark;
    EXPECT_EQ(colour(), Qt::white);

    // The segment that the last code went into is made anew, with its style, once the drawing is emptied.
    drawing.clear();
    key = model.InsertFeaturePointMarker(drawing, at, u" "_s);
    EXPECT_EQ(model.scene().segmentOf(key).parent(), drawing);
    EXPECT_EQ(colour(), Qt::white);
}

// A faded (staked) point leaves its code's child for the shared faded one, grey 253 of the palette on a
// white map (0xB5B2B5, give or take the smoothing) whatever its code's colour; drawn again unfaded it is back
// in its code's child.
TEST_F(MapModel, AFadedPointIsDrawnGreyApartFromItsCode)
{
    const Coord3 at{10, 10, 0};
    model.featureStyle(u"EP"_s).setColour(ScenePart::Markers, CadColour::Red);
    SceneKey key = model.InsertFeaturePointMarker(drawing, at, u"EP"_s, true);
    EXPECT_EQ(model.scene().segmentOf(key), drawing.findChild(u"TYC_FadeStake"_s));
    EXPECT_TRUE(model.codeSegment(drawing, u"EP"_s).isEmpty());
    view.RecenterOnPoint(at);
    const QColor grey = shot().pixelColor(pixelOf(at).toPoint());
    EXPECT_LE(std::abs(grey.red() - 0xB5) + std::abs(grey.green() - 0xB2) + std::abs(grey.blue() - 0xB5), 12)
        << grey.name().toStdString();

    key = model.InsertFeaturePointMarker(drawing, at, u"EP"_s, false, key);
    EXPECT_EQ(model.scene().segmentOf(key), model.codeSegment(drawing, u"EP"_s));
    EXPECT_TRUE(drawing.findChild(u"TYC_FadeStake"_s).isEmpty());
    EXPECT_EQ(shot().pixelColor(pixelOf(at).toPoint()), Qt::red);
}

TEST_F(MapModel, CentreArcsTurnAsTheirNodeSaysAlsoWhenReversed)
{
    for (const auto& [type, east] : {std::pair(ArcClockwise, 10.0), std::pair(ArcCounterClockwise, -10.0)}) {
        // From north 10 to north -10 a clockwise half circle passes through east 10, so x runs
        // from 0 to 10 and its ends sum to 10; counterclockwise it runs from -10 to 0. A reversed
        // figure must swap its turn to stay on the same side.
        const FigureNodes half{{{10, 0}}, {{0, 0}, type}, {{-10, 0}}, {{-20, 0}}};
        for (const FigureNodes& nodes : {half, reversedFigure(half)}) {
            // A child of its own for each figure keeps the bounds free of those drawn before.
            const SceneSegment into = drawing.child();
            EXPECT_EQ(model.DrawFigure(into, nodes).size(), 2U);
            EXPECT_NEAR(into.bounds().min.x + into.bounds().max.x, east, 1e-9);
        }
    }
    const FigureNodes mixed{{{0, 0}}, {{5, 1}, Spline}, {{9, 5}, Spline}, {{9, 9}}};
    EXPECT_EQ(reversedFigure(reversedFigure(mixed)), mixed);
    const auto pieces = model.DrawFigure(drawing, mixed, true, 1);
    ASSERT_EQ(pieces.size(), 1U);
    EXPECT_EQ(model.scene().pointsOf(pieces[0].key).size(), 21U);
}

TEST_F(MapModel, BreakLinesFollowCurvesAndLeaveOutPointsWithoutElevation)
{
    // With even steps, point 5 of the quarter arc lies at 45 degrees, at east sqrt(50) and
    // elevation 6, halfway from 5 to 7, so the arc alone fills points 0 to 10. The node without
    // elevation ends the line, and the single node after it makes none.
    const FigureNodes nodes{{{10, 0, 5}}, {{0, 0}, ArcClockwise}, {{0, 10, 7}}, {{-5, 10}}, {{-9, 10, 8}}};
    const auto lines = model.breakLines(nodes);
    ASSERT_EQ(lines.size(), 1U);
    ASSERT_EQ(lines[0].size(), 11U);
    EXPECT_NEAR(lines[0][5].east, std::sqrt(50.0), 1e-9);
    EXPECT_NEAR(lines[0][5].elev, 6, 1e-9);
}

TEST_F(MapModel, EachToolClearsOnlyItsOwnGraphics)
{
    const auto alive = [&](SceneKey key) { return model.scene().typeOf(key) != SceneType::Invalid; };
    const SceneKey loose = model.DrawConstructionLine({0, 0}, {1, 1}, 1, ConstructionStyle::Dashed);
    const SceneKey grouped =
        model.DrawConstructionArc3Pt({0, 0}, {1, 1}, {0, 2}, 1, ConstructionStyle::Heavy, 98);
    const SceneKey mark = model.InsertSketchMarker(model.ResetSketch(u"a"_s), {0, 0});
    const SceneKey ring = model.InsertSketchCircle(model.ResetSketch(u"b"_s), {0, 0}, 1, {});
    model.InsertPointSymbol({50, 0}, Icon::MapPointMark, 7,
                            {.title = u"0+050"_s, .titleAzimuth = 45, .leftSide = true});
    // With no icon and no title this symbol does not stretch the bounds to north 90; the maximum
    // stays at the 50 of the one before.
    model.InsertPointSymbol({90, 0}, {}, 14);
    EXPECT_EQ(model.workArea().bounds().max.y, 50);

    model.ClearConstructionLines(98);
    model.DeleteSketch(u"a"_s);
    model.ClearPointSymbols(8);
    EXPECT_THAT((std::array{alive(loose), alive(grouped), alive(mark), alive(ring)}),
                ElementsAre(true, false, false, true));
    EXPECT_EQ(model.workArea().bounds().max.y, 50);

    // Without a number the call takes the loose line that clearing 98 spared, and the asterisk
    // takes the sketch that is left.
    model.ClearConstructionLines();
    model.DeleteSketch(u"*"_s);
    model.ClearPointSymbols(7);
    EXPECT_TRUE(model.workArea().bounds().isEmpty());
}
