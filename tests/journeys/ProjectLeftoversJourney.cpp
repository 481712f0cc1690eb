#include "app/frame/TopoState.h"
#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "services/FiguresBase.h"
#include "services/ObservationStripBase.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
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
    ASSERT_TRUE(T2::instance().CheckLink());
    station.standAt({5000, 1000, 100}, 1.5);
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({5000, 1000, 100, u"1"_s}));
        T2::instance().SetTargetHeight(1.5, TargetSource::Foresight);
        COrientate& setup = TraverseCtrl::instance().GetSetup();
        setup.SetOccupiedPoint(u"1"_s);
        setup.instrumentHeight = 1.5;
        setup.backsightShot = {.horizontal = 0, .zenith = 90};
        setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
    });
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
