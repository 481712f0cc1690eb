#include "gnss/G2.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ProgramSettings.h"
#include "stake/CStakeBar.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "ui/controls/CComboEx.h"

namespace {

using Journey = AppTest;

// Staking with the rover demo: its epochs of satellites and status between positions leave the position
// standing, so the strip never says that it has none; the deltas shown against grid north are named so.
TEST_F(Journey, RoverStakeKeepsItsPositionBetweenPositions)
{
    bootWithProject();
    const std::optional<Coord3> first = connectRoverDemo(ui);
    ASSERT_TRUE(first);
    ui.run([&] {
        ProgramSettings::instance().staking.refModeGS = 0;
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint({first->north + 5, first->east + 5, first->elev, u"20"_s}));
    });
    menu(QStringList{"Staking", "Stake Points"});
    ui.type("Point", "20");
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
    ui.waitUntil([&] { return bar.isStaking() && !bar.isStale(); }, "a position to stake from");
    // A point's rows follow the staking method, so the strip offers no choice of them; against grid north
    // they are north and east.
    const auto* chooser = bar.findChild<CComboEx*>();
    EXPECT_TRUE(chooser && !chooser->isVisibleTo(&bar));
    EXPECT_THAT(bar.readout()[0].caption.toStdString(), testing::AnyOf("North", "South"));

    int positions = 0;
    int others = 0;
    int staleAfter = 0;
    const QMetaObject::Connection watch =
        QObject::connect(&G2::instance(), &G2::epochArrived, [&](const G2Data&, bool newPosition) {
            ++(newPosition ? positions : others);
            staleAfter += bar.isStale() ? 1 : 0;
        });
    ui.waitUntil([&] { return positions >= 3 && others >= 3; }, "epochs of both kinds");
    QObject::disconnect(watch);
    EXPECT_EQ(staleAfter, 0);
    // What the staked point's results say before it is stored names a point without a code as such.
    const QString results = bar.resultsText(bar.currentPnt(), 0.0, false);
    EXPECT_TRUE(results.startsWith(u"Point 20 (no code)"_s)) << results.toStdString();
    ui.tap("Exit");
    ui.expectTitle("Stake Points");
    ui.tap("Cancel");
    disconnectBySelection(ui);
}

} // namespace
