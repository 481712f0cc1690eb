#include "features/linework/CFigures.h"
#include "features/linework/FigureMeasures.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Encoding.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/app/Figures.h"

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

using Linework = AppTest;

/// A figure of stored points at these positions, named 1, 2, ...
int storedFigure(std::initializer_list<std::pair<double, double>> corners)
{
    int figure = 0;
    int number = 0;
    for (const auto& [north, east] : corners) {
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
    CFigures::instance().RemoveSegment({figure, 2});
    restart();
    EXPECT_THAT(figurePoints(), UnorderedElementsAre(ElementsAre("1", "2", "3"), ElementsAre("4", "5")));
}

TEST_F(Linework, AClosedRectangleHasItsAreaAndPerimeter)
{
    bootWithProject();
    const int figure = storedFigure({{0, 0}, {0, 20}, {10, 20}, {10, 0}});
    ASSERT_TRUE(CFigures::instance().CloseFigure(figure));
    restart();
    ASSERT_EQ(CFigures::instance().figures().size(), 1u);
    const FigInfo& ring = *CFigures::instance().figures().front();
    EXPECT_TRUE(ring.closed);
    const std::optional<AreaResult> measured = ComputeArea(ring);
    ASSERT_TRUE(measured);
    EXPECT_NEAR(measured->area, 200, 1e-9);
    EXPECT_NEAR(measured->perimeter, 60, 1e-9);

    // Without its closing segment the ring is open again.
    const int number = ring.number;
    CFigures::instance().RemoveSegment({number, 3});
    EXPECT_FALSE(CFigures::instance().FindFigure(number)->closed);
    EXPECT_FALSE(ComputeArea(*CFigures::instance().FindFigure(number)));
}

TEST_F(Linework, ANewFigureTakesTheLowestFreeNumberAndTheNextIndexOfItsCode)
{
    bootWithProject();
    CFigures& figures = CFigures::instance();
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(figures.AddFigure({.code = i == 3 ? u"KERB"_s : u"EP"_s}), i + 1);
    EXPECT_EQ(figures.NextIndexForCode(u"EP"_s), 4);
    // Numbers and indices given up are given again, after reopening too.
    ASSERT_TRUE(figures.DeleteFigure(2));
    ASSERT_TRUE(figures.DeleteFigure(3));
    EXPECT_EQ(figures.NextIndexForCode(u"EP"_s), 2);
    EXPECT_EQ(figures.AddFigure({.code = u"EP"_s}), 2);
    EXPECT_EQ(figures.FindFigure(2)->codeIndex, 2);
    restart();
    EXPECT_EQ(CFigures::instance().AddFigure({.code = u"EP"_s}), 3);
    EXPECT_EQ(CFigures::instance().FindFigure(3)->codeIndex, 3);
    EXPECT_EQ(CFigures::instance().NextIndexForCode(u"KERB"_s), 2);
    EXPECT_EQ(CFigures::instance().AddFigure({.code = u"EP"_s}), 5);
}

TEST_F(Linework, ACodesStyleSurvivesReopeningInEitherUnicodeEncoding)
{
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf16LE}) {
        bootWithProject(encoding == Encoding::Utf8 ? u"Eight"_s : u"Sixteen"_s);
        ProgramSettings::instance().encodingType = static_cast<int>(encoding);
        AutomapCollectionTY& library = AutomapCollectionTY::instance();
        AutomapObjectTY* row = library.AddFeatureCode(u"BÄUME"_s);
        ASSERT_TRUE(row);
        ASSERT_TRUE(row->SetDescription(u"Bäume, Sträucher"_s) == false);
        ASSERT_TRUE(row->SetDescription(u"Bäume"_s) && row->SetMarkerSymbol(5) && row->SetMarkerColour(3) &&
                    row->SetLineLayer(u"VEG"_s));
        EXPECT_TRUE(projectFile(u"_automap.csv"_s)
                        .startsWith(encoding == Encoding::Utf8 ? "\xEF\xBB\xBF" : "\xFF\xFE"));
        restart();
        const FeatureControl* kept = AutomapCollectionTY::instance().FindFeatNotDefault(u"BÄUME"_s);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->description, "Bäume");
        EXPECT_EQ(kept->markerSymbol, 5);
        EXPECT_EQ(kept->markerColour, 3);
        EXPECT_EQ(kept->lineLayer, "VEG");
        exitProgram();
    }
}

} // namespace
