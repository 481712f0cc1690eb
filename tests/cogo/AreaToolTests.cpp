#include "cogo/CogoTools.h"
#include "cogo/area/CAreaCalcDlg.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "ui/controls/CBtn.h"
#include "ui/icons.h"
#include "view/KRVView.h"

namespace {

class AreaTool : public AppTest {
protected:
    void bootWithLot()
    {
        bootWithProject();
        const double corners[][2] = {{0, 0}, {0, 100}, {80, 100}, {80, 0}};
        int name = 1;
        for (const auto& c : corners)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                Pnt{.north = c[0], .east = c[1], .name = QString::number(name++)}));
    }

    void pickLot()
    {
        menu({u"Calculations"_s, u"Area"_s});
        ui.tap(u"Pick"_s);
        // The map says what the strip waits for.
        EXPECT_TRUE(
            static_cast<KRVView&>(MapViewBase::instance()).promptText().contains(u"bound the area"_s));
        // Done confirms once three corners can enclose an area, and leaves before that.
        const auto doneIcon = [this] { return static_cast<CBtn&>(ui.control(u"Done"_s)).iconId(); };
        const IconId before[] = {Icon::Cancel, Icon::Cancel, Icon::Cancel, Icon::Ok};
        int i = 0;
        for (const char* name : {"1", "2", "3", "4"}) {
            EXPECT_EQ(doneIcon(), before[i++]) << name;
            ui.type(u"Point"_s, QString::fromLatin1(name) + u'\n');
        }
        EXPECT_EQ(doneIcon(), Icon::Ok);
        ui.tap(u"Done"_s);
    }
};

TEST_F(AreaTool, LotAreaAndAHingeDivisionStored)
{
    bootWithLot();
    pickLot();
    // 100 x 80 = 8000 m² = 0.8 ha, 360 round.
    ui.expectText(u"8000.000m²"_s);
    ui.expectText(u"0.800ha"_s);
    ui.expectText(u"360.000m"_s);
    ui.tap(u"Subdivide"_s);
    ui.type(u"Area wanted"_s, u"6000"_s);
    ui.tap(u"Calculate"_s);
    ui.answer(u"The new point is found"_s, u"Continue"_s);
    // The triangle cut off at the first corner is 80 (100 - E) / 2 = 2000: E50.
    ASSERT_TRUE(CogoTools::instance().area().division());
    EXPECT_THAT(CogoTools::instance().area().division()->first, IsAt(80, 50));
    ui.tap(u"Store point"_s);
    ui.type(u"Point"_s, u"5"_s);
    ui.tap(u"Store"_s);
    EXPECT_THAT(CSvPnts::instance().GetPoint(u"5"_s)->coords(), IsAt(80, 50));
    EXPECT_TRUE(projectFile(u".raw"_s).contains("SP,PN5,N 80.0000,E 50.0000"));

    // In hectares the target is 0.6, the same line.
    ui.choose(u"Unit"_s, u"Hectares"_s);
    ui.type(u"Area wanted"_s, u"0.6"_s);
    ui.tap(u"Calculate"_s);
    ui.answer(u"The new point is found"_s, u"Continue"_s);
    EXPECT_THAT(CogoTools::instance().area().division()->first, IsAt(80, 50));
    EXPECT_EQ(ui.value(u"Area wanted"_s), u"0.600000"_s) << "the target keeps six decimals";
    // With the last corner fixed the first side carries the moving end, from 2 towards 1: the triangle
    // 1, P, 4 cut off is 80 E / 2 = 2000, so P lies at N0 E50. Choosing the other end drops the division
    // found.
    ui.choose(u"Fixed end"_s, u"Last point 4 fixed"_s);
    EXPECT_FALSE(ui.isEnabled(u"Store point"_s));
    ui.tap(u"Calculate"_s);
    ui.answer(u"The new point is found"_s, u"Continue"_s);
    ASSERT_TRUE(CogoTools::instance().area().division());
    EXPECT_THAT(CogoTools::instance().area().division()->first, IsAt(0, 50));
    EXPECT_THAT(CogoTools::instance().area().division()->second, IsAt(80, 0)) << "the fixed end, point 4";
    // Turning the last side round keeps the division on offer; changing the outline otherwise drops it.
    ui.run([] { CogoTools::instance().area().ReverseLast(); });
    ASSERT_TRUE(CogoTools::instance().area().division());
    EXPECT_TRUE(ui.isEnabled(u"Store point"_s));
    ui.run([] { CogoTools::instance().area().RemoveLast(); });
    EXPECT_FALSE(CogoTools::instance().area().division());
    EXPECT_FALSE(ui.isEnabled(u"Store point"_s));
    ui.tap(u"Cancel"_s);
}

// A line due north that leaves 6000 of the lot: its ends slide from 1 towards 2 and from 4 towards 3, and
// 80 (100 - E) = 6000 puts them at E25, N0 and N80. Both are stored; the Area page shows the lot again.
TEST_F(AreaTool, ABearingDivisionStoresBothEnds)
{
    bootWithLot();
    pickLot();
    ui.tap(u"Subdivide"_s);
    ui.tap(u"Bearing"_s);
    ui.type(u"Direction"_s, u"0"_s);
    ui.type(u"Area wanted"_s, u"6000"_s);
    ui.tap(u"Calculate"_s);
    ui.answer(u"The division points are found"_s, u"Continue"_s);
    const std::pair<const char16_t*, Coord2> ends[] = {{u"Store point 1", {0, 25}},
                                                       {u"Store point 2", {80, 25}}};
    int name = 5;
    for (const auto& [button, at] : ends) {
        ui.tap(QString::fromUtf16(button));
        ui.type(u"Point"_s, QString::number(name));
        ui.tap(u"Store"_s);
        ASSERT_TRUE(CSvPnts::instance().GetPoint(QString::number(name)));
        EXPECT_THAT(CSvPnts::instance().GetPoint(QString::number(name))->coords(), IsAt(at.north, at.east));
        ++name;
    }
    ui.tap(u"Area"_s);
    ui.expectText(u"8000.000m²"_s);
    ui.tap(u"Cancel"_s);
}

TEST_F(AreaTool, AnArcAboutAPickedCentreIsTheShorterOne)
{
    bootWithProject();
    const double points[][2] = {{0, 0}, {0, 50}, {50, 0}};
    int name = 1;
    for (const auto& p : points)
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{.north = p[0], .east = p[1], .name = QString::number(name++)}));
    menu({u"Calculations"_s, u"Area"_s});
    ui.tap(u"Pick"_s);
    ui.type(u"Point"_s, u"1\n"_s);
    ui.type(u"Point"_s, u"2\n"_s);
    ui.tap(u"Arc centre"_s);
    ui.type(u"Point"_s, u"1\n"_s);
    ui.type(u"Point"_s, u"3\n"_s);
    ui.tap(u"Done"_s);
    // A quarter of radius 50: 625 pi = 1963.495 m², round 100 + 25 pi = 178.540.
    ui.expectText(u"1963.495m²"_s);
    ui.expectText(u"178.540m"_s);
    ui.tap(u"Cancel"_s);
}

TEST_F(AreaTool, CornersTappedOnTheMapWithAnArcThroughAPoint)
{
    bootWithProject();
    // 4 lies on the circle of radius 50 about 1, at 45 degrees.
    const double points[][2] = {{0, 0}, {0, 50}, {50, 0}, {35.35533906, 35.35533906}};
    int name = 1;
    for (const auto& p : points)
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{.north = p[0], .east = p[1], .name = QString::number(name++)}));
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    menu({u"Calculations"_s, u"Area"_s});
    // The map view leaves the dialog and its Back brings it again.
    ui.tap(u"Map"_s);
    ui.tap(u"Back"_s);
    ui.tap(u"Pick"_s);
    tapPointOnMap(u"1"_s);
    tapPointOnMap(u"3"_s);
    // A corner taken by mistake is removed again.
    ui.tap(u"Remove"_s);
    // An arc chosen by mistake and Line again: 2 is a corner.
    ui.tap(u"Arc 3 pt"_s);
    ui.tap(u"Line"_s);
    tapPointOnMap(u"2"_s);
    ui.tap(u"Arc 3 pt"_s);
    tapPointOnMap(u"4"_s);
    tapPointOnMap(u"3"_s);
    ui.tap(u"Done"_s);
    // The same quarter of radius 50 as about its centre: 625 pi = 1963.495 m², round 100 + 25 pi.
    ui.expectText(u"1963.495m²"_s);
    ui.expectText(u"178.540m"_s);
    ui.tap(u"Cancel"_s);
}

// Sides taken from a drawing's lines. The first, drawn westward from E100, is turned round by Reverse; the
// next joins at its end, and one drawn towards the outline's end joins the right way round by itself. The
// lot is 100 x 80 = 8000 m², 360 round.
TEST_F(AreaTool, SidesTakenFromLinesJoinTheOutline)
{
    bootWithProject();
    menu({u"Calculations"_s, u"Area"_s});
    ui.tap(u"Pick"_s);
    ui.tap(u"Lines"_s);
    const auto at = [](double north, double east) { return FigureNode{Pnt{.north = north, .east = east}}; };
    const auto pick = [this](const FigureNodes& line, int node) {
        ui.run([&] {
            CTYBaseMainFrame::instance().NotifyPick(
                {.kind = MapPick::Kind::FigureNode, .node = node, .nodes = line, .fromDrawing = true});
        });
    };
    EXPECT_FALSE(ui.isEnabled(u"Reverse"_s));
    pick({at(0, 100), at(0, 0)}, 0);
    ui.tap(u"Reverse"_s);
    pick({at(0, 0), at(0, 100), at(80, 100)}, 1);
    pick({at(0, 0), at(80, 0), at(80, 100)}, 1);
    ui.tap(u"Done"_s);
    ui.expectText(u"8000.000m²"_s);
    ui.expectText(u"360.000m"_s);
    ui.tap(u"Cancel"_s);
}

using ScreenArea = AreaTool;

TEST_F(ScreenArea, ResultsAndDivision)
{
    bootWithLot();
    pickLot();
    ui.checkScreen(u"area"_s);
    ui.tap(u"Subdivide"_s);
    ui.checkScreen(u"subdivide"_s);
}

} // namespace
