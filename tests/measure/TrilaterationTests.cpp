#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/ScriptedPeer.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "ui/controls/CGridCtrl.h"

namespace {

using testing::Optional;

/// Known points A on E 0, N 0 and B on E 100, N 0 (elevation 12.5 and 20).
class TrilaterationTool : public AppTest {
protected:
    void SetUp() override
    {
        m_station.switchCompensatorOff();
        bootWithProject();
        ui.run([] {
            for (const Pnt& point : {Pnt{0, 0, 12.5, u"A"_s}, Pnt{0, 100, 20, u"B"_s}})
                ASSERT_TRUE(CSvPnts::instance().StorePoint(point, {.role = SurveyRole::Control}));
        });
        menu(QStringList{"Measure Modes", "Trilateration"});
        ui.expectTitle("Trilateration");
        ui.type("First point", "A");
        ui.type("Second point", "B");
    }

    /// Types the new point's two distances.
    void typeDistances(const QString& first, const QString& second)
    {
        ui.tap("1st Distance");
        ui.type("Distance", first);
        ui.tap("OK");
        ui.tap("2nd Distance");
        ui.type("Distance", second);
        ui.tap("OK");
    }

    /// Adds a point on `side` with its two distances, and stores it under `name`.
    void addAndStore(const QString& name, const QString& side, const QString& first, const QString& second)
    {
        ui.tap("Add");
        ui.expectTitle("New Point");
        ui.type("Point", name);
        ui.tap(side);
        ui.tap("OK");
        typeDistances(first, second);
        ui.tap("Store");
    }

    FakeClock m_clock;
    SimulatedTotalStation m_station;
};

// A handheld laser on a port of its own gives each distance: its shot closes the distance dialog with it. A
// shot that comes back with no length is passed over, and the laser's next shot is still taken.
TEST_F(TrilaterationTool, ALaserShotGivesTheDistanceAndOneWithoutALengthIsPassedOver)
{
    ScriptedPeer laser;
    ASSERT_TRUE(connectHandheldLaser(ui, laser, 6));

    ui.tap("Add");
    ui.type("Point", "P1");
    ui.tap("OK");
    ui.tap("1st Distance");
    ui.expectTitle("Distance from the first point");
    laser.send("$PLTIT,HV,0.0,M,90,D,0.0,D,0.0,M*00\r\n");
    ui.settle();
    ui.expectTitle("Distance from the first point");
    laser.send("$PLTIT,HV,60,M,90,D,0.0,D,60,M*00\r\n");
    ui.waitUntil([this] { return ui.title() == u"Trilateration"_s; }, u"the laser's distance"_s);
    EXPECT_TRUE(ui.shows(u"60.000m"_s));
    ui.tap("Cancel");
    ui.answer("not stored", "Yes");
    ui.run([] { T2::instance().Disconnect(); });
}

using ScreenTrilateration = TrilaterationTool;

// Distances 60 and 80 on a 100 m baseline meet 36 m along it and 48 m off it, at A's elevation.
TEST_F(TrilaterationTool, StoresEachPointOnItsSideWithANoteOfHowItWasFound)
{
    addAndStore(u"P1"_s, u"Right of the line from the first point"_s, u"60"_s, u"80"_s);
    ui.expectTitle("Store Point");
    ui.tap("Store");
    addAndStore(u"P2"_s, u"Left of it"_s, u"60"_s, u"80"_s);
    ui.tap("Store");
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"P1"_s), Optional(IsAt(-48, 36)));
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"P2"_s), Optional(IsAt(48, 36)));
    EXPECT_EQ(CSvPnts::instance().GetPointCoords(u"P2"_s)->elev, 12.5);
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    const qsizetype note = raw.indexOf(u"--Trilateration from A 60.000 and B 80.000, Left"_s);
    EXPECT_GT(note, 0);
    EXPECT_GT(raw.indexOf(u"\nSP,PNP2,"_s), note) << "the note, then the point";

    // Circles that do not meet store nothing.
    addAndStore(u"P3"_s, u"Left of it"_s, u"30"_s, u"40"_s);
    EXPECT_EQ(ui.title(), "Trilateration");
    EXPECT_FALSE(CSvPnts::instance().GetPointCoords(u"P3"_s));
    ui.tap("Cancel");
    ui.answer("not stored", "Yes");
}

// The Side button swaps an open point to the other of the two solutions, 48 m left of the baseline in place
// of 48 m right of it; a stored point keeps its side.
TEST_F(TrilaterationTool, SideSwitchesAnOpenPointToTheOtherSolution)
{
    ui.tap("Add");
    ui.type("Point", "P1");
    ui.tap("Right of the line from the first point");
    ui.tap("OK");
    typeDistances("60", "80");
    CGridCtrl& grid = ui.grid();
    ASSERT_EQ(grid.GetItemText(0, 3), "Right");
    ui.tap("Side");
    EXPECT_EQ(grid.GetItemText(0, 3), "Left");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"P1"_s), Optional(IsAt(48, 36)));
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(0, 0)).center());
    ui.tap("Side");
    EXPECT_EQ(grid.GetItemText(0, 3), "Left") << "a stored point keeps its side";

    // A look at the map and back keeps the list.
    ui.tap("Map");
    EXPECT_NE(ui.title(), "Trilateration");
    ui.tap("Back");
    ui.expectTitle("Trilateration");
    EXPECT_EQ(ui.grid().GetItemText(0, 0), "P1");
    ui.tap("Cancel");
}

// The new point's code is chosen from the code library, which may add one; it stays the strip's code.
TEST_F(TrilaterationTool, NewPointTakesItsCodeFromTheCodeLibrary)
{
    ui.tap("Add");
    ui.expectTitle("New Point");
    ui.tap("No Code");
    ui.tap("New");
    ui.type("FENCE");
    ui.tap("OK");
    ui.tap("OK"); // the new code's style as it comes
    ui.tap("OK"); // the library, with FENCE chosen
    ui.expectTitle("New Point");
    ui.type("Point", "P1");
    ui.tap("OK");
    typeDistances("60", "80");
    ui.tap("Store");
    ui.tap("Store");
    EXPECT_EQ(CSvPnts::instance().GetPointCoords(u"P1"_s)->desc, "FENCE");
    EXPECT_EQ(CTYBaseApp::instance().GetTopoCode(), "FENCE");
    ui.tap("Cancel");
}

TEST_F(TrilaterationTool, WhatWasLeftInAnotherProjectIsNotOffered)
{
    addAndStore(u"P1"_s, u"Right of the line from the first point"_s, u"60"_s, u"80"_s);
    ui.tap("Cancel");
    ui.tap("Cancel");
    ui.answer("not stored", "Yes");

    // Back in the same project the entry is offered again; in another one it is gone.
    menu(QStringList{"Measure Modes", "Trilateration"});
    ui.answer("Discard the points of the last trilateration?", "No");
    EXPECT_EQ(ui.value("First point"), "A");
    ui.tap("Cancel");
    ui.answer("not stored", "Yes");

    createProject(u"Other"_s);
    menu(QStringList{"Measure Modes", "Trilateration"});
    ui.expectTitle("Trilateration");
    EXPECT_FALSE(ui.shows("Discard the points"));
    EXPECT_TRUE(ui.value("First point").isEmpty());
    EXPECT_FALSE(ui.shows("P1"));
    ui.tap("Cancel");
}

TEST_F(ScreenTrilateration, Dialog)
{
    ui.tap("Add");
    ui.checkScreen(u"new point"_s);
    ui.tap("Cancel");
    addAndStore(u"P1"_s, u"Right of the line from the first point"_s, u"60"_s, u"80"_s);
    ui.tap("Cancel");
    ui.checkScreen();
    ui.tap("Cancel");
    ui.answer("not stored", "Yes");
}

} // namespace
