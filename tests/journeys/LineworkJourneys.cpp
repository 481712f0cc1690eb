#include "features/groupcodes/CGroupCodeEngine.h"
#include "features/groupcodes/CGroupCodePanel.h"
#include "features/linework/CFigures.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapViewBase.h"
#include "support/app/AppTest.h"
#include "support/app/Figures.h"
#include "support/app/JourneySteps.h"
#include "ui/controls/CGridCtrl.h"

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

using Journey = AppTest;

/// What a measuring path does with a shot: stores the point with the current code, extends the figure and
/// moves the code on.
void storeShot(int number)
{
    CTYBaseApp& app = CTYBaseApp::instance();
    const QString code = CGroupCodeEngine::instance().GetCurrentCode().value_or(QString());
    const Pnt point{.north = 1000.0 + 10 * (number / 5),
                    .east = 500.0 + 3 * (number % 5),
                    .elev = 50,
                    .name = QString::number(number),
                    .desc = code};
    ASSERT_TRUE(CSvPnts::instance().StorePoint(point, {.lineMode = app.GetLineMode()}));
    CFigures::instance().extendActiveFigure(point, app.GetLineMode(), code);
    CGroupCodeEngine::instance().AdvanceCode();
}

/// From the map: a new figure of code BLDG from the figure list, confirmed there; it is the active figure.
void startBldgFigure(ScreenDriver& ui)
{
    ui.tap(u"<No line>"_s);
    ui.tap(u"New"_s);
    ui.tap(u"No Code"_s);
    ui.tap(u"BLDG"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
}

/// The figures of fifteen shots that cross Road-2Lane three times, edge to edge and back.
auto crossedThreeTimes()
{
    return UnorderedElementsAre(ElementsAre("1", "10", "11"), ElementsAre("2", "9", "12"),
                                ElementsAre("3", "8", "13"), ElementsAre("4", "7", "14"),
                                ElementsAre("5", "6", "15"));
}

TEST_F(Journey, Linework)
{
    bootWithProject(u"Road"_s);
    // Road-2Lane zigzags across the road: edge, flow line, centre, flow line, edge.
    openCodeGroup(ui, u"Road-2Lane"_s);
    ui.expectText(u"E/ASPH\nNew line"_s);
    for (int shot = 1; shot <= 15; ++shot)
        ui.run([shot] { storeShot(shot); });
    ui.tap(u"Close"_s);

    restart();
    EXPECT_THAT(figurePoints(), crossedThreeTimes());
}

TEST_F(Journey, LineworkFromThePanel)
{
    bootWithProject(u"Road"_s);
    ui.run([] { CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::GroupCodes); });
    ui.tap(u"Groups"_s);
    ui.choose(u"Group"_s, u"Road-2Lane"_s);
    ui.tap(u"Stay"_s);
    ui.tap(u"Show panel"_s);
    ui.tap(u"OK"_s);

    auto* panel = MapViewBase::instance().widget()->findChild<CGroupCodePanel*>();
    ASSERT_TRUE(panel && panel->isVisible());
    const QList<QWidget*> buttons = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), CGroupCodePanel::kButtons);
    int current = 0;
    const int across[] = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4};
    for (int shot = 1; shot <= 15; ++shot) {
        // Tapping the current code again would offer to continue another figure.
        if (const int wanted = across[shot - 1]; std::exchange(current, wanted) != wanted)
            ui.tap(*buttons[wanted]);
        ui.run([shot] { storeShot(shot); });
    }
    ui.tap(u"Close"_s);

    restart();
    EXPECT_THAT(figurePoints(), crossedThreeTimes());
}

// Joined in the code library from the topography strip, a new code still draws straight lines once the
// project has been opened again.
TEST_F(Journey, ACodeThatJoinsItsPointsKeepsStraightLinesAfterReopening)
{
    bootWithProject();
    ui.tap(u"Code"_s);
    ui.tap(u"New"_s);
    ui.type(u"FENCE"_s);
    ui.tap(u"OK"_s);
    ui.setChecked(u"Join the points with a line"_s, true);
    ui.tap(u"OK"_s);
    // The code chooser is open: FENCE is taken into the strip, with the line mode its row gives.
    const auto takeFence = [&] {
        ui.type(u"Code"_s, u"FENCE"_s);
        ui.tap(u"OK"_s);
        return CTYBaseApp::instance().GetLineMode();
    };
    EXPECT_EQ(takeFence(), FigureLineMode::Straight);

    restart();
    ui.tap(u"Code"_s);
    EXPECT_EQ(takeFence(), FigureLineMode::Straight) << "not a spline";
    EXPECT_FALSE(ui.isChecked(u"Spline"_s));
}

// The figure list may change the active figure without one being chosen: confirmed so, the strip takes its
// code and line from what is active now.
TEST_F(Journey, TheFigureListConfirmedWithNoFigureChosenBringsTheStripInStep)
{
    bootWithProject();
    startBldgFigure(ui);
    ASSERT_EQ(CTYBaseApp::instance().GetTopoCode(), "BLDG");
    ASSERT_EQ(CTYBaseApp::instance().GetLineMode(), FigureLineMode::Straight);

    // Deleting the active figure leaves none active and nothing chosen.
    const int figure = CFigures::instance().activeFigure()->number;
    ui.tap(u"BLDG:1"_s);
    ui.grid().setSelectedRow(ui.grid().findRow(figure));
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete this empty figure?"_s, u"Yes"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(CFigures::instance().activeFigure(), nullptr);
    EXPECT_EQ(CTYBaseApp::instance().GetLineMode(), FigureLineMode::None);
    ui.expectText(u"<No Code>"_s);
    ui.expectText(u"<No line>"_s);
}

// The list opens on the figure chosen from it last time; confirmed with none chosen, it opens on none.
TEST_F(Journey, TheFigureListOpensOnTheFigureLastChosenFromIt)
{
    bootWithProject();
    CFigures& figures = CFigures::instance();
    const int kerb = figures.AddFigure({.code = u"TC"_s});
    figures.AddFigure({.code = u"EP"_s});
    ui.tap(u"<No line>"_s);
    EXPECT_EQ(ui.grid().selectedRow(), CGridCtrl::kNoRow);
    ui.grid().setSelectedRow(ui.grid().findRow(kerb));
    ui.tap(u"OK"_s);

    ui.tap(u"TC:1"_s);
    EXPECT_EQ(ui.grid().selectedRow(), ui.grid().findRow(kerb));
    ui.grid().setSelectedRow(CGridCtrl::kNoRow);
    ui.tap(u"OK"_s);

    ui.tap(u"TC:1"_s);
    EXPECT_EQ(ui.grid().selectedRow(), CGridCtrl::kNoRow);
    ui.tap(u"Cancel"_s);
}

// A figure closed from the figure list and confirmed there takes no more shots: the next one with the line on
// starts a new figure of the same code.
TEST_F(Journey, AFigureClosedFromTheListTakesNoMoreShots)
{
    bootWithProject();
    startBldgFigure(ui);
    CFigures& figures = CFigures::instance();
    const int closed = figures.activeFigure()->number;
    const auto shoot = [](int number) {
        const Pnt point{.north = 100.0 + number * number,
                        .east = 200.0 + 10 * number,
                        .elev = 5,
                        .name = QString::number(number),
                        .desc = u"BLDG"_s};
        ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
        CFigures::instance().extendActiveFigure(point, CTYBaseApp::instance().GetLineMode(), u"BLDG"_s);
    };
    for (int shot = 1; shot <= 3; ++shot)
        ui.run([&] { shoot(shot); });
    ui.tap(u"BLDG:1"_s);
    ui.grid().setSelectedRow(ui.grid().findRow(closed));
    ui.tap(u"Close Figure"_s);
    ui.tap(u"OK"_s);
    EXPECT_FALSE(ui.shows(u"BLDG:1"_s)) << "the closed figure is no longer the one measured";

    ui.run([&] { shoot(4); });
    EXPECT_THAT(figurePoints(), UnorderedElementsAre(ElementsAre("1", "2", "3", "1"), ElementsAre("4")));
    ASSERT_TRUE(figures.activeFigure());
    EXPECT_NE(figures.activeFigure()->number, closed);
}

} // namespace
