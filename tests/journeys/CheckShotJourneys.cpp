#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "view/KRVView.h"

namespace {

using Journey = AppTest;

QString mapPrompt()
{
    return dynamic_cast<KRVView&>(MapViewBase::instance()).promptText();
}

std::optional<MeasureMode> stripMode()
{
    const ObservationStripBase* strip = ObservationStripBase::find();
    return strip ? std::optional(strip->GetMeasureMode()) : std::nullopt;
}

} // namespace

// A check shot with the total-station demo: after one check the next point is asked for, and the measure key
// pressed before it is picked measures nothing and asks for the point again.
TEST_F(Journey, ACheckShotMeasuresOnlyOnceItsPointIsPicked)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    measureManualShot(ui, "45", "88", "50");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ASSERT_TRUE(CSvPnts::instance().GetPointCoords(u"2"_s));

    menu(QStringList{"Measure Modes", "Station Setup", "Check Point"});
    EXPECT_EQ(mapPrompt(), "Pick the point to check.");
    ui.type("Point", "2");
    ui.tap("OK");
    EXPECT_EQ(mapPrompt(), "Sight 2 and measure.");
    measureManualShot(ui, "45", "88", "50.003");
    ui.expectTitle("Check Shot");
    ui.tap("Cancel");

    EXPECT_EQ(mapPrompt(), "Pick the point to check.");
    EXPECT_EQ(stripMode(), MeasureMode::CheckPoint);
    // The chooser covers the strip; the instrument's own key measures.
    ui.run([] { emit T2::instance().measureKeyPressed(); });
    ui.settle();
    EXPECT_EQ(ui.title(), "") << "nothing is measured without the known point";
    EXPECT_EQ(mapPrompt(), "Pick the point to check.");
    EXPECT_FALSE(CSvPnts::instance().GetPointCoords(u"3"_s));
}

// A check-shot point picked with the rover is forgotten when a GNSS mode is chosen: the map no longer asks
// for it to be sighted, and the next check shot asks for its point again.
TEST_F(Journey, AGnssModeEndsAPendingCheckShot)
{
    bootWithProject();
    const std::optional<Coord3> first = connectRoverDemo(ui);
    ASSERT_TRUE(first);
    ui.run([&] {
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint({first->north + 5, first->east + 5, first->elev, u"K1"_s}));
    });
    menu(QStringList{"Measure Modes", "Check Point"});
    ui.type("Point", "K1");
    ui.tap("OK");
    EXPECT_EQ(mapPrompt(), "Sight K1 and measure.");
    ASSERT_TRUE(TraverseCtrl::instance().GetPendingPoint());

    menu(QStringList{"Measure Modes", "Standard Measure"});
    EXPECT_EQ(stripMode(), MeasureMode::GnssStandard);
    EXPECT_FALSE(TraverseCtrl::instance().GetPendingPoint());
    EXPECT_EQ(mapPrompt(), "");
}

// A plain mode chosen from the menu while a tool waits for its shot ends that tool: the map no longer tells
// the surveyor to sight the backsight, the benchmark or the check point, and the point picked for the check
// is forgotten.
TEST_F(Journey, APlainModeChosenFromTheMenuEndsTheToolsInstruction)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    measureManualShot(ui, "45", "88", "50");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    const struct {
        QStringList tool;
        const char* checkPoint;
        const char* instruction;
    } cases[] = {
        {{"Measure Modes", "Station Setup", "Check Backsight"}, nullptr, "Sight the backsight and measure."},
        {{"Measure Modes", "Station Setup", "Benchmark"}, nullptr, "Sight the benchmark and measure."},
        {{"Measure Modes", "Station Setup", "Check Point"}, "2", "Sight 2 and measure."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instruction);
        menu(c.tool);
        if (c.checkPoint) {
            ui.type("Point", c.checkPoint);
            ui.tap("OK");
        }
        ASSERT_EQ(mapPrompt(), c.instruction);
        menu(QStringList{"Measure Modes", "Sideshot"});
        EXPECT_EQ(stripMode(), MeasureMode::Sideshot);
        EXPECT_EQ(mapPrompt(), "");
    }
    EXPECT_FALSE(TraverseCtrl::instance().GetPendingPoint());

    // The shot that follows is an ordinary side shot, and the map stays quiet after it.
    measureManualShot(ui, "90", "88", "30");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    EXPECT_TRUE(CSvPnts::instance().GetPointCoords(u"3"_s));
    EXPECT_EQ(mapPrompt(), "");
}
