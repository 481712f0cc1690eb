#include "features/groupcodes/CGroupCodeCollect.h"
#include "features/groupcodes/CGroupCodeToolbar.h"
#include "support/Testing.h"

namespace {

TEST(GroupCodeStrip, KeepsTheCurrentCodeOnTheMiddleButtonWherePossible)
{
    const struct {
        int items, current, first;
    } cases[] = {
        {5, 4, 2}, {5, 0, 0}, {5, 1, 0}, {5, 2, 1}, {5, 3, 2}, {2, 1, 0}, {1, 0, 0}, {0, -1, 0}, {12, 11, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGroupCodeToolbar::firstVisibleFor(c.items, c.current), c.first)
            << c.items << " items, current " << c.current;
}

CGroupCodeGroup groupOf(int items, CodePattern pattern)
{
    CGroupCodeGroup group;
    group.pattern = pattern;
    for (int i = 0; i < items; ++i)
        static_cast<void>(group.AddItem(QString::number(i), LineState::Line));
    return group;
}

TEST(CodeGroup, PatternsVisitTheCodesInTurn)
{
    const struct {
        CodePattern pattern;
        std::vector<int> visited; ///< from the first code on
    } cases[] = {
        {CodePattern::Stay, {0, 0, 0}},
        {CodePattern::BounceForward, {0, 1, 2, 2, 1, 0, 0, 1}},
        {CodePattern::BounceBackward, {0, 0, 1, 2, 2, 1}},
        {CodePattern::WrapForward, {0, 1, 2, 0, 1}},
        {CodePattern::WrapBackward, {0, 2, 1, 0, 2}},
        {static_cast<CodePattern>(7), {0, 0}},
    };
    for (const auto& c : cases) {
        CGroupCodeGroup group = groupOf(3, c.pattern);
        std::vector<int> visited;
        for (std::size_t i = 0; i < c.visited.size(); ++i, group.AdvanceIndex())
            visited.push_back(group.GetCurrentIndex());
        EXPECT_EQ(visited, c.visited) << static_cast<int>(c.pattern);
    }
}

TEST(CodeGroup, NamesAndCodesAreCheckedAndFiguresHeldByOneCodeOnly)
{
    CGroupCodeCollect groups = CGroupCodeCollect::BuildDefaultGroupCodes();
    ASSERT_EQ(groups.count(), 4);
    EXPECT_EQ(groups.GetCurrentGroup()->name, "Utilities");
    EXPECT_FALSE(groups.AddGroup(u"Road-2Lane"_s));
    EXPECT_FALSE(groups.AddGroup(u"road-2lane"_s));
    EXPECT_FALSE(groups.AddGroup(QString(26, u'g')));
    EXPECT_FALSE(groups.AddGroup(u"Curb (new)"_s));
    EXPECT_FALSE(groups.AddGroup(u"  "_s));
    EXPECT_EQ(groups.count(), 4);
    EXPECT_TRUE(groups.AddGroup(QString(25, u'g')));
    EXPECT_EQ(groups.GetCurrentIndex(), 4);

    CGroupCodeGroup& group = *groups.GetCurrentGroup();
    EXPECT_TRUE(group.AddItem(u" C/L "_s, LineState::Line));
    EXPECT_FALSE(group.AddItem(u"C,L"_s, LineState::Line));
    EXPECT_FALSE(group.AddItem(u"C\"L"_s, LineState::Line));
    EXPECT_FALSE(group.AddItem(QString(26, u'c'), LineState::Line));
    EXPECT_TRUE(group.AddItem(QString(25, u'c'), LineState::None));
    ASSERT_EQ(group.count(), 2);
    EXPECT_EQ(group.items()[0].code, "C/L");

    EXPECT_TRUE(group.SetFigureNumber(1, 7));
    EXPECT_EQ(group.items()[1].lineState, LineState::Line) << "a figure needs a line";
    EXPECT_FALSE(group.SetFigureNumber(0, 7));
    EXPECT_EQ(group.items()[0].figure, 0);
    EXPECT_TRUE(group.SetFigureNumber(1, 0));
    EXPECT_EQ(group.items()[1].lineState, LineState::None);
    EXPECT_TRUE(group.SetFigureNumber(0, 7));
}

} // namespace
