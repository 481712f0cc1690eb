#include "instrument/ts/T2.h"
#include "measure/readout/CObservationToolbar.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ObservationStripBase.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedTotalStation.h"

namespace {

using MeasureOnly = AppTest;

// Before any setup, Measure Only from the station setup page and the instrument's Basic Measure both take
// a reading and show it (a prism 30 m away at 60°, level: 30.000 m horizontally) and store nothing.
TEST_F(MeasureOnly, BeforeASetupTheStripAndBasicMeasureShowAReadingAndStoreNothing)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    ASSERT_FALSE(T2::instance().IsStationSetUp());
    ui.tap("Read-out");

    menu(QStringList{"Measure Modes", "Measure Only"});
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::MeasureOnly);
    ASSERT_TRUE(ui.isEnabled("Measure"));
    station.sight(60, 90, 30);
    ui.tap("Measure");
    EXPECT_TRUE(ui.shows("30.000m")) << "the measured slope distance on the read-out";
    EXPECT_EQ(ui.title(), "") << "no store dialog";

    station.sight(120, 90, 20);
    ui.run([] { T2::instance().ShowSettingsMenu(); });
    ui.tap("Basic Measure");
    // The instrument's angle poll may already have shown the last distance beside its angles; the new one
    // comes only with Measure.
    EXPECT_NE(ui.value("Slope distance"), "20.0000m");
    ui.tap("Measure");
    ui.expectText("20.0000m");
    EXPECT_EQ(ui.value("Slope distance"), "20.0000m") << "the instrument's own four decimals";
    ui.tap("OK");
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 0) << "nothing stored";
}

} // namespace
