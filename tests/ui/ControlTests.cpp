/*
 * Drives the program's own controls as a user would: the combo box, fields with units, the
 * scrolling form, the grid, the option tree and the button row. Most tests put a control on the
 * fixture's blank dialog, open it, tap and type through the ui driver, and then read the control
 * or the variable bound to it. Bound variables are written when a field is committed, by leaving
 * it or by OK, so the order of key presses and checks matters. The project's units come from the
 * fixture's utility object and are set before a field is made. The last two tests check whole
 * screens.
 */
#include "UiTest.h"
#include "platform/base/Defined.h"
#include "support/ui/FingerDrag.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/optiontree/COptionTree.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using testing::ElementsAre;

namespace {

using Controls = UiTest;
using ScreenControls = UiTest;

TEST_F(Controls, ComboSelectsByValue)
{
    CComboEx combo;
    int chosen = 0;
    QObject::connect(&combo, &CComboEx::chosen, [&] { ++chosen; });
    EXPECT_EQ(combo.GetSelItemData(), CComboEx::kNoSelection);

    combo.AddItem(u"none"_s, 0);
    // No entry holds 7. Over the first entry and both requests the signal may come once only, so
    // repeating a request is silent.
    combo.SelectItemData(7);
    combo.SelectItemData(7);
    EXPECT_EQ(chosen, 1);

    combo.AddItem(u"four"_s, 4);
    combo.AddItem(u"six"_s, 6);
    // 5 lies as far from 4 as from 6, and the tie goes to 4.
    combo.SelectItemData(5, CComboEx::Match::Nearest);
    EXPECT_EQ(combo.GetSelText(), "four");
    // A plain request for a value that is absent keeps the current entry; the OrFirst form goes to
    // the first entry, whose value is 0.
    combo.SelectItemData(9);
    EXPECT_EQ(combo.GetSelItemData(), 4);
    combo.SelectItemDataOrFirst(9);
    EXPECT_EQ(combo.GetSelItemData(), 0);
}

TEST_F(Controls, ValueFieldsShowAndReadProjectUnits)
{
    const UnitSettings usFeet{.length = UnitLength::UsFoot};
    const UnitSettings bearings{.direction = DirectionFormat::Bearing};
    const UnitSettings fromSouth{.direction = DirectionFormat::SouthAzimuth};
    // `value` is what the field holds, which depends on the quantity. Under US feet, Length holds
    // project units, so 100m becomes 328.083333, while Metres holds metres, so 328.083333 typed
    // becomes 100. An angle is typed as degrees, a point, minutes and seconds: 245.3015 is
    // 245°30'15", or 245.504167. A direction is held from north, so 10 typed from south is held as
    // 190.
    const struct {
        UnitSettings units;
        Quantity quantity;
        QString typed;
        double value;
        QString shown;
    } cases[] = {
        {usFeet, Quantity::Length, "100m", 328.083333, "328.083'"},
        {usFeet, Quantity::Metres, "328.083333", 100, "328.083'"},
        // 6 and 11 US survey feet: 7200/3937 and 13200/3937 m.
        {usFeet, Quantity::Metres, "2*3", 1.8288036576, "6.000'"},
        {{.length = UnitLength::UsFootInch}, Quantity::Metres, "5 6*2", 3.3528067056, "11'0\""},
        {{}, Quantity::Station, "1+234.5", 1234.5, "1+234.500"},
        {bearings, Quantity::Angle, "245.3015", 245.504167, "245°30'15\""},
        {fromSouth, Quantity::Direction, "10", 190, "10°00'00\""},
        {{}, Quantity::Length, "", 0, "0.000m"},
    };
    for (const auto& [units, quantity, typed, value, shown] : cases) {
        SCOPED_TRACE(typed.toStdString());
        utility.project = units;
        ValueField field(quantity);
        // Starts from a value that no row expects, so a field that ignored its input would be
        // noticed, also in the row that clears it to 0.
        field.setValue(1);
        EXPECT_TRUE(field.enterText(typed));
        EXPECT_NEAR(field.value(), value, 1e-6);
        EXPECT_EQ(field.text(), shown);
    }
}

TEST_F(Controls, AnglesAndDirectionsHoldWhatTheyShowInEveryFormat)
{
    // South-east, 135° from north: as each format shows it, and typed so. An angle of 135° beside it.
    const struct {
        // Held numbers are degrees from north whatever is shown. 350gon from south is 315°, less
        // 180 gives 135; S50gonE is 45° east of south, again 135.
        UnitSettings units;
        QString direction; ///< typed, and shown
        QString angle;
        double fromSouthOrNorth; ///< the number that a tool hands over with the direction's text
    } formats[] = {
        {{}, "135°00'00\"", "135°00'00\"", 135},
        {{.direction = DirectionFormat::SouthAzimuth}, "315°00'00\"", "135°00'00\"", 315},
        {{.direction = DirectionFormat::Bearing}, "S45°00'00\"E", "135°00'00\"", 135},
        {{.angle = UnitAngle::Gon}, "150gon", "150gon", 135},
        {{.angle = UnitAngle::Gon, .direction = DirectionFormat::SouthAzimuth}, "350gon", "150gon", 315},
        {{.angle = UnitAngle::Gon, .direction = DirectionFormat::Bearing}, "S50gonE", "150gon", 135},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.direction.toStdString());
        utility.project = f.units;
        // ProjectDirection differs from Direction in its reference: it holds the number counted as
        // the project counts it, so 315 where azimuths start in the south.
        const struct {
            Quantity quantity;
            QString typed;
            double held;
        } fields[] = {
            {Quantity::Direction, f.direction, 135},
            {Quantity::ProjectDirection, f.direction, f.fromSouthOrNorth},
            {Quantity::Angle, f.angle, 135},
            // A plain number is an angle, never a quadrant bearing.
            {Quantity::Angle, f.units.angle == UnitAngle::Gon ? u"150"_s : u"135"_s, 135},
        };
        for (const auto& [quantity, typed, held] : fields) {
            ValueField field(quantity);
            EXPECT_TRUE(field.enterText(typed)) << typed.toStdString();
            EXPECT_NEAR(field.value(), held, 1e-9) << typed.toStdString();
            EXPECT_EQ(field.text(), quantity == Quantity::Angle ? f.angle : f.direction);
        }
        // ModeReturn gets a text and a number that are both in the project's reference. With
        // azimuths from south it is handed 315 and has to hold 135.
        ValueField direction(Quantity::Direction);
        direction.ModeReturn(f.direction, f.fromSouthOrNorth);
        EXPECT_NEAR(direction.value(), 135, 1e-9) << "the inverse tool hands over what its text shows";
        EXPECT_EQ(direction.text(), f.direction);
    }
}

TEST_F(Controls, AQuadrantDigitBearingIsShownBeforeItIsUsed)
{
    utility.project.direction = DirectionFormat::Bearing;
    double direction = 0;
    blank.form().addDirection(u"Direction"_s, direction);
    ui.open(blank);
    // The leading digit names the quadrant: 4 is north-west, so 445 reads as N45W.
    EXPECT_EQ(dynamic_cast<QLineEdit&>(ui.control("Direction")).placeholderText(), "N45E, or 445 for N45W");
    // 3 is south-west: S12°22'57"W, 192°22'57" from north.
    ui.type("Direction", "312.2257");
    // The remaining 12.2257 is 12°22'57", or 12.3825, and south-west adds 180. This OK already
    // writes 192.3825 to the variable but leaves the dialog open, so that a misread quadrant can
    // be noticed.
    ui.tap("OK");
    EXPECT_EQ(ui.result(), std::nullopt) << "the first OK shows the bearing read";
    EXPECT_EQ(ui.value("Direction"), "S12°22'57\"W");
    EXPECT_NEAR(direction, 192.3825, 1e-9);
    // The field now holds the written bearing, which leaves nothing to confirm.
    ui.tap("OK");
    EXPECT_EQ(ui.result(), DialogResult::Ok);

    // Written with its letters or marks, a bearing or an azimuth is taken at once.
    for (const QString& typed : {u"S12 22 57W"_s, u"192°22'57\""_s}) {
        ValueField field(Quantity::Direction);
        // True means accepted at once, without the extra step that plain digits need.
        EXPECT_TRUE(field.enterText(typed));
        EXPECT_NEAR(field.value(), 192.3825, 1e-9);
    }
}

TEST_F(Controls, GeographicFieldsReadTheirOwnTextAfterAnEdit)
{
    // Latitude and longitude keep degrees and minutes even when the project's angles are in gon;
    // otherwise the text would hold no 30' to replace.
    utility.project.angle = UnitAngle::Gon;
    for (const Quantity quantity : {Quantity::Latitude, Quantity::Longitude}) {
        ValueField field(quantity);
        field.setValue(-33.5);
        // -33.5 is shown with 30 minutes, and 45 in their place must read back as -33.75, with the
        // sign kept.
        EXPECT_TRUE(field.enterText(field.text().replace("30'", "45'")));
        EXPECT_NEAR(field.value(), -33.75, 1e-9);
    }
}

TEST_F(Controls, CoordinatesFollowTheProjectsOrderAndMayBeEmptied)
{
    utility.project.coordinateOrder = CoordinateOrder::EastNorth;
    double north = 5000;
    double east = 1000;
    double elevation = 100;
    const auto fields = blank.form().addCoordinates(north, east, elevation);
    ui.open(blank);
    // The fields are returned in the order of the arguments, north first, whatever their order on
    // screen. With east first, fields[1] stands above fields[0].
    EXPECT_LT(fields[1]->y(), fields[0]->y());
    ui.type("Northing", "5001.5");
    ui.type("Elevation", "");
    ui.tap("OK");
    // East was not touched and stays exactly 1000. The emptied elevation becomes kUndefined, not
    // 0, because 0 is a real height.
    EXPECT_THAT((std::array{north, east, elevation}), ElementsAre(5001.5, 1000, kUndefined));
}

TEST_F(Controls, InverseToolAnswersAFieldWhileItsModalDialogStepsAside)
{
    // Stands in for the program and only keeps the request, so the test itself decides when and
    // how the tool answers. The comma expression stores the request and then returns true.
    struct : FakeApp {
        ToolRequest request;
        bool RunTool(Tool, const ToolRequest& asked) override { return request = asked, true; }
    } inverse;
    // The text 53°07'48" alone would give 53.13. This number has more digits, which shows that the
    // field keeps the number and not its rounded text.
    constexpr double kExact = 53.130102354;
    double direction = 0;
    blank.form().addDirection(u"Direction"_s, direction);
    ui.open(blank);

    // The cancelled round comes first, while the variable is still 0, so an answer taken by
    // mistake would show.
    for (const bool cancelled : {true, false}) {
        ui.tap("Field tools");
        ui.tap("Inverse");
        EXPECT_FALSE(blank.isVisible());
        EXPECT_EQ(inverse.request.wanted, ToolRequest::Wanted::Direction);
        // The answer is called from within ui.run, as the dialog comes back in response to it.
        ui.run([&] { inverse.request.answer(cancelled ? "" : "53°07'48\"", kExact); });
        EXPECT_EQ(direction, cancelled ? 0 : kExact);
        EXPECT_TRUE(ui.control("Direction").hasFocus());
    }

    // Alt+Down opens the field's tools from the keyboard.
    ui.press(Qt::Key_Down, Qt::AltModifier);
    ui.tap("Inverse");
    // Overwriting the stored request destroys its answer callback without calling it.
    ui.run([&] { inverse.request = {}; });
    ui.tap("OK");
    EXPECT_EQ(ui.result(), DialogResult::Ok) << "a dropped request must bring the dialog back";
}

TEST_F(Controls, TappingAValueSelectsItForRetyping)
{
    double first = 1;
    double second = 2;
    blank.form().addLength(u"First"_s, first);
    blank.form().addLength(u"Second"_s, second);
    ui.open(blank);
    // The tap must select the whole text. If it only placed the caret, the 7 would be added to the
    // old digits instead of replacing them.
    ui.tap(ui.control("Second"));
    ui.press(Qt::Key_7);
    ui.press(Qt::Key_Return);
    // Return has committed the field already; no OK is needed for the variable to change.
    EXPECT_EQ(second, 7);
}

TEST_F(Controls, DraggingScrollsAndCancelsTheTap)
{
    int taps = 0;
    CBtn* first = nullptr;
    // Twenty rows are meant to be taller than the screen, as the form needs a scroll range of at
    // least 100.
    for (int row = 0; row < 20; ++row) {
        CBtn* button = blank.form().addButtons()->add(u"Button"_s, {}, [&taps] { ++taps; });
        first = first ? first : button;
    }
    ui.open(blank);
    ui.run([&] {
        // Mouse events go to the native window, so the point is mapped from the button to the
        // window. The press lands 200 below the first button's centre, which leaves room to drag
        // 100 upwards.
        const QPoint start = first->mapTo(first->window(), first->rect().center()) + QPoint(0, 200);
        QWindow* window = first->window()->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start - QPoint(0, 100));
        QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(0, 100));
    });
    // The content follows the finger one to one, and the release must not count as a tap on any
    // button.
    EXPECT_EQ(blank.form().verticalScrollBar()->value(), 100);
    EXPECT_EQ(taps, 0);
}

TEST_F(Controls, AListOpensWhenTheFingerLiftsAndTheWheelLeavesItsEntry)
{
    CComboEx* combo = blank.form().addWide(new CComboEx);
    // All three entries carry the value 0, so the checks compare texts, not values.
    for (const char* entry : {"Metres", "US survey feet", "International feet"})
        combo->AddItem(QString::fromLatin1(entry), 0);
    combo->setCurrentIndex(0);
    ui.open(blank);
    ui.tap(*combo);
    // Stops the test here if the list stayed closed, since the keys below are meant for the open
    // list.
    ASSERT_TRUE(combo->view()->isVisible());
    ui.press(Qt::Key_Down);
    ui.press(Qt::Key_Return);
    EXPECT_EQ(combo->GetSelText(), u"US survey feet"_s);

    ui.run([&] {
        const QPoint centre = combo->rect().center();
        // An angle delta of -120 is one notch downwards, which moves a plain QComboBox to its next
        // entry. The event is sent straight to the combo, so nothing above it can take it first.
        QWheelEvent wheel(centre, combo->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    });
    EXPECT_EQ(combo->GetSelText(), u"US survey feet"_s) << "the wheel does not change the entry";
}

// Fills a grid with four rows, unsorted on purpose, whose columns 2, 3 and 4 hold a check box, a
// choice and an editable text. The row's name is part of nearly every caption, so a test can tap
// one cell by its text. The name is also the row's item data, by which a row can be known after
// sorting. The dialog owns the grid.
CGridCtrl& addPointList(BlankDlg& dialog)
{
    CGridCtrl& grid = *dialog.addContent<CGridCtrl>();
    grid.setColumns({u"Point"_s, u"Northing"_s, u"Use"_s, u"Role"_s, u"Note"_s});
    grid.alignRight({1});
    for (const QString name : {"10", "9", "bm1", "BM0"}) {
        const int row = grid.InsertRow({name, "5000.000m", "H" + name, "Role " + name, "Note " + name}, name);
        grid.SetCheck(row, 2, false);
        grid.setCellChoices(row, 3, {"Control", "Check"});
        grid.setCellEditable(row, 4);
    }
    return grid;
}

TEST_F(Controls, GridSortsAndKeepsTheSelectionWithItsRow)
{
    CGridCtrl& grid = addPointList(blank);
    grid.setHeaderSort(true);
    ui.open(blank);
    const auto names = [&] {
        QStringList column;
        for (int row = 0; row < grid.GetRowCount(); ++row)
            column << grid.GetItemText(row, 0);
        return column;
    };

    ui.tap("10");
    ui.tap("Point");
    // Numbers sort by value, so 9 comes before 10, and ahead of names; names ignore case, so BM0
    // comes before bm1.
    EXPECT_THAT(names(), ElementsAre("9", "10", "BM0", "bm1"));
    ui.tap("Point");
    EXPECT_THAT(names(), ElementsAre("bm1", "BM0", "10", "9"));
    // Row 10 was tapped at index 0, moved to 1 with the first sort and to 2 with the second.
    // Selection and item data must both have gone with it.
    EXPECT_THAT(grid.selectedRows(), ElementsAre(2));
    EXPECT_EQ(grid.GetItemData(2).toString(), "10");
}

TEST_F(Controls, GridReportsTheSelectionWhenRowsMoveUnderIt)
{
    CGridCtrl& grid = addPointList(blank);
    int reported = CGridCtrl::kNoRow;
    QObject::connect(&grid, &CGridCtrl::selectedRowChanged, [&](int row) { reported = row; });
    // Looks up the name through the last reported index, not the grid's own selection, so a
    // missing signal would give the name of another row.
    const auto selectedName = [&] { return grid.GetItemText(reported, 0); };

    grid.setSelectedRow(2); // bm1
    // The new row pushes bm1 from index 2 to 3, deleting it brings bm1 back to 2, and the
    // descending sort puts it at 0. The selected row stays the same while its index changes each
    // time.
    grid.InsertRow({"1"}, {}, 0);
    EXPECT_EQ(selectedName(), "bm1");
    grid.DeleteRow(0);
    EXPECT_EQ(selectedName(), "bm1");
    grid.SortItems(0, Qt::DescendingOrder);
    EXPECT_EQ(selectedName(), "bm1");
    // Now the selected row itself goes. Which row follows is left open; the report only has to
    // agree with the grid.
    grid.DeleteRow(reported);
    EXPECT_EQ(reported, grid.selectedRow());
    // New columns drop the rows, and the lost selection must be reported too.
    grid.setColumns({u"Point"_s});
    EXPECT_EQ(reported, CGridCtrl::kNoRow);
}

TEST_F(Controls, GridCellsAreCheckedChosenAndEditedByTouch)
{
    CGridCtrl& grid = addPointList(blank);
    bool checkedOnTap = false;
    // Reads the check while the signal is being delivered, so the box must be ticked before
    // cellTapped goes out.
    QObject::connect(&grid, &CGridCtrl::cellTapped, [&](int row) { checkedOnTap = grid.GetCheck(row, 2); });
    ui.open(blank);

    ui.tap("H9");
    EXPECT_TRUE(checkedOnTap);
    // Space stands for a tap: on a point's name it ticks the row's first cell that can be operated.
    ui.tap("10");
    EXPECT_FALSE(grid.GetCheck(0, 2));
    ui.press(Qt::Key_Space);
    EXPECT_TRUE(grid.GetCheck(0, 2));
    // The first tap opens the cell's choices, the second takes one of them.
    ui.tap("Role 9");
    ui.tap("Check");
    ui.tap("Note 10");
    ui.tap("Keypad");
    // The first key of the keypad replaces the old note: the result is K, not Note 10K.
    ui.tap("K");
    ui.tap("OK");
    ui.tap("Note 9");
    ui.type("Disturbed");
    // Nothing ends the editing of the cell before this OK, so the OK has to commit the typed note
    // as well.
    ui.tap("OK");

    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(grid.GetItemText(1, 3), "Check");
    EXPECT_EQ(grid.GetItemText(0, 4), "K");
    EXPECT_EQ(grid.GetItemText(1, 4), "Disturbed");
}

TEST_F(Controls, VirtualGridMakesOnlyTheCellsItNeeds)
{
    constexpr int kRows = 200'000;
    int made = 0;
    CGridCtrl& grid = *blank.addContent<CGridCtrl>();
    grid.setColumns({u"Point"_s, u"Code"_s});
    // The grid asks for a cell by row and column when it needs one; the counter shows how often.
    grid.setVirtualRows(kRows,
                        [&made](int row, int) { return ++made, GridCell{.text = QString::number(row)}; });
    // Selected before the grid is shown, the last row must still be scrolled into view on opening.
    grid.setSelectedRow(kRows - 1);
    ui.open(blank);
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 5), kRows - 1);
    // Making every cell would take 400,000 calls for two columns.
    EXPECT_LT(made, 5000);
    // The callback refers to the local counter, while the dialog belongs to the fixture and
    // outlives it, so the page ends here.
    ui.closeAll();
}

// The variables that the tree's rows are bound to. Each test gets a fresh set with these defaults.
struct Options {
    int unit = 1;
    int interval = 1;
    bool labels = true;
    double height = 2;
    QString password = "secret";
};

// Builds a tree with two visible categories, one hidden category and a row of each common kind.
// The rows are bound to `options`, so a committed row can be checked there. The three pointers
// belong to the tree and are good only until its items are deleted.
struct OptionTree : UiTest {
    OptionTree()
    {
        units = tree.addCategory(u"Units"_s);
        tree.addChoice(units, u"Length unit"_s, options.unit, {{u"Metres"_s, 1}, {u"Feet"_s, 2}});
        tree.addText(units, u"Fixed"_s, options.password)->setReadOnly();
        interval = tree.addInteger(units, u"Point id increment"_s, options.interval, 1, 1000);
        auto* display = tree.addCategory(u"Display"_s);
        auto* labels =
            tree.addCheck(display, u"Label the points with their ids and descriptions"_s, options.labels);
        // The parent is the check row, not the category, so this row lies one level deeper.
        height = tree.addValue(labels, u"Text height"_s, Quantity::Length, options.height);
        tree.addButton(display, u"Key colour"_s, u"Change"_s, {})->setSwatch(Qt::darkGreen);
        tree.addStatic(display, u"Firmware"_s, u"4.12"_s);
        tree.addCategory(u"Folded"_s)->setVisible(false);
    }

    // Declared before the tree whose rows are bound to it, so it is built first.
    Options options;
    COptionTree& tree = *blank.addContent<COptionTree>();
    COptionTreeItem* units;
    COptionTreeItem* interval;
    COptionTreeItem* height;
};

using ScreenOptionTree = OptionTree;

TEST_F(OptionTree, RowsUnfoldCommitAndReport)
{
    QStringList changed;
    QObject::connect(&tree, &COptionTree::itemChanged,
                     [&](COptionTreeItem* item) { changed << item->label(); });
    ui.open(blank);
    EXPECT_FALSE(ui.shows("Length unit"));
    ui.tap("Units");
    ui.choose("Length unit", "Feet");

    // The read-only row Fixed lies between the two; Down passes over it.
    ui.press(Qt::Key_Down);
    EXPECT_EQ(tree.GetFocusedItem(), interval);
    ui.type("5");
    // Moving the focus commits the 5. The target row lies in the category Display, which has not
    // been unfolded by a tap.
    ui.run([&] { tree.SetFocusedItem(height); });
    ui.type("0.5");
    // The height still has the focus, so it is OK that commits it, and it is reported last.
    ui.tap("OK");

    EXPECT_THAT(changed, ElementsAre("Length unit", "Point id increment", "Text height"));
    EXPECT_EQ(std::tuple(options.unit, options.interval, options.height), std::tuple(2, 5, 0.5));
}

TEST_F(OptionTree, DownPassesOverHeadingsWhereUpStopsOnThem)
{
    ui.open(blank);
    ui.tap("Units");
    ui.tap("Display");
    // Below this row come the heading Display and then its first row. Down goes straight to that
    // row; Up from there stops on the heading.
    ui.run([&] { tree.SetFocusedItem(interval); });
    ui.press(Qt::Key_Down);
    EXPECT_EQ(tree.GetFocusedItem()->label(), "Label the points with their ids and descriptions");
    ui.press(Qt::Key_Up);
    EXPECT_EQ(tree.GetFocusedItem()->label(), "Display");
}

// On a heading Right unfolds it and Left folds it; once it is so, they move on as Down and Up do.
TEST_F(OptionTree, LeftAndRightFoldAHeading)
{
    ui.open(blank);
    ui.run([&] { tree.SetFocusedItem(units); });
    ui.press(Qt::Key_Right);
    EXPECT_TRUE(ui.shows("Length unit"));
    // The first Right only unfolds. Focus leaves the heading with the second.
    EXPECT_EQ(tree.GetFocusedItem(), units);
    ui.press(Qt::Key_Right);
    EXPECT_EQ(tree.GetFocusedItem()->label(), "Length unit");
    ui.run([&] { tree.SetFocusedItem(units); });
    ui.press(Qt::Key_Left);
    EXPECT_FALSE(ui.shows("Length unit"));
    EXPECT_EQ(tree.GetFocusedItem(), units);
}

// The divider between the labels and the values is dragged by the finger, and every row follows it.
TEST_F(OptionTree, TheLabelColumnFollowsItsDividerDragged)
{
    ui.open(blank);
    ui.tap("Units");
    QWidget* divider = nullptr;
    // The divider is recognised by its horizontal split cursor; the first visible one is taken.
    for (QWidget* each : tree.findChildren<QWidget*>())
        if (each->isVisible() && each->cursor().shape() == Qt::SplitHCursor && !divider)
            divider = each;
    ASSERT_TRUE(divider);
    const int before = tree.GetColumnWidth();
    const QPoint middle = divider->rect().center();
    ui.run([&] { dragFinger(*divider, middle, middle - QPoint(40, 0)); });
    // The finger may move the edge of the divider or its middle, so the divider's own width is
    // allowed as a difference.
    EXPECT_NEAR(tree.GetColumnWidth(), before - 40, divider->width());
    EXPECT_TRUE(ui.shows("Length unit"));
}

// In a one-line field Left and Right move the caret; past the field's start or end they go on to the row
// above or below, as Up and Down do. A selection is first collapsed where the caret goes.
TEST_F(OptionTree, LeftAndRightLeaveAFieldOnlyPastItsEnds)
{
    ui.open(blank);
    ui.tap("Units");
    ui.tap("Display");
    ui.run([&] { tree.SetFocusedItem(height); });
    // Typing leaves the caret behind the 2. Two Lefts bring it to the start and two Rights back to
    // the end, all within the field; only the fifth key finds no room and moves to the next row.
    ui.type("12");
    const struct {
        Qt::Key key;
        const char* row;
    } steps[] = {
        {Qt::Key_Left, "Text height"},  {Qt::Key_Left, "Text height"}, {Qt::Key_Right, "Text height"},
        {Qt::Key_Right, "Text height"}, {Qt::Key_Right, "Key colour"},
    };
    for (const auto& [key, row] : steps) {
        ui.press(key);
        // Ends the test before the label is read from a row that does not exist.
        ASSERT_TRUE(tree.GetFocusedItem());
        EXPECT_EQ(tree.GetFocusedItem()->label(), row);
    }

    ui.run([&] { tree.SetFocusedItem(height); });
    // Home drops any selection and puts the caret at the start, so the next Left has nowhere to go
    // inside the field.
    ui.press(Qt::Key_Home);
    ui.press(Qt::Key_Left);
    EXPECT_EQ(tree.GetFocusedItem()->label(), "Label the points with their ids and descriptions");
}

TEST_F(OptionTree, CanBeRebuiltFromOneOfItsOwnRows)
{
    // The callback deletes the very row whose change is being reported, along with the rest of the
    // tree. The fixture's row pointers are dead from then on, so the test finds the new row by its
    // label.
    units->childItems().first()->onChange([&] {
        tree.DeleteAllItems();
        tree.InsertItem<COptionTreeItemEdit>(nullptr, u"Port"_s, EditKind::Digits);
    });
    tree.ExpandAllItems();
    ui.open(blank);
    ui.choose("Length unit", "Feet");
    tree.RefreshItems();
    // A digits field drops the x and keeps the rest, giving 2101.
    ui.type("Port", "21x01");
    EXPECT_EQ(ui.value("Port"), "2101");
    EXPECT_EQ(tree.items().size(), 1);
}

// A row short of room takes a further line before any caption drops to the small font.
TEST_F(Controls, ButtonRowWrapsRatherThanShrinkCaptions)
{
    ButtonRow row;
    QList<CBtn*> buttons{row.addIcon(u"More"_s, Icon::Edit)};
    for (const QString caption : {"Transform", "Localise", "Summary", "Map"})
        buttons << row.add(caption, Icon::Edit);
    const struct {
        int width;
        int lines;
    } kWidths[] = {{1200, 1}, {CHiDpi::ScaleX(180), 2}};
    // The row is never shown, so its layout is run by hand: first the width, then the height that
    // this width asks for, then the geometry. The height has to come second because wrapping
    // depends on the width.
    for (const auto& [width, lines] : kWidths) {
        row.setFixedWidth(width);
        row.setFixedHeight(row.heightForWidth(width));
        row.layout()->setGeometry(row.rect());
        // Buttons on one line share their top edge, so the number of different tops is the number
        // of lines.
        QSet<int> tops;
        for (const CBtn* button : buttons) {
            // A button narrower than this would have had to shrink its caption, which wrapping is
            // there to prevent.
            EXPECT_GE(button->width(), button->comfortableWidth())
                << width << " " << button->text().toStdString();
            tops << button->y();
        }
        EXPECT_EQ(tops.size(), lines) << width;
    }
}

TEST_F(ScreenOptionTree, Settings)
{
    // Unfolds every category so that the screen shows each kind of row.
    tree.ExpandAllItems();
    ui.checkScreen(blank);
}

TEST_F(ScreenControls, List)
{
    addPointList(blank).setSelectedRow(1);
    auto* buttons = blank.addContent<ButtonRow>();
    // Short and long captions together make the row deal with buttons of uneven width.
    for (const QString caption : {"Add", "Edit point", "Delete", "Rotate and translate", "Summary"})
        buttons->add(caption, Icon::Edit);
    ui.checkScreen(blank);
}

} // namespace
