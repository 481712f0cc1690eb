#include "features/linework/CFigures.h"
#include "features/linework/CLineCmdBar.h"
#include "features/linework/CLinePartitionToolbar.h"
#include "features/linework/LinePartition.h"
#include "measure/offsettool/COffsetToolbar.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

#include <numbers>

using testing::DoubleNear;
using testing::ElementsAre;

namespace {

TEST(LinePartition, StationsByPartsIntervalAndArcAngle)
{
    EXPECT_THAT(partitionStations(100, PartitionMethod::Parts, 2), ElementsAre(50));
    EXPECT_THAT(partitionStations(100, PartitionMethod::Parts, 3.7),
                ElementsAre(DoubleNear(100.0 / 3, 1e-9), DoubleNear(200.0 / 3, 1e-9)));
    EXPECT_TRUE(partitionStations(100, PartitionMethod::Parts, 1.9).empty());
    EXPECT_THAT(partitionStations(100, PartitionMethod::Interval, 30), ElementsAre(30, 60, 90));
    EXPECT_TRUE(partitionStations(100, PartitionMethod::Interval, 100).empty());
    EXPECT_TRUE(partitionStations(100, PartitionMethod::Interval, 0).empty());
    // An interval that divides the length makes no point on its end, whatever the rounding.
    EXPECT_EQ(partitionStations(1, PartitionMethod::Interval, 0.1).size(), 9u);
    // A tiny interval is no division; it must not run away.
    EXPECT_TRUE(partitionStations(100, PartitionMethod::Interval, 1e-9).empty());

    // A quarter circle of radius 100: every 20 degrees is 34.906... along it.
    const double quarter = 100 * std::numbers::pi / 2;
    const double step = 100 * std::numbers::pi * 20 / 180;
    EXPECT_THAT(partitionStations(quarter, PartitionMethod::ArcAngle, 20, 100),
                ElementsAre(DoubleNear(step, 1e-9), DoubleNear(2 * step, 1e-9), DoubleNear(3 * step, 1e-9),
                            DoubleNear(4 * step, 1e-9)));
    EXPECT_NEAR(step, 34.906585, 1e-6);
    EXPECT_TRUE(partitionStations(quarter, PartitionMethod::ArcAngle, 90, 100).empty());
    EXPECT_TRUE(partitionStations(quarter, PartitionMethod::ArcAngle, 20).empty());
}

struct LineTools : AppTest {
    void SetUp() override { bootWithProject(); }

    int line(std::initializer_list<Pnt> points, const QString& code = u"FENCE"_s)
    {
        int figure = 0;
        for (const Pnt& p : points) {
            EXPECT_TRUE(CSvPnts::instance().StorePoint(p));
            figure = CFigures::instance().AddPoint(p, FigureLineMode::Straight, code, figure);
        }
        return figure;
    }
    /// The fence 1 (N0 E0), 2 (N0 E10), 3 (N10 E10), 4 (N10 E20).
    int fourPostFence()
    {
        return line({{.north = 0, .east = 0, .name = u"1"_s},
                     {.north = 0, .east = 10, .name = u"2"_s},
                     {.north = 10, .east = 10, .name = u"3"_s},
                     {.north = 10, .east = 20, .name = u"4"_s}});
    }
    CLineCmdBar& tapped(int figure, int node)
    {
        CFigures::instance().SetCurrentNode({figure, node});
        auto* bar = CTYBaseMainFrame::instance().findStrip<CLineCmdBar>();
        EXPECT_TRUE(bar);
        EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineCommands);
        return *bar;
    }
};

TEST_F(LineTools, DividingAHundredMetreLineEveryThirtyKeepsOneFigureWithItsCode)
{
    const int fence = line({{.north = 0, .east = 0, .elev = 10, .name = u"1"_s},
                            {.north = 0, .east = 100, .elev = 20, .name = u"2"_s}});
    CLineCmdBar& bar = tapped(fence, 0);
    ui.run([&] { bar.OnPartition(); });
    auto* strip = CTYBaseMainFrame::instance().findStrip<CLinePartitionToolbar>();
    ASSERT_TRUE(strip);
    ui.choose(u"Divide by"_s, u"Interval"_s);
    ui.type(u"Value"_s, u"30"_s);
    EXPECT_TRUE(strip->canApply());
    ui.tap(u"Apply"_s);

    restart();
    ASSERT_EQ(CFigures::instance().figures().size(), 1u);
    const FigInfo& kept = *CFigures::instance().figures().front();
    EXPECT_EQ(kept.number, fence);
    EXPECT_EQ(kept.code, u"FENCE"_s);
    ASSERT_EQ(kept.nodes.size(), 5u);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(kept.nodes[i].point.east, 30 * i, 1e-9);
        EXPECT_NEAR(kept.nodes[i].point.elev, 10 + 3 * i, 1e-9); // along the grade
        EXPECT_TRUE(CSvPnts::instance().GetPoint(kept.nodes[i].point.name));
    }
}

TEST_F(LineTools, AnArcAngleIsAnAngleInEveryDirectionFormat)
{
    // A quarter circle of radius 100, clockwise about point 2 from north to east.
    const int fence = [&] {
        int figure = 0;
        for (const auto& [point, mode] :
             {std::pair{Pnt{.north = 100, .east = 0, .name = u"1"_s}, FigureLineMode::Straight},
              {Pnt{.north = 0, .east = 0, .name = u"2"_s}, FigureLineMode::ArcByCentre},
              {Pnt{.north = 0, .east = 100, .name = u"3"_s}, FigureLineMode::Straight}}) {
            EXPECT_TRUE(CSvPnts::instance().StorePoint(point));
            figure = CFigures::instance().AddPoint(point, mode, u"KERB"_s, figure);
        }
        return figure;
    }();
    const UnitSettings formats[] = {{},
                                    {.direction = DirectionFormat::SouthAzimuth},
                                    {.direction = DirectionFormat::Bearing},
                                    {.angle = UnitAngle::Gon, .direction = DirectionFormat::Bearing}};
    // Points below the end, one each angle along the 90° of the arc: 20 gon is 18°.
    const std::vector<std::pair<const char*, std::size_t>> degrees{
        {"15", 5}, {"20", 4}, {"30", 2}, {"22-30", 3}};
    const std::vector<std::pair<const char*, std::size_t>> gons{{"20", 4}, {"25", 3}, {"50", 1}, {"10", 9}};
    for (const UnitSettings& units : formats) {
        GetUtility().project = units;
        CLineCmdBar& bar = tapped(fence, 0);
        ui.run([&] { bar.OnPartition(); });
        auto* strip = CTYBaseMainFrame::instance().findStrip<CLinePartitionToolbar>();
        ASSERT_TRUE(strip);
        ui.choose(u"Divide by"_s, u"Arc angle"_s);
        for (const auto& [typed, points] : units.angle == UnitAngle::Gon ? gons : degrees) {
            SCOPED_TRACE(typed);
            ui.type(u"Value"_s, QString::fromLatin1(typed));
            EXPECT_EQ(strip->previewPoints().size(), points);
            EXPECT_TRUE(strip->canApply());
        }
        ui.tap(u"Close"_s);
    }
}

TEST_F(LineTools, TheStripsCommandsFollowTheSegment)
{
    const int fence = line({{.north = 0, .east = 0, .name = u"1"_s},
                            {.north = 0, .east = 10, .name = u"2"_s},
                            {.north = 10, .east = 10, .name = u"3"_s}});
    CLineCmdBar& bar = tapped(fence, 1);
    EXPECT_TRUE(ui.isEnabled(u"Divide"_s));
    ui.run([&] { bar.OnReverse(); });
    EXPECT_EQ(CFigures::instance().FindFigure(fence)->nodes.front().point.name, u"3"_s);
    ui.tap(u"Close"_s);
    ui.answer(u"Close figure"_s, u"Yes"_s);
    const FigInfo* ring = CFigures::instance().FindFigure(fence);
    EXPECT_TRUE(ring->closed);
    EXPECT_TRUE(ring->ended);
    ui.run([&] { bar.OnReverse(); }); // a closed figure stays as it is
    EXPECT_EQ(CFigures::instance().FindFigure(fence)->nodes.front().point.name, u"3"_s);
    ui.tap(u"Leave"_s);
    EXPECT_NE(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineCommands);
}

// Reversing the fence 1-2-3-4 tapped between 1 and 2 keeps that segment current, now from 2 to 1: dividing it
// in two puts the new point half way between them, at N0 E5. Made a spline, a segment cannot be divided.
TEST_F(LineTools, TheTappedSegmentStaysCurrentWhenTheFigureIsReversedOrSplined)
{
    const int fence = fourPostFence();
    tapped(fence, 0);
    ui.tap(u"Reverse"_s);
    ui.tap(u"Segment Report"_s);
    EXPECT_TRUE(ui.shows(u"Line from 2 to 1"_s));
    ui.tap(u"Close"_s);
    ui.tap(u"Remove Segment"_s);
    ui.answer(u"From 2 to 1"_s, u"Cancel"_s);
    ui.tap(u"Divide"_s);
    ui.type(u"Value"_s, u"2"_s);
    ui.tap(u"Apply"_s);
    const FigureNodes& nodes = CFigures::instance().FindFigure(fence)->nodes;
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes[2].point.name, u"2"_s);
    EXPECT_EQ(nodes[3].point.plan(), (Coord2{0, 5}));
    EXPECT_EQ(nodes[4].point.name, u"1"_s);

    tapped(fence, 0);
    ASSERT_TRUE(ui.isEnabled(u"Divide"_s));
    ui.tap(u"Spline"_s);
    ui.answer(u"a spline"_s, u"Yes"_s);
    EXPECT_FALSE(ui.isEnabled(u"Divide"_s)) << "a spline segment";
    ui.tap(u"Spline"_s);
    ui.answer(u"straight again"_s, u"Yes"_s);
    EXPECT_TRUE(ui.isEnabled(u"Divide"_s));
    ui.tap(u"Leave"_s);
}

// Ending or closing the figure being measured ends the line mode, and the strip stays on the tapped segment
// for the next command.
TEST_F(LineTools, EndingOrClosingTheActiveFigureKeepsTheStripOnTheSegment)
{
    const int fence = line({{.north = 0, .east = 0, .name = u"1"_s},
                            {.north = 0, .east = 10, .name = u"2"_s},
                            {.north = 10, .east = 10, .name = u"3"_s}});
    for (const auto& [command, question] : {std::pair{"End", "End figure"}, {"Close", "Close figure"}}) {
        ui.run([&] {
            CFigures::instance().SetFigureOpen(fence, true);
            CFigures::instance().SetActiveFigure(fence);
            CTYBaseApp::instance().SetLineMode(FigureLineMode::Straight);
        });
        tapped(fence, 1);
        ui.tap(command);
        ui.answer(question, u"Yes"_s);
        EXPECT_EQ(CTYBaseApp::instance().GetLineMode(), FigureLineMode::None) << command;
        EXPECT_EQ(CFigures::instance().activeFigure(), nullptr) << command;
        EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineCommands) << command;
        EXPECT_TRUE(ui.isEnabled(u"Delete Figure"_s)) << command << ": the segment is still current";
    }
    EXPECT_TRUE(CFigures::instance().FindFigure(fence)->closed);
    ui.tap(u"Leave"_s);
}

// The strip lets go of a figure that its list deleted: a new figure made there takes the freed number, and no
// command of the strip may reach it.
TEST_F(LineTools, AFigureDeletedFromTheStripsListLeavesOnlyLeave)
{
    const int fence = fourPostFence();
    tapped(fence, 1);
    ui.tap(u"List"_s);
    ui.grid().setSelectedRow(ui.grid().findRow(fence));
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete the figure"_s, u"Yes"_s);
    ui.tap(u"New"_s);
    ui.tap(u"OK"_s);
    ASSERT_EQ(CFigures::instance().activeFigure()->number, fence) << "the freed number";
    ui.tap(u"Cancel"_s);
    for (const char* command : {"Continue", "End", "Reverse", "Divide", "Remove Segment", "Delete Figure",
                                "Close", "List", "Offset", "Stake"})
        EXPECT_FALSE(ui.isEnabled(QString::fromLatin1(command))) << command;
    EXPECT_TRUE(ui.isEnabled(u"Leave"_s));
    ui.tap(u"Leave"_s);
}

// Removing the segment 2-3 of the fence 1-2-3-4 while it is being measured leaves 1-2 and 3-4; the next shot,
// 5, goes on from the last one measured, 4, not from 2.
TEST_F(LineTools, TheFigureBeingMeasuredGoesOnFromItsLastPointAfterASegmentIsRemoved)
{
    const int fence = fourPostFence();
    ui.run([&] {
        CFigures::instance().SetActiveFigure(fence);
        CTYBaseApp::instance().SetLineMode(FigureLineMode::Straight);
    });
    tapped(fence, 1);
    ui.tap(u"Remove Segment"_s);
    ui.answer(u"From 2 to 3"_s);
    ui.tap(u"Leave"_s);
    const Pnt next{.north = 20, .east = 20, .name = u"5"_s};
    ui.run([&] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(next));
        CFigures::instance().extendActiveFigure(next, FigureLineMode::Straight, u"FENCE"_s);
    });
    const auto names = [](const FigInfo* figure) {
        QStringList list;
        for (const FigureNode& node : figure->nodes)
            list << node.point.name;
        return list.join(u'-');
    };
    ASSERT_EQ(CFigures::instance().figures().size(), 2u);
    EXPECT_EQ(names(CFigures::instance().FindFigure(fence)), u"1-2"_s);
    EXPECT_EQ(names(CFigures::instance().activeFigure()), u"3-4-5"_s);
}

// Made into points, a drawing's line asks whether to store only its points: a polyline of three corners
// answered Yes gives three points and no figure; an arc answered No gives its three points and a figure
// through them with the arc. Every point stored carries the note that it came from a drawing.
TEST_F(LineTools, ADrawingsLineAsksWhetherToStoreOnlyItsPoints)
{
    const struct {
        const char* what;
        FigureNodes nodes;
        const char* answer;
        const char* message;
        std::size_t figures;
    } cases[] = {
        {"polyline, points only",
         {{Pnt{.north = 0, .east = 0}}, {Pnt{.north = 0, .east = 10}}, {Pnt{.north = 10, .east = 10}}},
         "Yes",
         "The line's 3 new points are stored, without a figure.",
         0},
        {"arc, with its figure",
         {{Pnt{.north = 100, .east = 0}},
          {Pnt{.north = 105, .east = 5}, FigureSegmentType::ArcThroughPoint},
          {Pnt{.north = 100, .east = 10}}},
         "No",
         "The line is now figure 1, through 3 new points.",
         1},
    };
    int points = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.run([&] { CFigures::instance().setCurrentLinework(u"Design"_s, c.nodes); });
        ui.tap(u"To Figure"_s);
        ui.answer(u"Store only the points?"_s, QString::fromLatin1(c.answer));
        ui.answer(QString::fromLatin1(c.message));
        ui.tap(u"Leave"_s);
        points += 3;
        ASSERT_EQ(CSvPnts::instance().GetPointCount(), points);
        EXPECT_EQ(CFigures::instance().figures().size(), c.figures);
    }
    for (const CgPoint* point : CSvPnts::instance().points())
        EXPECT_EQ(point->note.text(), u"From a drawing"_s) << qPrintable(point->name);
    const FigInfo* arc = CFigures::instance().FindFigure(1);
    ASSERT_TRUE(arc);
    ASSERT_EQ(arc->nodes.size(), 3u);
    EXPECT_EQ(arc->nodes[1].type, FigureSegmentType::ArcThroughPoint);
    EXPECT_EQ(arc->nodes[1].point.plan(), (Coord2{105, 5}));
}

// A closed outline of a drawing, a triangle that the drawing ends on its first corner again, becomes a closed
// figure through its three corners, each stored once.
TEST_F(LineTools, AClosedOutlineOfADrawingBecomesAClosedFigureThroughEachCornerOnce)
{
    ui.run([] {
        CFigures::instance().setCurrentLinework(u"Walls"_s, {{Pnt{.north = 0, .east = 0}},
                                                             {Pnt{.north = 0, .east = 10}},
                                                             {Pnt{.north = 10, .east = 10}},
                                                             {Pnt{.north = 0, .east = 0}}});
    });
    ui.tap(u"To Figure"_s);
    ui.answer(u"Store only the points?"_s, u"No"_s);
    ui.answer(u"The line is now figure 1, through 3 new points."_s);
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 3);
    const FigInfo* walls = CFigures::instance().FindFigure(1);
    ASSERT_TRUE(walls);
    EXPECT_TRUE(walls->closed);
    ASSERT_EQ(walls->nodes.size(), 4u);
    EXPECT_EQ(walls->nodes.back().point.name, walls->nodes.front().point.name);
    EXPECT_EQ(walls->nodes[2].point.plan(), (Coord2{10, 10}));
    ui.tap(u"Leave"_s);
}

// Two lines of a drawing's KERB layer meet at N0 E10. Stored one after the other they become two figures
// coded KERB, the code the library has for the layer, and share the point at their common corner: three
// points.
TEST_F(LineTools, LinesOfADrawingMeetingAtACornerShareItsPointAndTakeTheLayersCode)
{
    ui.run([] { AutomapCollectionTY::instance().AddFeatureCode(u"KERB"_s); });
    const auto toFigure = [this](Coord2 from, Coord2 to) {
        ui.run([&] {
            CFigures::instance().setCurrentLinework(u"KERB"_s, {{Pnt{.north = from.north, .east = from.east}},
                                                                {Pnt{.north = to.north, .east = to.east}}});
        });
        ui.tap(u"To Figure"_s);
        ui.answer(u"Store only the points?"_s, u"No"_s);
    };
    toFigure({0, 0}, {0, 10});
    ui.answer(u"The line is now figure 1, through 2 new points."_s);
    ui.tap(u"Leave"_s);
    toFigure({0, 10}, {10, 10});
    ui.answer(u"already stored"_s, u"Yes"_s);
    ui.answer(u"The line is now figure 2, through 1 new points."_s);
    ui.tap(u"Leave"_s);

    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 3);
    const FigInfo* first = CFigures::instance().FindFigure(1);
    const FigInfo* second = CFigures::instance().FindFigure(2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->code, u"KERB"_s);
    EXPECT_EQ(second->code, u"KERB"_s);
    EXPECT_EQ(second->name, u"KERB"_s) << "named by its code, as the shapefile of figures shows it";
    ASSERT_EQ(second->nodes.size(), 2u);
    EXPECT_EQ(second->nodes.front().point.name, first->nodes.back().point.name);
    EXPECT_EQ(second->nodes.back().point.plan(), (Coord2{10, 10}));

    // The journal holds each new point once, as any stored point, so that a recompute keeps it.
    const QByteArray journal = projectFile(u".raw"_s);
    EXPECT_EQ(journal.count("SP,PN"), 3) << journal.toStdString();
    EXPECT_TRUE(journal.contains("N 10.0000,E 10.0000,EL")) << journal.toStdString();
}

// A line of a drawing is no project figure: the offset strip opens on it, without asking for a line. Due
// east from N0 E0, station 40 and 5 to the right is N-5 E40.
TEST_F(LineTools, OffsetOnADrawingsLineWorksOnThatLine)
{
    ui.run([] {
        CFigures::instance().setCurrentLinework(
            u"Kerbs"_s, {{Pnt{.north = 0, .east = 0}}, {Pnt{.north = 0, .east = 100}}});
    });
    ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineCommands);
    ui.tap(u"Offset"_s);
    ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::OffsetTool);
    auto* strip = CTYBaseMainFrame::instance().findStrip<COffsetToolbar>();
    ASSERT_TRUE(strip);
    ui.run([&] {
        strip->setMode(COffsetToolbar::Mode::PointAt);
        strip->setStation(40);
        strip->setOffset(5);
        strip->setSide(COffsetToolbar::Side::Right);
        strip->Recompute();
    });
    ASSERT_TRUE(strip->resultPoint());
    EXPECT_NEAR(strip->resultPoint()->north, -5, 1e-9);
    EXPECT_NEAR(strip->resultPoint()->east, 40, 1e-9);
    ui.run([&] { strip->OnCancel(); });
}

} // namespace

namespace {

using ScreenLineTools = LineTools;

/// The user taps the middle of a line on the map, divides it into three and looks at both strips.
TEST_F(ScreenLineTools, ATappedLineOpensItsCommandsAndIsDivided)
{
    const int fence = line({{.north = 5000, .east = 1000, .elev = 50, .name = u"1"_s},
                            {.north = 5000, .east = 1100, .elev = 50, .name = u"2"_s}});
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    MapViewBase& view = MapViewBase::instance();
    const std::optional<QPointF> middle =
        view.projection().toPixel(*MapModelBase::instance().toScene({5000, 1050, 50}));
    ASSERT_TRUE(middle);
    ui.tap(*view.widget(), middle->toPoint());
    ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineCommands);
    ui.checkScreen(u"commands"_s);
    ui.tap(u"Divide"_s);
    ui.type(u"Value"_s, u"3"_s);
    ui.checkScreen(u"divide"_s);
    ui.tap(u"Apply"_s);
    EXPECT_EQ(CFigures::instance().FindFigure(fence)->nodes.size(), 4u);
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 4);
}

} // namespace

// Continue takes an ended figure up again as the one being measured, with its code in the topography strip;
// Delete Figure names it by its ends and segments, deletes it and keeps its points; Draw hands it to the
// drawing tools.
TEST_F(LineTools, ContinueDrawAndDeleteTheTappedFigure)
{
    const int fence = fourPostFence();
    ui.run([&] {
        CFigures::instance().SetFigureOpen(fence, false);
        CTYBaseApp::instance().SetTopoCode(u"TREE"_s);
    });
    ASSERT_TRUE(CFigures::instance().FindFigure(fence)->ended);
    tapped(fence, 1);
    ui.tap(u"Continue"_s);
    EXPECT_FALSE(CFigures::instance().FindFigure(fence)->ended);
    ASSERT_NE(CFigures::instance().activeFigure(), nullptr);
    EXPECT_EQ(CFigures::instance().activeFigure()->number, fence);
    EXPECT_EQ(CTYBaseApp::instance().GetTopoCode(), u"FENCE"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineCommands) << "the strip stays";

    ui.tap(u"Draw"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Drawing);
    ui.run([] { CTYBaseMainFrame::instance().CloseStrip(ToolbarMode::Drawing, false); });

    tapped(fence, 1);
    ui.tap(u"Delete Figure"_s);
    ui.answer(u"Delete the figure from point 1 to point 4 (segments: 3)?"_s, u"No"_s);
    EXPECT_NE(CFigures::instance().FindFigure(fence), nullptr) << "No keeps it";
    ui.tap(u"Delete Figure"_s);
    ui.answer(u"Delete the figure from point 1 to point 4 (segments: 3)?"_s, u"Yes"_s);
    EXPECT_EQ(CFigures::instance().FindFigure(fence), nullptr);
    EXPECT_EQ(CFigures::instance().activeFigure(), nullptr);
    EXPECT_EQ(CTYBaseApp::instance().GetLineMode(), FigureLineMode::None);
    for (const char* name : {"1", "2", "3", "4"})
        EXPECT_NE(CSvPnts::instance().GetPoint(QString::fromLatin1(name)), nullptr) << name;
}
