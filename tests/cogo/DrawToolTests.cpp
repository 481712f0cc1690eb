#include "features/linework/CFigures.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "support/Near.h"
#include "support/app/AppTest.h"

namespace {

class DrawTool : public AppTest {
protected:
    void openAt(double north, double east)
    {
        bootWithProject();
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint(Pnt{.north = north, .east = east, .elev = 5, .name = u"1"_s}));
        menu({u"Survey Tools"_s, u"Draw"_s});
        ui.choose(u"Drawing"_s, u"Line"_s);
        ui.type(u"From"_s, u"1\n"_s);
    }
    static const CgPoint* point(const QString& name) { return CSvPnts::instance().GetPoint(name); }
    static std::size_t nodes()
    {
        const auto all = CFigures::instance().figures();
        return all.empty() ? 0 : all.back()->nodes.size();
    }
};

TEST_F(DrawTool, StrokesChainAndUndoTakesBackWhatTheyStored)
{
    openAt(0, 0);
    ui.type(u"Direction"_s, u"90"_s);
    ui.type(u"Distance"_s, u"10\n"_s);
    ui.tap(u"Store"_s);
    // 10 east of 1, at its elevation, joined by a line; the next stroke starts there.
    ASSERT_TRUE(point(u"2"_s));
    EXPECT_THAT(point(u"2"_s)->coords(), IsAt(0, 10));
    EXPECT_EQ(point(u"2"_s)->role, SurveyRole::Entered);
    EXPECT_EQ(nodes(), 2U);
    EXPECT_EQ(ui.value(u"From"_s), u"2"_s);
    EXPECT_TRUE(projectFile(u".raw"_s).contains("OB,OP1,FP2,")) << projectFile(u".raw"_s).toStdString();

    // A quarter turning right of radius 10 from east: the centre south of 2, the end at N-10 E20.
    ui.choose(u"Drawing"_s, u"Arc"_s);
    ui.type(u"Radius"_s, u"10"_s);
    ui.type(u"Delta"_s, u"90\n"_s);
    ui.tap(u"Store"_s);
    ASSERT_TRUE(point(u"3"_s) && point(u"4"_s));
    EXPECT_THAT(point(u"3"_s)->coords(), IsAt(-10, 10));
    EXPECT_THAT(point(u"4"_s)->coords(), IsAt(-10, 20));
    EXPECT_EQ(nodes(), 4U);
    // Leaving the arc heading south.
    EXPECT_EQ(ui.value(u"Direction"_s), u"180°00'00\""_s);

    ui.tap(u"Undo"_s);
    EXPECT_FALSE(point(u"3"_s)) << "the centre it stored goes";
    EXPECT_FALSE(point(u"4"_s));
    EXPECT_EQ(nodes(), 2U);
    EXPECT_EQ(ui.value(u"From"_s), u"2"_s);
    ui.tap(u"Close"_s);
}

TEST_F(DrawTool, AnExistingPointIsTakenOverAndUndoLeavesIt)
{
    openAt(0, 0);
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 0, .east = 10, .elev = 5, .name = u"7"_s}));
    ui.type(u"Direction"_s, u"90"_s);
    ui.type(u"Distance"_s, u"10.0004\n"_s);
    ui.tap(u"Store"_s);
    ui.answer(u"A point lies there already"_s, u"Yes"_s);
    EXPECT_FALSE(point(u"2"_s));
    EXPECT_EQ(ui.value(u"From"_s), u"7"_s);
    EXPECT_EQ(nodes(), 2U);
    ui.tap(u"Undo"_s);
    EXPECT_TRUE(point(u"7"_s)) << "a point that the stroke only used stays";
    EXPECT_EQ(nodes(), 0U);
}

using ScreenDraw = DrawTool;

TEST_F(ScreenDraw, LineAndArc)
{
    openAt(0, 0);
    ui.type(u"Direction"_s, u"45"_s);
    ui.type(u"Distance"_s, u"20\n"_s);
    ui.checkScreen(u"line"_s);
    ui.choose(u"Drawing"_s, u"Arc"_s);
    ui.checkScreen(u"arc"_s);
}

} // namespace
