#include "app/frame/CTopoToolbar1.h"
#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "view/KRVView.h"

namespace {

using testing::Optional;

/// The line of bearing 90 with lengths 10, 30 and 10 typed in; the instrument, 1.6 high, reads the start
/// level at 0 / 30 m and the end at 90 / 40 m, so that the line is 50 m long and the station stands right
/// of it on E 5018, N 4976.
class ReferenceLineSetup : public AppTest {
protected:
    void SetUp() override
    {
        m_station.switchCompensatorOff();
        bootWithProject();
        ASSERT_TRUE(T2::instance().CheckLink());
        ui.run([] { T2::instance().SetTargetHeight(1.6, TargetSource::Foresight); });
        m_station.standAt({0, 0, 0}, 1.6, 0);
        menu(QStringList{"Measure Modes", "Reference Line"});
        ui.expectTitle("Reference Line");
        ui.type("Instrument height", "1.6");
        ui.type("Bearing", "90");
        ui.type("Start to first mark", "10");
        ui.type("Mark spacing", "30");
        ui.type("Second mark to end", "10");
    }

    void measureEnds()
    {
        ui.tap("Measure start");
        m_station.sight(0, 90, 30);
        ui.tap("Measure");
        ui.expectTitle("Reference Line");
        ui.tap("Measure end");
        m_station.sight(90, 90, 40);
        ui.tap("Measure");
        ui.expectTitle("Reference Line");
    }

    FakeClock m_clock;
    SimulatedTotalStation m_station;
};

using ScreenReferenceLine = ReferenceLineSetup;

TEST_F(ReferenceLineSetup, StoresTheLineAndSetsUpOnItsStation)
{
    measureEnds();
    EXPECT_TRUE(ui.shows("Error: 0.000m"));
    const QString first = TraverseCtrl::instance().GetNextPointId();
    ui.tap("Store");
    const COrientate& setup = TraverseCtrl::instance().GetSetup();
    ASSERT_TRUE(setup.IsOriented());
    const std::optional<Pnt> station = CSvPnts::instance().GetPointCoords(setup.occupiedName);
    EXPECT_THAT(station, Optional(IsAt(4976, 5018)));
    EXPECT_EQ(setup.occupiedName, first);
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(setup.backsightName), Optional(IsAt(5000, 5000)));
    EXPECT_NEAR(T2::instance().GetTargetHeight(TargetSource::InstrumentHeight), 1.6, 1e-9)
        << "the typed height is the instrument's";

    // The end shot again, from the station now set up, lands on the stored end.
    menu(QStringList{"Measure Modes", "Sideshot"});
    m_station.sight(90, 90, 40);
    ui.tap("Measure");
    ui.expectTitle("Store Point");
    const QString again = ui.value("Point");
    ui.tap("Store");
    const std::optional<Pnt> end = CSvPnts::instance().GetPointCoords(again);
    ASSERT_THAT(end, Optional(IsAt(5000, 5050)));
    EXPECT_NEAR(end->elev, 100, kTenthOfMillimetre);
}

// While a line end is sighted, the mode button ends the mode, its prompt too; chosen again, it starts afresh.
TEST_F(ReferenceLineSetup, TheModeButtonEndsTheModeAndItsPrompt)
{
    const auto prompt = [] { return dynamic_cast<KRVView&>(MapViewBase::instance()).promptText(); };
    const auto topoShown = [] {
        for (QWidget* strip : CTYBaseMainFrame::instance().strips())
            if (dynamic_cast<CTopoToolbar1*>(strip))
                return !strip->isHidden();
        return false;
    };
    ASSERT_TRUE(topoShown());
    ui.tap("Measure start");
    EXPECT_TRUE(prompt().startsWith(u"Sight the start point"_s));
    EXPECT_FALSE(topoShown()) << "the observation strip alone while a line end is sighted";
    ui.tap("Reference Line");
    ui.expectTitle("Reference Line");
    ui.tap("End Reference Line");
    EXPECT_NE(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::ReferenceLine);
    EXPECT_EQ(prompt(), QString());
    EXPECT_FALSE(ui.shows("Reference Line"));
    EXPECT_TRUE(topoShown());

    menu(QStringList{"Measure Modes", "Reference Line"});
    ui.expectTitle("Reference Line");
    EXPECT_EQ(ui.value("Bearing"), "");
    ui.tap("Cancel");
}

TEST_F(ReferenceLineSetup, AnEndMeasuredAnticlockwisePutsTheStationLeft)
{
    ui.tap("Measure start");
    m_station.sight(0, 90, 30);
    ui.tap("Measure");
    ui.tap("Measure end");
    m_station.sight(270, 90, 40);
    ui.tap("Measure");
    ui.tap("Store");
    const COrientate& setup = TraverseCtrl::instance().GetSetup();
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(setup.occupiedName), Optional(IsAt(5024, 5018)));
}

// The designed line lies in a frame of its own, A on E 5000, N 5000 and B 50 m east of it, far from the
// project's point 2 km away: Map brings it into view, and Back brings the dialog back as it was.
TEST_F(ReferenceLineSetup, TheMapShowsTheLineWhereverThePointsAre)
{
    ui.press(Qt::Key_Tab);
    ui.run([] {
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint({.north = 2000, .east = 1000, .elev = 50, .name = u"K"_s}));
        CTYBaseMainFrame::instance().ZoomExtents();
    });
    const auto onScreen = [](Coord3 world) {
        const MapViewBase& view = MapViewBase::instance();
        const std::optional<ScenePoint> scene = MapModelBase::instance().toScene(world);
        const std::optional<QPointF> pixel = scene ? view.projection().toPixel(*scene) : std::nullopt;
        return pixel && view.projection().viewport().contains(*pixel);
    };
    ASSERT_FALSE(onScreen({5000, 5000, 100}));
    ASSERT_FALSE(ui.isEnabled("Store")) << "no shots yet";
    ui.tap("Map");
    ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::MapView);
    EXPECT_TRUE(onScreen({5000, 5000, 100})) << "the start";
    EXPECT_TRUE(onScreen({5000, 5050, 100})) << "the end";
    ui.tap("Back");
    ui.expectTitle("Reference Line");
    EXPECT_EQ(ui.value("Mark spacing"), "30.000m") << "the line comes back as typed";
}

TEST_F(ScreenReferenceLine, Dialog)
{
    ui.checkScreen(u"design"_s);
    measureEnds();
    ui.checkScreen(u"station"_s);
    const COrientate before = TraverseCtrl::instance().GetSetup();
    ui.tap("Cancel");
    EXPECT_EQ(TraverseCtrl::instance().GetSetup().occupiedName, before.occupiedName);
}

} // namespace
