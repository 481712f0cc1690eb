#include "model/project/ProjectModel.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "support/app/AppTest.h"

namespace {

using ScreenRoads = AppTest;

TEST_F(ScreenRoads, ListSettingsAndStart)
{
    bootWithProject(u"Screens"_s);
    menu({u"Roads"_s});
    ui.checkScreen(u"list"_s);
    ui.tap(u"New"_s);
    ui.tap(u"OK"_s);
    ui.checkScreen(u"settings"_s);
    ui.tap(u"Start Point"_s);
    ui.checkScreen(u"start"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Close"_s);
}

using Roads = AppTest;

TEST_F(Roads, StartFieldsWithoutCoordinatesMoveNothingAndDeleteForgetsTheRoad)
{
    bootWithProject(u"Start"_s);
    menu({u"Roads"_s});
    ui.tap(u"New"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Start Point"_s);
    ui.type(u"Northing"_s, u"\n"_s); // emptied: no position
    const AlignmentTY* road = ProjectModel::instance().document.roads.FindAlignment(u"Alignment 1"_s);
    ASSERT_TRUE(road);
    EXPECT_EQ(road->start.north, 0.0);
    EXPECT_EQ(road->start.east, 0.0);
    ui.tap(u"OK"_s);

    // A vertical alignment of a name that is taken is refused, not replaced.
    ui.tap(u"New Vertical"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Cancel"_s); // the profile editor
    ui.tap(u"New Vertical"_s);
    ui.type(u"Vertical 1"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"already"_s);
    ui.tap(u"OK"_s); // saves: something was made
    EXPECT_TRUE(projectFile(u"_User.xml"_s).contains("Alignment 1"));

    ui.tap(u"Alignment 1"_s);
    ui.tap(u"Delete"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ProjectModel::instance().GetCurrentAlignment(), nullptr);
    EXPECT_FALSE(projectFile(u"_User.xml"_s).contains("Alignment 1"));
    ui.tap(u"Close"_s);
}

} // namespace

namespace {

TEST_F(ScreenRoads, RoadStripStepsThroughTheRoads)
{
    bootWithProject(u"Strip"_s);
    ProjectModel& project = ProjectModel::instance();
    RoadDesign& roads = project.document.roads;
    const AlignmentTY* a = roads.AttachToGroup(u"Strip"_s, u"A"_s);
    const AlignmentTY* b = roads.AttachToGroup(u"Strip"_s, u"B"_s);
    const AlignmentTY* c = roads.AttachToGroup(u"Strip"_s, u"C"_s);
    ui.run([] { CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Roads); });
    ui.checkScreen(u"strip"_s);
    EXPECT_FALSE(ui.isEnabled(u"Manage Road"_s));
    for (const AlignmentTY* expected : {a, b, c}) {
        ui.tap(u"Select Next Road"_s);
        EXPECT_EQ(project.GetCurrentAlignment(), expected);
    }
    EXPECT_FALSE(ui.isEnabled(u"Select Next Road"_s));
    ui.tap(u"Select Previous Road"_s);
    ui.tap(u"Select Previous Road"_s);
    EXPECT_EQ(project.GetCurrentAlignment(), a);
    ui.tap(u"Select Previous Road"_s);
    EXPECT_EQ(project.GetCurrentAlignment(), nullptr);
    ui.tap(u"Close Roading Tool"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Topo);
}

} // namespace
