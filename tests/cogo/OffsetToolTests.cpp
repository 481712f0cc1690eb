#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ProgramSettings.h"
#include "support/Near.h"
#include "support/app/AppTest.h"

#include <QApplication>

namespace {

class OffsetTools : public AppTest {
protected:
    void bootWithPoints()
    {
        bootWithProject();
        CSvPnts& store = CSvPnts::instance();
        ASSERT_TRUE(store.StorePoint(Pnt{.north = 0, .east = 0, .elev = 10, .name = u"1"_s}));
        ASSERT_TRUE(store.StorePoint(Pnt{.north = 100, .east = 0, .elev = 20, .name = u"2"_s}));
        ASSERT_TRUE(store.StorePoint(Pnt{.north = 50, .east = 50, .name = u"3"_s}));
        // The tools are measurement modes, offered while the total station is not yet set up.
        ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
        ui.tap(u"Demo"_s);
        ui.choose(u"Profile"_s, u"Total Station Demo"_s);
        ui.tap(u"Connect"_s);
    }
    static const CgPoint* point(const QString& name) { return CSvPnts::instance().GetPoint(name); }
    /// Opens the baseline tool on the line from 1 to 2, at station 25 and offset 4, the offset not yet
    /// committed. Enter commits each end while Store cannot act yet.
    void openBaseline()
    {
        menu({u"Measure Modes"_s, u"Baseline Tool"_s});
        ui.type(u"Start"_s, u"1\n"_s);
        ui.type(u"End"_s, u"2\n"_s);
        ui.type(u"Station"_s, u"25"_s);
        ui.type(u"Offset"_s, u"4"_s);
    }
};

TEST_F(OffsetTools, BaselinePointsLeftAndRightOfALine)
{
    bootWithPoints();
    openBaseline();
    // Enter in the offset, with both ends known, stores as the Store button does. The dialog proposes the
    // next point's name and the baseline's own description.
    ui.press(Qt::Key_Return);
    ui.expectTitle(u"Store Point"_s);
    EXPECT_EQ(ui.value(u"Code"_s), u"BASELINE"_s);
    EXPECT_FALSE(ui.value(u"Point"_s).isEmpty());
    // The line runs north: 4 left of station 25 is N25 E-4, its elevation a quarter of the way up, 12.5.
    ui.type(u"Point"_s, u"10"_s);
    ui.tap(u"Store"_s);
    ASSERT_TRUE(point(u"10"_s));
    EXPECT_THAT(point(u"10"_s)->coords(), IsAt(25, -4));
    EXPECT_THAT(point(u"10"_s)->coords(), HasElevation(12.5));
    EXPECT_EQ(point(u"10"_s)->desc, u"BASELINE"_s);
    ui.tap(u"Right"_s);
    ui.tap(u"Store Point"_s);
    ui.type(u"Point"_s, u"11"_s);
    ui.tap(u"Store"_s);
    EXPECT_THAT(point(u"11"_s)->coords(), IsAt(25, 4));
    const QByteArray raw = projectFile(u".raw"_s);
    const qsizetype note = raw.indexOf("--Baseline 1-2: station 25.000, offset 4.000");
    EXPECT_GE(note, 0) << raw.toStdString();
    EXPECT_LT(note, raw.indexOf("SP,PN11,"));
    ui.tap(u"Close Baseline Tool"_s);
}

// An end tapped on the map fills its field, and the focus moves on to the value beside it.
TEST_F(OffsetTools, BaselineEndsTappedOnTheMapMoveOnToTheirValues)
{
    bootWithPoints();
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    menu({u"Measure Modes"_s, u"Baseline Tool"_s});
    for (const auto& [field, name, next] :
         {std::tuple{u"Start"_s, u"1"_s, u"Station"_s}, std::tuple{u"End"_s, u"2"_s, u"Offset"_s}}) {
        ui.control(field).setFocus();
        tapPointOnMap(name);
        EXPECT_EQ(ui.value(field), name);
        EXPECT_EQ(QApplication::focusWidget(), &ui.control(next)) << next.toStdString();
    }
    ui.tap(u"Close Baseline Tool"_s);
}

// Closing the baseline tool counts as the station setup for the assistant, when the assistant is in use.
TEST_F(OffsetTools, ClosingTheBaselineToolEndsTheSetupAssistant)
{
    bootWithPoints();
    ProgramSettings& settings = ProgramSettings::instance();
    for (const bool assistant : {false, true}) {
        SCOPED_TRACE(assistant);
        settings.useAssistantOnOpen = assistant;
        settings.setupAsked = false;
        menu({u"Measure Modes"_s, u"Baseline Tool"_s});
        ui.tap(u"Close Baseline Tool"_s);
        EXPECT_EQ(settings.setupAsked, assistant);
    }
}

TEST_F(OffsetTools, APointBelowAnotherAndNoneBelowAPointWithoutElevation)
{
    bootWithPoints();
    menu({u"Measure Modes"_s, u"Depth Below Point"_s});
    ui.tap(u"Select point"_s);
    ui.type(u"Point"_s, u"2"_s);
    ui.tap(u"OK"_s);
    ui.type(u"Depth"_s, u"2.5"_s);
    ui.tap(u"Store"_s);
    ui.type(u"Point"_s, u"20"_s);
    ui.tap(u"Store"_s);
    // 20 - 2.5 below point 2.
    ASSERT_TRUE(point(u"20"_s));
    EXPECT_THAT(point(u"20"_s)->coords(), IsAt(100, 0));
    EXPECT_THAT(point(u"20"_s)->coords(), HasElevation(17.5));
    const QByteArray raw = projectFile(u".raw"_s);
    EXPECT_LT(raw.indexOf("--OS,OP2,FP20,ND0.000,ED0.000,LD2.500"), raw.indexOf("SP,PN20,"));
    EXPECT_GE(raw.indexOf("--OS,OP2,FP20"), 0) << raw.toStdString();
    // The selection stays: a negative depth stores a further point above the same one.
    ui.type(u"Depth"_s, u"-1.25"_s);
    ui.tap(u"Store"_s);
    ui.type(u"Point"_s, u"21"_s);
    ui.tap(u"Store"_s);
    ASSERT_TRUE(point(u"21"_s));
    EXPECT_THAT(point(u"21"_s)->coords(), IsAt(100, 0));
    EXPECT_THAT(point(u"21"_s)->coords(), HasElevation(21.25));
    EXPECT_TRUE(projectFile(u".raw"_s).contains("--OS,OP2,FP21,ND0.000,ED0.000,LD-1.250"));

    // Point 3 has no elevation, so there is nothing to measure down from: refused, nothing stored or
    // journalled.
    ui.tap(u"2"_s);
    ui.type(u"Point"_s, u"3"_s);
    ui.tap(u"OK"_s);
    const int before = CSvPnts::instance().GetPointCount();
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Vertical Offset"_s);
    ui.answer(u"Point 3 has no elevation"_s);
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), before);
    EXPECT_FALSE(projectFile(u".raw"_s).contains("--OS,OP3,"));
    ui.tap(u"Close"_s);
}

} // namespace

namespace {

using ScreenOffsetTools = OffsetTools;

TEST_F(ScreenOffsetTools, BaselineAndVerticalOffset)
{
    bootWithPoints();
    openBaseline();
    ui.press(Qt::Key_Tab);
    ui.checkScreen(u"baseline"_s);
    ui.tap(u"Close Baseline Tool"_s);
    menu({u"Measure Modes"_s, u"Depth Below Point"_s});
    ui.checkScreen(u"vertical"_s);
}

} // namespace
