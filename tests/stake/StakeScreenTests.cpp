#include "features/linework/CFigures.h"
#include "instrument/ts/COrientate.h"
#include "measure/readout/CObservationToolbar.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/dialogs/database/CFindDlg.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "model/staking/StakingListTY.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "platform/geometry/Angles.h"
#include "roads/AlignmentTY.h"
#include "roads/horizontal/LineTY.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "stake/CAlignStakeRefDlg.h"
#include "stake/CSTKSelectedAreaToolbar.h"
#include "stake/CStakeBar.h"
#include "stake/CStakeHgtDlg.h"
#include "stake/CStakeInfoDlg.h"
#include "stake/CStakeListDlg.h"
#include "stake/CStakeViewDlg.h"
#include "stake/CStkLineDlg.h"
#include "stake/CStkPntDlg.h"
#include "stake/CTapeDlg.h"
#include "stake/StkManager.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/theme/Theme.h"
#include "ui/units/CSurveyUtility.h"
#include "view/KRVView.h"
#include "view/background/BackgroundLayers.h"

namespace {

class StakeScreens : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            for (const Pnt& point :
                 {Pnt{1000, 1000, 100, u"1"_s, u"CP"_s}, Pnt{1040, 1030, 101, u"10"_s, u"HUB"_s},
                  Pnt{1050, 1020, kUndefined, u"11"_s, u"PEG"_s}})
                ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
            CTYBaseMainFrame::instance().ZoomExtents();
        });
    }

    /// Opens the dialog on a line of 200 m due north from 1 to 2.
    void showStraightLine(CStkLineDlg& dialog)
    {
        ui.run([&] {
            dialog.ShowModeless(true);
            dialog.SetFigure({{Pnt{.north = 0, .east = 0, .name = u"1"_s}},
                              {Pnt{.north = 200, .east = 0, .name = u"2"_s}}});
        });
    }

    /// "Main", a straight road of 200 m due north from `start`, station 0 there.
    static AlignmentTY mainRoad(Coord2 start = {0, 0})
    {
        AlignmentTY road;
        road.name = u"Main"_s;
        road.staStart = 0;
        road.geometry.append(
            LineTY({start.north, start.east, kUndefined}, {start.north + 200, start.east, kUndefined}));
        return road;
    }

    static CStakeBar& openBar()
    {
        return *CTYBaseMainFrame::instance().openStrip<CStakeBar>(ToolbarMode::Staking);
    }

    /// Stakes the point 2 left of station 50 of `road`, with the deltas along the road.
    static CStakeBar& stakeBesideStation50(const AlignmentTY& road)
    {
        CStakeBar& bar = openBar();
        const auto point = road.getPntAtStationOffset(50, -2);
        EXPECT_TRUE(point);
        EXPECT_TRUE(point && bar.StakeLine(road, Pnt::at(*point), 50, -2));
        StkManager::instance().SetStakeReference(StakeReference::AlongAlignment);
        return bar;
    }
};

using ScreenStake = StakeScreens;

TEST_F(ScreenStake, StakeStripLeadsToThePoint)
{
    ui.run([] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
    });
    ui.checkScreen();
}

// With a total station, the instrument strip's Store takes the place of its mode button while staking.
TEST_F(ScreenStake, TheInstrumentStripStoresWhileStaking)
{
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap(u"Demo"_s);
    ui.choose(u"Profile"_s, u"Total Station Demo"_s);
    ui.tap(u"Connect"_s);
    ui.run([] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
    });
    EXPECT_TRUE(ui.isEnabled(u"Store"_s));
    ui.checkScreen();
}

// Case 1's rod at N1039.2 E1029.5 and design N1040 E1030: the direction atan2(0.5, 0.8) = 32.00538° =
// 32°00'19", the distance hypot(0.8, 0.5) = 0.943. The cut of 0.250 stays in its row.
TEST_F(ScreenStake, StakeStripShowsTheDirectionAndDistance)
{
    ui.run([] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        ASSERT_TRUE(bar.setDeltaOption(CStakeBar::DeltaOption::DirectionDistance));
        EXPECT_FALSE(bar.setDeltaOption(CStakeBar::DeltaOption::Moves)) << "a point has no alignment";
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
        EXPECT_EQ(bar.readout()[0].caption, "Direction");
        EXPECT_EQ(bar.readout()[0].value, GetUtility().formatDirection(32.0 + 19.0 / 3600 + 0.38 / 3600));
        EXPECT_EQ(bar.readout()[1].caption, "Distance");
        EXPECT_EQ(bar.readout()[1].value, GetUtility().FormatLength(0.943));
        EXPECT_EQ(bar.readout()[2].caption, "Cut");
        // From south, the same way reads 212°00'19".
        GetUtility().project.direction = DirectionFormat::SouthAzimuth;
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
        EXPECT_EQ(bar.readout()[0].value, u"212°00'19\""_s);
        GetUtility().project.direction = DirectionFormat::NorthAzimuth;
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
    });
    ui.checkScreen();
}

// Zoom fits the rod and the point it is led to: N1039.2 E1029.5 and N1040 E1030, 0.943 apart, both on the
// map and far apart on it, where the whole site of 50 m showed them a few pixels apart.
TEST_F(StakeScreens, ZoomFitsTheRodAndThePoint)
{
    ui.run([] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
    });
    MapViewBase& view = MapViewBase::instance();
    const auto pixel = [&view](Coord3 at) {
        return view.projection().toPixel(*MapModelBase::instance().toScene(at)).value_or(QPointF(-1e9, -1e9));
    };
    const QRectF shown = view.widget()->rect();
    const double quarter = std::min(shown.width(), shown.height()) / 4;
    EXPECT_LT(QLineF(pixel({1039.2, 1029.5, 101.25}), pixel({1040, 1030, 101.25})).length(), quarter);
    ui.tap(u"Zoom"_s);
    const QPointF rod = pixel({1039.2, 1029.5, 101.25});
    const QPointF point = pixel({1040, 1030, 101.25});
    EXPECT_TRUE(shown.contains(rod) && shown.contains(point));
    EXPECT_GT(QLineF(rod, point).length(), quarter);
    ui.run([] { CTYBaseMainFrame::instance().findStrip<CStakeBar>()->ExitStaking(true); });
}

// Design point 10 at N1040 E1030 with a tolerance of 0.1: a rod 1.2 south (12 times the tolerance) is led to
// it by a dotted line, one 0.9 south (9 times) is not; the line comes and goes over the map, the drawing
// under it is not painted again.
TEST_F(StakeScreens, FarFromThePointADottedLineLeadsToIt)
{
    const auto sketchParts = [] {
        std::size_t count = 0;
        const std::function<void(const SceneSegment&)> add = [&](const SceneSegment& segment) {
            count += segment.items().size();
            for (const SceneSegment& child : segment.children())
                add(child);
        };
        add(MapModelBase::instance().workArea().findChild(u"sketch"_s).findChild(u"staking"_s));
        return count;
    };
    ui.run([&] {
        const double tolerance = std::exchange(ProgramSettings::instance().staking.tolerance, 0.1);
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        bar.UpdateStakePosition({1039.1, 1030, 101});
        const std::size_t near = sketchParts();
        KRVView::find()->widget()->repaint();
        const int paints = KRVView::find()->picture().paintCount();
        bar.UpdateStakePosition({1038.8, 1030, 101});
        const std::size_t far = sketchParts();
        EXPECT_GT(far, near) << "the dotted line";
        bar.UpdateStakePosition({1038.7, 1030, 101});
        EXPECT_EQ(sketchParts(), far) << "it follows the rod";
        bar.UpdateStakePosition({1039.1, 1030, 101});
        EXPECT_EQ(sketchParts(), near) << "and goes near the point";
        KRVView::find()->widget()->repaint();
        EXPECT_EQ(KRVView::find()->picture().paintCount(), paints);
        bar.ExitStaking(true);
        ProgramSettings::instance().staking.tolerance = tolerance;
    });
}

// Case 1 with the guidance picture: 0.800 north and 0.500 east to go, the pole 0.250 above the design (arrow
// down), all outside the tolerance.
TEST_F(ScreenStake, GuidanceShowsTheDeltas)
{
    ui.run([] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        bar.ShowGuidance(true);
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
        const CStakeViewDlg& view = *bar.guidance();
        EXPECT_EQ(view.rowAngle(0), 0.0);
        EXPECT_EQ(view.rowAngle(1), 90.0);
        EXPECT_EQ(view.rowAngle(2), 180.0);
        EXPECT_EQ(view.rowValue(2), GetUtility().FormatLength(0.25));
        EXPECT_EQ(view.rowStatus(0), -1);
    });
    ui.checkScreen();
}

// In an East-North project the way to point 10 (N1040 E1030 Z101) from a rod at N1039.2 E1029.5 Z101.25 goes
// easting first: 0.500 east, then 0.800 north, then the cut of 0.250, in the strip, in the guidance drawn
// over the map, and in the deltas of the staked point (design minus staked: E 0.500, N 0.800).
TEST_F(ScreenStake, AnEastNorthProjectLeadsEastFirst)
{
    ui.run([] {
        GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth;
        StkManager::instance().SetStakeReference(StakeReference::GridNorth);
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        bar.ShowGuidance(true);
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
        const CSurveyUtility& units = GetUtility();
        EXPECT_EQ(bar.readout()[0].caption, "East");
        EXPECT_EQ(bar.readout()[0].value, units.FormatLength(0.5));
        EXPECT_EQ(bar.readout()[1].caption, "North");
        EXPECT_EQ(bar.readout()[1].value, units.FormatLength(0.8));
        EXPECT_EQ(bar.readout()[2].caption, "Cut");

        const CStakeViewDlg& view = *bar.guidance();
        ASSERT_EQ(CStakeViewDlg::rowAt(0), 1) << "the east row on top";
        EXPECT_EQ(view.rowAngle(CStakeViewDlg::rowAt(0)), 90.0);
        EXPECT_EQ(view.rowValue(CStakeViewDlg::rowAt(0)), units.FormatLength(0.5));
        EXPECT_EQ(view.rowValue(CStakeViewDlg::rowAt(1)), units.FormatLength(0.8));
        EXPECT_EQ(view.rowValue(CStakeViewDlg::rowAt(2)), units.FormatLength(0.25));

        const QStringList results =
            bar.resultsText(Pnt::at({1039.2, 1029.5, 101.25}), 0.943, false).split(u'\n');
        const qsizetype east = results.indexOf(u"Delta east: "_s + units.FormatLength(0.5));
        const qsizetype north = results.indexOf(u"Delta north: "_s + units.FormatLength(0.8));
        ASSERT_GE(east, 0) << qPrintable(results.join(u'\n'));
        EXPECT_EQ(north, east + 1) << qPrintable(results.join(u'\n'));
    });
    ui.checkScreen();
}

// A rover far from point 11, which has no elevation: 10 north and 0 east is the needle straight ahead
// at 10.000 (north up, no heading yet). Standing still 10 s, its heading is too old for the compass; the
// first position walked at 0.3 m/s or more gives it one again. Within the compass threshold of 4 the compass
// gives way to the deltas, without a height row: 0.800 south and 0.500 west, with a notice for 3 s.
TEST_F(ScreenStake, GuidanceCompassForAPointWithoutElevation)
{
    FakeClock clock;
    const auto view = [] { return CTYBaseMainFrame::instance().findStrip<CStakeBar>()->guidance(); };
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
        // The staking method the surveyor chose last: the compass.
        ProgramSettings::instance().staking.stakeSystem = 1;
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"11"_s)->getPnt()));
        bar.UpdateStakePosition({1040, 1020, 100});
        const CStakeViewDlg& view = *bar.guidance();
        EXPECT_EQ(view.viewType(), CStakeViewDlg::ViewType::Compass);
        EXPECT_NEAR(view.needleAngle(), 0.0, 1e-9);
        EXPECT_EQ(view.distanceText(), GetUtility().FormatLength(10));
    });
    ui.checkScreen(u"far"_s);
    EXPECT_FALSE(view()->headingStale());
    clock.advance(10s);
    ui.waitUntil([&] { return view()->headingStale(); }, u"the heading gone stale"_s);
    ui.run([&] {
        CTYBaseMainFrame::instance().findStrip<CStakeBar>()->UpdateStakePosition({1040, 1020, 100}, 0.3, 0.0);
        EXPECT_FALSE(view()->headingStale());
    });
    ui.run([] {
        CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        bar.UpdateStakePosition({1050.8, 1020.5, 100});
        const CStakeViewDlg& view = *bar.guidance();
        EXPECT_EQ(view.viewType(), CStakeViewDlg::ViewType::Deltas);
        EXPECT_TRUE(view.showsNotice());
        EXPECT_EQ(view.rowAngle(0), 180.0);
        EXPECT_EQ(view.rowAngle(1), 270.0);
        EXPECT_EQ(view.rowAngle(2), -1.0) << "no elevation, no height row";
        EXPECT_TRUE(view.rowValue(2).isEmpty());
        // Walking away again, 20 south of the point, the deltas stay.
        bar.UpdateStakePosition({1070, 1020, 100});
        EXPECT_EQ(view.viewType(), CStakeViewDlg::ViewType::Deltas);
    });
    clock.advance(3s);
    ui.waitUntil([&] { return !view()->showsNotice(); }, u"the notice gone"_s);
    EXPECT_EQ(view()->viewType(), CStakeViewDlg::ViewType::Deltas);
    // Choosing the compass from the strip shows it: the point straight behind, the needle at 180 degrees,
    // 20.000 away.
    ui.tap("Guidance");
    ui.tap("Compass over the map");
    ui.run([] {
        const CStakeViewDlg& view = *CTYBaseMainFrame::instance().findStrip<CStakeBar>()->guidance();
        EXPECT_EQ(view.viewType(), CStakeViewDlg::ViewType::Compass);
        EXPECT_NEAR(view.needleAngle(), 180.0, 1e-9);
        EXPECT_EQ(view.distanceText(), GetUtility().FormatLength(20));
        ProgramSettings::instance().instrumentType = InstrumentType::TotalStation;
        ProgramSettings::instance().staking.stakeSystem = 2;
    });
}

// Towards the reference point 1 (N1000 E1000), the deltas to 11 (N1050 E1020) from N1040 E1020 lie in a frame
// turned to the azimuth of 1, and so does the heading: walking north, straight at 11, the needle points ahead
// (0 degrees); walking east, 11 lies to the left (270 degrees).
TEST_F(StakeScreens, TheCompassNeedleFollowsTheReferenceDirection)
{
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
        ProgramSettings::instance().staking.stakeSystem = 1;
        ASSERT_TRUE(openBar().StakePoint(CSvPnts::instance().GetPoint(u"11"_s)->getPnt()));
    });
    // The reference is chosen from the compass's header, the point from the list.
    ui.tap(u"Reference: Grid North"_s);
    ui.tap(u"Towards the Reference Point"_s);
    ui.tap(u"From the Point List"_s);
    ui.tap(u"1"_s);
    ui.tap(u"Select"_s);
    ui.expectText(u"Reference: Towards the Reference Point (1)"_s);
    ui.run([] {
        StkManager& manager = StkManager::instance();
        CStakeBar& bar = openBar();
        const CStakeViewDlg& view = *bar.guidance();
        for (const auto& [heading, needle] : {std::pair{0.0, 0.0}, std::pair{90.0, 270.0}}) {
            bar.UpdateStakePosition({1040, 1020, 100}, 1.0, heading);
            ASSERT_EQ(view.viewType(), CStakeViewDlg::ViewType::Compass);
            EXPECT_NEAR(difazm(view.needleAngle(), needle), 0.0, 1e-6) << "heading " << heading;
        }
        EXPECT_EQ(manager.GetStakeReference(), StakeReference::TowardsPoint);
    });
    // Picked on the map instead, 10 becomes the reference point, and the compass comes back.
    ui.tap(u"Reference: Towards the Reference Point (1)"_s);
    ui.tap(u"Towards the Reference Point"_s);
    ui.tap(u"Pick on the Map"_s);
    ui.type("Point", "10");
    ui.tap("OK");
    ui.expectText(u"Reference: Towards the Reference Point (10)"_s);
    ui.run([] {
        StkManager& manager = StkManager::instance();
        CStakeBar& bar = openBar();
        EXPECT_TRUE(bar.guidance()->isVisible());
        EXPECT_EQ(manager.settings().refPnt, u"10"_s);
        bar.ExitStaking(true);
        manager.SetStakeReference(StakeReference::GridNorth);
        ProgramSettings::instance().instrumentType = InstrumentType::TotalStation;
        ProgramSettings::instance().staking.stakeSystem = 2;
    });
}

// A total station before its first shot: the view gives the reading of case 1's point, 36°52'12", and the
// 20° still to turn to the left (from a reading of 56°52'12"). A circle set to zero on the point aims at
// 0°00'00", which is a reading like any other. Once a position gives the deltas, they stay.
TEST_F(ScreenStake, GuidanceTurnsTheInstrumentUntilItHasAShot)
{
    ui.run([] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        bar.ShowGuidance(true);
        CStakeViewDlg& view = *bar.guidance();
        const double target = 36.0 + 52.0 / 60 + 12.0 / 3600;
        view.UpdateView(CStakeViewDlg::ViewType::Turn, kUndefined, kUndefined, kUndefined, 0, 0, target,
                        -20.0);
        EXPECT_EQ(view.viewType(), CStakeViewDlg::ViewType::Turn);
        EXPECT_EQ(view.turnLabel(), u"Turn to "_s + GetUtility().FormatAngle(target));
        EXPECT_EQ(view.turnValue(), GetUtility().FormatAngle(20.0));
        EXPECT_EQ(view.turnArrow(), 270.0);
        EXPECT_EQ(view.referenceCaption(), u"Reference: Grid North"_s);
    });
    ui.checkScreen();
    ui.run([] {
        CStakeViewDlg& view = *CTYBaseMainFrame::instance().findStrip<CStakeBar>()->guidance();
        view.UpdateView(CStakeViewDlg::ViewType::Turn, kUndefined, kUndefined, kUndefined, 0, 0, 0.0, 0.0);
        EXPECT_EQ(view.turnLabel(), u"Turn to "_s + GetUtility().FormatAngle(0.0));
        EXPECT_EQ(view.turnArrow(), -1.0) << "nothing left to turn";
        view.UpdateView(CStakeViewDlg::ViewType::Turn, 0.8, 0.5, kUndefined, 0, 0, 0.0, 0.0);
        EXPECT_EQ(view.viewType(), CStakeViewDlg::ViewType::Deltas);
        view.UpdateView(CStakeViewDlg::ViewType::Turn, kUndefined, kUndefined, kUndefined, 0, 0, 10.0, 5.0);
        EXPECT_EQ(view.viewType(), CStakeViewDlg::ViewType::Deltas);
    });
    // The header changes the reference method.
    ui.run([] { CTYBaseMainFrame::instance().findStrip<CStakeBar>()->guidance()->OnReferenceButton(); });
    ui.tap("Grid North, Ahead and Back");
    ui.run([] {
        EXPECT_EQ(StkManager::instance().GetStakeReference(), StakeReference::GridNorthAhead);
        EXPECT_EQ(CTYBaseMainFrame::instance().findStrip<CStakeBar>()->guidance()->referenceCaption(),
                  u"Reference: Grid North, Ahead and Back"_s);
        StkManager::instance().SetStakeReference(StakeReference::GridNorth);
    });
}

/// Whether the stake strip offers its choice of what its rows show.
bool offersDeltaOptions(const CStakeBar& bar)
{
    const auto* chooser = bar.findChild<CComboEx*>();
    return chooser && chooser->isVisibleTo(&bar);
}

/// The stake rows of the read-out strip, in their order.
std::vector<ObservationPage> readOutStakeRows()
{
    std::vector<ObservationPage> rows;
    for (const ObservationPage& page :
         CTYBaseMainFrame::instance().findStrip<CObservationToolbar>()->pages().pages())
        if (page.group == PageGroup::StakeRow)
            rows.push_back(page);
    return rows;
}

// Case 1 in the read-out strip: the rod at N1039.2 E1029.5 Z101.25 is 0.800 south and 0.500 west of design
// point 10 at N1040 E1030 Z101 (North 0.800, East 0.500, Cut 0.250, outside the tolerance of 0.030); then
// direction atan2(0.5, 0.8) = 32°00'19" and distance 0.943; an instrument turned by hand adds the angle to
// turn. A rod at N1040.01 E1030 Z101 rewrites them: North 0.010 within the tolerance.
TEST_F(StakeScreens, TheReadOutShowsTheRowsOfTheStakingMethod)
{
    ui.run([] {
        using Texts = ObservationPages::Texts;
        ProgramSettings& settings = ProgramSettings::instance();
        settings.instrumentType = InstrumentType::GnssRover;
        settings.staking.stakeSystem = int(CStakeBar::DisplayMode::Rows);
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
        EXPECT_FALSE(offersDeltaOptions(bar)) << "a point shows its options by the staking method";
        std::vector<ObservationPage> rows = readOutStakeRows();
        ASSERT_EQ(rows.size(), 2U) << "along and across, direction and distance";
        const CSurveyUtility& units = GetUtility();
        EXPECT_EQ(rows[0].labels, (Texts{u"North"_s, u"East"_s, u"Cut"_s}));
        EXPECT_EQ(rows[0].values,
                  (Texts{units.FormatLength(0.8), units.FormatLength(0.5), units.FormatLength(0.25)}));
        EXPECT_EQ(rows[0].colours[0], Theme::kBad);
        EXPECT_EQ(rows[1].labels[0], u"Direction"_s);
        EXPECT_EQ(rows[1].values[0], units.formatDirection(32.0 + 19.0 / 3600 + 0.38 / 3600));
        EXPECT_EQ(rows[1].values[1], units.FormatLength(0.943));
        EXPECT_EQ(rows[1].values[2], units.FormatLength(0.25)) << "the cut stays in its column";
        bar.UpdateStakePosition({1040.01, 1030, 101});
        rows = readOutStakeRows();
        EXPECT_EQ(rows[0].labels[0], u"South"_s);
        EXPECT_EQ(rows[0].values[0], units.FormatLength(0.01));
        EXPECT_EQ(rows[0].colours[0], Theme::kGood);
        bar.ExitStaking(true);
        EXPECT_TRUE(readOutStakeRows().empty());

        // A total station turned by hand starts with the turn over the map; the rows add the angle to turn.
        settings.instrumentType = InstrumentType::TotalStation;
        settings.staking.roboticMode = false;
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        EXPECT_TRUE(bar.guidance() && bar.guidance()->isVisible());
        EXPECT_TRUE(readOutStakeRows().empty());
        EXPECT_EQ(bar.SetStakeView(CStakeBar::DisplayMode::Rows), CStakeBar::DisplayMode::Turn);
        EXPECT_FALSE(bar.guidance()->isVisible());
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
        rows = readOutStakeRows();
        ASSERT_EQ(rows.size(), 3U);
        EXPECT_EQ(rows[0].values[0], units.FormatLength(0.8));
        EXPECT_EQ(rows[1].labels[0], u"Direction"_s);
        EXPECT_EQ(rows[2].labels[0], u"Turn to"_s);
        EXPECT_EQ(rows[2].labels[1], u"Now at"_s);
        bar.ExitStaking(true);
        settings.staking.roboticMode = true;
        settings.staking.stakeSystem = int(CStakeBar::DisplayMode::Deltas);
    });
}

// Along a road the read-out shows the row of the chosen deltas. The road becomes the project's current one as
// it is staked, or stops being so, between two readings: the row stays in front of the readings' pages.
TEST_F(StakeScreens, TheReadOutKeepsTheChosenRowWhenTheCurrentRoadChanges)
{
    const AlignmentTY road = mainRoad({1000, 1000});
    ui.run([&] {
        CObservationToolbar& readout = *CTYBaseMainFrame::instance().findStrip<CObservationToolbar>();
        CStakeBar& bar = openBar();
        const auto point = road.getPntAtStationOffset(50, -2);
        ASSERT_TRUE(point);
        ASSERT_TRUE(bar.StakeLine(road, Pnt::at(*point), 50, -2));
        ASSERT_TRUE(bar.setDeltaOption(CStakeBar::DeltaOption::AlongAcross));
        const auto front = [&] {
            const ObservationPage* page = readout.pages().current();
            return page ? std::pair(page->group, page->id) : std::pair(PageGroup::Reading, 0);
        };
        const std::pair stakeRow(PageGroup::StakeRow, ReadoutPage::FirstStakeRow);
        ASSERT_EQ(front(), stakeRow);
        for (const AlignmentTY* current : {&road, static_cast<const AlignmentTY*>(nullptr)}) {
            ProjectModel::instance().SetCurrentAlignment(current);
            readout.UpdateFromTotalStation({.horizontal = 10, .zenith = 90, .slope = 50},
                                           {.horizontal = 10, .zenith = 90, .slope = 50});
            EXPECT_EQ(front(), stakeRow) << (current ? "a current road" : "no current road");
        }
        bar.ExitStaking(true);
        EXPECT_EQ(front(), std::pair(PageGroup::Reading, ReadoutPage::Angles));
    });
}

// A road due north from N1000 E1000, 200 long. Every choice of rows says when the rod has left the road: the
// point at station 50, 2 left (N1050 E998) from a rod 80 past the end at N1280 E998 lies 230 due south, and
// along the road there is no road to be along; a whole line there gives the station 280 beyond the end, red.
TEST_F(StakeScreens, AlongARoadEveryChoiceSaysWhenTheRodIsOffIt)
{
    using Option = CStakeBar::DeltaOption;
    const AlignmentTY road = mainRoad({1000, 1000});
    const QString off = u"Off the alignment"_s;
    ui.run([&] {
        CStakeBar& bar = stakeBesideStation50(road);
        bar.UpdateStakePosition({1049, 999, 100});
        EXPECT_FALSE(bar.titleText().contains(off)) << bar.titleText().toStdString();
        bar.UpdateStakePosition({1280, 998, 100});
        for (const Option option :
             {Option::AlongAcross, Option::DirectionDistance, Option::StationOffset, Option::Moves}) {
            ASSERT_TRUE(bar.setDeltaOption(option));
            EXPECT_TRUE(bar.titleText().endsWith(off)) << int(option) << bar.titleText().toStdString();
        }
        ASSERT_TRUE(bar.setDeltaOption(Option::AlongAcross));
        EXPECT_EQ(bar.readout()[0].caption, u"Station"_s);
        EXPECT_EQ(bar.readout()[0].value, off);
        ASSERT_TRUE(bar.setDeltaOption(Option::DirectionDistance));
        EXPECT_EQ(bar.readout()[0].value, GetUtility().formatDirection(180));
        EXPECT_EQ(bar.readout()[1].value, GetUtility().FormatLength(230));

        ASSERT_TRUE(bar.StakeLine(road, std::nullopt, 0, 0));
        for (const auto& [north, onRoad] : {std::pair{1040.0, true}, {1280.0, false}}) {
            bar.UpdateStakePosition({north, 1001, 100});
            EXPECT_EQ(bar.titleText().endsWith(off), !onRoad) << north;
            for (const Option option : {Option::AlongAcross, Option::StationOffset, Option::Moves}) {
                ASSERT_TRUE(bar.setDeltaOption(option));
                EXPECT_EQ(bar.readout()[0].value, GetUtility().formatStation(north - 1000)) << north;
                EXPECT_EQ(bar.readout()[0].within, onRoad) << int(option) << " at " << north;
            }
        }
        StkManager::instance().SetStakeReference(StakeReference::GridNorth);
        bar.ExitStaking(true);
    });
}

// The strip's Show list chooses the rows: the point 2 left of station 50 (N1050 E998) from a rod at N1049
// E999 lies 1 north and 1 west, at 315° and sqrt 2 = 1.414 away.
TEST_F(StakeScreens, TheShowListChoosesTheRows)
{
    const AlignmentTY road = mainRoad({1000, 1000});
    ui.run([&] {
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
        stakeBesideStation50(road).UpdateStakePosition({1049, 999, 100});
    });
    ui.choose(u"Show"_s, u"Direction and distance"_s);
    const CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
    EXPECT_EQ(bar.readout()[0].caption, u"Direction"_s);
    EXPECT_EQ(bar.readout()[0].value, GetUtility().formatDirection(315));
    EXPECT_EQ(bar.readout()[1].value, GetUtility().FormatLength(1.414));
    ui.choose(u"Show"_s, u"Station and offset"_s);
    EXPECT_EQ(bar.readout()[0].value, GetUtility().formatStation(49));
    ui.run([] {
        StkManager::instance().SetStakeReference(StakeReference::GridNorth);
        CTYBaseMainFrame::instance().findStrip<CStakeBar>()->ExitStaking(true);
        ProgramSettings::instance().instrumentType = InstrumentType::TotalStation;
    });
}

// The guidance for the point 2 left of station 50 of the road, from a rod 80 past its end: the readout over
// it says whole, in either orientation, that the rod is off the road.
TEST_F(ScreenStake, GuidanceSaysThatTheRodIsOffTheRoad)
{
    const AlignmentTY road = mainRoad({1000, 1000});
    ui.run([&] {
        CStakeBar& bar = stakeBesideStation50(road);
        bar.ShowGuidance(true);
        bar.UpdateStakePosition({1280, 998, 100});
    });
    ui.expectText(u"Off the alignment"_s);
    ui.checkScreen();
    ui.run([] {
        StkManager::instance().SetStakeReference(StakeReference::GridNorth);
        CTYBaseMainFrame::instance().findStrip<CStakeBar>()->ExitStaking(true);
    });
}

// The next point picked on the map: the chooser strip takes 11, which is staked next.
TEST_F(StakeScreens, TheNextPointIsPickedOnTheMap)
{
    ui.run([] { ASSERT_TRUE(openBar().StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt())); });
    ui.tap("Next Point");
    ui.tap("Pick on the map");
    ui.type("Point", "11");
    ui.tap("OK");
    ui.run([] {
        const CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        EXPECT_TRUE(bar.isStaking());
        EXPECT_EQ(bar.targetPnt().name, "11");
    });
}

// A point tapped on the map is staked from its tool: a project point by its name, a point of a map layer by
// its position.
TEST_F(StakeScreens, APointTappedOnTheMapIsStakedFromItsTool)
{
    const QString file = TempHome::write(
        u"design/points.xml"_s,
        "<LandXML><CgPoints><CgPoint name='L7' desc='MH'>1060 1010 50</CgPoint></CgPoints></LandXML>");
    ui.run([&] {
        ASSERT_TRUE(succeeded(BackgroundLayers::instance().addLandXml(file)));
        CTYBaseMainFrame::instance().ZoomExtents();
    });
    const auto target = [] {
        const CStakeBar* bar = CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        return bar && bar->isStaking() ? bar->targetPnt() : Pnt{};
    };
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap(u"Demo"_s);
    ui.choose(u"Profile"_s, u"Total Station Demo"_s);
    ui.tap(u"Connect"_s);
    ui.run([] {
        COrientate& setup = TraverseCtrlBase::instance().GetSetup();
        setup.SetOccupiedPoint(u"1"_s);
        setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
    });
    tapPointOnMap(u"10"_s);
    ui.tap(u"Stake"_s);
    ui.expectTitle(u"Stake Points"_s);
    ui.tap(u"Stake"_s);
    EXPECT_EQ(target().name, u"10"_s);
    EXPECT_THAT(target(), testing::AllOf(IsAt(1040, 1030), HasElevation(101)));
    ui.run([] { CTYBaseMainFrame::instance().findStrip<CStakeBar>()->ExitStaking(true); });

    tapMapAt({1060, 1010, 50});
    ui.tap(u"Stake"_s);
    ui.expectTitle(u"Stake Points"_s);
    ui.tap(u"Stake"_s);
    EXPECT_THAT(target(), testing::AllOf(IsAt(1060, 1010), HasElevation(50)));
}

// Walking away from the instrument the compass shows it behind the rover.
TEST_F(ScreenStake, GuidanceCompassShowsTheInstrument)
{
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"11"_s)->getPnt()));
        ProgramSettings::instance().staking.refModeGS = int(StakeReference::AwayFromInstrument);
        bar.ShowGuidance(true);
        bar.guidance()->UpdateView(CStakeViewDlg::ViewType::Compass, 10, 0, kUndefined, 1.0, 0.0);
        EXPECT_EQ(bar.guidance()->viewType(), CStakeViewDlg::ViewType::Compass);
    });
    ui.checkScreen();
    ui.run([] {
        ProgramSettings::instance().staking.refModeGS = 0;
        ProgramSettings::instance().instrumentType = InstrumentType::TotalStation;
    });
}

TEST_F(ScreenStake, StakeStripWithoutAPosition)
{
    ui.run([] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"11"_s)->getPnt()));
        bar.UpdateStakePosition({});
    });
    ui.checkScreen();
    CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
    EXPECT_TRUE(bar.isStale());
    EXPECT_FALSE(defined(bar.deltas().along));
    ui.tap("Exit");
    EXPECT_FALSE(bar.isStaking());
}

TEST_F(ScreenStake, StakePointsDialog)
{
    CStkPntDlg dialog(StkManager::instance());
    ui.run([&] { dialog.InitForPoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()); });
    ui.checkScreen(dialog);
}

TEST_F(ScreenStake, StakeElevation)
{
    CStakeHgtDlg dialog(StkManager::instance());
    ui.checkScreen(dialog);
}

// Nor is there a point to zoom to: the strip offers Zoom for a point, not for a surface or an elevation.
TEST_F(StakeScreens, AnElevationShowsOnlyItsCutOrFill)
{
    const auto zoomOffered = [](const CStakeBar& bar) {
        const QList<CBtn*> buttons = bar.findChildren<CBtn*>();
        return std::ranges::any_of(buttons, [&](const CBtn* button) {
            return button->toolTip() == "Zoom" && button->isVisibleTo(&bar);
        });
    };
    ui.run([&] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        EXPECT_TRUE(zoomOffered(bar)) << "a point";
        bar.StakeSurface(u"Ground"_s);
        EXPECT_FALSE(zoomOffered(bar)) << "a surface";
        bar.StakeElevation(101);
        EXPECT_FALSE(zoomOffered(bar)) << "an elevation";
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
    });
    CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
    EXPECT_EQ(bar.readout()[0].value, GetUtility().FormatLength(101));
    EXPECT_EQ(bar.readout()[1].value, GetUtility().FormatLength(101.25));
    EXPECT_EQ(bar.readout()[2].caption, "Cut");
    EXPECT_NEAR(bar.cutFill(), 0.25, 1e-9);
    EXPECT_FALSE(defined(bar.deltas().horizontal));
    // Its results are named by the elevation staked, there being no design point: 101 less 101.25.
    ui.run([&] {
        const QStringList results =
            bar.resultsText(Pnt::at({1039.2, 1029.5, 101.25}), 0.0, false).split(u'\n');
        EXPECT_EQ(results.value(0), u"Stake elevation "_s + GetUtility().FormatLength(101));
        EXPECT_EQ(results.value(1), u"Design minus staked elevation: "_s + GetUtility().FormatLength(-0.25));
    });
    ui.run([&] { bar.ExitStaking(true); });
    ui.expectTitle("Stake Elevation");
    // The design elevation taken from a point: 10 stands at Z101; 11 has none and leaves it.
    ui.type("Design elevation", "95");
    for (const char* point : {"10", "11"}) {
        ui.tap("From a point");
        ui.expectTitle("Point Database");
        ui.tap(point);
        ui.tap("Select");
        ui.expectTitle("Stake Elevation");
        EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(101)) << point;
    }
    ui.tap("Cancel");
}

// From 1 (N1000 E1000) and 10 (N1040 E1030) to 11 (N1050 E1020): A-B hypot(40, 30) = 50, A-C hypot(50, 20)
// = 53.852, B-C hypot(10, 10) = 14.142.
TEST_F(ScreenStake, TapeStaking)
{
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::TapeStaking); });
    ui.expectTitle("Tape Staking");
    ui.type("Point A", "1");
    ui.type("Point B", "10");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Check"), u"A-B check: "_s + GetUtility().FormatLength(50));
    EXPECT_EQ(ui.value("Tape from A"), "");
    ui.type("Point to stake", "11");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Tape from A"), GetUtility().FormatLength(53.852));
    EXPECT_EQ(ui.value("Tape from B"), GetUtility().FormatLength(14.142));
    ui.checkScreen();
    // The map shows the tapes until the surveyor comes back to the same distances.
    ui.tap(u"Show on Map"_s);
    ui.tap(u"Back"_s);
    ui.expectTitle("Tape Staking");
    EXPECT_EQ(ui.value("Tape from B"), GetUtility().FormatLength(14.142));
    ui.type("Point A", "");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Check"), "");
    EXPECT_EQ(ui.value("Tape from B"), "");
    // Typed, a name that is no point resolves silently; left, it is said.
    ui.type("Point A", "99");
    ui.press(Qt::Key_Return);
    ui.expectText(u"The project has no point of this name."_s);
    ui.tap("OK");
    ui.tap("Cancel");
}

// Case 1's shot: 36°52'12", 88°16'54", 50.022; horizontal 50.022 * sin(88°16'54") = 50.000.
TEST_F(ScreenStake, StakeInformation)
{
    CStakeInfoDlg dialog;
    dialog.SetPointId(u"10"_s);
    dialog.setShot({.horizontal = ddms2d(36.5212), .zenith = ddms2d(88.1654), .slope = 50.022});
    ui.checkScreen(dialog);
}

TEST_F(ScreenStake, StakeLine)
{
    CStkLineDlg dialog(StkManager::instance());
    ui.checkScreen(dialog);
    // The line as a whole, with a line chosen.
    ui.run([&] {
        dialog.ShowModeless(true);
        dialog.SetFigure(
            {{Pnt{.north = 0, .east = 0, .name = u"1"_s}}, {Pnt{.north = 100, .east = 0, .name = u"2"_s}}});
    });
    ui.tap("Stake Line");
    ui.checkScreen(u"line"_s);
    ui.run([&] { dialog.EndModeless(); });
}

// Choose Line leaves for the map; a drawing's line tapped there becomes the line, and staking its station 50,
// 2 left goes to N1050 E1098 on a line due north from N1000 E1100.
TEST_F(StakeScreens, TheLineIsChosenOnTheMap)
{
    ui.run([] { ProgramSettings::instance().instrumentType = InstrumentType::GnssRoverDemo; });
    CStkLineDlg dialog(StkManager::instance());
    ui.run([&] { dialog.ShowModeless(true); });
    EXPECT_EQ(ui.value("Line"), "No line chosen");
    ui.tap("Choose Line");
    const FigureNodes kerb{{Pnt{.north = 1000, .east = 1100}}, {Pnt{.north = 1100, .east = 1100}}};
    ui.run([&] {
        CTYBaseMainFrame::instance().NotifyPick(
            {.kind = MapPick::Kind::FigureNode, .name = u"0"_s, .nodes = kerb, .fromDrawing = true});
    });
    ui.tap("OK");
    ui.expectTitle("Stake Line");
    EXPECT_NE(ui.value("Line"), "No line chosen");
    ui.type("Station", "50");
    ui.type("Offset", "-2");
    ui.tap("Stake the Point");
    ui.run([] {
        CStakeBar* bar = CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        ASSERT_TRUE(bar && bar->isStaking());
        EXPECT_THAT(bar->targetPnt(), IsAt(1050, 1098));
        bar->ExitStaking(true);
    });
    ui.run([&] { dialog.EndModeless(); });
}

// The first button says what it starts, and changes with the mode.
TEST_F(StakeScreens, TheStakeButtonFollowsTheMode)
{
    CStkLineDlg dialog(StkManager::instance());
    showStraightLine(dialog);
    EXPECT_TRUE(ui.isEnabled("Stake the Point"));
    EXPECT_FALSE(ui.texts().contains("Stake the Line"));
    ui.tap("Stake Line");
    EXPECT_TRUE(ui.isEnabled("Stake the Line"));
    EXPECT_FALSE(ui.texts().contains("Stake the Point"));
    ui.tap("A point at a station and offset");
    EXPECT_TRUE(ui.isEnabled("Stake the Point"));
    ui.run([&] { dialog.EndModeless(); });
}

// The line as a whole has no station or offset to stake: their fields, intervals and steps go, and come
// back with the point mode.
TEST_F(StakeScreens, LineModeHidesTheStationAndOffset)
{
    const FigureNodes nodes{{Pnt{.north = 0, .east = 0, .name = u"1"_s}},
                            {Pnt{.north = 100, .east = 0, .name = u"2"_s}}};
    CStkLineDlg dialog(StkManager::instance());
    ui.run([&] {
        dialog.ShowModeless(true);
        dialog.SetFigure(nodes);
    });
    const QStringList pointOnly{
        "Start station", "Station", "Station interval", "Offset", "Offset interval", "Back", "Ahead",
        "Left",          "Right"};
    const auto shown = [&] {
        QStringList found;
        for (const QString& text : pointOnly)
            if (ui.texts().contains(text))
                found << text;
        return found;
    };
    EXPECT_EQ(shown(), pointOnly);
    ui.tap("Stake Line");
    EXPECT_EQ(shown(), QStringList()) << "line mode";
    EXPECT_TRUE(ui.texts().contains("Choose Line"));
    EXPECT_TRUE(ui.isEnabled("Stake the Line"));
    ui.tap("A point at a station and offset");
    EXPECT_EQ(shown(), pointOnly);
    ui.run([&] { dialog.EndModeless(); });
}

// A line due north from N1000 E1000, stations from 0. The rod at N1040.3 E1002.5 is at station 40.3, 2.5 to
// the right; the point at station 50, 2 to the left, is N1050 E998, from a rod at N1049 E999 1 north and 1
// west.
TEST_F(StakeScreens, ALineShowsTheStationAndOffsetOfTheRod)
{
    AlignmentTY line;
    line.staStart = 0;
    line.geometry.append(LineTY({1000, 1000, kUndefined}, {1100, 1000, kUndefined}));
    CStakeBar* bar = nullptr;
    ui.run([&] {
        bar = &openBar();
        ASSERT_TRUE(bar->StakeLine(line, std::nullopt, 0, 0));
        bar->UpdateStakePosition({1040.3, 1002.5, 100});
    });
    EXPECT_NEAR(bar->deltas().along, 40.3, 1e-9);
    // North and east to the line square from the rod: N1040.3 E1000, 0 north and 2.5 west.
    EXPECT_EQ(bar->readout()[0].caption, "North");
    EXPECT_EQ(bar->readout()[0].value, GetUtility().FormatLength(0));
    EXPECT_EQ(bar->readout()[1].caption, "West");
    EXPECT_EQ(bar->readout()[1].value, GetUtility().FormatLength(2.5));
    EXPECT_TRUE(bar->readout()[2].caption.isEmpty()) << "a line without elevations has no cut or fill";
    // The report says what is staked and where the rod is on the line.
    EXPECT_TRUE(ui.isEnabled(u"Report"_s));
    const QString whole = bar->reportText();
    EXPECT_TRUE(whole.startsWith(u"Staking: Stake along the line\nThe rod is at station "_s +
                                 GetUtility().formatStation(40.3) + u", right "_s +
                                 GetUtility().FormatLength(2.5)))
        << whole.toStdString();
    // Along the line the rod goes square to it: left, 2.5, and the map turns to the line's direction.
    ui.run([&] {
        StkManager::instance().SetStakeReference(StakeReference::AlongAlignment);
        bar->UpdateStakePosition({1040.3, 1002.5, 100});
    });
    EXPECT_EQ(bar->readout()[1].caption, "Left");
    EXPECT_EQ(bar->readout()[1].value, GetUtility().FormatLength(2.5));
    EXPECT_THAT(bar->lineDeltas().nearest, IsAt(1040.3, 1000));
    ui.run([] { StkManager::instance().SetStakeReference(StakeReference::GridNorth); });
    // The rod's own station and offset, 2.5 right, and the way back to the line, left.
    ui.run([&] {
        ASSERT_TRUE(bar->setDeltaOption(CStakeBar::DeltaOption::StationOffset));
        EXPECT_EQ(bar->readout()[0].value, GetUtility().formatStation(40.3));
        EXPECT_EQ(bar->readout()[1].value, u"R "_s + GetUtility().FormatLength(2.5));
        ASSERT_TRUE(bar->setDeltaOption(CStakeBar::DeltaOption::Moves));
        EXPECT_EQ(bar->readout()[1].caption, "Left");
        EXPECT_EQ(bar->readout()[1].value, GetUtility().FormatLength(2.5));
        ASSERT_TRUE(bar->setDeltaOption(CStakeBar::DeltaOption::AlongAcross));
    });

    ui.run([&] {
        const auto point = line.getPntAtStationOffset(50, -2);
        ASSERT_TRUE(point);
        ASSERT_TRUE(bar->StakeLine(line, Pnt::at(*point), 50, -2));
        bar->UpdateStakePosition({1049, 999, 100});
    });
    EXPECT_NEAR(bar->targetPnt().east, 998, 1e-9);
    EXPECT_FALSE(ui.shows(u"no code"_s)) << "the strip names the station and offset alone";
    EXPECT_EQ(bar->readout()[0].caption, "North");
    EXPECT_EQ(bar->readout()[1].caption, "West");
    EXPECT_EQ(bar->readout()[1].value, GetUtility().FormatLength(1));
    // The report: 1 short of station 50, and 1 left where the design is 2 left, so 1 further out.
    const QString report = bar->reportText();
    EXPECT_TRUE(report.contains(u"The rod is at station "_s + GetUtility().formatStation(49) + u", left "_s +
                                GetUtility().FormatLength(1)))
        << report.toStdString();
    EXPECT_TRUE(report.contains(u"To go: ahead "_s + GetUtility().FormatLength(1))) << report.toStdString();
    EXPECT_TRUE(report.contains(u"        out "_s + GetUtility().FormatLength(1))) << report.toStdString();
    EXPECT_TRUE(report.contains(u"Design point:"_s)) << report.toStdString();
    // The rod is at station 49, 1 left: on the alignment it is 1 short of station 50 and 1 right of the
    // design's offset -2 (dO = -2 - -1 = -1: move left).
    ui.run([&] {
        ASSERT_TRUE(bar->setDeltaOption(CStakeBar::DeltaOption::StationOffset));
        EXPECT_EQ(bar->readout()[0].value, GetUtility().formatStation(49));
        EXPECT_EQ(bar->readout()[0].within, false);
        EXPECT_EQ(bar->readout()[1].value, u"L "_s + GetUtility().FormatLength(1));
        ASSERT_TRUE(bar->setDeltaOption(CStakeBar::DeltaOption::Moves));
        EXPECT_EQ(bar->readout()[0].caption, "Ahead");
        EXPECT_EQ(bar->readout()[0].value, GetUtility().FormatLength(1));
        EXPECT_EQ(bar->readout()[1].caption, "Left");
        EXPECT_EQ(bar->readout()[1].value, GetUtility().FormatLength(1));
    });
    // 200 m past the line's end, which is station 100, the rod is off it: no station of the line drawn on.
    ui.run([&] {
        bar->UpdateStakePosition({1300, 1000.5, 100});
        const QString report = bar->reportText();
        EXPECT_TRUE(report.contains(u"The rod is off the alignment."_s)) << report.toStdString();
        EXPECT_FALSE(report.contains(u"The rod is at station"_s)) << report.toStdString();
        ASSERT_TRUE(bar->setDeltaOption(CStakeBar::DeltaOption::StationOffset));
        EXPECT_EQ(bar->readout()[0].value, u"Off the alignment"_s);
        EXPECT_TRUE(bar->readout()[1].value.isEmpty());
    });
    ui.run([&] { bar->ExitStaking(true); });
    ui.expectTitle("Stake Line");
    ui.tap("Cancel");
}

// A point of a LandXML map layer is taken by its name, as a project point is; a name that names no point says
// so.
TEST_F(ScreenStake, StakePointsTakesAPointOfAMapLayerByName)
{
    const QString file = TempHome::write(
        u"design/points.xml"_s,
        "<LandXML><CgPoints><CgPoint name='L7' desc='MH'>1100 1200 50</CgPoint></CgPoints></LandXML>");
    ui.run([&] { ASSERT_TRUE(succeeded(BackgroundLayers::instance().addLandXml(file))); });
    CStkPntDlg dialog(StkManager::instance());
    ui.run([&] {
        dialog.ShowModeless(true);
        dialog.InitForPoint(std::nullopt);
    });
    ui.type("Point", "Q9");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Code"), "No point of that name");
    EXPECT_FALSE(ui.isEnabled("Stake"));
    ui.checkScreen();
    ui.type("Point", "L7");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Code"), "MH");
    EXPECT_TRUE(ui.isEnabled("Stake"));
    EXPECT_THAT(dialog.computedPoint(), testing::AllOf(IsAt(1100, 1200), HasElevation(50)));
    ui.run([&] { dialog.EndModeless(); });
}

// The coordinates and code follow the name as it is typed, before the field is left: 11 is N1050 E1020 with
// code PEG, and a name that names no point shows none and cannot be staked.
TEST_F(StakeScreens, StakePointsShowsThePointOfTheNameAsItIsTyped)
{
    CStkPntDlg dialog(StkManager::instance());
    ui.run([&] {
        dialog.ShowModeless(true);
        dialog.InitForPoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt());
    });
    EXPECT_EQ(ui.value("Northing"), GetUtility().FormatLength(1040));
    ui.type("Point", "11");
    EXPECT_EQ(ui.value("Northing"), GetUtility().FormatLength(1050));
    EXPECT_EQ(ui.value("Easting"), GetUtility().FormatLength(1020));
    EXPECT_EQ(ui.value("Code"), "PEG");
    ui.type("Point", "12");
    EXPECT_EQ(ui.value("Northing"), "");
    EXPECT_EQ(ui.value("Code"), "No point of that name");
    EXPECT_FALSE(ui.isEnabled("Stake"));
    // A digit typed in front of the name is read with it, and the cursor stays behind that digit.
    ui.type("Point", "0");
    ui.run([&] {
        CEditEx* field = dialog.findChild<CEditEx*>();
        field->setCursorPosition(0);
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_1, {}, u"1"_s);
            QApplication::sendEvent(field, &key);
        }
        EXPECT_EQ(field->cursorPosition(), 1);
    });
    EXPECT_EQ(ui.value("Point"), "10");
    EXPECT_EQ(ui.value("Northing"), GetUtility().FormatLength(1040));
    EXPECT_TRUE(ui.isEnabled("Stake"));
    ui.run([&] { dialog.EndModeless(); });
}

// A point at a station and offset is called by both; one on the centre line, or so near it that its offset
// shows as zero, by its station alone.
TEST_F(StakeScreens, TheTitleOfAStationAndOffsetGivesAnOffsetOnlyOffTheCentreLine)
{
    const AlignmentTY road = mainRoad();
    const QString station = GetUtility().formatStation(50);
    const struct {
        double offset;
        QString title;
    } cases[] = {
        {0.0, u"Station "_s + station + u", on the centre line"_s},
        {0.0004, u"Station "_s + station + u", on the centre line"_s},
        {-0.0004, u"Station "_s + station + u", on the centre line"_s},
        {-2.0, u"Station "_s + station + u", left "_s + GetUtility().FormatLength(2)},
        {3.0, u"Station "_s + station + u", right "_s + GetUtility().FormatLength(3)},
    };
    for (const auto& c : cases)
        ui.run([&] {
            CStakeBar& bar = openBar();
            const auto point = road.getPntAtStationOffset(50, c.offset);
            ASSERT_TRUE(point && bar.StakeLine(road, Pnt::at(*point), 50, c.offset));
            EXPECT_EQ(bar.titleText(), c.title) << c.offset;
            bar.ExitStaking(true);
        });
    ui.closeAll();
}

// Stake Line names a figure chosen whole by the figure and its ends; one whose first segment is the whole of
// it, and a segment of a figure, by that segment.
TEST_F(StakeScreens, StakeLineNamesAWholeFigureByTheFigure)
{
    int fence = 0;
    int kerb = 0;
    ui.run([&] {
        CFigures& figures = CFigures::instance();
        for (const char* name : {"1", "10", "11"})
            fence = figures.AddPoint(CSvPnts::instance().GetPoint(QString::fromLatin1(name))->getPnt(),
                                     FigureLineMode::Straight, u"FENCE"_s, fence);
        for (const char* name : {"1", "11"})
            kerb = figures.AddPoint(CSvPnts::instance().GetPoint(QString::fromLatin1(name))->getPnt(),
                                    FigureLineMode::Straight, u"KERB"_s, kerb);
    });
    CStkLineDlg dialog(StkManager::instance());
    const auto shown = [&](int figure, bool whole) {
        ui.run([&] {
            dialog.ShowModeless(true);
            const FigureNodes nodes = CFigures::instance().FindFigure(figure)->nodes;
            dialog.SetFigure(whole ? nodes : FigureNodes(nodes.begin(), nodes.begin() + 2),
                             whole ? figure : 0);
        });
        return ui.value("Line");
    };
    EXPECT_EQ(shown(fence, true), "FENCE:1: 3 points from 1 to 11");
    EXPECT_EQ(shown(kerb, true), "KERB:1: line from 1 to 11");
    EXPECT_EQ(shown(fence, false), "Line: line from 1 to 10");
    ui.run([&] { dialog.EndModeless(); });
}

// A staked point takes its design point's code, whatever code the last shot had; a design point without one
// leaves the current code.
TEST_F(StakeScreens, AStakedPointTakesTheCodeOfItsDesignPoint)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1060, 1000, 100, u"13"_s, {}}));
        ProgramSettings::instance().staking.showPointResultsDlg = false;
        ProgramSettings::instance().staking.storeStakePoint = true;
        CTYBaseApp::instance().SetTopoCode(u"TREE"_s);
        CStakeBar& bar = openBar();
        for (const auto& [design, code] : {std::pair{"10", "HUB"}, {"13", "TREE"}}) {
            const Pnt target = CSvPnts::instance().GetPoint(QString::fromLatin1(design))->getPnt();
            ASSERT_TRUE(bar.StakePoint(target));
            Pnt staked = target;
            ASSERT_EQ(bar.PrepareStakedPoint(staked), StkManagerBase::StakedPoint::Store);
            EXPECT_EQ(staked.desc, QLatin1StringView(code)) << design;
            bar.ExitStaking(true);
        }
    });
}

// The results of a rod on a whole line at 579.634, the rod at 580.700: design minus staked is -1.066; 27.830
// west of a line due north is left of it, 20.404 east is right.
TEST_F(StakeScreens, TheResultsOfAWholeLineGiveTheSideAndTheSignOfTheHeight)
{
    AlignmentTY line;
    line.staStart = 0;
    line.geometry.append(LineTY({1000, 1000, 579.634}, {1100, 1000, 579.634}));
    ui.run([&] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakeLine(line, std::nullopt, 0, 0));
        for (const auto& [east, side] : {std::pair{972.170, "L "}, {1020.404, "R "}}) {
            const Pnt rod{1040, east, 580.700};
            bar.UpdateStakePosition(rod.coords());
            const QStringList results = bar.resultsText(rod, 0.0, false).split(u'\n');
            EXPECT_EQ(results.value(0), u"Station: "_s + GetUtility().formatStation(40)) << side;
            EXPECT_EQ(results.value(1), u"Offset: "_s + QLatin1StringView(side) +
                                            GetUtility().FormatLength(std::abs(east - 1000)));
            EXPECT_EQ(results.value(2),
                      u"Design minus staked elevation: "_s + GetUtility().FormatLength(-1.066));
        }
        bar.ExitStaking(true);
    });
    ui.tap("Cancel");
}

// A whole line from N1000 E1000 Z100 to N1100 E1000 Z102 rises 0.02 a metre. The point stored at N1040
// E1000.5 Z100.778, the rod having stood last at N1060 E1000.3 Z101.159 during the occupation: its station is
// 40, 0.5 right of the line, which is at N1040 E1000 Z100.8 there. Design minus staked is 100.8 - 100.778 =
// 0.022 (the last position's would be 101.2 - 101.159 = 0.041). Its stake records are those of a station and
// offset, on its own station and 0.5 out from the line: ND 0, ED -0.5, LD 0.022.
TEST_F(StakeScreens, AWholeLineStakeIsJournalledAgainstTheLineAtItsOwnStation)
{
    AlignmentTY line;
    line.staStart = 0;
    line.geometry.append(LineTY({1000, 1000, 100}, {1100, 1000, 102}));
    ui.run([&] {
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakeLine(line, std::nullopt, 0, 0));
        bar.UpdateStakePosition({1060, 1000.3, 101.159});
        const Pnt stored{1040, 1000.5, 100.778, u"500"_s};
        const QStringList results = bar.resultsText(stored, 0.0, false).split(u'\n');
        EXPECT_EQ(results.value(0), u"Station: "_s + GetUtility().formatStation(40));
        EXPECT_EQ(results.value(1), u"Offset: R "_s + GetUtility().FormatLength(0.5));
        EXPECT_EQ(results.value(2), u"Design minus staked elevation: "_s + GetUtility().FormatLength(0.022));
        bar.JournalStakeRecords(stored);
        bar.ExitStaking(true);
    });
    const QStringList lines = QString::fromUtf8(projectFile(u".raw"_s)).split(u'\n', Qt::SkipEmptyParts);
    const qsizetype cutFill = lines.indexOf(u"CF,ST40.000,OD1,OL0.500,EL100.7780,GD100.8000"_s);
    ASSERT_GE(cutFill, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(cutFill + 1, 3),
              (QStringList{u"OE,ST0.000,OE0.500"_s,
                           u"DE,PN,N 1040.000,E 1000.000,EL100.800,--Stake along the line"_s,
                           u"SD,ND0.000,ED-0.500,LD0.022"_s}));
    ui.tap("Cancel");
}

// "North and east" of a whole line lead square to it, as a point's lead to the point: from N1050 E1030 the
// line from N1000 E1000 to N1100 E1100 is nearest at N1040 E1040 ((50 + 30) / 2 along each axis), 10 south
// and 10 east. Past the line's end, at N1300 E1300, there is no point square to it.
TEST_F(StakeScreens, NorthAndEastOfAWholeLineLeadSquareToIt)
{
    AlignmentTY line;
    line.staStart = 0;
    line.geometry.append(LineTY({1000, 1000, kUndefined}, {1100, 1100, kUndefined}));
    ui.run([&] {
        StkManager::instance().SetStakeReference(StakeReference::GridNorth);
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakeLine(line, std::nullopt, 0, 0));
        ASSERT_TRUE(bar.setDeltaOption(CStakeBar::DeltaOption::AlongAcross));
        bar.UpdateStakePosition({1050, 1030, 100});
        const auto& rows = bar.readout();
        EXPECT_EQ(rows[0].caption, "South");
        EXPECT_EQ(rows[0].value, GetUtility().FormatLength(10));
        EXPECT_EQ(rows[0].within, false);
        EXPECT_EQ(rows[1].caption, "East");
        EXPECT_EQ(rows[1].value, GetUtility().FormatLength(10));
        bar.UpdateStakePosition({1300, 1300, 100});
        EXPECT_EQ(bar.readout()[0].value, u"Off the alignment"_s);
        EXPECT_TRUE(bar.readout()[1].value.isEmpty());
        bar.ExitStaking(true);
    });
    ui.tap("Cancel");
}

// While a line is staked the map shows the line itself and, following every position, a dotted line from the
// rod square to it: on a line due north from N1000 E1000 the rod at N1040.3 E1002.5 is led to N1040.3 E1000,
// at N1049 E999 to N1049 E1000. The drawing under them is not painted again for a position; when the staking
// ends both sketches go.
TEST_F(StakeScreens, ALineIsDrawnWithTheWayFromTheRodToIt)
{
    AlignmentTY line;
    line.staStart = 0;
    line.geometry.append(LineTY({1000, 1000, kUndefined}, {1100, 1000, kUndefined}));
    const auto sketch = [](const char* name) {
        return MapModelBase::instance()
            .workArea()
            .findChild(u"sketch"_s)
            .findChild(QString::fromLatin1(name));
    };
    CStakeBar* bar = nullptr;
    ui.run([&] {
        bar = &openBar();
        ASSERT_TRUE(bar->StakeLine(line, std::nullopt, 0, 0));
        EXPECT_TRUE(sketch("stakeline") && !sketch("stakeline").isEmpty()) << "the line itself";
        bar->UpdateStakePosition({1040.3, 1002.5, 100});
        EXPECT_THAT(bar->roadGuidance().alignmentPnt, IsAt(1040.3, 1000));
        EXPECT_TRUE(bar->roadGuidance().crossings.empty()) << "grid north runs beside the line";
        EXPECT_TRUE(sketch("staking") && !sketch("staking").isEmpty());
        KRVView::find()->widget()->repaint();
        const int paints = KRVView::find()->picture().paintCount();
        bar->UpdateStakePosition({1041.3, 1003.5, 100});
        KRVView::find()->widget()->repaint();
        EXPECT_EQ(KRVView::find()->picture().paintCount(), paints);
        EXPECT_THAT(bar->roadGuidance().alignmentPnt, IsAt(1041.3, 1000));

        const auto point = line.getPntAtStationOffset(50, -2);
        ASSERT_TRUE(point);
        ASSERT_TRUE(bar->StakeLine(line, Pnt::at(*point), 50, -2));
        bar->UpdateStakePosition({1049, 999, 100});
        EXPECT_THAT(bar->roadGuidance().alignmentPnt, IsAt(1049, 1000));
        bar->UpdateStakePosition({});
        EXPECT_FALSE(bar->roadGuidance().alignmentPnt.IsDefined()) << "no rod, no way to the line";
        bar->ExitStaking(true);
        EXPECT_FALSE(sketch("stakeline"));
        EXPECT_FALSE(sketch("staking"));
    });
    ui.tap("Cancel");
}

// Case 4 on a road due north from N1000 E1000: the hinge 5 right at station 50 is N1050 E1005 Z100; cut 2:1.
// The rod 10 right at Z103 meets the slope at 11 right (100 + 0.5 * 6 = 103); the slope under it is 102.5:
// cut 0.500, the catch point 1.000 east. The title gives the catch point: station 50, right 11.000.
TEST_F(ScreenStake, SlopeStakeFollowsTheSlopeToTheGround)
{
    const AlignmentTY road = mainRoad({1000, 1000});
    ui.run([&] {
        ProgramSettings::instance().staking.cutSlope = 2.0;
        ProgramSettings::instance().staking.refModeTS = 0;
        ProgramSettings::instance().staking.refModeGS = 0;
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakeSlope(road, Pnt{1050, 1005, 100}, 50, 5, 100));
        bar.UpdateStakePosition({1050, 1010, 103});
        EXPECT_THAT(bar.targetPnt(), IsAt(1050, 1011));
        EXPECT_NEAR(bar.cutFill(), 0.5, 1e-9);
        EXPECT_EQ(bar.readout()[1].caption, "East");
        EXPECT_EQ(bar.readout()[1].value, GetUtility().FormatLength(1));
        EXPECT_EQ(bar.readout()[2].caption, "Cut");
        EXPECT_EQ(bar.readout()[2].value, GetUtility().FormatLength(0.5));
        // The report: the rod 10 right on station 50, 1 inside the catch point 11 right.
        const QString report = bar.reportText();
        EXPECT_TRUE(report.startsWith(u"Staking: Slope stake: "_s)) << report.toStdString();
        EXPECT_TRUE(report.contains(u"The rod is at station "_s + GetUtility().formatStation(50) +
                                    u", right "_s + GetUtility().FormatLength(10) +
                                    u"\nTo go: on station\n        out "_s + GetUtility().FormatLength(1)))
            << report.toStdString();
        // A hinge without elevation is no slope to follow.
        EXPECT_FALSE(bar.StakeSlope(road, Pnt{1050, 1005, kUndefined}, 50, 5, 100));
    });
    ui.checkScreen();
    EXPECT_TRUE(ui.isEnabled(u"Report"_s));
    ui.run([] { CTYBaseMainFrame::instance().findStrip<CStakeBar>()->ExitStaking(true); });
    ui.expectTitle("Stake Line");
    ui.tap("Cancel");
}

// Case 4 with the cut slope changed in the settings to 3:1 while staking: from the hinge 5 right at Z100 the
// slope reaches the rod's 103 at 5 + 3 * 3 = 14 right, N1050 E1014, where 2:1 gave 11 right.
TEST_F(StakeScreens, ChangedSlopesMoveTheCatchPoint)
{
    const AlignmentTY road = mainRoad({1000, 1000});
    ui.run([&] {
        StakingSettings& s = ProgramSettings::instance().staking;
        s.cutSlope = 2.0;
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakeSlope(road, Pnt{1050, 1005, 100}, 50, 5, 100));
        bar.UpdateStakePosition({1050, 1010, 103});
        EXPECT_THAT(bar.targetPnt(), IsAt(1050, 1011));
    });
    // The strip's Settings: a cut slope of 3 moves the catch point from the same hinge, 3 m out per metre up.
    ui.tap(u"Settings"_s);
    ui.type(u"Cut slope (H:V)"_s, u"3"_s);
    ui.tap(u"OK"_s);
    EXPECT_THAT(openBar().targetPnt(), IsAt(1050, 1014));
    // The report places the rod at station 50, 10 right, and the catch point 14 right: 4 further out.
    ui.tap(u"Report"_s);
    ui.expectText(u"The rod is at station 0+050.000, right 10.000m"_s);
    ui.expectText(u"out 4.000m"_s);
    ui.tap(u"Close"_s);
    ui.run([] {
        openBar().ExitStaking(true);
        ProgramSettings::instance().staking.cutSlope = 2.0;
    });
    ui.tap("Cancel");
}

// Case 4's slope stake stored on the catch point, 11 right at Z103, with a reference offset of 1.5: the
// offset stake stands 11 + 1.5 = 12.5 right at station 50, N1050 E1012.5, at the staked height 103.
TEST_F(StakeScreens, ASlopeStakeOffersItsOffsetStake)
{
    const AlignmentTY road = mainRoad({1000, 1000});
    ui.run([&] {
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
        ProgramSettings::instance().staking.cutSlope = 2.0;
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakeSlope(road, Pnt{1050, 1005, 100}, 50, 5, 100, 1.5));
        bar.UpdateStakePosition({1050, 1011, 103});
        bar.AfterPointStored(Pnt{1050, 1011, 103, u"1011"_s});
    });
    ui.expectText(u"Stake the offset stake"_s);
    ui.tap("Yes");
    ui.run([] {
        const CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        EXPECT_TRUE(bar.isStaking());
        EXPECT_FALSE(bar.isSlopeStaking());
        EXPECT_THAT(bar.targetPnt(), testing::AllOf(IsAt(1050, 1012.5), HasElevation(103.0)));
        ProgramSettings::instance().instrumentType = InstrumentType::TotalStation;
    });
    // The strip's method: the deltas over the map.
    ui.tap("Guidance");
    ui.tap("Deltas over the map");
    ui.run([] {
        const CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        ASSERT_TRUE(bar.guidance());
        EXPECT_TRUE(bar.guidance()->isVisible());
        EXPECT_EQ(ProgramSettings::instance().staking.stakeSystem, 2);
        CStakeBar& strip = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        strip.ExitStaking(true);
        // The choice holds for the next point.
        ASSERT_TRUE(strip.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        EXPECT_TRUE(strip.guidance()->isVisible());
        strip.ExitStaking(true);
    });
}

// Case 5: a road due north from N0 E0; the reference line N0 E5 Z10 to N100 E15 Z12. At station 50 the
// perpendicular meets the line halfway, N50 E10 Z11; 2 to the right of the line, whose direction is
// (0.0995, 0.995) in east and north, is N50 - 2 * 0.0995, E10 + 2 * 0.995: N49.801 E11.990 Z11.000.
TEST_F(ScreenStake, ReferenceLine)
{
    const AlignmentTY road = mainRoad();
    // Staking starts only with an instrument that gives positions.
    ASSERT_TRUE(connectRoverDemo(ui));
    ui.run([&] { StkManager::instance().ShowAlignStakeRef(&road, {{0, 5, 10}, {100, 15, 12}}); });
    ui.expectTitle("Reference Line Main");
    ui.checkScreen();
    ui.type("Station", "50");
    ui.type("Offset from the line", "2");
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
    ASSERT_TRUE(bar.isStaking());
    EXPECT_NEAR(bar.targetPnt().north, 49.801, 0.0005);
    EXPECT_NEAR(bar.targetPnt().east, 11.990, 0.0005);
    EXPECT_NEAR(bar.targetPnt().elev, 11.000, 0.0005);
    EXPECT_EQ(bar.targetPnt().desc, u"Station "_s + GetUtility().formatStation(50) + u", "_s +
                                        GetUtility().FormatLength(2) + u" right of the reference line"_s);
    // The sketch shows how the point was found: from the centre line at N50 E0 across to the line at E10.
    ui.run([] {
        const auto design = StkManager::instance().refLineDialog()->designPoints();
        ASSERT_TRUE(design);
        EXPECT_THAT(design->first, IsAt(50, 0));
        EXPECT_THAT(design->second, IsAt(50, 10));
    });
    ui.checkScreen(u"staking"_s);
    // Leaving brings the dialog back on the next station.
    ui.run([&] { bar.ExitStaking(false); });
    ui.expectTitle("Reference Line Main");
    EXPECT_EQ(ui.value("Station"), GetUtility().formatStation(60));
    ui.tap("Cancel");
}

// The road of the test above, due north from N0 E0, with an equation at internal station 40 that goes on
// as 140; the reference line runs from N0 E5 Z10 to N100 E15 Z12, so its stations are 0 to 100 (0+000 to
// 1+100 as shown). "1+60" is the internal 60, where the line lies at N60 E11 Z11.2; "2+50" (internal 150)
// is beyond it. The rod at N61 E12 Z11.5 has its foot on the line at N61.0891 E11.1089 (internal station
// 61.089, shown 161.089), 0.896 right of it and 1.095 past the design: back 1.095 and in 0.896 to the line
// itself, 11.2 - 11.5 = -0.300 in height.
TEST_F(StakeScreens, AReferenceLineTakesStationsAsShownAndRelatesTheRodToTheLine)
{
    AlignmentTY road = mainRoad();
    ASSERT_TRUE(road.staequation.AddStaEquation({.staInternal = 40, .staAhead = 140}));
    const CSurveyUtility& units = GetUtility();
    // Staking starts only with an instrument that gives positions.
    ASSERT_TRUE(connectRoverDemo(ui));
    ui.run([&] { StkManager::instance().ShowAlignStakeRef(&road, {{0, 5, 10}, {100, 15, 12}}); });
    const CAlignStakeRefDlg& dialog = *StkManager::instance().refLineDialog();
    // Cancel keeps nothing that was typed.
    ui.type("Station", "1+60");
    ui.type("Offset from the line", "3");
    ui.tap("Cancel");
    EXPECT_EQ(dialog.logic().station, 0.0);
    EXPECT_EQ(dialog.logic().offset, 0.0);

    ui.run([&] { StkManager::instance().ShowAlignStakeRef(&road, {{0, 5, 10}, {100, 15, 12}}); });
    ui.type("Station", "2+50");
    ui.tap("Stake");
    ui.expectText(u"The station lies outside the stations of the reference line."_s);
    ui.tap("OK");
    EXPECT_EQ(dialog.logic().station, 0.0) << "the station refused is not taken";
    ui.type("Station", "1+60");
    ui.tap("Stake");
    CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
    ASSERT_TRUE(bar.isStaking());
    EXPECT_NEAR(dialog.logic().station, 60.0, 1e-9);
    EXPECT_THAT(bar.targetPnt(), testing::AllOf(IsAt(60, 11), HasElevation(11.2)));
    ui.run([&] {
        bar.UpdateStakePosition({61, 12, 11.5});
        const QString report = bar.reportText();
        EXPECT_THAT(report.toStdString(),
                    testing::HasSubstr("Rod at station " + units.formatStation(161.089).toStdString() +
                                       " right " + units.FormatLength(0.896).toStdString()));
        EXPECT_THAT(report.toStdString(),
                    testing::HasSubstr("To go: back " + units.FormatLength(1.095).toStdString()));
        EXPECT_THAT(report.toStdString(),
                    testing::HasSubstr("        in " + units.FormatLength(0.896).toStdString()));
        // The read-out's station page places the rod against the line too.
        CObservationToolbar& strip = *CTYBaseMainFrame::instance().findStrip<CObservationToolbar>();
        strip.UpdateFromGnss({.hasPosition = true, .grid = Pnt{61, 12, 11.5}});
        const auto page = strip.pages().FindPage(PageGroup::Optional, ReadoutPage::AlignmentPlace);
        ASSERT_TRUE(page);
        EXPECT_EQ(
            strip.pages().pages()[std::size_t(*page)].values,
            (ObservationPages::Texts{units.formatStation(161.089),
                                     u"right "_s + units.FormatLength(0.896) + u" of the reference line"_s,
                                     units.FormatLength(-0.3)}));
        // 700 m past the road's end at internal station 200, the rod is off the road, not at a station of
        // the line drawn on.
        bar.UpdateStakePosition({900, 5, 11.5});
        EXPECT_THAT(bar.reportText().toStdString(), testing::HasSubstr("The rod is off the alignment."));
        EXPECT_THAT(bar.reportText().toStdString(), testing::Not(testing::HasSubstr("Rod at station")));
        bar.ExitStaking(true);
    });
    ui.tap("Cancel");
}

// What the reference-line fields show is what is staked. The line runs from N0 E5 to N100 E15 (azimuth
// atan(10 / 100) = 5.7106°), so at station 60 it lies at N60 E11, and an offset to its right goes at
// 95.7106°: 1 m gives N59.9005 E11.9950, 3 m N59.7015 E13.9851. A station typed before Right, and an offset
// typed beside a station refused, are taken by Stake.
TEST_F(StakeScreens, AReferenceLineStakesWhatItsFieldsShow)
{
    const AlignmentTY road = mainRoad();
    const std::vector<Coord3> line{{0, 5, 10}, {100, 15, 12}};
    ASSERT_TRUE(connectRoverDemo(ui));
    CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
    ui.run([&] { StkManager::instance().ShowAlignStakeRef(&road, line); });
    ui.type("Station", "0+060");
    ui.tap("Right");
    EXPECT_EQ(ui.value("Station"), "0+060");
    ui.tap("Stake");
    ASSERT_TRUE(bar.isStaking());
    EXPECT_THAT(bar.targetPnt(), IsAt(59.9005, 11.9950, 0.0001));
    ui.run([&] { bar.ExitStaking(true); });

    ui.run([&] { StkManager::instance().ShowAlignStakeRef(&road, line); });
    ui.type("Station", "2+50");
    ui.type("Offset from the line", "3");
    ui.tap("Stake");
    ui.answer(u"outside the stations of the reference line"_s);
    ui.type("Station", "0+060");
    ui.tap("Stake");
    ASSERT_TRUE(bar.isStaking());
    EXPECT_THAT(bar.targetPnt(), IsAt(59.7015, 13.9851, 0.0001));
    ui.run([&] { bar.ExitStaking(true); });
    ui.tap("Cancel");
}

// The surface of N1000 E1000 Z100, N1040 E1030 Z101 and N1000 E1060 Z102 rises 1 in 30
// eastwards and not northwards: at N1020 E1030 it lies at 100 + 30 / 30 = 101, so a rod there at 101.4 is
// 0.4 in cut.
TEST_F(StakeScreens, ASurfaceShowsTheCutOrFillToItUnderTheRod)
{
    ui.run([] {
        ProjectSurfaces& surfaces = ProjectSurfaces::instance();
        SurfaceTY& surface = surfaces.pointDatabase();
        const Coord3 corners[] = {{1000, 1000, 100}, {1040, 1030, 101}, {1000, 1060, 102}};
        surface.setTin(TinSurface::build(corners, {}, {}));
        surfaces.SetSurface(&surface);
    });
    ASSERT_TRUE(ProjectSurfaces::instance().pointDatabase().tin());
    CStakeBar* bar = nullptr;
    ui.run([&] {
        bar = &openBar();
        bar->StakeSurface(u"Points"_s);
        bar->UpdateStakePosition({1020, 1030, 101.4});
    });
    EXPECT_NEAR(bar->targetPnt().elev, 101, 1e-9);
    EXPECT_NEAR(bar->cutFill(), 0.4, 1e-9);
    EXPECT_EQ(bar->readout()[2].caption, "Cut");
    ui.run([&] { bar->UpdateStakePosition({900, 900, 101.4}); });
    EXPECT_FALSE(defined(bar->cutFill())) << "off the surface there is no cut or fill";
    // No design elevation is a fault of the position, shown red, and no cut or fill waits for one.
    EXPECT_EQ(bar->readout()[0].value, "No design elevation");
    EXPECT_EQ(bar->readout()[0].within, false);
    EXPECT_EQ(bar->readout()[2].caption, "");
    EXPECT_EQ(bar->readout()[2].value, "");
    ui.run([&] { bar->ExitStaking(true); });

    // A road designed on the surface, staked as a whole line, gives the cut or fill to the surface too.
    AlignmentTY road = mainRoad({1000, 1000});
    road.choices.mode = RoadMode::UseSurface;
    ui.run([&] {
        ASSERT_TRUE(bar->StakeLine(road, std::nullopt, 0.0, 0.0));
        bar->UpdateStakePosition({1020, 1030, 101.4});
    });
    EXPECT_NEAR(bar->cutFill(), 0.4, 1e-9);
    EXPECT_EQ(bar->readout()[2].caption, "Cut");
    ui.run([&] { bar->ExitStaking(true); });
}

// The same surface, z = 100 + (E - 1000) / 30. The rod stood last at N1010 E1045 (surface 101.5) when the
// point was stored at N1020 E1030 Z100.6, where the surface lies at 101: its results and its stake records
// give design 101 and design minus staked 0.4, not the last position's 101.5 and 0.9.
TEST_F(StakeScreens, ASurfaceStakeIsComparedWithTheSurfaceUnderThePointStored)
{
    ui.run([] {
        ProjectSurfaces& surfaces = ProjectSurfaces::instance();
        SurfaceTY& surface = surfaces.pointDatabase();
        const Coord3 corners[] = {{1000, 1000, 100}, {1040, 1030, 101}, {1000, 1060, 102}};
        surface.setTin(TinSurface::build(corners, {}, {}));
        surfaces.SetSurface(&surface);
    });
    ui.run([&] {
        CStakeBar& bar = openBar();
        bar.StakeSurface(u"Points"_s);
        bar.UpdateStakePosition({1010, 1045, 101.7});
        const Pnt stored{1020, 1030, 100.6, u"500"_s};
        const QStringList results = bar.resultsText(stored, 0.0, false).split(u'\n');
        EXPECT_EQ(results.value(1), u"Design minus staked elevation: "_s + GetUtility().FormatLength(0.4));
        EXPECT_EQ(results.value(2), u"Design elevation: "_s + GetUtility().FormatLength(101));
        bar.JournalStakeRecords(stored);
        bar.ExitStaking(true);
    });
    const QStringList lines = QString::fromUtf8(projectFile(u".raw"_s)).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(u"CF,EL100.6000,GD101.0000"_s)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const QString& line) {
        return line.startsWith(u"SD,"_s) && line.endsWith(u",LD0.400"_s);
    })) << lines.join(u'\n').toStdString();
}

// A total station on point 11, which has no elevation, knows no elevation of the rod: staking design point
// 10 (Z101) or the elevation 101 gives no cut or fill where the rod's 101.25 would be 0.250 cut. The surface
// of the test above is exempt: under N1020 E1030 it lies at 101, so 101.4 is 0.4 cut.
TEST_F(StakeScreens, AStationWithoutElevationGivesCutOrFillOnlyToASurface)
{
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::TotalStation;
        TraverseCtrlBase::instance().GetSetup().SetOccupiedPoint(u"11"_s);
        CStakeBar& bar = openBar();
        bar.StakeElevation(101);
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
        EXPECT_FALSE(defined(bar.cutFill())) << "elevation staking";
        bar.ExitStaking(true);
        ASSERT_TRUE(bar.StakePoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()));
        bar.UpdateStakePosition({1039.2, 1029.5, 101.25});
        EXPECT_FALSE(defined(bar.cutFill())) << "point staking";
        bar.ExitStaking(true);

        ProjectSurfaces& surfaces = ProjectSurfaces::instance();
        SurfaceTY& surface = surfaces.pointDatabase();
        const Coord3 corners[] = {{1000, 1000, 100}, {1040, 1030, 101}, {1000, 1060, 102}};
        surface.setTin(TinSurface::build(corners, {}, {}));
        surfaces.SetSurface(&surface);
        bar.StakeSurface(u"Points"_s);
        bar.UpdateStakePosition({1020, 1030, 101.4});
        EXPECT_NEAR(bar.cutFill(), 0.4, 1e-9) << "surface staking";
        bar.ExitStaking(true);
        TraverseCtrlBase::instance().GetSetup().SetOccupiedPoint({});
    });
}

// From the station on point 1 (N1000 E1000) the nearest point to stake is 10, 50 away (11 is 53.9 away).
// Nearest stays pressed while the next point is the nearest one; pressed again it is off, and the point
// found stays.
TEST_F(StakeScreens, NearestShowsWhetherItIsOn)
{
    CStkPntDlg dialog(StkManager::instance());
    ui.run([&] {
        TraverseCtrlBase::instance().GetSetup().SetOccupiedPoint(u"1"_s);
        dialog.ShowModeless(true);
        dialog.InitForPoint(CSvPnts::instance().GetPoint(u"11"_s)->getPnt());
    });
    EXPECT_FALSE(ui.isChecked(u"Nearest"_s));
    ui.tap("Nearest");
    EXPECT_TRUE(ui.isChecked(u"Nearest"_s));
    EXPECT_TRUE(ProgramSettings::instance().staking.findNextNearest);
    EXPECT_EQ(ui.value("Point"), "10");
    ui.tap("Nearest");
    EXPECT_FALSE(ui.isChecked(u"Nearest"_s));
    EXPECT_FALSE(ProgramSettings::instance().staking.findNextNearest);
    EXPECT_EQ(ui.value("Point"), "10");
    // Stepping to the next point in order turns it off too.
    ui.tap("Nearest");
    ui.tap("Next");
    EXPECT_FALSE(ui.isChecked(u"Nearest"_s));
    // In the order of the points, 1, 10, 11: after 10 comes 11, before it 10 again.
    EXPECT_EQ(ui.value("Point"), "11");
    ui.tap("Previous");
    EXPECT_EQ(ui.value("Point"), "10");
    ui.tap("Cancel");
    ui.run([] { TraverseCtrlBase::instance().GetSetup().SetOccupiedPoint({}); });
}

// The robot's own staking modes with an instrument that does not locate the prism itself lay the
// instrument strip out anew: without a setup it starts "not set up" again. Ordinary staking with such an
// instrument leaves the strip as it is.
TEST_F(StakeScreens, TheRobotsOwnModesLayTheInstrumentStripOutAnew)
{
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::TotalStation;
        ObservationStripBase& strip = ObservationStripBase::instance();
        StkManager& stakeout = StkManager::instance();
        strip.SetMeasureMode(MeasureMode::Sideshot);
        stakeout.SetRoboticStakeMode(StkManager::RoboticStakeMode::Ordinary);
        EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::Sideshot);
        stakeout.SetRoboticStakeMode(StkManager::RoboticStakeMode::AutoPoints);
        EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::NotSetUp);
        stakeout.SetRoboticStakeMode(StkManager::RoboticStakeMode::Ordinary);
    });
}

// Staking the whole of "Main" (due north from N0 E0) with a tolerance of 0.030: the rod 1.000 east of the
// line is outside it, 0.010 east is inside: the strip sounds as the rod leaves the line and comes onto it.
TEST_F(StakeScreens, AWholeLineSoundsAsTheRodComesOntoIt)
{
    const AlignmentTY road = mainRoad();
    ui.run([&] {
        ProgramSettings::instance().staking.tolerance = 0.03;
        CStakeBar& bar = openBar();
        ASSERT_TRUE(bar.StakeLine(road, std::nullopt, 0.0, 0.0));
        EXPECT_TRUE(offersDeltaOptions(bar));
        // The sound follows the last crossing of any staking before; from on the line it leaves and comes
        // back.
        bar.UpdateStakePosition({50, 0.01, 100});
        bar.UpdateStakePosition({50, 1, 100});
        EXPECT_EQ(bar.lastSound(), AppSound::Click);
        bar.UpdateStakePosition({50, 0.01, 100});
        EXPECT_EQ(bar.lastSound(), AppSound::InTolerance);
        bar.ExitStaking(true);
    });
}

// The line dialog reads its stations as stations: "0+125" is 125, not 0 + 125 added up as a length, and
// shows them so.
TEST_F(StakeScreens, TheLineDialogTakesStationsAsStations)
{
    CStkLineDlg dialog(StkManager::instance());
    showStraightLine(dialog);
    ui.type("Station", "1+25");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(dialog.station(), 125.0);
    EXPECT_EQ(ui.value("Station"), GetUtility().formatStation(125));
    ui.tap("Cancel");
}

// A new start station moves the station to it; typed again, the same start leaves the station where the steps
// took it. Each step moves by one interval: from 10, ahead by 5 is 15, then back twice 5; right by the offset
// interval 1 is 1, left twice -1.
TEST_F(StakeScreens, TheLineDialogMovesTheStationOnlyForANewStart)
{
    CStkLineDlg dialog(StkManager::instance());
    showStraightLine(dialog);
    ui.type("Start station", "10");
    ui.type("Station interval", "5");
    ui.type("Offset interval", "1");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(dialog.station(), 10.0);
    EXPECT_EQ(StkManager::instance().settings().stationInterval, 5.0);
    ui.tap("Ahead");
    EXPECT_EQ(dialog.station(), 15.0);
    ui.type("Start station", "10");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(dialog.station(), 15.0) << "the same start";
    ui.tap("Back");
    ui.tap("Back");
    EXPECT_EQ(dialog.station(), 5.0);
    ui.tap("Right");
    EXPECT_EQ(dialog.offset(), 1.0);
    ui.tap("Left");
    ui.tap("Left");
    EXPECT_EQ(dialog.offset(), -1.0);
    ui.type("Start station", "20");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(dialog.station(), 20.0) << "a new start";
    ui.tap("Cancel");
}

// The station interval is kept with the alignment staking as well: the line dialog, shown again, offers the
// interval set there (20), and a changed offset interval keeps it.
TEST_F(StakeScreens, TheLineDialogTakesTheIntervalsSetElsewhere)
{
    StkManager& manager = StkManager::instance();
    ui.run([&] { ASSERT_TRUE(manager.ShowLineDialog(false)); });
    ui.expectTitle("Stake Line");
    ui.tap("Cancel");
    ui.run([&] {
        manager.settings().stationInterval = 20.0;
        ASSERT_TRUE(manager.ShowLineDialog(false));
    });
    ui.expectTitle("Stake Line");
    EXPECT_EQ(ui.value("Station interval"), GetUtility().FormatLength(20.0));
    ui.type("Offset interval", "2");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(manager.settings().stationInterval, 20.0);
    EXPECT_EQ(manager.settings().offsetInterval, 2.0);
    ui.tap("Cancel");
}

TEST_F(StakeScreens, TheDialogMovesThePointByItsOffsetAndKeepsNoHeightForAPointWithout)
{
    CStkPntDlg dialog(StkManager::instance());
    ui.run([&] { dialog.ShowModeless(true); });
    ui.run([&] { dialog.InitForPoint(CSvPnts::instance().GetPoint(u"10"_s)->getPnt()); });
    // 5 m due east of N1040 E1030.
    ui.type("Offset direction", "90");
    ui.type("Offset distance", "5");
    ui.press(Qt::Key_Return);
    EXPECT_NEAR(dialog.computedPoint().north, 1040, 1e-9);
    EXPECT_NEAR(dialog.computedPoint().east, 1035, 1e-9);
    EXPECT_EQ(dialog.computedPoint().elev, 101);
    EXPECT_TRUE(dialog.HasOffsets());
    ui.type("Offset distance", "0");
    ui.type("Offset direction", "0");
    // An elevation typed for a point without one holds for that point, and does not carry to the next.
    ui.type("Point", "11");
    ui.type("Elevation", "102.5");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(dialog.computedPoint().elev, 102.5);
    ui.type("Point", "10");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(dialog.computedPoint().elev, 101);
    ui.run([&] { dialog.EndModeless(); });
}

} // namespace

namespace {

class StakeList : public StakeScreens {
protected:
    void SetUp() override
    {
        StakeScreens::SetUp();
        ui.run([] {
            ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1000, 1100, 100, u"12"_s, u"PEG"_s}));
            for (const char* name : {"12", "10", "11"})
                ASSERT_TRUE(StakingListTY::instance().AddPoint(QString::fromLatin1(name)));
            ProgramSettings::instance().staking.sortStakeListById = false;
            StkManager::instance().ShowStakeList();
        });
        ui.expectTitle("Staking List");
    }

    static QStringList order()
    {
        QStringList names;
        for (const CgPoint* point : StakingListTY::instance().listedPoints())
            names << point->name;
        return names;
    }
};

using ScreenStakeList = StakeList;

TEST_F(ScreenStakeList, StakingList)
{
    ui.checkScreen();
    ui.tap("Close");
}

// Picks on the map join the list in the order they were picked, each once; a point of no project and a point
// already picked add nothing. Close hands over nothing but brings the list back.
TEST_F(ScreenStakeList, AreaSelectionAddsThePickedPoints)
{
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1010, 1100, 100, u"13"_s, u"PEG"_s})); });
    ui.tap("Area");
    CSTKSelectedAreaToolbar* strip = nullptr;
    ui.run([&] {
        strip = CTYBaseMainFrame::instance().findStrip<CSTKSelectedAreaToolbar>();
        ASSERT_TRUE(strip);
        EXPECT_FALSE(ui.isEnabled("Done"));
        for (const char* name : {"13", "1", "13", "99"})
            strip->InputCallback(
                {.kind = MapPick::Kind::Point,
                 .point = Pnt{.name = QString::fromLatin1(name), .link = QString::fromLatin1(name)}});
        strip->InputCallback({.kind = MapPick::Kind::AreaEnd});
        EXPECT_EQ(strip->selection(), (QStringList{u"13"_s, u"1"_s}));
    });
    ui.checkScreen();
    ui.tap("Done");
    ui.expectTitle("Staking List");
    EXPECT_EQ(order(), (QStringList{u"12"_s, u"10"_s, u"11"_s, u"13"_s, u"1"_s}));
    ui.tap("Area");
    ui.tap("Close");
    ui.expectTitle("Staking List");
    EXPECT_EQ(order().size(), 5);
    ui.tap("Close");
}

// Points tapped one by one on the map join the list; Clear forgets those tapped so far.
TEST_F(StakeList, PointsTappedOnTheMapJoinAndClearStartsAgain)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1010, 1100, 100, u"13"_s, u"PEG"_s}));
        CTYBaseMainFrame::instance().ZoomExtents();
    });
    ui.tap("Area");
    ui.choose("Select", "One by one");
    tapPointOnMap(u"1"_s);
    ui.tap("Clear");
    EXPECT_FALSE(ui.isEnabled("Done"));
    tapPointOnMap(u"13"_s);
    tapPointOnMap(u"1"_s);
    ui.tap("Done");
    ui.expectTitle("Staking List");
    EXPECT_EQ(order(), (QStringList{u"12"_s, u"10"_s, u"11"_s, u"13"_s, u"1"_s}));
    ui.tap("Close");
}

// The find dialog's code filter holds for what the area selection hands over: "peg" in any case, or the
// whole code only.
TEST(StakeListCodeFilter, MatchesTheCodeAsTheFindDialogAsks)
{
    struct Case {
        const char* code;
        const char* filter;
        bool exact;
        bool matchCase;
        bool passes;
    };
    for (const Case& c : std::initializer_list<Case>{{"KERB", "", true, true, true},
                                                     {"PEG2", "peg", false, false, true},
                                                     {"PEG2", "peg", false, true, false},
                                                     {"PEG2", "PEG", true, false, false},
                                                     {"peg", "PEG", true, false, true},
                                                     {"peg", "PEG", true, true, false},
                                                     {"", "PEG", false, false, false}})
        EXPECT_EQ(CStakeListDlg::MatchCodeFilter(QString::fromLatin1(c.code), QString::fromLatin1(c.filter),
                                                 c.exact, c.matchCase),
                  c.passes)
            << c.code << " / " << c.filter;
}

// Add asks the find dialog; picking on the map from there takes the area selection, which keeps only the
// points whose code holds "peg": 15 (peg2) joins, 13 (KERB) does not, and no refusal is shown for it.
TEST_F(StakeList, AddingByAreaKeepsTheFindDialogsCodeFilter)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1010, 1100, 100, u"13"_s, u"KERB"_s}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1020, 1100, 100, u"15"_s, u"peg2"_s}));
    });
    ui.tap("Add");
    ui.expectTitle("Find Points");
    ui.tap("Code");
    ui.type("Code contains", u"PEG"_s);
    ui.tap("Find");
    ui.run([&] {
        CSTKSelectedAreaToolbar* strip = CTYBaseMainFrame::instance().findStrip<CSTKSelectedAreaToolbar>();
        ASSERT_TRUE(strip);
        for (const char* name : {"13", "15"})
            strip->InputCallback(
                {.kind = MapPick::Kind::Point,
                 .point = Pnt{.name = QString::fromLatin1(name), .link = QString::fromLatin1(name)}});
        strip->InputCallback({.kind = MapPick::Kind::AreaEnd});
    });
    ui.tap("Done");
    ui.expectTitle("Staking List");
    EXPECT_EQ(order(), (QStringList{u"12"_s, u"10"_s, u"11"_s, u"15"_s}));
    ui.run([] { const_cast<PointCriteria&>(CFindDlg::lastCriteria()) = {}; });
    ui.tap("Close");
}

// Stake in the list stakes the chosen point at once, without the stake points dialog.
TEST_F(StakeList, StakeStartsStakingThePointChosen)
{
    ui.tap("Close");
    ASSERT_TRUE(connectRoverDemo(ui));
    ui.run([] { StkManager::instance().ShowStakeList(u"11"_s); });
    ui.expectTitle("Staking List");
    ui.tap("Stake");
    ui.run([] {
        const CStakeBar* bar = CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        ASSERT_TRUE(bar && bar->isStaking());
        EXPECT_EQ(bar->targetPnt().name, u"11"_s);
        EXPECT_TRUE(ProgramSettings::instance().staking.useStakeList);
        EXPECT_FALSE(StkManager::instance().pointDialog().isVisible());
        CTYBaseMainFrame::instance().findStrip<CStakeBar>()->ExitStaking(true);
    });
}

TEST_F(StakeList, OrdersByIdByPathAndByHand)
{
    ui.tap("Sort by id");
    EXPECT_EQ(order(), (QStringList{"10", "11", "12"}));
    // From 11 at N1050 E1020: 10 is hypot(10, 10) = 14.1 away, 12 hypot(50, 80) = 94.3; from 10, 12 is
    // hypot(40, 70) = 80.6 away.
    ui.tap("11");
    ui.tap("Sort by path");
    EXPECT_EQ(order(), (QStringList{"11", "10", "12"}));
    ui.tap("12");
    ui.tap("Up");
    EXPECT_EQ(order(), (QStringList{"11", "12", "10"}));
    ui.tap("Down");
    EXPECT_EQ(order(), (QStringList{"11", "10", "12"}));
    EXPECT_FALSE(ProgramSettings::instance().staking.sortStakeListByPath) << "an order by hand is neither";
    EXPECT_FALSE(ProgramSettings::instance().staking.sortStakeListById);
    ui.tap("Clear");
    ui.answer("every point", "Yes");
    EXPECT_TRUE(order().isEmpty());
    EXPECT_FALSE(ui.isEnabled("Up"));
    EXPECT_FALSE(ui.isEnabled("Stake"));
    ui.tap("Close");
}

// Remove takes the chosen point out after asking; a point picked on the map joins at the end.
TEST_F(StakeList, RemovesThePointChosenAndAddsOnePickedOnTheMap)
{
    ui.tap("10");
    ui.tap("Remove");
    ui.answer("Remove the selected points", "Yes");
    EXPECT_EQ(order(), (QStringList{"12", "11"}));
    ui.tap("Pick");
    ui.type("Point", "10");
    ui.tap("OK");
    ui.expectTitle("Staking List");
    EXPECT_EQ(order(), (QStringList{"12", "11", "10"}));
    ui.tap("Close");
}

// Opened from Stake Points, the list sorted by path goes on from the row chosen in it: from 11, 10 is 14.1
// away and 12 94.3, then 12. The point that Stake Points shows, 1, is only looked for in the list and does
// not join it. Closed, the list goes back to Stake Points.
TEST_F(StakeList, OpenedFromStakePointsItKeepsItsOwnPath)
{
    ui.tap("11");
    ui.tap("Sort by path");
    ui.tap("Close");
    ASSERT_TRUE(connectRoverDemo(ui));
    menu(QStringList{"Staking", "Stake Points"});
    ui.expectTitle("Stake Points");
    ui.type("Point", "1");
    ui.press(Qt::Key_Return);
    ui.tap("Staking List");
    ui.expectTitle("Staking List");
    EXPECT_EQ(order(), (QStringList{"11", "10", "12"}));
    EXPECT_EQ(CSvPnts::instance().GetPoint(u"1"_s)->stakeOrder, 0);
    // Closed, the list gives Stake Points back as it was.
    ui.tap("Close");
    ui.expectTitle("Stake Points");
    EXPECT_EQ(ui.value("Point"), "1");
    ui.tap("Cancel");
}

} // namespace
