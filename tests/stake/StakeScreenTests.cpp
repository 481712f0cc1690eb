#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ProgramSettings.h"
#include "stake/CStakeBar.h"
#include "stake/CStkPntDlg.h"
#include "stake/StkManager.h"
#include "support/app/AppTest.h"

namespace {

class StakeScreens : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            for (const Pnt& point :
                 {Pnt{1000, 1000, 100, u"1"_s, u"CP"_s}, Pnt{1040, 1030, 101, u"10"_s, u"HUB"_s},
                  Pnt{1050, 1020, kUndefined, u"11"_s, u"PEG"_s}})
                ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
            CTYBaseMainFrame::instance().ZoomExtents();
        });
    }

    static CStakeBar& openBar()
    {
        return *CTYBaseMainFrame::instance().openStrip<CStakeBar>(ToolbarMode::Staking);
    }
};

using ScreenStake = StakeScreens;

TEST_F(ScreenStake, StakeStripLeadsToThePoint)
{
    ui.run([] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
    });
    ui.checkScreen();
}

TEST_F(ScreenStake, StakeStripWithoutAPosition)
{
    ui.run([] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"11"_s)->getPnt()));
        bar.UpdateStakePosition({});
    });
    ui.checkScreen();
    CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
    EXPECT_TRUE(bar.isStale());
    EXPECT_FALSE(defined(bar.deltas().along));
    ui.tap("Exit");
    EXPECT_FALSE(bar.isStaking());
}

TEST_F(ScreenStake, StakePointsDialog)
{
    CStkPntDlg dialog(StkManager::instance());
    ui.run([&] { dialog.InitForPoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()); });
    ui.checkScreen(dialog);
}

TEST_F(StakeScreens, TheDialogMovesThePointByItsOffsetAndKeepsNoHeightForAPointWithout)
{
    CStkPntDlg dialog(StkManager::instance());
    ui.run([&] { dialog.ShowModeless(true); });
    ui.run([&] { dialog.InitForPoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()); });
    // 5 m due east of N1040 E1030.
    ui.type("Offset direction", "90");
    ui.type("Offset distance", "5");
    ui.press(Qt::Key_Return);
    EXPECT_NEAR(dialog.computedPoint().north, 1040, 1e-9);
    EXPECT_NEAR(dialog.computedPoint().east, 1035, 1e-9);
    EXPECT_EQ(dialog.computedPoint().elev, 101);
    EXPECT_TRUE(dialog.HasOffsets());
    ui.type("Offset distance", "0");
    ui.type("Offset direction", "0");
    // An elevation typed for a point without one holds for that point, and does not carry to the next.
    ui.type("Point", "11");
    ui.type("Elevation", "102.5");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(dialog.computedPoint().elev, 102.5);
    ui.type("Point", "10");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(dialog.computedPoint().elev, 101);
    ui.run([&] { dialog.EndModeless(); });
}

} // namespace
