#include "app/frame/TopoState.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "services/FiguresBase.h"
#include "services/ObservationStripBase.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedTotalStation.h"

namespace {

using Journey = AppTest;

} // namespace

// Distance offsets and a fence line being measured in one project: the next project opens in the strip's
// own start mode, with no line and no code, and nothing of the fence's figure.
TEST_F(Journey, AnotherProjectStartsWithoutTheMeasureModeAndLineOfTheLast)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject(u"Fence"_s);
    standOrientedOnPointOne(ui, station, {5000, 1000, 100}, 1.5);
    menu({"Measure Modes", "Offsets", "Distance Offset"});
    ASSERT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::DistanceOffset);
    ui.run([] { TopoState::instance().SetCode(u"FENCE"_s); });
    ui.tap("Line");
    ASSERT_EQ(TopoState::instance().lineMode(), FigureLineMode::Straight);
    ui.run([] {
        for (const Pnt& post :
             {Pnt{5010, 1000, 100, u"2"_s, u"FENCE"_s}, Pnt{5010, 1010, 100, u"3"_s, u"FENCE"_s}}) {
            ASSERT_TRUE(CSvPnts::instance().StorePoint(post));
            TraverseCtrl::ExtendLinework(post, FigureLineMode::Straight);
        }
    });
    ASSERT_TRUE(FiguresBase::instance().activeFigure());

    createProject(u"Next"_s);
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::NotSetUp)
        << "no station is set up in the new project";
    EXPECT_EQ(TopoState::instance().lineMode(), FigureLineMode::None);
    EXPECT_EQ(TopoState::instance().code(), u""_s);
    EXPECT_FALSE(ui.isChecked("Line"));
    EXPECT_FALSE(ui.shows("FENCE"));

    // The same for a project opened again.
    ui.run([] { TopoState::instance().SetCode(u"KERB"_s); });
    ui.tap("Line");
    openProject(u"Fence"_s);
    EXPECT_EQ(TopoState::instance().lineMode(), FigureLineMode::None);
    EXPECT_EQ(TopoState::instance().code(), u""_s);
    EXPECT_FALSE(ui.isChecked("Line"));
    EXPECT_FALSE(ui.shows("KERB"));
}
