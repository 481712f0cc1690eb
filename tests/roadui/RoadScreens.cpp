#include "model/project/ProjectModel.h"
#include "platform/base/Strings.h"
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
