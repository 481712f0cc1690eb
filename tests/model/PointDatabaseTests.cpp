#include "model/dialogs/database/CCgPointDBFDlg.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "support/app/AppTest.h"

namespace {

class PointDatabase : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            for (int name = 1; name <= 12; ++name)
                ASSERT_TRUE(CSvPnts::instance().StorePoint(
                    Pnt{1000.0 + name, 2000.0 + name, 100.0, QString::number(name), u"CP"_s}));
        });
    }

    static bool exists(const QString& name) { return CSvPnts::instance().GetPoint(name) != nullptr; }
};

using ScreenPointDatabase = PointDatabase;

} // namespace

TEST_F(PointDatabase, DeletesTheSelectedPointsWhereverTheRowsMove)
{
    menu({"Data Management", "Point Database"});
    ui.expectTitle("Coordinate Database");
    EXPECT_FALSE(ui.isEnabled("Delete"));
    ui.tap("10");
    EXPECT_TRUE(ui.isEnabled("Edit"));
    ui.tap("2");
    EXPECT_FALSE(ui.isEnabled("Edit")) << "edit takes one point";
    ui.tap("Delete");
    ui.answer("(2)", "Yes");
    EXPECT_FALSE(exists("10"));
    EXPECT_FALSE(exists("2"));
    for (const char* kept : {"1", "11", "12", "3", "9"})
        EXPECT_TRUE(exists(kept)) << kept;
}

TEST_F(PointDatabase, PicksOnePointBySelectOrADoubleTap)
{
    std::optional<QString> picked;
    ui.run([&] { picked = CTYBaseMainFrame::instance().ShowPointDatabase(); });
    ui.expectTitle("Coordinate Database");
    EXPECT_FALSE(ui.isEnabled("Select"));
    EXPECT_FALSE(ui.shows("Delete"));
    ui.tap("7");
    ui.tap("Select");
    EXPECT_EQ(picked, "7");

    ui.run([&] { picked = CTYBaseMainFrame::instance().ShowPointDatabase(); });
    ui.doubleTap("12");
    EXPECT_EQ(picked, "12");
}

TEST_F(ScreenPointDatabase, CoordinateDatabase)
{
    menu({"Data Management", "Point Database"});
    ui.tap("3");
    ui.checkScreen();
    ui.tap("More");
    ui.checkScreen("more");
}

TEST_F(PointDatabase, AnAveragedPointIsJournalledOnlyWhenStored)
{
    for (const bool store : {false, true}) {
        SCOPED_TRACE(store);
        menu({"Data Management", "Point Database"});
        ui.expectTitle("Coordinate Database");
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
        EXPECT_EQ(exists("13"), store);
        ui.closeAll();
    }
}
