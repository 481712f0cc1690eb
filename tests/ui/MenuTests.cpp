/*
 * Tests the menu dialogs: the paged item menu, the popup, the smart menu and the colour chooser,
 * as well as the text viewer. Menus are opened directly, or started with ui.run when the call
 * waits for a choice; keys and taps then make the choice, and the test compares the id, line or
 * row that comes back. Several tests open the same menu again, so a choice must not linger from
 * the round before.
 */
#include "UiTest.h"
#include "ui/colours/CDlgKeyPadColor.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CTextDlg.h"
#include "ui/icons.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/menus/CMenuPopup.h"
#include "ui/menus/CSmartMenu.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

using Menus = UiTest;
using ScreenMenus = UiTest;

constexpr int kFirstId = 100;

// Ids are kFirstId plus the index, so an expected choice can be given as an index. The default of
// -1 matches no index and leaves the items enabled.
void fill(CMenu1Dlg& menu, int count, int disabled = -1)
{
    for (int index = 0; index < count; ++index)
        menu.AddItem(u"Item %1"_s.arg(index), kFirstId + index, Icon::Folder, index % 3 == 0,
                     index != disabled);
}

TEST_F(Menus, KeysReachAndChooseItems)
{
    // Item 2 is disabled throughout. Nine items fill two columns of five rows with the last cell
    // empty: in column order Right goes from 0 to 5, and in reading order Up from 1 wraps past the
    // empty cell to 7. Shortcuts count from 1 and go on with letters after 9, so 4 is item 3 and B
    // is item 10.
    const struct {
        const char* what;
        int items;
        bool columnOrder;
        std::vector<Qt::Key> keys;
        int chosen;
    } cases[] = {
        {"reading order", 9, false, {Qt::Key_Right, Qt::Key_Return}, 1},
        {"left column first", 9, true, {Qt::Key_Right, Qt::Key_Return}, 5},
        {"one column ignores the order", 5, true, {Qt::Key_Down, Qt::Key_Return}, 1},
        {"up wraps past the empty cell", 9, false, {Qt::Key_Right, Qt::Key_Up, Qt::Key_Return}, 7},
        {"a disabled item is skipped", 5, false, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 3},
        {"shortcuts ignore missing and disabled items", 5, false, {Qt::Key_9, Qt::Key_3, Qt::Key_4}, 3},
        {"letter shortcut", 12, false, {Qt::Key_B}, 10},
    };
    for (const auto& [what, items, columnOrder, keys, chosen] : cases) {
        SCOPED_TRACE(what);
        CMenu1Dlg menu;
        fill(menu, items, 2);
        menu.setColumnOrder(columnOrder);
        menu.setShortcuts(true);
        ui.open(menu);
        for (const Qt::Key key : keys)
            ui.press(key);
        EXPECT_EQ(ui.result(), DialogResult::Other);
        EXPECT_EQ(menu.GetSelectedId(), kFirstId + chosen);
    }
}

TEST_F(Menus, BottomButtonsAndEscapeEndTheMenu)
{
    CMenu1Dlg menu;
    fill(menu, 30);
    menu.SetButtonLayout(ButtonLayout::OkExtraCancel);
    menu.SetExtraButton(u"More"_s);

    ui.open(menu);
    ui.tap("Item 29");
    EXPECT_EQ(menu.selection(), 29);
    ui.open(menu);
    ui.press(Qt::Key_Escape);
    EXPECT_EQ(ui.result(), DialogResult::Cancel);
    // Escape must also clear the choice of item 29 made in the round before.
    EXPECT_EQ(menu.GetSelectedId(), CMenu1Dlg::kNoSelection);
    ui.open(menu);
    ui.press(Qt::Key_F1);
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    ui.open(menu);
    ui.tap("More");
    EXPECT_EQ(menu.GetSelectedId(), CMenu1Dlg::kExtraButtonId);
}

TEST_F(Menus, PopupCountsLinesAfterItsTitleAndStaysOnTheScreen)
{
    QStringList lines{"Title"};
    for (int line = 0; line < 20; ++line)
        lines << u"Line %1"_s.arg(line);
    CMenuPopup popup;
    popup.Fill(lines, true, 1);
    int chosen = 0;

    // The point lies so far to the lower right that the card has to be moved to fit inside the
    // popup.
    ui.run([&] { chosen = popup.Show(QPoint(795, 475)); });
    EXPECT_TRUE(popup.rect().contains(popup.findChild<QFrame*>("card")->geometry()));
    EXPECT_FALSE(ui.shows("Line 15"));
    ui.tap("Line 14");
    EXPECT_EQ(chosen, 14);

    ui.run([&] { chosen = popup.Show(); });
    // A tap in the corner, outside the card, dismisses the popup.
    ui.tap(popup, QPoint(2, 2));
    EXPECT_EQ(chosen, CMenuPopup::kDismissed);

    // By the keys: the arrows move from line to line, Enter chooses, Escape chooses nothing.
    CMenuPopup three;
    three.Fill({"First", "Second", "Third"});
    ui.run([&] { chosen = three.Show(); });
    ui.press(Qt::Key_Down);
    ui.press(Qt::Key_Down);
    ui.press(Qt::Key_Up);
    ui.press(Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
    ui.run([&] { chosen = three.Show(); });
    ui.press(Qt::Key_Escape);
    EXPECT_EQ(chosen, CMenuPopup::kDismissed);
}

TEST_F(Menus, SmartMenuGivesTheFocusedButtonOrTheSelectedRow)
{
    std::optional<int> chosen;
    CSmartMenu buttons;
    buttons.setLines({"Overwrite", "Rename", "Average"});
    ui.run([&] { chosen = buttons.choose(); });
    // Digits count from 0 here, unlike the shortcuts of CMenu1Dlg: 2 moves to the third button,
    // "Average", and OK then takes it. Tapping a button directly needs no OK.
    ui.press(Qt::Key_2);
    ui.tap("OK");
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(buttons.chosenText(), "Average");
    ui.run([&] { chosen = buttons.choose(); });
    ui.tap("Rename");
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(buttons.chosenText(), "Rename");

    CSmartMenu list;
    list.grid().InsertRow({"12"});
    list.grid().InsertRow({"12A"});
    list.grid().setSelectedRow(0);
    ui.run([&] { chosen = list.choose(); });
    // In the list form a tap just moves the selection away from row 0; OK is what returns it.
    ui.tap("12A");
    ui.tap("OK");
    EXPECT_EQ(chosen, 1);
    ui.run([&] { chosen = list.choose(); });
    ui.tap("Cancel");
    // Cancel gives an empty optional, replacing the 1 from the round before.
    EXPECT_FALSE(chosen);
}

TEST_F(Menus, ColourChooserProposesRedAndGivesTrueWhite)
{
    CDlgKeyPadColor chooser;
    ui.open(chooser);
    EXPECT_EQ(chooser.colour(), QColor(Qt::red));
    ui.tap("white");
    ui.tap("OK");
    EXPECT_EQ(chooser.colour(), QColor(Qt::white));
}

TEST_F(ScreenMenus, Pages)
{
    for (const int count : {4, 9, 24}) {
        CMenu1Dlg menu(u"Survey Tools"_s);
        fill(menu, count, 2);
        menu.setShortcuts(count == 9);
        ui.checkScreen(menu, QString::number(count));
    }
}

TEST_F(ScreenMenus, Popup)
{
    CMenuPopup popup;
    popup.Fill({"Search window", "Narrow", "Wide", "Full circle"}, true, 1);
    // The blank dialog is opened first so that the popup has something behind it.
    ui.open(blank);
    ui.run([&] { popup.Show(); });
    ui.checkScreen();
    ui.closeAll();
}

TEST_F(ScreenMenus, Colours)
{
    CDlgKeyPadColor chooser;
    ui.checkScreen(chooser);
}

TEST_F(ScreenMenus, ReportOpensAtItsEnd)
{
    CTextDlg viewer;
    const QString report = u"101      5000.000    1000.000     100.000  IRON PIN\n"_s.repeated(80) + "END";
    ui.run(
        [&] { viewer.ShowText(u"Stake Report"_s, report, CTextDlg::Buttons::AsSet, u"Store the point"_s); });
    const QScrollBar* bar = viewer.findChild<QPlainTextEdit*>()->verticalScrollBar();
    // Without this check the next one would also pass for a report short enough to fit, where both
    // values are 0.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // The keys page through it: Home to the top, Down a line, End to the bottom again.
    ui.press(Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    ui.press(Qt::Key_Down);
    // The scroll bar of a QPlainTextEdit counts lines, so one Down is exactly 1.
    EXPECT_EQ(bar->value(), 1);
    ui.press(Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 1);
    ui.press(Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    ui.checkScreen();
    ui.tap("Store the point");
    ui.tap("OK");
    EXPECT_TRUE(viewer.isChecked());
}

} // namespace
