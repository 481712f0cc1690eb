#include "features/groupcodes/CGroupCodeCollect.h"
#include "features/groupcodes/CGroupCodeEngine.h"
#include "features/groupcodes/CGroupCodeToolbar.h"
#include "features/groupcodes/GroupCodeDefaults.h"
#include "services/CTYBaseMainFrame.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "ui/controls/CGridCtrl.h"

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

namespace {

using GroupCodeStripInAProject = AppTest;

QStringList codesOf(const CGroupCodeGroup& group)
{
    QStringList codes;
    for (const CGroupCodeItem& item : group.items())
        codes << item.code;
    return codes;
}

} // namespace

// The editor's rows: the arrows move a code up or down, the bin deletes it, the line cell steps its line
// through straight, arc and spline to none. The strip then shows three codes at a time, scrolls, takes the
// code tapped, and its Line button joins the current code by a line or stops it.
TEST_F(GroupCodeStripInAProject, TheEditorsRowsAndTheStripsButtons)
{
    bootWithProject();
    openCodeGroup(ui, u"Road-4Lane"_s);
    ui.tap(u"Groups"_s);
    ui.expectTitle(u"Code Groups"_s);
    CGridCtrl& grid = ui.grid();
    const auto tapCell = [&](int row, int column) {
        ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(row, column)).center());
    };
    enum { Bin, Up, Down, LineCell };
    tapCell(3, Up); // E/ASPH FL C/L LL LL FL E/ASPH
    tapCell(6, Bin);
    ui.answer(u"Delete the code E/ASPH from this group?"_s, u"Yes"_s); // E/ASPH FL C/L LL LL FL
    tapCell(0, Down);                                                  // FL E/ASPH C/L LL LL FL
    tapCell(5, Down);                                                  // the last stays last
    tapCell(2, LineCell);                                              // C/L: straight to arc
    ui.tap(u"OK"_s);

    const CGroupCodeEngine& engine = *CGroupCodeEngine::find();
    const CGroupCodeGroup& group = *engine.GetCurrentGroup();
    EXPECT_EQ(group.name, u"Road-4Lane"_s);
    EXPECT_EQ(codesOf(group), QStringList({u"FL"_s, u"E/ASPH"_s, u"C/L"_s, u"LL"_s, u"LL"_s, u"FL"_s}));
    ASSERT_EQ(group.GetCurrentIndex(), 2) << "the row tapped last is current";
    EXPECT_EQ(group.items()[2].lineState, LineState::ArcPoint);

    // C/L is current, in the middle of E/ASPH, C/L and LL.
    EXPECT_TRUE(ui.isChecked(u"Arc"_s));
    ui.tap(u"Line"_s);
    EXPECT_EQ(engine.GetCurrentItem()->lineState, LineState::Line);
    EXPECT_TRUE(ui.isChecked(u"Line"_s));
    EXPECT_FALSE(ui.isChecked(u"Arc"_s));
    ui.tap(u"Line"_s);
    EXPECT_EQ(engine.GetCurrentItem()->lineState, LineState::None) << "a second tap stops the line";
    ui.expectText(u"C/L\nNo line"_s);

    EXPECT_TRUE(ui.isEnabled(u"Earlier codes"_s));
    ui.tap(u"Later codes"_s);
    ui.tap(u"Later codes"_s);
    EXPECT_FALSE(ui.isEnabled(u"Later codes"_s));
    EXPECT_FALSE(ui.shows(u"E/ASPH\nNew line"_s)) << "the last three codes are shown";
    ui.tap(u"FL\nNew line"_s);
    EXPECT_EQ(engine.GetCurrentGroup()->GetCurrentIndex(), 5);
    EXPECT_EQ(engine.GetCurrentCode().value_or(QString()), u"FL"_s) << "the next point takes the code tapped";
    // Back by one from the last three: C/L, LL and LL.
    ui.tap(u"Earlier codes"_s);
    EXPECT_TRUE(ui.shows(u"C/L\nNo line"_s)) << ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(ui.isEnabled(u"Later codes"_s));
    EXPECT_EQ(engine.GetCurrentGroup()->GetCurrentIndex(), 5) << "scrolling chooses no code";
    ui.tap(u"Close"_s);
}

// Delete Group takes the group out of the project; with its box ticked, out of the defaults too, so that a
// new project no longer starts with it. Unticked, the defaults keep it.
TEST_F(GroupCodeStripInAProject, ADeletedGroupLeavesTheDefaultsOnlyWhenAsked)
{
    bootWithProject();
    const auto has = [](const CGroupCodeCollect& groups, const QString& name) {
        return groups.FindGroup(name).has_value();
    };
    const auto deleteGroup = [&](const QString& name, bool fromDefaults) {
        openCodeGroup(ui, name);
        ui.tap(u"Groups"_s);
        ui.tap(u"Delete Group"_s);
        ui.expectText(u"Delete the group "_s + name + u"?"_s);
        ui.setChecked(u"Also delete it from the defaults"_s, fromDefaults);
        ui.tap(u"OK"_s);
        ui.tap(u"OK"_s);
    };
    ASSERT_TRUE(has(GroupCodeDefaults::instance().collection(), u"Road-4Lane"_s));
    ASSERT_TRUE(has(GroupCodeDefaults::instance().collection(), u"Road-2Lane"_s));

    deleteGroup(u"Road-4Lane"_s, true);
    EXPECT_FALSE(has(CGroupCodeEngine::find()->collection(), u"Road-4Lane"_s));
    EXPECT_FALSE(has(GroupCodeDefaults::instance().collection(), u"Road-4Lane"_s));
    deleteGroup(u"Road-2Lane"_s, false);
    EXPECT_FALSE(has(CGroupCodeEngine::find()->collection(), u"Road-2Lane"_s));
    EXPECT_TRUE(has(GroupCodeDefaults::instance().collection(), u"Road-2Lane"_s));

    ui.tap(u"Close"_s);
    createProject(u"Next"_s);
    EXPECT_FALSE(has(CGroupCodeEngine::find()->collection(), u"Road-4Lane"_s));
    EXPECT_TRUE(has(CGroupCodeEngine::find()->collection(), u"Road-2Lane"_s));
}

// The pattern chosen in Code Groups is the group's, and it is still the group's when the project is opened
// again.
TEST_F(GroupCodeStripInAProject, ThePatternChosenIsKeptWithTheGroup)
{
    bootWithProject();
    const struct {
        const char* caption;
        CodePattern pattern;
    } cases[] = {
        {"Forward", CodePattern::WrapForward},
        {"Backward", CodePattern::WrapBackward},
        {"Stay", CodePattern::Stay},
    };
    for (const auto& [caption, pattern] : cases) {
        SCOPED_TRACE(caption);
        openCodeGroup(ui, u"Road-4Lane"_s);
        ui.tap(u"Groups"_s);
        ui.tap(QString::fromLatin1(caption));
        EXPECT_TRUE(ui.isChecked(QString::fromLatin1(caption)));
        ui.tap(u"OK"_s);
        ui.tap(u"Close"_s);
        restart();
        const CGroupCodeGroup* group = CGroupCodeEngine::find()->GetCurrentGroup();
        ASSERT_TRUE(group);
        EXPECT_EQ(group->name, u"Road-4Lane"_s);
        EXPECT_EQ(group->pattern, pattern);
    }
}

// A new code of a group may come from the code library: a code that joins its points there joins them by a
// line in the group too.
TEST_F(GroupCodeStripInAProject, ANewCodeChosenFromTheLibraryTakesItsLine)
{
    bootWithProject();
    openCodeGroup(ui, u"Road-4Lane"_s);
    ui.tap(u"Groups"_s);
    ui.tap(u"New Code"_s);
    ui.tap(u"Choose from the code library"_s);
    ui.tap(u"New"_s);
    ui.type(u"FENCE"_s);
    ui.tap(u"OK"_s);
    ui.setChecked(u"Join the points with a line"_s, true);
    ui.tap(u"OK"_s);
    ui.type(u"Code"_s, u"FENCE"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.value(u"Code"_s), u"FENCE"_s);
    EXPECT_TRUE(ui.isChecked(u"Line"_s));
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);

    const CGroupCodeGroup& group = *CGroupCodeEngine::find()->GetCurrentGroup();
    ASSERT_FALSE(group.items().empty());
    EXPECT_EQ(group.items().back().code, u"FENCE"_s);
    EXPECT_EQ(group.items().back().lineState, LineState::Line);
    ui.tap(u"Close"_s);
}

// Leaving the program while the strip is up ends group coding with the project: started again, the project
// has the group that was chosen, and the strip codes with it once shown.
TEST_F(GroupCodeStripInAProject, TheGroupChosenOutlivesLeavingTheProgramUnderTheStrip)
{
    bootWithProject();
    openCodeGroup(ui, u"Road-4Lane"_s);
    ASSERT_TRUE(ui.shows(u"Later codes"_s));
    restart();
    const CGroupCodeEngine* engine = CGroupCodeEngine::find();
    ASSERT_TRUE(engine);
    EXPECT_FALSE(engine->isActive());
    ASSERT_TRUE(engine->GetCurrentGroup());
    EXPECT_EQ(engine->GetCurrentGroup()->name, u"Road-4Lane"_s);
    ui.run([] { CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::GroupCodes); });
    EXPECT_TRUE(engine->isActive());
    ui.tap(u"Close"_s);
    EXPECT_FALSE(engine->isActive());
}
