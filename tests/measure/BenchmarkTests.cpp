/*
 * Drives the benchmark dialog of the running application against a simulated instrument and reads
 * the outcome from its fields, the stored points and the raw journal. The fixture makes a complete
 * station setup and takes one shot, so each test begins with the dialog open and the sight already
 * measured. The tests differ in where the benchmark's elevation comes from: typed, picked on the
 * map or taken from a named point. Those that do not apply the result leave through Cancel.
 */
#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/SetupByMenu.h"
#include "support/simulators/SimulatedTotalStation.h"

namespace {

/// Station 1 stored at Z 50 but standing on Z 102.150, 1.65 high; a benchmark 50 m north at Z 100.000 under
/// a 1.5 m prism: the shot's height is 101.5 - 103.8 = -2.3, so the station lies at
/// 100.000 + 1.500 + 2.300 - 1.650 = 102.150.
class BenchmarkShot : public AppTest {
protected:
    void SetUp() override
    {
        m_station.switchCompensatorOff();
        bootWithProject();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // goes on without a link.
        ASSERT_TRUE(T2::instance().CheckLink());
        ui.run([] {
            // Point "flat" has no elevation, for the test in which Apply stays disabled; point 2
            // at Z 50 serves both as backsight and as a usable benchmark.
            for (const Pnt& point : {Pnt{5000, 1000, 50, u"1"_s}, Pnt{5100, 1000, 50, u"2"_s},
                                     Pnt{5050, 1000, kUndefined, u"flat"_s}})
                ASSERT_TRUE(CSvPnts::instance().StorePoint(point, {.role = SurveyRole::Control}));
            T2::instance().SetTargetHeight(1.5, TargetSource::Foresight);
            T2::instance().SetTargetHeight(1.5, TargetSource::Backsight);
        });
        m_station.standAt({5000, 1000, 102.15}, 1.65, 0);
        menu(QStringList{"Measure Modes", "Occupy Point"});
        setUpOnPoints(ui, m_station, u"1"_s, u"2"_s, {5100, 1000, 50}, 1.65, 1.5);

        menu(QStringList{"Measure Modes", "Station Setup", "Benchmark"});
        m_station.sight({5050, 1000, 100}, 1.5);
        ui.tap("Measure");
        ui.expectTitle("Benchmark");
    }

    FakeClock m_clock;
    SimulatedTotalStation m_station;
};

using ScreenBenchmark = BenchmarkShot;

TEST_F(BenchmarkShot, GivesTheStationItsElevationAndTheInstrumentTheCorrectedHeight)
{
    ui.type("Benchmark elevation", "100");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Station elevation"), "102.150m");
    EXPECT_EQ(ui.value("Difference"), "52.150m");
    // Raising the instrument by 0.050 lowers the station by as much, without a new shot: 100.000 +
    // 1.500 + 2.300 - 1.700 = 102.100.
    ui.type("Instrument height", "1.7");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Station elevation"), "102.100m") << "the corrected height counts at once";
    ui.tap("Apply");
    ui.answer("Replace the elevation", "Yes");
    EXPECT_NEAR(CSvPnts::instance().GetPointCoords(u"1"_s)->elev, 102.1, kTenthOfMillimetre);
    EXPECT_NEAR(T2::instance().GetTargetHeight(TargetSource::InstrumentHeight), 1.7, 1e-9);
    // The journal line holds the benchmark's elevation, 100.000, not the station's new 102.100.
    EXPECT_TRUE(projectFile(".raw").contains("\nRE,OP1,FE100.000,"));
}

// A benchmark picked on the map, BM at Z 100.000, comes back into the dialog and gives the station 102.150.
TEST_F(BenchmarkShot, ABenchmarkPickedOnTheMapGivesTheStationItsElevation)
{
    ui.run([] {
        // BM lies 100 m south and 50 m east of the sighted prism, so the unchanged 102.150 shows
        // that only its elevation counts.
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint({4950, 1050, 100, u"BM"_s}, {.role = SurveyRole::Control}));
        CTYBaseMainFrame::instance().ZoomExtents();
    });
    ui.tap("Take it from a point");
    ui.tap("Pick");
    tapPointOnMap(u"BM"_s);
    ui.tap("OK");
    ui.expectTitle("Benchmark");
    EXPECT_EQ(ui.value("Benchmark"), "BM");
    EXPECT_EQ(ui.value("Station elevation"), "102.150m");
    ui.tap("Cancel");
}

// Apply follows the benchmark's elevation: disabled while the named point has none, enabled again
// once a point with one is named.
TEST_F(BenchmarkShot, ABenchmarkWithoutElevationCannotBeApplied)
{
    ui.tap("Take it from a point");
    ui.type("Benchmark", "flat");
    ui.press(Qt::Key_Return);
    EXPECT_FALSE(ui.isEnabled("Apply"));
    ui.type("Benchmark", "2");
    ui.press(Qt::Key_Return);
    EXPECT_TRUE(ui.isEnabled("Apply"));
    ui.tap("Cancel");
    EXPECT_EQ(CSvPnts::instance().GetPointCoords(u"1"_s)->elev, 50) << "cancelling changes nothing";
}

// Typing the elevation puts the point's id away but keeps the point: its elevation, 50, is the one to
// amend, and taking it from the point again brings the id back.
TEST_F(BenchmarkShot, TypingTheElevationPutsThePointsIdAway)
{
    ui.tap("Take it from a point");
    ui.type("Benchmark", "2");
    ui.press(Qt::Key_Return);
    ui.tap("Type the benchmark elevation");
    EXPECT_EQ(ui.value("Benchmark"), "");
    EXPECT_FALSE(ui.isEnabled("Benchmark"));
    EXPECT_EQ(ui.value("Benchmark elevation"), "50.000m");
    ui.tap("Take it from a point");
    EXPECT_EQ(ui.value("Benchmark"), "2");
    EXPECT_EQ(ui.value("Benchmark elevation"), "50.000m");
    EXPECT_TRUE(ui.isEnabled("Apply"));
    ui.tap("Cancel");
}

// The next benchmark shot starts from the benchmark point of the last.
TEST_F(BenchmarkShot, TheNextShotStartsFromTheLastBenchmarkPoint)
{
    ui.tap("Take it from a point");
    ui.type("Benchmark", "2");
    ui.press(Qt::Key_Return);
    // The dialog is cancelled, not applied, and the chosen point must be remembered all the same.
    ui.tap("Cancel");

    menu(QStringList{"Measure Modes", "Station Setup", "Benchmark"});
    m_station.sight({5050, 1000, 100}, 1.5);
    ui.tap("Measure");
    ui.expectTitle("Benchmark");
    EXPECT_EQ(ui.value("Benchmark"), "2");
    EXPECT_TRUE(ui.isEnabled("Benchmark")) << "taken from the point";
    // The elevation now comes from point 2, so its field is not open to typing.
    EXPECT_FALSE(ui.isEnabled("Benchmark elevation"));
    EXPECT_TRUE(ui.isEnabled("Apply"));
    ui.tap("Cancel");
}

// The alias gives the screen check a suite name of its own on the same fixture.
TEST_F(ScreenBenchmark, Dialog)
{
    ui.type("Benchmark elevation", "100");
    ui.press(Qt::Key_Return);
    ui.checkScreen();
    ui.tap("Cancel");
}

} // namespace
