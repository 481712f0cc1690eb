/*
 * Drives the point list of an open project through the user interface and checks what reaches the
 * point store, the project's journal, the setup and the map. The tests on the fixture start from
 * the same twelve stored points, open the list from the menu or by asking it for a point, tap rows
 * by name and answer the questions that follow, so the order of taps and answers matters. The one
 * plain test runs the search behind Find on a collection built by hand, without the program or its
 * project.
 */
#include "coord/localisation/CTransform.h"
#include "instrument/ts/COrientate.h"
#include "model/dialogs/database/CCgPointDBFDlg.h"
#include "model/points/CSvPnts.h"
#include "model/points/CgPointsTY.h"
#include "model/points/PointCriteria.h"
#include "model/project/ProjectModel.h"
#include "roads/AlignmentTY.h"
#include "roads/horizontal/LineTY.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapViewBase.h"
#include "services/TraverseCtrlBase.h"
#include "support/app/AppTest.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"
#include "view/KRVModel.h"
#include "view/KRVView.h"

#include <QHeaderView>
#include <QTest>

namespace {

// Point n lies at 1000 + n north and 2000 + n east, elevation 100, code CP, so point 7 is N1007
// E2007. The expected values for the alignment, summary, map and localisation rest on this rule.
// Names up to 12 also tell counting order from text order, in which 10 comes before 2.
class PointDatabase : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        // A failed ASSERT_TRUE leaves only the lambda, which ends the loop. A fatal failure
        // recorded before SetUp returns makes googletest skip the test body, so no test runs on a
        // partial set of points.
        ui.run([] {
            for (int name = 1; name <= 12; ++name)
                ASSERT_TRUE(CSvPnts::instance().StorePoint(
                    Pnt{1000.0 + name, 2000.0 + name, 100.0, QString::number(name), u"CP"_s}));
        });
    }

    // Asks the store and not the list, so a row that vanished while its point stayed would still
    // be noticed.
    static bool exists(const QString& name) { return CSvPnts::instance().GetPoint(name) != nullptr; }
};

using ScreenPointDatabase = PointDatabase;

} // namespace

// Point 10 is tapped before point 2, and taking out row 2 moves the later rows up by one. A
// deletion that went by row numbers noted beforehand could then take 11 in place of 10, which is
// why the neighbours are checked to remain.
TEST_F(PointDatabase, DeletesTheSelectedPointsWhereverTheRowsMove)
{
    menu({"Data Management", "Point Database"});
    ui.expectTitle("Point Database");
    EXPECT_FALSE(ui.isEnabled("Delete"));
    ui.tap("10");
    EXPECT_TRUE(ui.isEnabled("Edit"));
    ui.tap("2");
    EXPECT_FALSE(ui.isEnabled("Edit")) << "edit takes one point";
    ui.tap("Delete");
    ui.answer("2 selected", "Yes");
    EXPECT_FALSE(exists("10"));
    EXPECT_FALSE(exists("2"));
    for (const char* kept : {"1", "11", "12", "3", "9"})
        EXPECT_TRUE(exists(kept)) << kept;
}

// The journal shows the order of deletion: the record of point 7 must come first and that of point
// 3 last, although the rows were tapped from 3 to 7.
TEST_F(PointDatabase, SelectedRowsAreDeletedFromTheLastUp)
{
    menu({"Data Management", "Point Database"});
    for (const char* row : {"3", "4", "5", "6", "7"})
        ui.tap(row);
    ui.tap("Delete");
    ui.answer("5 selected", "Yes");
    ui.settle();
    const QByteArray journal = projectFile(".raw");
    // indexOf also gives -1 for a text it does not find, so with this start and a strict
    // comparison a missing record fails like one out of order, even for the first name.
    qsizetype before = -1;
    // These prefixes are unambiguous among the twelve names; "DP,PN1" would match 10, 11 and 12 as
    // well.
    for (const char* name : {"DP,PN7", "DP,PN6", "DP,PN5", "DP,PN4", "DP,PN3"}) {
        const qsizetype at = journal.indexOf(name);
        EXPECT_GT(at, before) << name << " follows the row below it";
        before = at;
    }
}

// Names sort as a surveyor counts: 1, 2, ... 10, 11, 12. A tap picks a row more or one less; Shift held takes
// every row from the one tapped before, in the order shown.
TEST_F(PointDatabase, ShiftTapTakesTheRowsBetween)
{
    menu({"Data Management", "Point Database"});
    CGridCtrl& grid = ui.grid();
    // Looks through the cells for one whose whole text is the name, so it depends neither on the
    // column nor on the present order of the rows. Without a match it returns kNoRow.
    const auto rowOf = [&grid](const QString& name) {
        for (int row = 0; row < grid.GetRowCount(); ++row)
            for (int column = 0; column < grid.GetColumnCount(); ++column)
                if (grid.GetItemText(row, column) == name)
                    return row;
        return CGridCtrl::kNoRow;
    };
    // Clicks the middle of the row's second cell with Shift held. visualRect gives the cell in
    // viewport coordinates, so the click has to go to the viewport and not to the grid itself.
    const auto shiftTap = [&](const QString& name) {
        ui.run([&grid, row = rowOf(name)] {
            const QRect cell = grid.visualRect(grid.model()->index(row, 1));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
        });
        ui.settle();
    };
    // Point n in row n - 1 proves the counting order; sorted as text, 10 would stand in row 1,
    // straight after 1.
    for (int name = 1; name <= 12; ++name)
        EXPECT_EQ(rowOf(QString::number(name)), name - 1) << name;
    ui.tap("7");
    ui.tap("10");
    // The range starts at 10, the row tapped last, and takes in 11 and 12. Point 7 was tapped
    // earlier and stays, which makes four.
    shiftTap(u"12"_s);
    QStringList chosen;
    for (const int row : grid.selectedRows())
        chosen << QString::number(row);
    QStringList expected;
    for (const char* name : {"10", "11", "12", "7"})
        expected << QString::number(rowOf(QString::fromLatin1(name)));
    // Only the set of rows matters. Both lists hold row numbers as text, so rows 6, 9, 10 and 11
    // become 10, 11, 6, 9 on either side.
    chosen.sort();
    expected.sort();
    EXPECT_EQ(chosen, expected) << "the rows tapped before stay";
    ui.tap("Delete");
    ui.answer("4 selected", "No");
}

// Deleting the station or backsight from the list asks again for each; a point kept is not journalled.
TEST_F(PointDatabase, DeletingASetupPointAsksAgainAndKeepsItOnNo)
{
    COrientate& setup = TraverseCtrlBase::instance().GetSetup();
    setup.SetOccupiedPoint(u"3"_s);
    setup.SetBacksightPoint(u"4"_s);
    // The flags are set directly, with no orientation measured, so that there is a setup for the
    // deletion to end.
    setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
    menu({"Data Management", "Point Database"});
    for (const char* row : {"3", "4", "5"})
        ui.tap(row);
    ui.tap("Delete");
    ui.answer("3 selected", "Yes");
    // The rows are worked through from the last up, so the question about point 4 comes before the
    // one about point 3. Point 5 has no part in the setup and raises no question.
    ui.answer("Point 4 (CP) is the backsight. Deleting it ends the setup.", "No");
    ui.answer("The instrument is set up on point 3 (CP). Deleting it ends the setup.", "No");
    ui.settle();
    EXPECT_TRUE(exists("3"));
    EXPECT_TRUE(exists("4"));
    EXPECT_FALSE(exists("5")) << "the other points go";
    EXPECT_TRUE(TraverseCtrlBase::instance().GetSetup().IsOriented()) << "the setup stays";
    QByteArray journal = projectFile(".raw");
    EXPECT_TRUE(journal.contains("DP,PN5"));
    EXPECT_FALSE(journal.contains("DP,PN3")) << journal.toStdString();

    // The count of 1 and the question about point 3 together show that the first deletion left no
    // row selected: had 3 and 4 stayed selected, this tap would have dropped 3 and left 4.
    ui.tap("3");
    ui.tap("Delete");
    ui.answer("1 selected", "Yes");
    ui.answer("set up on point 3", "Yes");
    ui.settle();
    EXPECT_FALSE(exists("3"));
    EXPECT_TRUE(projectFile(".raw").contains("DP,PN3"));
    EXPECT_FALSE(TraverseCtrlBase::instance().GetSetup().IsOriented()) << "the setup ends with its station";
}

TEST_F(PointDatabase, ACurrentAlignmentAddsStationOffsetAndCutFill)
{
    // Due north from 1000, 2000: point 5 at 1005, 2005 lies at station 5, 5 to the right; no profile, no cut.
    AlignmentTY road;
    road.geometry.append(LineTY({1000, 2000, 0}, {1100, 2000, 0}));
    ProjectModel& project = ProjectModel::instance();
    menu({"Data Management", "Point Database"});
    ui.expectTitle("Point Database");
    EXPECT_EQ(ui.grid().GetColumnCount(), 10);
    ui.tap("Close");

    // The list is closed before the alignment is set and opened again afterwards, so the added
    // columns are checked on a freshly opened list.
    project.SetCurrentAlignment(&road);
    ui.tap("Point Database");
    CGridCtrl& grid = ui.grid();
    ASSERT_EQ(grid.GetColumnCount(), 13);
    int row = 0;
    // The loop stops at the row count when no row is named 5, and the assertion after it then ends
    // the test before a cell of a row that does not exist is read.
    while (row < grid.GetRowCount() && grid.GetItemText(row, 0) != "5")
        ++row;
    ASSERT_LT(row, grid.GetRowCount());
    // The three added columns follow the usual ten, 0 to 9: the station as the project formats it,
    // the offset, positive to the right, and the cut or fill, left blank for want of a profile.
    EXPECT_EQ(grid.GetItemText(row, 10), GetUtility().formatStation(5.0));
    EXPECT_EQ(grid.GetItemText(row, 11), "5.000m");
    EXPECT_EQ(grid.GetItemText(row, 12), "");
    ui.tap("Close");
    // The project was given the address of a local object, so it must let go of it before the test
    // returns, or it would keep a pointer to a destroyed alignment.
    project.SetCurrentAlignment(nullptr);
}

TEST_F(PointDatabase, PicksOnePointBySelectOrADoubleTap)
{
    std::optional<QString> picked;
    // The name is known only once the user has chosen, so the call runs inside ui.run while the
    // test goes on tapping. The lambda writes to `picked` by reference, which therefore has to
    // outlive the list.
    ui.run([&] { picked = CTYBaseMainFrame::instance().ShowPointDatabase(); });
    ui.expectTitle("Point Database");
    EXPECT_FALSE(ui.isEnabled("Select"));
    EXPECT_FALSE(ui.shows("Delete"));
    ui.tap("7");
    ui.tap("Select");
    EXPECT_EQ(picked, "7");

    // `picked` still holds "7" from the first round, so the comparison with "12" passes only if
    // the double tap delivered a name of its own.
    ui.run([&] { picked = CTYBaseMainFrame::instance().ShowPointDatabase(); });
    ui.doubleTap("12");
    EXPECT_EQ(picked, "12");
}

// A double tap edits the row tapped, whatever was selected before, also the row edited last, which stays
// selected.
TEST_F(PointDatabase, ADoubleTapEditsTheRowTapped)
{
    menu({"Data Management", "Point Database"});
    ui.tap("3");
    // With 3 selected, the double tap on 5 shows that an earlier selection is dropped. The second
    // 6 shows that a row already selected is not switched off by the taps, as single taps would
    // do.
    for (const char* name : {"5", "6", "6"}) {
        SCOPED_TRACE(name);
        ui.doubleTap(name);
        ui.expectTitle("Edit Point");
        EXPECT_EQ(ui.value("Point"), name);
        ui.tap("Store");
        ui.expectTitle("Point Database");
        EXPECT_EQ(ui.grid().selectedRows().size(), 1);
    }
    EXPECT_TRUE(ui.isEnabled("Edit"));
}

// The alias names the same fixture but gives this test a suite name of its own, so a googletest
// filter can run the screen checks apart from the others.
TEST_F(ScreenPointDatabase, CoordinateDatabase)
{
    menu({"Data Management", "Point Database"});
    ui.tap("3");
    ui.checkScreen();
    ui.tap("More");
    ui.checkScreen("more");
}

TEST_F(PointDatabase, AnEditedPointKeepsItsRoleAndAKeyedInPointItsEditableCoordinates)
{
    // The two points differ in role, which decides what the edit page lets the user change: the
    // elevation is read-only for the measured one and can be typed for the one entered by hand.
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1020.0, 2020.0, 100.0, u"20"_s, u"CP"_s},
                                                   {.role = SurveyRole::Entered}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1021.0, 2021.0, 100.0, u"21"_s, u"CP"_s},
                                                   {.role = SurveyRole::Measured}));
    });
    menu({"Data Management", "Point Database"});
    ui.tap("21");
    ui.tap("Edit");
    ui.expectTitle("Edit Point");
    EXPECT_TRUE(ui.control("Elevation").property("readOnly").toBool())
        << "a measured point keeps what was measured";
    ui.type("Code", "FENCE");
    ui.tap("Store");
    // The No declines only what is asked about FENCE. The point still takes the code, as the check
    // of its desc below shows.
    ui.answer("FENCE", "No");
    ui.expectTitle("Point Database");

    // This tap deselects 21. Without it two rows would be selected after the next tap, and Edit,
    // which takes one point, would be disabled.
    ui.tap("21"); // the edited point stays selected
    ui.tap("20");
    ui.tap("Edit");
    ui.type("Elevation", "101.25");
    ui.tap("Store");
    ui.expectTitle("Point Database");
    ui.run([] {
        const CgPoint* measured = CSvPnts::instance().GetPoint(u"21"_s);
        ASSERT_TRUE(measured);
        EXPECT_EQ(measured->desc, "FENCE");
        EXPECT_EQ(measured->role, SurveyRole::Measured);
        const CgPoint* keyed = CSvPnts::instance().GetPoint(u"20"_s);
        ASSERT_TRUE(keyed);
        EXPECT_DOUBLE_EQ(keyed->getPnt().elev, 101.25);
        EXPECT_EQ(keyed->role, SurveyRole::Entered);
    });
}

TEST_F(PointDatabase, AnAveragedPointIsJournalledOnlyWhenStored)
{
    // Cancel has to be tried first: once a mean is stored, its record stays in the journal and
    // point 13 in the store, and the check that neither is there could no longer hold.
    for (const bool store : {false, true}) {
        SCOPED_TRACE(store);
        menu({"Data Management", "Point Database"});
        ui.expectTitle("Point Database");
        ui.tap("4");
        ui.tap("5");
        ui.tap("More");
        ui.tap("More");
        ui.tap("Average");
        ui.tap("Store Mean");
        ui.expectTitle("Store Point");
        ui.tap(store ? "Store" : "Cancel");
        if (store)
            ui.tap("Next Free"); // the proposed name is taken
        ui.settle();
        EXPECT_EQ(projectFile(".raw").contains("Coordinate Averaging"), store);
        // With 1 to 12 taken, the next free name is 13.
        EXPECT_EQ(exists("13"), store);
        // The next round starts from the menu again, so the pages opened in this one have to be
        // closed.
        ui.closeAll();
    }
}

TEST(FindPoints, DistanceIsMeasuredInPlanAndCodesMatchByTheChosenRule)
{
    CgPointsTY points;
    const auto add = [&](const char* name, double north, double east, double elev, const char* code) {
        CgPoint point;
        point.name = QString::fromLatin1(name);
        point.SetCoords({north, east, elev});
        point.code = QString::fromLatin1(code);
        points.SetAt(point);
    };
    // A refused search becomes a list holding one text that starts with "refused: ". It equals
    // none of the expected lists, so a failure prints the reason, and a refusal cannot pass for a
    // search that found nothing.
    const auto found = [&](const PointCriteria& criteria) {
        const Result<QStringList> names = findPoints(points, criteria);
        return names ? *names : QStringList{u"refused: "_s + names.message()};
    };
    add("1", 0.0, 0.0, 100.0, "CP");
    add("2", 9.0, 0.0, 110.0, "Fence");            // 9 m away in plan, 13.5 m in space
    add("3", 0.0, 10.5, kUndefined, "FENCE-POST"); // a 2D point beyond 10 m
    add("4", 6.0, 8.0, 95.0, "Kerb");              // exactly 10 m in plan

    PointCriteria nearby{.kind = PointCriteria::Kind::WithinDistance, .fromPoint = u"1"_s, .distance = 10.0};
    // The limit is inclusive: point 4, at the root of 36 + 64, exactly 10, is found, and point 3
    // at 10.5 is not. The point measured from is in the result too, at distance 0.
    EXPECT_EQ(found(nearby), QStringList({u"1"_s, u"2"_s, u"4"_s}));

    // Each refusal has a single cause: first a distance of 0 from a point that exists, then a
    // valid distance from point 9, which the collection lacks. The distance is put back to 10 so
    // that it cannot cause the second.
    nearby.distance = 0.0;
    EXPECT_FALSE(findPoints(points, nearby));
    nearby.fromPoint = u"9"_s;
    nearby.distance = 10.0;
    EXPECT_FALSE(findPoints(points, nearby));

    // Without wholeCode the text may be part of the code, so "fence" finds both Fence and
    // FENCE-POST. With wholeCode the longer code drops out, and with matchCase as well "FENCE"
    // finds nothing, since the only code of that length is written Fence.
    const struct {
        const char* text;
        bool matchCase, wholeCode;
        QStringList found;
    } kCodes[] = {
        {"fence", false, false, {u"2"_s, u"3"_s}},
        {"Fence", true, false, {u"2"_s}},
        {"FENCE", false, true, {u"2"_s}},
        {"FENCE", true, true, {}},
    };
    for (const auto& row : kCodes) {
        const PointCriteria byCode{
            .code = QString::fromLatin1(row.text), .matchCase = row.matchCase, .wholeCode = row.wholeCode};
        EXPECT_EQ(found(byCode), row.found) << row.text;
    }

    // A coordinate is tested only when both of its limits are given.
    PointCriteria northOnly;
    northOnly.minimum.north = 5.0;
    // With the lower limit alone all four points pass, even 1 and 3 at north 0. Once the upper
    // limit is set, 5 to 100 keeps 2 at north 9 and 4 at north 6.
    EXPECT_EQ(found(northOnly).size(), 4);
    northOnly.maximum.north = 100.0;
    EXPECT_EQ(found(northOnly), QStringList({u"2"_s, u"4"_s}));
}

// The list's own tools: Find picks the rows of a name range, a tapped heading sorts by its column and a
// second tap reverses it, Key In adds a typed point, Summary tells what the project holds.
TEST_F(PointDatabase, FindSortKeyInAndSummaryFromTheList)
{
    menu({"Data Management", "Point Database"});
    CGridCtrl& grid = ui.grid();
    const auto names = [&grid] {
        QStringList shown;
        for (int row = 0; row < grid.GetRowCount(); ++row)
            shown << grid.GetItemText(row, 0);
        return shown;
    };
    // The names are sorted as text, so 11 comes before 3 in the expected list below.
    const auto selectedNames = [&grid] {
        QStringList chosen;
        for (const int row : grid.selectedRows())
            chosen << grid.GetItemText(row, 0);
        chosen.sort();
        return chosen;
    };

    ui.tap("Find");
    ui.expectTitle("Find Points");
    ui.type("Names", "3-5,11");
    ui.tap("Find");
    ui.answer("Points found: 4");
    EXPECT_EQ(selectedNames(), QStringList({u"11"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_TRUE(ui.isEnabled("Delete"));

    // The column is found by its heading, so the test does not depend on where it stands, and text
    // after the word does no harm. The -1 remains if there is no such column.
    int northing = -1;
    for (int column = 0; column < grid.GetColumnCount(); ++column)
        if (grid.model()->headerData(column, Qt::Horizontal).toString().startsWith(u"Northing"_s))
            northing = column;
    ASSERT_GE(northing, 0);
    // The click goes to the middle of the section, away from its edges, where a header can take a
    // press as the start of a resize. sectionViewportPosition allows for sideways scrolling.
    const auto tapHeading = [&] {
        ui.run([&grid, northing] {
            QHeaderView& header = *grid.horizontalHeader();
            const QPoint at(header.sectionViewportPosition(northing) + header.sectionSize(northing) / 2,
                            header.height() / 2);
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
        });
        ui.settle();
    };
    tapHeading();
    const QStringList ascending = names();
    tapHeading();
    const QStringList descending = names();
    QStringList oneToTwelve;
    for (int name = 1; name <= 12; ++name)
        oneToTwelve << QString::number(name);
    QStringList twelveToOne(oneToTwelve.rbegin(), oneToTwelve.rend());
    // Northings grow with the names, so sorting by northing gives 1 to 12 or its reverse. The
    // direction of the first tap is left open; only the reversal by the second is fixed.
    EXPECT_TRUE(ascending == oneToTwelve || ascending == twelveToOne) << ascending.join(u' ').toStdString();
    EXPECT_EQ(descending, QStringList(ascending.rbegin(), ascending.rend()))
        << "a second tap reverses the order";

    ui.tap("Key In");
    ui.expectTitle("Store Point");
    ui.type("Point", "20");
    ui.type("Northing", "990.5");
    ui.type("Easting", "1990.25");
    ui.type("Elevation", "98");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    // Storing keeps the page open for another point and moves the name on from 20 to 21, so Cancel
    // is what leads back to the list.
    EXPECT_EQ(ui.value("Point"), u"21"_s) << "the next point is offered";
    ui.tap("Cancel");
    ui.expectTitle("Point Database");
    ASSERT_TRUE(exists("20"));
    EXPECT_TRUE(names().contains(u"20"_s)) << "the list shows the point keyed in";

    ui.tap("More");
    ui.tap("Summary");
    // Thirteen points: 1 to 12 at 1001 to 1012 north and 2001 to 2012 east, all at 100, and 20 below them.
    for (const char* part : {"Points: 13", "990.500", "1012.000", "1990.250", "2012.000", "98.000", "100.000",
                             "  1-12,", "  20", "  13-19,", "  21-"})
        EXPECT_TRUE(ui.shows(QString::fromLatin1(part))) << part << " in\n"
                                                         << ui.texts().join(u'\n').toStdString();
    ui.closeAll();
}

// A tap on the Code heading sorts by code, a second tap the other way: after the twelve CP points come
// FENCE, KERB and TREE.
TEST_F(PointDatabase, SortsByCodeEitherWay)
{
    // The codes run in another order than the names: a list left in name order would show 20, 21,
    // 22, while sorting by code gives 21, 22, 20.
    ui.run([] {
        for (const auto& [name, code] :
             {std::pair{u"20"_s, u"TREE"_s}, std::pair{u"21"_s, u"FENCE"_s}, std::pair{u"22"_s, u"KERB"_s}})
            ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{990, 1990, 100, name, code}));
    });
    menu({"Data Management", "Point Database"});
    CGridCtrl& grid = ui.grid();
    int codeColumn = -1;
    for (int column = 0; column < grid.GetColumnCount(); ++column)
        if (grid.model()->headerData(column, Qt::Horizontal).toString().startsWith(u"Code"_s))
            codeColumn = column;
    ASSERT_GE(codeColumn, 0);
    const auto tapHeading = [&] {
        ui.run([&grid, codeColumn] {
            QHeaderView& header = *grid.horizontalHeader();
            const QPoint at(header.sectionViewportPosition(codeColumn) + header.sectionSize(codeColumn) / 2,
                            header.height() / 2);
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
        });
        ui.settle();
    };
    const auto namesAt = [&grid](std::initializer_list<int> rows) {
        QStringList names;
        for (const int row : rows)
            names << grid.GetItemText(row, 0);
        return names;
    };
    tapHeading();
    // The twelve CP points fill rows 0 to 11, so the other codes begin at row 12. Reversed, they
    // fill rows 0 to 2, with TREE on top.
    EXPECT_EQ(namesAt({12, 13, 14}), QStringList({u"21"_s, u"22"_s, u"20"_s}));
    tapHeading();
    EXPECT_EQ(namesAt({0, 1, 2}), QStringList({u"20"_s, u"22"_s, u"21"_s}));
    ui.closeAll();
}

// After a search that found points, Find offers to clear its criteria; cancelled with no names to look for,
// it no longer does.
TEST_F(PointDatabase, FindOffersToClearTheLastCriteriaUntilCancelledEmpty)
{
    menu({"Data Management", "Point Database"});
    ui.tap("Find");
    // The criteria live as long as this process, through the searches of the tests before.
    if (ui.shows("Clear the criteria"))
        ui.tap("Yes");
    // The search must find something, since that is what makes the next Find ask whether to clear.
    ui.type("Names", "3-5");
    ui.tap("Find");
    ui.answer("Points found: 3");
    ui.tap("Find");
    ui.answer("Clear the criteria of the last search?", "No");
    EXPECT_EQ(ui.value("Names"), "3-5") << "No keeps them";
    ui.type("Names", "");
    ui.tap("Cancel");
    ui.expectTitle("Point Database");
    ui.tap("Find");
    ui.expectTitle("Find Points");
    EXPECT_FALSE(ui.shows("Clear the criteria")) << "nothing found since, nothing to clear";
    ui.tap("Cancel");
    ui.closeAll();
}

// Map shows the points chosen in the list: with one chosen the map is centred on it, N1007 E2007 for point 7,
// and Back on the map's strip returns to the map as it was.
TEST_F(PointDatabase, MapCentresOnThePointChosen)
{
    menu({"Data Management", "Point Database"});
    ui.tap("7");
    ui.tap("More");
    ui.tap("Map");
    EXPECT_EQ(ui.title(), "") << "the list closes onto the map";
    // A cast to a reference throws std::bad_cast if the map is of another type, so the test fails
    // here and not on a null pointer later.
    const auto& view = dynamic_cast<KRVView&>(MapViewBase::instance());
    // The camera's target is in scene coordinates, so the point is converted by the view's own
    // model before the two are compared.
    const std::optional<ScenePoint> seven = view.model().toScene({1007, 2007, 100});
    ASSERT_TRUE(seven);
    const ScenePoint target = view.projection().camera().target;
    EXPECT_NEAR(target.x, seven->x, 1e-6);
    EXPECT_NEAR(target.y, seven->y, 1e-6);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::MapView);
    ui.tap("Back");
    EXPECT_NE(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::MapView);
}

// Localise takes the selected points, and only those, through the project's localisation: here entered as
// a quarter turn clockwise about N1000 E2000 onto N5000 E7000, 2 m up. Point 3 (N1003 E2003) lies 3 m north
// and 3 m east of the origin; turned, that is 3 m south and 3 m east: N4997 E7003, elevation 102.
TEST_F(PointDatabase, LocaliseMovesOnlyTheSelectedPoints)
{
    // The translation gives the place where the origin lands, not a shift to add to it; as a shift
    // it would put point 3 at N5997 E9003. Its third value, by contrast, is added to the
    // elevation: 100 + 2 = 102.
    Localisation entered{
        .method = Localisation::Method::Similarity,
        .similarity = {
            .calculate = false, .origin = {1000, 2000}, .translation = {5000, 7000, 2}, .rotation = 90}};
    ui.run([&] { ASSERT_TRUE(succeeded(CTransform::instance().change(entered))); });
    menu({"Data Management", "Point Database"});
    ui.tap("3");
    ui.tap("4");
    ui.tap("More");
    ui.tap("Localise");
    ui.answer("selected points (2)", "No");
    EXPECT_DOUBLE_EQ(CSvPnts::instance().GetPoint(u"3"_s)->north, 1003) << "No changes nothing";
    // After No the same buttons are still shown, so More is not tapped again, and the count of 2
    // shows that the selection was kept.
    ui.tap("Localise");
    ui.answer("selected points (2)", "Yes");
    // Point 4 lies 4 m north and 4 m east of the origin, which the turn makes 4 m south and 4 m
    // east: N4996 E7004. Point 5 was not selected and must keep its coordinates.
    const struct {
        const char* name;
        Coord3 expected;
    } cases[] = {
        {"3", {4997, 7003, 102}},
        {"4", {4996, 7004, 102}},
        {"5", {1005, 2005, 100}},
    };
    for (const auto& c : cases) {
        const CgPoint& point = *CSvPnts::instance().GetPoint(QString::fromLatin1(c.name));
        EXPECT_NEAR(point.north, c.expected.north, 1e-6) << c.name;
        EXPECT_NEAR(point.east, c.expected.east, 1e-6) << c.name;
        EXPECT_NEAR(point.elev, c.expected.elev, 1e-6) << c.name;
    }
    restart();
    // The point is looked up anew after the restart. The value shows that the move was kept and
    // was not applied a second time on opening.
    EXPECT_NEAR(CSvPnts::instance().GetPoint(u"3"_s)->north, 4997, 1e-6) << "the same after reopening";
}
