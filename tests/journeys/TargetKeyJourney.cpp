#include "instrument/targets/CTargetCollection.h"
#include "instrument/ts/T2.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"

namespace {

using Journey = AppTest;

} // namespace

// A key bound to the second target, pressed while the backsight is checked, puts that target on the
// backsight with its prism constant and leaves the foresight's target as it was.
TEST_F(Journey, ATargetKeyDuringABacksightCheckChangesTheBacksightsPrism)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    T2& station = T2::instance();
    const CTargetCollection& targets = station.targets();
    const std::optional<int> second = targets.GetVisibleTargetIndex(1, station.GetTargetFamily());
    ASSERT_TRUE(second);
    const int foresight = targets.currentIndex(TargetSide::Foresight);
    ASSERT_NE(targets.currentIndex(TargetSide::Backsight), *second);

    menu(QStringList{"Settings", "Keyboard Shortcuts"});
    ui.tap("Target: " + targets.GetTarget(*second).Name);
    ui.tap("Assign key");
    ui.press(Qt::Key_F3);
    ui.tap("OK");

    menu(QStringList{"Measure Modes", "Station Setup", "Check Backsight"});
    ui.press(Qt::Key_F3);
    EXPECT_EQ(targets.currentIndex(TargetSide::Backsight), *second);
    EXPECT_EQ(targets.currentIndex(TargetSide::Foresight), foresight);
    EXPECT_DOUBLE_EQ(station.GetTsProfile().backsightPrismOffset,
                     targets.GetTarget(*second).PrismConstant / 1000);
}
