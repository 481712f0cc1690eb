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
