/*
 * Edits linework through the application's singletons and checks what the figures then hold. Each
 * test boots a project, stores points and joins them with CFigures::AddPoint, which takes the
 * figure number returned by the previous call. Tests about persistence then call restart() and ask
 * instance() again, so that their checks see what was reloaded and not what was in memory. The
 * later tests stay in one session and check that figures follow a point that is stored over or
 * deleted.
 */
#include "features/linework/CFigures.h"
#include "features/linework/FigureMeasures.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Encoding.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/StoreOptions.h"
#include "support/app/AppTest.h"
#include "support/app/Figures.h"

#include <tuple>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

using Linework = AppTest;

/// A figure of stored points at these positions, named 1, 2, ...
int storedFigure(std::initializer_list<std::pair<double, double>> corners)
{
    // Zero asks AddPoint for a new figure; the number it returns is passed back in so that the
    // next corner joins the same one.
    int figure = 0;
    int number = 0;
    for (const auto& [north, east] : corners) {
        // The counter rises before it is used, so the first corner is named "1", as the expected
        // name lists need.
        const Pnt point{.north = north, .east = east, .elev = 10, .name = QString::number(++number)};
        EXPECT_TRUE(CSvPnts::instance().StorePoint(point));
        figure = CFigures::instance().AddPoint(point, FigureLineMode::Straight, u"EP"_s, figure);
    }
    return figure;
}

TEST_F(Linework, RemovingAMiddleSegmentLeavesTwoFiguresAfterReopening)
{
    bootWithProject();
    const int figure = storedFigure({{0, 0}, {0, 10}, {0, 20}, {0, 30}, {0, 40}});
    // Segments count from 0: segment 2 runs from the third point to the fourth, so 1-2-3 and 4-5
    // remain.
    CFigures::instance().RemoveSegment({figure, 2});
    restart();
    EXPECT_THAT(figurePoints(), UnorderedElementsAre(ElementsAre("1", "2", "3"), ElementsAre("4", "5")));
}

TEST_F(Linework, AClosedRectangleHasItsAreaAndPerimeter)
{
    bootWithProject();
    // Three sides of a 10 by 20 rectangle; CloseFigure adds the fourth, from (10, 0) back to (0,
    // 0). Area 10 * 20 = 200, perimeter 2 * (10 + 20) = 60; without the closing side the length
    // would be 50.
    const int figure = storedFigure({{0, 0}, {0, 20}, {10, 20}, {10, 0}});
    ASSERT_TRUE(CFigures::instance().CloseFigure(figure));
    restart();
    // Has to stop the test on failure, since front() of an empty collection is undefined.
    ASSERT_EQ(CFigures::instance().figures().size(), 1u);
    const FigInfo& ring = *CFigures::instance().figures().front();
    EXPECT_TRUE(ring.closed);
    const std::optional<AreaResult> measured = ComputeArea(ring);
    ASSERT_TRUE(measured);
    EXPECT_NEAR(measured->area, 200, 1e-9);
    EXPECT_NEAR(measured->perimeter, 60, 1e-9);

    // Without its closing segment the ring is open again.
    const int number = ring.number;
    // Four corners give segments 0 to 2, so index 3 is the closing one. The number was copied
    // beforehand and the figure is looked up again, so nothing relies on the reference ring after
    // the edit.
    CFigures::instance().RemoveSegment({number, 3});
    EXPECT_FALSE(CFigures::instance().FindFigure(number)->closed);
    EXPECT_FALSE(ComputeArea(*CFigures::instance().FindFigure(number)));
}

TEST_F(Linework, ANewFigureTakesTheLowestFreeNumberAndTheNextIndexOfItsCode)
{
    bootWithProject();
    CFigures& figures = CFigures::instance();
    // Numbers 1 to 4 are given in turn: three EP figures with indices 1 to 3, then KERB with an
    // index series of its own.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(figures.AddFigure({.code = i == 3 ? u"KERB"_s : u"EP"_s}), i + 1);
    EXPECT_EQ(figures.NextIndexForCode(u"EP"_s), 4);
    // Numbers and indices given up are given again, after reopening too.
    ASSERT_TRUE(figures.DeleteFigure(2));
    // Only figure 1 is left of EP, so both the lowest free number and the next EP index are 2.
    ASSERT_TRUE(figures.DeleteFigure(3));
    EXPECT_EQ(figures.NextIndexForCode(u"EP"_s), 2);
    EXPECT_EQ(figures.AddFigure({.code = u"EP"_s}), 2);
    EXPECT_EQ(figures.FindFigure(2)->codeIndex, 2);
    restart();
    // Figures 1, 2 and 4 were reloaded, so 3 is the gap. The next new figure has to skip 4, which
    // KERB holds, and becomes 5.
    EXPECT_EQ(CFigures::instance().AddFigure({.code = u"EP"_s}), 3);
    EXPECT_EQ(CFigures::instance().FindFigure(3)->codeIndex, 3);
    EXPECT_EQ(CFigures::instance().NextIndexForCode(u"KERB"_s), 2);
    EXPECT_EQ(CFigures::instance().AddFigure({.code = u"EP"_s}), 5);
}

TEST_F(Linework, ACodesStyleSurvivesReopeningInEitherUnicodeEncoding)
{
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf16LE}) {
        // A project name for each encoding, so the second pass doesn't open the library written by
        // the first.
        bootWithProject(encoding == Encoding::Utf8 ? u"Eight"_s : u"Sixteen"_s);
        // Set before the first change to the library, because the file's leading bytes are checked
        // below.
        ProgramSettings::instance().encodingType = static_cast<int>(encoding);
        AutomapCollectionTY& library = AutomapCollectionTY::instance();
        AutomapObjectTY* row = library.AddFeatureCode(u"BÄUME"_s);
        ASSERT_TRUE(row);
        // The text with a comma is refused, while the single word after it is accepted.
        ASSERT_TRUE(row->SetDescription(u"Bäume, Sträucher"_s) == false);
        ASSERT_TRUE(row->SetDescription(u"Bäume"_s) && row->SetMarkerSymbol(5) && row->SetMarkerColour(3) &&
                    row->SetLineLayer(u"VEG"_s));
        // The byte order mark shows which encoding was really written: EF BB BF for UTF-8, FF FE
        // for little-endian UTF-16.
        EXPECT_TRUE(projectFile(u"_automap.csv"_s)
                        .startsWith(encoding == Encoding::Utf8 ? "\xEF\xBB\xBF" : "\xFF\xFE"));
        restart();
        const FeatureControl* kept = AutomapCollectionTY::instance().FindFeatNotDefault(u"BÄUME"_s);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->description, "Bäume");
        EXPECT_EQ(kept->markerSymbol, 5);
        EXPECT_EQ(kept->markerColour, 3);
        EXPECT_EQ(kept->lineLayer, "VEG");
        // Ends this run so that the next encoding boots from the start.
        exitProgram();
    }
}

// A recompute stores a shot's point again where the edited journal puts it: the arc through it follows, on
// the map and in every file written from the figures, and so does a point stored over outside a batch.
TEST_F(Linework, AnArcFollowsItsMiddlePointStoredElsewhere)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    CFigures& figures = CFigures::instance();
    const Pnt start{.north = 5427422.5034, .east = 500038.9770, .elev = 581.5, .name = u"3"_s};
    const Pnt middle{.north = 5427400.0, .east = 500049.9904, .elev = 582.8088, .name = u"4"_s};
    const Pnt end{.north = 5427377.4966, .east = 500038.9770, .elev = 581.5, .name = u"5"_s};
    int figure = 0;
    // The arc mode belongs to the middle point, so it ends up on node 1, between the two ends.
    for (const auto& [point, mode] : {std::pair{start, FigureLineMode::Straight},
                                      {middle, FigureLineMode::ArcThroughPoint},
                                      {end, FigureLineMode::Straight}}) {
        ASSERT_TRUE(store.StorePoint(point));
        figure = figures.AddPoint(point, mode, u"CURB"_s, figure);
    }
    // The point's name is already in the store, so storing it again has to be allowed as an
    // update.
    const StoreOptions over{.allowUpdate = true, .lookup = LookupMode::Exact};
    {
        // The batch lives only in this block: it has ended before the figure is read below.
        const PointBatch batch;
        Pnt moved = middle;
        moved.east = 500051.9900;
        moved.elev = 582.8612;
        ASSERT_TRUE(store.StorePoint(moved, over));
    }
    const FigureNode& node = figures.FindFigure(figure)->nodes.at(1);
    EXPECT_EQ(node.type, FigureSegmentType::ArcThroughPoint);
    EXPECT_DOUBLE_EQ(node.point.east, 500051.9900);
    EXPECT_DOUBLE_EQ(node.point.elev, 582.8612);

    // The same update without a batch, back to the first position. The node is looked up afresh
    // afterwards.
    Pnt back = middle;
    ASSERT_TRUE(store.StorePoint(back, over));
    EXPECT_DOUBLE_EQ(figures.FindFigure(figure)->nodes.at(1).point.east, 500049.9904);
}

// Undoing the end of an arc leaves the active figure waiting for the next shot to end it; any other figure
// ends on a straight line to the arc's middle point, or drops an arc centre that no longer has an end.
TEST_F(Linework, AnUndoneArcEndStraightensAFigureThatIsNotBeingMeasured)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    CFigures& figures = CFigures::instance();
    struct Case {
        FigureLineMode arc;
        bool active;
        std::vector<FigureSegmentType> left;
    };
    using enum FigureSegmentType;
    // Each figure has four points and loses the last. An arc through a point keeps three nodes,
    // the last one straight or still an arc; a centre without an end goes too, which leaves two.
    const Case cases[] = {
        {FigureLineMode::ArcThroughPoint, false, {Straight, Straight, Straight}},
        {FigureLineMode::ArcThroughPoint, true, {Straight, Straight, ArcThroughPoint}},
        {FigureLineMode::ArcByCentre, false, {Straight, Straight}},
    };
    // Runs on through all cases, so point names stay unique in the shared store.
    int name = 0;
    for (const Case& c : cases) {
        int figure = 0;
        QString last;
        for (const auto& [north, east, mode] : {std::tuple{0.0, 0.0, FigureLineMode::Straight},
                                                {0.0, 10.0, FigureLineMode::Straight},
                                                {5.0, 15.0, c.arc},
                                                {10.0, 10.0, FigureLineMode::Straight}}) {
            // Initialisers run in order, so north uses the counter before it rises: the second
            // point gets 0 + 100 * 1 and the name "2". No two points share a place, and last ends
            // up naming the arc's end.
            const Pnt point{.north = north + 100.0 * name,
                            .east = east,
                            .elev = 1,
                            .name = last = QString::number(++name)};
            ASSERT_TRUE(store.StorePoint(point));
            figure = figures.AddPoint(point, mode, u"EP"_s, figure);
        }
        // With 0 no figure is active. This has to come before the deletion, whose result depends
        // on it.
        figures.SetActiveFigure(c.active ? figure : 0);
        figures.DeleteByPnt(last);
        std::vector<FigureSegmentType> types;
        for (const FigureNode& node : figures.FindFigure(figure)->nodes)
            types.push_back(node.type);
        EXPECT_EQ(types, c.left) << "active " << c.active;
    }
}

} // namespace
