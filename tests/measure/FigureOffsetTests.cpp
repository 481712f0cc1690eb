#include "measure/offsettool/COffsetToolbar.h"
#include "measure/offsettool/FigureOffset.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "roads/RoadFixtures.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FigInfo.h"
#include "services/FiguresBase.h"
#include "support/MainStreetRoad.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/ui/ScreenDriver.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundLayers.h"

using testing::ElementsAre;
using testing::Optional;

namespace {

FigureNode node(double north, double east, FigureSegmentType type = FigureSegmentType::Straight,
                const char* name = "")
{
    return {.point = {.north = north, .east = east, .elev = 5, .name = QString::fromUtf8(name)},
            .type = type};
}

std::vector<Coord2> plan(const FigureNodes& nodes)
{
    std::vector<Coord2> positions;
    for (const FigureNode& each : nodes)
        positions.push_back(each.point.plan());
    return positions;
}

MATCHER_P2(At, north, east, "")
{
    return std::hypot(arg.north - north, arg.east - east) < 1e-9;
}

} // namespace

TEST(FigureOffset, StraightFiguresMeetAtTheirOffsetCorners)
{
    // East 10, then north 10; 2 to the right is south of the first leg and east of the second.
    const std::optional<FigureNodes> bend =
        offsetFigure(std::vector{node(0, 0), node(0, 10), node(10, 10)}, 2);
    ASSERT_TRUE(bend);
    EXPECT_THAT(plan(*bend), ElementsAre(At(-2, 0), At(-2, 12), At(10, 12)));
    EXPECT_TRUE(bend->front().point.name.isEmpty()) << "the moved points are new points";
    EXPECT_EQ(bend->front().point.elev, 5) << "each keeps its source's elevation";

    const std::optional<FigureNodes> straight =
        offsetFigure(std::vector{node(0, 0), node(0, 10), node(0, 20)}, -2);
    ASSERT_TRUE(straight);
    EXPECT_THAT(plan(*straight), ElementsAre(At(2, 0), At(2, 10), At(2, 20)))
        << "segments in one line are parallel: the corner is the end of the first";

    // A square run anticlockwise: to the right is outwards, and the figure closes on its first corner.
    const std::optional<FigureNodes> square =
        offsetFigure(std::vector{node(0, 0, FigureSegmentType::Straight, "1"), node(0, 10), node(10, 10),
                                 node(10, 0), node(0, 0, FigureSegmentType::Straight, "1")},
                     2);
    ASSERT_TRUE(square);
    EXPECT_THAT(plan(*square), ElementsAre(At(-2, -2), At(-2, 12), At(12, 12), At(12, -2), At(-2, -2)));
}

TEST(FigureOffset, ArcsKeepTheirCentreAndLimitTheOffsetOnTheirInnerSide)
{
    // A quarter circle of radius 10 anticlockwise about the origin from east to north, then west along a
    // tangent.
    const std::vector nodes{node(0, 10), node(0, 0, FigureSegmentType::ArcCounterClockwise, "C"), node(10, 0),
                            node(10, -10)};
    const std::optional<FigureNodes> outer = offsetFigure(nodes, 2);
    ASSERT_TRUE(outer);
    EXPECT_THAT(plan(*outer), ElementsAre(At(0, 12), At(0, 0), At(12, 0), At(12, -10)));
    EXPECT_EQ((*outer)[1].point.name, "C") << "the centre stays the project's point";

    EXPECT_THAT(figureOffsetLimit(nodes, true), Optional(10.0)) << "the centre lies on the left";
    EXPECT_EQ(figureOffsetLimit(nodes, false), std::nullopt);
    EXPECT_EQ(figureOffsetLimit(std::vector{node(0, 0), node(0, 3)}, false), std::nullopt)
        << "a short straight segment limits nothing";
}

TEST(ScreenOffsetTool, Strip)
{
    const CSurveyUtility units;
    COffsetToolbar strip;
    ScreenDriver ui;
    ui.dock(strip);
    ui.run([&] { strip.Setup(std::vector{node(0, 0), node(0, 10)}, 0, {}); });
    ui.checkScreen("figure");
}

namespace {

using OffsetTool = AppTest;

} // namespace

TEST_F(OffsetTool, AnAlignmentIsWorkedInTheUsersStationingAndCannotBeOffsetWhole)
{
    bootWithProject();
    ui.run([] {
        AlignmentTY* road = ProjectModel::instance().document.roads.AttachToGroup(u"Roads"_s, u"Main"_s);
        ASSERT_TRUE(road);
        *road = straightRoad({{5000, 1000, 50}, {5000, 1100, 50}});
        road->name = u"Main"_s;
        CTYBaseApp::instance().RunTool(Tool::Offset, {.alignment = u"Main"_s});
    });
    auto* strip = CTYBaseMainFrame::instance().findStrip<COffsetToolbar>();
    ASSERT_TRUE(strip && strip->isVisible());
    EXPECT_FALSE(ui.shows(u"Offset the figure"_s));
    ASSERT_TRUE(ProjectModel::instance().GetCurrentAlignment());
    EXPECT_EQ(ProjectModel::instance().GetCurrentAlignment()->name, "Main")
        << "the road worked on is current";
    // The line starts at 100 in the user's stationing: station 100 is its start, 2.5 to the right is south.
    ui.type("Start station", "100");
    ui.type("Station", "100");
    ui.type("Offset", "2.5");
    ui.tap("Right");
    ASSERT_TRUE(strip->resultPoint());
    EXPECT_THAT(*strip->resultPoint(), IsAt(4997.5, 1000));
    ui.type("Station", "250");
    ui.press(Qt::Key_Tab);
    EXPECT_FALSE(strip->resultValid()) << "beyond the end of the line";

    // A point 2.5 south of the line, 50 along it: station 150, 2.5 to the right. A name that the project
    // lacks is refused and left to be typed again.
    ui.run(
        [] { ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 4997.5, .east = 1050, .name = u"P"_s})); });
    ui.choose("Compute", "Point to station/offset");
    ui.type("Point", "Q");
    ui.press(Qt::Key_Tab);
    ui.answer("no point of this name");
    EXPECT_FALSE(strip->resultValid());
    ui.type("Point", "P");
    ui.press(Qt::Key_Tab);
    ASSERT_TRUE(strip->resultValid());
    EXPECT_NEAR(strip->station(), 150, 1e-9);
    EXPECT_NEAR(strip->offset(), 2.5, 1e-9);
    ui.tap("Close");
}

// Choosing another line and then cancelling comes back to the strip on the figure it had, with what was
// typed: station 4, 1 to the right of a figure running east from N0 E0 is N-1 E4.
TEST_F(OffsetTool, ALineChoiceCancelledComesBackToTheFigure)
{
    bootWithProject();
    ui.run([] {
        int figure = 0;
        for (const Pnt& p :
             {Pnt{.north = 0, .east = 0, .name = u"1"_s}, Pnt{.north = 0, .east = 10, .name = u"2"_s}}) {
            ASSERT_TRUE(CSvPnts::instance().StorePoint(p));
            figure = FiguresBase::instance().AddPoint(p, FigureLineMode::Straight, u"FENCE"_s, figure);
        }
        CTYBaseApp::instance().RunTool(Tool::Offset, {.figure = figure});
    });
    ui.type("Station", "4");
    ui.type("Offset", "1");
    ui.tap("Right");
    ui.tap("Line");
    ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineChooser);
    ui.tap("Cancel");
    ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::OffsetTool);
    auto* strip = CTYBaseMainFrame::instance().findStrip<COffsetToolbar>();
    ASSERT_TRUE(strip && strip->resultPoint());
    EXPECT_THAT(*strip->resultPoint(), IsAt(-1, 4));
    ui.tap("Close");
}

// Reverse runs the stations of a fence from 1 (N0 E0) to 2 (N0 E10) from its other end, and the fence is
// stored so: station 4, 1 to the right becomes N1 E6. P on N2 E3, tapped on the map, then lies at station 7,
// 2 to the right of the reversed fence.
TEST_F(OffsetTool, ReverseRunsTheStationsFromTheOtherEndOfTheFigure)
{
    bootWithProject();
    int figure = 0;
    ui.run([&figure] {
        for (const Pnt& p :
             {Pnt{.north = 0, .east = 0, .name = u"1"_s}, Pnt{.north = 0, .east = 10, .name = u"2"_s},
              Pnt{.north = 2, .east = 3, .name = u"P"_s}})
            ASSERT_TRUE(CSvPnts::instance().StorePoint(p));
        for (const QString& name : {u"1"_s, u"2"_s})
            figure = FiguresBase::instance().AddPoint(*CSvPnts::instance().GetPointCoords(name),
                                                      FigureLineMode::Straight, u"FENCE"_s, figure);
        CTYBaseApp::instance().RunTool(Tool::Offset, {.figure = figure});
    });
    ui.type("Station", "4");
    ui.type("Offset", "1");
    ui.tap("Right");
    auto* strip = CTYBaseMainFrame::instance().findStrip<COffsetToolbar>();
    ASSERT_TRUE(strip && strip->resultPoint());
    EXPECT_THAT(*strip->resultPoint(), IsAt(-1, 4));
    ui.tap("Reverse");
    ASSERT_TRUE(strip->resultPoint()) << "recomputed at once";
    EXPECT_THAT(*strip->resultPoint(), IsAt(1, 6));
    const FigInfo* fence = FiguresBase::instance().FindFigure(figure);
    ASSERT_TRUE(fence && fence->nodes.size() == 2);
    EXPECT_EQ(fence->nodes.front().point.name, "2") << "the stored fence runs the other way";

    ui.choose("Compute", "Point to station/offset");
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    tapPointOnMap(u"P"_s);
    ASSERT_TRUE(strip->resultValid());
    EXPECT_EQ(ui.value("Point"), "P");
    EXPECT_NEAR(strip->station(), 7, 1e-9);
    EXPECT_NEAR(strip->offset(), 2, 1e-9);
    ui.tap("Close");
}

// A point 2.5 left of a figure running east gives the offset -2.5; offsetting the figure then takes 2.5 on
// the side tapped: Left builds it 2.5 north, not south.
TEST_F(OffsetTool, AFigureOffsetAfterAStationOfIsBuiltOnTheSideTapped)
{
    bootWithProject();
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 2.5, .east = 5, .name = u"P"_s}));
        auto* strip = CTYBaseMainFrame::instance().openStrip<COffsetToolbar>(ToolbarMode::OffsetTool);
        ASSERT_TRUE(strip);
        strip->Setup(std::vector{node(0, 0), node(0, 10)}, 0, {}, u"P"_s);
    });
    auto* strip = CTYBaseMainFrame::instance().findStrip<COffsetToolbar>();
    ASSERT_TRUE(strip && strip->resultValid());
    EXPECT_NEAR(strip->offset(), -2.5, 1e-9);

    ui.choose("Compute", "Offset the figure");
    EXPECT_NEAR(strip->offset(), 2.5, 1e-9);
    ui.tap("Left");
    ASSERT_TRUE(strip->offsetFigures()[0]);
    EXPECT_THAT(plan(*strip->offsetFigures()[0]), ElementsAre(At(2.5, 0), At(2.5, 10)));
    EXPECT_FALSE(strip->offsetFigures()[1]);
    ui.tap("Close");
}

// The Station/Offset calculation on a road of a map layer's LandXML file, in US survey feet: its stations
// start at the road's own 10+00 and count as the road does after its equation (continuous 1400 is 14+00
// back, 15+00 ahead). Worked out apart by integrating the clothoids: 15+20 on the centre line lies at
// N 752632.8541, E 2560625.6239; 14+50 is not on the road; the point 9 at N 752666.6938, E 2560904.6493
// lies at 18+00.1038, 20.0269 to the left.
TEST_F(OffsetTool, AMapLayersRoadGivesStationsAsTheRoadCountsThem)
{
    bootWithProject();
    const QString file = TempHome::write(u"design/mainst.xml"_s, kMainStreetRoad);
    ui.run([&] {
        GetUtility().project.length = UnitLength::UsFoot;
        ASSERT_TRUE(succeeded(BackgroundLayers::instance().addLandXml(file)));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            {.north = 752666.6938, .east = 2560904.6493, .elev = 1887.9984, .name = u"9"_s}));
    });
    menu({"Calculations", "Station/Offset"});
    ui.choose("Line", "Alignment");
    ui.choose("Alignment", "MainSt");
    ui.tap("OK");
    auto* strip = CTYBaseMainFrame::instance().findStrip<COffsetToolbar>();
    ASSERT_TRUE(strip && strip->isVisible());
    EXPECT_EQ(ui.value("Start station"), GetUtility().formatStation(1000));

    ui.type("Station", "1520");
    ui.press(Qt::Key_Tab);
    ASSERT_TRUE(strip->resultPoint());
    EXPECT_THAT(*strip->resultPoint(), IsAt(752632.8541, 2560625.6239, 5e-4));
    ui.type("Station", "1450");
    ui.press(Qt::Key_Tab);
    EXPECT_FALSE(strip->resultValid()) << "between the back and the ahead station";

    ui.choose("Compute", "Point to station/offset");
    ui.type("Point", "9");
    ui.press(Qt::Key_Tab);
    ASSERT_TRUE(strip->resultValid());
    EXPECT_NEAR(strip->station(), 1800.1038, 5e-4);
    EXPECT_NEAR(strip->offset(), -20.0269, 5e-4);
    EXPECT_EQ(ui.value("Station"), GetUtility().formatStation(1800.1038));
    EXPECT_TRUE(ui.isEnabled("Store"));
    ui.tap("Close");

    // A figure worked on next starts at 0, not at the road's start.
    ui.run([] {
        auto* again = CTYBaseMainFrame::instance().openStrip<COffsetToolbar>(ToolbarMode::OffsetTool);
        ASSERT_TRUE(again);
        again->Setup(std::vector{node(0, 0), node(0, 10)}, 0, {});
    });
    EXPECT_EQ(ui.value("Start station"), GetUtility().formatStation(0));
    ui.tap("Close");
}
