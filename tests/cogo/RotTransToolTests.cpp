#include "cogo/CogoTools.h"
#include "cogo/transform/CPageRotTrans.h"
#include "instrument/ts/COrientate.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/JournalBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "view/KRVView.h"

namespace {

class RotTransTool : public AppTest {
protected:
    void bootWithPoints()
    {
        bootWithProject();
        CSvPnts& store = CSvPnts::instance();
        ASSERT_TRUE(store.StorePoint(Pnt{.north = 0, .east = 0, .elev = 0, .name = u"O"_s}));
        ASSERT_TRUE(store.StorePoint(Pnt{.north = 100, .east = 0, .elev = 5, .name = u"1"_s},
                                     {.role = SurveyRole::Measured, .dtm = DtmAttribute::Excluded}));
        ASSERT_TRUE(store.StorePoint(Pnt{.north = 100, .east = 0, .name = u"2"_s}));
    }

    static const CgPoint& point(const QString& name) { return *CSvPnts::instance().GetPoint(name); }
};

TEST_F(RotTransTool, RotatesAndShiftsARangeThenUndoPutsBackOnlyTheCoordinates)
{
    bootWithPoints();
    // A line was being built when the points were moved.
    CTYBaseApp::instance().SetLineMode(FigureLineMode::Straight);
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s});
    ui.type(u"Origin"_s, u"O"_s);
    ui.type(u"Angle"_s, u"90"_s);
    ui.tap(u"Translate"_s);
    ui.type(u"Northing"_s, u"10"_s);
    ui.type(u"Elevation"_s, u"1"_s);
    ui.tap(u"Apply"_s);
    ui.type(u"1-2"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"2 points were moved"_s);
    // N100 E0 turned 90 degrees about N0 E0 lies at N0 E100; shifted N+10, Z+1: N10 E100 Z6.
    EXPECT_THAT(point(u"1"_s).coords(), IsAt(10, 100));
    EXPECT_THAT(point(u"1"_s).coords(), HasElevation(6));
    EXPECT_THAT(point(u"2"_s).coords(), IsAt(10, 100));
    EXPECT_FALSE(defined(point(u"2"_s).elev)) << "a point without elevation stays without one";
    // The origin is not in the range and stays.
    EXPECT_THAT(point(u"O"_s).coords(), IsAt(0, 0));
    const QByteArray raw = projectFile(u".raw"_s);
    EXPECT_TRUE(raw.contains("--Rotate/translate/scale")) << raw.toStdString();
    EXPECT_TRUE(raw.contains("AP,PN1,N 10.0000,E 100.0000,EL6.0000")) << raw.toStdString();
    // The moved line is not continued by the next point stored.
    EXPECT_EQ(CTYBaseApp::instance().GetLineMode(), FigureLineMode::None);

    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"Undo Last Transformation"_s});
    ui.answer(u"Put the points of the last run back"_s, u"Yes"_s);
    ui.answer(u"2 points were put back"_s);
    EXPECT_THAT(point(u"1"_s).coords(), IsAt(100, 0));
    EXPECT_THAT(point(u"1"_s).coords(), HasElevation(5));
    EXPECT_EQ(point(u"1"_s).role, SurveyRole::Measured);
    EXPECT_EQ(point(u"1"_s).dtmAttribute, DtmAttribute::Excluded);
    EXPECT_FALSE(defined(point(u"2"_s).elev));
    EXPECT_FALSE(CogoTools::instance().HasTransformedPoints());
}

TEST_F(RotTransTool, NothingToDoChangesNothingAndCancellingTheRangeKeepsTheDialog)
{
    bootWithPoints();
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s});
    ui.tap(u"Apply"_s);
    ui.type(u"1-2"_s);
    ui.tap(u"Cancel"_s);
    ui.expectTitle(u"Rotate/Translate/Scale"_s);
    ui.tap(u"Apply"_s);
    ui.type(u"1-2"_s);
    ui.tap(u"OK"_s);
    // No rotation, shift or scale: the dialog closes and nothing is journalled.
    ui.expectTitle(u"Rotate/Translate"_s);
    EXPECT_FALSE(projectFile(u".raw"_s).contains("AP,"));
    EXPECT_THAT(point(u"1"_s).coords(), IsAt(100, 0));
}

// A reference point that the project does not have is named, and the run waits for it: nothing moves and
// nothing is journalled, whichever part needed it.
TEST_F(RotTransTool, AReferencePointNotInTheProjectMovesNothing)
{
    bootWithPoints();
    const struct {
        const char16_t* tab;
        const char16_t* field;
        const char16_t* value;
    } cases[] = {
        {u"Rotate", u"Angle", u"10"},
        {u"Translate", u"From point", u"O"},
        {u"Translate", u"To point", u"1"},
        {u"Scale", u"Scale factor", u"2"},
    };
    for (const auto& c : cases) {
        const QString tab = QString::fromUtf16(c.tab);
        SCOPED_TRACE(tab.toStdString() + " " + QString::fromUtf16(c.field).toStdString());
        if (&c == cases) {
            menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s});
        } else {
            ui.tap(u"By Entered Values"_s);
            ui.answer(u"Clear the values entered last time?"_s, u"Yes"_s);
        }
        // The rotation's origin mistyped beside a shift that needs no point.
        ui.tap(u"Translate"_s);
        ui.type(u"Northing"_s, u"10"_s);
        ui.tap(tab);
        ui.type(QString::fromUtf16(c.field), QString::fromUtf16(c.value));
        const QString wrong = tab == u"Translate"_s && QString::fromUtf16(c.field) == u"From point"_s
                                  ? u"To point"_s
                              : tab == u"Translate"_s ? u"From point"_s
                                                      : u"Origin"_s;
        ui.type(wrong, u"O9"_s);
        ui.tap(u"Apply"_s);
        ui.answer(u"The project has no point \"O9\"."_s);
        ui.expectTitle(u"Rotate/Translate/Scale"_s);
        EXPECT_THAT(point(u"1"_s).coords(), IsAt(100, 0));
        ui.tap(u"Cancel"_s);
    }
    const QByteArray raw = projectFile(u".raw"_s);
    EXPECT_FALSE(raw.contains("Rotate/translate/scale")) << raw.toStdString();
    EXPECT_FALSE(raw.contains("AP,")) << raw.toStdString();
}

// Moving the station takes the setup, its marks and the position arrow off the map.
TEST_F(RotTransTool, MovingTheStationDropsTheSetup)
{
    bootWithPoints();
    ProgramSettings::instance().instrumentType = InstrumentType::TotalStationDemo;
    COrientate& setup = TraverseCtrlBase::instance().GetSetup();
    setup.SetOccupiedPoint(u"1"_s);
    setup.SetBacksightPoint(u"O"_s);
    setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
    auto& view = static_cast<KRVView&>(MapViewBase::instance());
    view.UpdatePositionArrow({.point = {50, 50, 0}});
    ASSERT_TRUE(view.positionArrow().position());

    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s});
    ui.tap(u"Translate"_s);
    ui.type(u"Northing"_s, u"10"_s);
    ui.tap(u"Apply"_s);
    ui.type(u"1"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"1 point was moved."_s);
    ui.answer(u"Set up the instrument again"_s);
    EXPECT_THAT(point(u"1"_s).coords(), IsAt(110, 0));
    EXPECT_TRUE(TraverseCtrlBase::instance().GetSetup().occupiedName.isEmpty());
    EXPECT_FALSE(view.positionArrow().position());
}

// The last run belongs to the project whose points it moved: another project has nothing to undo.
TEST_F(RotTransTool, AnotherProjectHasNoTransformationToUndo)
{
    bootWithPoints();
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s});
    ui.type(u"Origin"_s, u"O"_s);
    ui.type(u"Angle"_s, u"90"_s);
    ui.tap(u"Apply"_s);
    ui.type(u"2"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"moved"_s);
    ASSERT_TRUE(CogoTools::instance().HasTransformedPoints());

    createProject(u"B"_s);
    EXPECT_FALSE(CogoTools::instance().HasTransformedPoints());
    menu({u"Calculations"_s, u"Rotate/Translate"_s});
    EXPECT_FALSE(ui.shows(u"Undo Last Transformation"_s));
    // Nor does the tool's own Undo reach back into the project before. The values entered stay while the
    // program runs, into another project too, unless the surveyor clears them.
    ui.tap(u"By Entered Values"_s);
    ui.answer(u"Clear the values entered last time?"_s, u"No"_s);
    EXPECT_EQ(ui.value(u"Origin"_s), u"O"_s);
    EXPECT_EQ(ui.value(u"Angle"_s), u"90°00'00\""_s);
    ui.tap(u"Undo"_s);
    ui.answer(u"No run is left to undo."_s);
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"2"_s));
}

using ScreenRotTrans = RotTransTool;

TEST_F(ScreenRotTrans, Tabs)
{
    bootWithPoints();
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s});
    ui.checkScreen(u"rotate"_s);
    ui.tap(u"Translate"_s);
    ui.checkScreen(u"translate"_s);
}

// The next point id is the first free name after the point the journal names last, before and after the
// project is opened again: an undone point's name is free again, and moving a point keeps numbering on.
TEST_F(RotTransTool, TheNextPointIdIsTheSameAfterReopeningAnUndoAndAMove)
{
    bootWithProject();
    // As a measured point is stored: under the next id, journalled, and the id advanced.
    const auto storeNext = [] {
        TraverseCtrlBase& traverse = TraverseCtrlBase::instance();
        const Pnt point{.north = 100,
                        .east = traverse.GetNextPointId().toDouble(),
                        .elev = 1,
                        .name = traverse.GetNextPointId()};
        ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
        JournalBase::instance().WriteStorePoint(point);
        traverse.SetNextPointId(point.name);
    };
    for (int i = 0; i < 6; ++i)
        storeNext();
    ASSERT_EQ(TraverseCtrlBase::instance().GetNextPointId(), u"7"_s);
    menu({u"Survey Tools"_s, u"Undo Last Point"_s});
    ui.answer(u"6"_s, u"Yes"_s);
    EXPECT_EQ(TraverseCtrlBase::instance().GetNextPointId(), u"6"_s);
    restart();
    EXPECT_EQ(TraverseCtrlBase::instance().GetNextPointId(), u"6"_s) << "after reopening";

    storeNext();
    storeNext();
    rotateByEnteredValues(ui, u"1"_s, u"90"_s, u"3"_s);
    ui.answer(u"1 point"_s);
    EXPECT_EQ(TraverseCtrlBase::instance().GetNextPointId(), u"8"_s);
    restart();
    EXPECT_EQ(TraverseCtrlBase::instance().GetNextPointId(), u"8"_s) << "after reopening";
}

} // namespace
