#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "ui/controls/CGridCtrl.h"

namespace {

/// Station 1 on N 5000, E 1000 with backsights A 100 m north and B 300 m east; the circle reads 180 less
/// than the azimuth, give or take the corrections each test chooses.
class MultiBacksightSetup : public AppTest {
protected:
    void SetUp() override
    {
        m_station.switchCompensatorOff();
        bootWithProject();
        ASSERT_TRUE(T2::instance().CheckLink());
        ui.run([] {
            for (const Pnt& point :
                 {Pnt{5000, 1000, 100, u"1"_s}, Pnt{5100, 1000, 100, u"A"_s}, Pnt{5000, 1300, 100, u"B"_s}})
                ASSERT_TRUE(CSvPnts::instance().StorePoint(point, {.role = SurveyRole::Control}));
            T2::instance().SetTargetHeight(1.8, TargetSource::Backsight);
        });
        m_station.standAt({5000, 1000, 100}, 1.5, 0);
    }

    /// Opens Multiple Backsights on point 1 with A and B added, as yet unmeasured.
    void addBacksights()
    {
        menu(QStringList{"Measure Modes", "Multiple Backsights"});
        ui.expectTitle("Multiple Backsights");
        ui.type("Occupied point", "1");
        ui.type("Instrument height", "1.5");
        for (const char* name : {"A", "B"}) {
            ui.tap("Add");
            ui.type("Point", name);
            ui.tap("OK");
            ui.expectTitle("Multiple Backsights");
        }
    }

    void collect()
    {
        addBacksights();
        ui.tap("Measure");
    }

    struct Reading {
        double horizontal;
        double zenith;
        double slope;
    };
    /// Measures A and then B, each as the instrument reads it, and returns at the results.
    void measureBoth(Reading a, Reading b)
    {
        for (const Reading& reading : {a, b}) {
            m_station.sight(reading.horizontal, reading.zenith, reading.slope);
            ui.tap("Measure");
        }
        ui.expectTitle("Backsight Results");
    }
    /// Accepts the results and then the summary: the setup they build.
    const COrientate& acceptBoth()
    {
        ui.tap("Accept");
        ui.expectTitle("Backsight Summary");
        ui.tap("Accept");
        return TraverseCtrl::instance().GetSetup();
    }

    FakeClock m_clock;
    SimulatedTotalStation m_station;
};

using ScreenMultiBacksight = MultiBacksightSetup;

// Corrections 179.999 at 100 m and 180.003 at 300 m, either side of the half turn: the weighted mean is
// (179.999 * 100 + 180.003 * 300) / 400 = 180.002, not a turn away. B is read in face two.
TEST_F(MultiBacksightSetup, CorrectionsAcrossTheHalfTurnAverageByDistance)
{
    const COrientate before = TraverseCtrl::instance().GetSetup();
    collect();
    measureBoth({180.001, 90, 100}, {89.997, 270, 300});
    EXPECT_EQ(TraverseCtrl::instance().GetSetup().occupiedName, before.occupiedName) << "nothing changes yet";
    const COrientate& setup = acceptBoth();
    ASSERT_TRUE(setup.IsOriented());
    EXPECT_EQ(setup.backsightName, "A") << "the first point added is the reference";
    EXPECT_NEAR(setup.GetOrientationCorrection(), 180.002, 1e-7);
}

// Measure Again in the summary goes back to the results with both backsights still observed: accepting
// them then gives the same mean as the first time, 180.002.
TEST_F(MultiBacksightSetup, MeasureAgainKeepsTheObservedBacksights)
{
    collect();
    measureBoth({180.001, 90, 100}, {89.997, 270, 300});
    ui.tap("Accept");
    ui.expectTitle("Backsight Summary");
    ui.tap("Measure Again");
    ui.expectTitle("Backsight Results");
    EXPECT_FALSE(TraverseCtrl::instance().GetSetup().IsOriented());
    const COrientate& setup = acceptBoth();
    ASSERT_TRUE(setup.IsOriented());
    EXPECT_NEAR(setup.GetOrientationCorrection(), 180.002, 1e-7);
}

// One backsight is the reference, the first added until another is ticked; ticking it again keeps it. The
// setup is built on it: B, 300 m east, read 90 less than its azimuth as A is, gives the same correction.
TEST_F(MultiBacksightSetup, TheTickedReferenceStaysTheReference)
{
    addBacksights();
    CGridCtrl& grid = ui.grid();
    const auto tapReference = [&](int row) {
        ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(row, 1)).center());
    };
    EXPECT_TRUE(grid.GetCheck(0, 1)) << "the first added";
    tapReference(1);
    tapReference(1);
    EXPECT_FALSE(grid.GetCheck(0, 1));
    EXPECT_TRUE(grid.GetCheck(1, 1)) << "still the reference";
    ui.tap("Measure");
    measureBoth({180, 90, 100}, {270, 90, 300});
    const COrientate& setup = acceptBoth();
    ASSERT_TRUE(setup.IsOriented());
    EXPECT_EQ(setup.backsightName, "B");
    EXPECT_NEAR(setup.GetOrientationCorrection(), 180, 1e-7);
}

// Removing the reference A from A, B and C makes B, the first left, the reference. B at 300 m reads a
// correction of 180 and C, 200 m south, 180.004: the mean is (180 * 300 + 180.004 * 200) / 500 = 180.0016.
TEST_F(MultiBacksightSetup, RemovingTheReferenceLeavesTheFirstPointLeft)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({4800, 1000, 100, u"C"_s}, {.role = SurveyRole::Control}));
    });
    addBacksights();
    ui.tap("Add");
    ui.type("Point", "C");
    ui.tap("OK");
    ui.expectTitle("Multiple Backsights");
    CGridCtrl& grid = ui.grid();
    ui.tap("Remove");
    ui.answer("Choose the backsight to remove.");
    ASSERT_EQ(grid.GetRowCount(), 3) << "nothing is removed without a chosen row";
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(0, 0)).center());
    ui.tap("Remove");
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetItemText(0, 0), "B");
    EXPECT_TRUE(grid.GetCheck(0, 1)) << "the first point left is the reference";
    ui.tap("Measure");
    measureBoth({270, 90, 300}, {359.996, 90, 200});
    const COrientate& setup = acceptBoth();
    ASSERT_TRUE(setup.IsOriented());
    EXPECT_EQ(setup.backsightName, "B");
    EXPECT_NEAR(setup.GetOrientationCorrection(), 180.0016, 1e-7);
}

// B measured again in face one reads a correction of 180 in place of 180.003: with A's 179.999 at 100 m the
// mean becomes (179.999 * 100 + 180 * 300) / 400 = 179.99975. Only B is measured again.
TEST_F(MultiBacksightSetup, MeasureAgainReplacesTheChosenBacksightOnly)
{
    collect();
    measureBoth({180.001, 90, 100}, {89.997, 270, 300});
    ui.tap("Measure again");
    ui.answer("Choose the backsight to measure again.");
    CGridCtrl& grid = ui.grid();
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(1, 0)).center());
    ui.tap("Measure again");
    m_station.sight(270, 90, 300);
    ui.tap("Measure");
    ui.expectTitle("Backsight Results");
    const COrientate& setup = acceptBoth();
    ASSERT_TRUE(setup.IsOriented());
    EXPECT_EQ(setup.backsightName, "A");
    EXPECT_NEAR(setup.GetOrientationCorrection(), 179.99975, 1e-7);
}

// A point tapped on the map before the backsights were chosen has its strip up; measuring them needs the
// instrument strip, so going on to measure puts the point's strip away, and the setup counts as offered.
TEST_F(MultiBacksightSetup, MeasuringPutsTheStripOfATappedPointAway)
{
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    MapViewBase& view = MapViewBase::instance();
    const std::optional<QPointF> pixel =
        view.projection().toPixel(*MapModelBase::instance().toScene({5100, 1000, 100}));
    ASSERT_TRUE(pixel);
    ui.tap(*view.widget(), pixel->toPoint());
    ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::PointTool);
    ProgramSettings& settings = ProgramSettings::instance();
    settings.useAssistantOnOpen = true;
    settings.setupAsked = false;

    collect();
    EXPECT_NE(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::PointTool);
    EXPECT_TRUE(settings.setupAsked);
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::OccupyMultiBacksight);
}

TEST_F(ScreenMultiBacksight, CollectingAndResults)
{
    collect();
    ui.checkScreen(u"measuring"_s);
    measureBoth({180.001, 90, 100}, {269.997, 90, 300.004});
    ui.checkScreen(u"results"_s);
    ui.tap("Cancel");
    EXPECT_FALSE(TraverseCtrl::instance().GetSetup().IsOriented())
        << "cancelling leaves the station as it was";
}

} // namespace
