#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "measure/lines/CLineToolDlg.h"
#include "measure/readout/CObservationToolbar.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"
#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/StoredPoints.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "tsui/strip/CT2DialogBar.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

using testing::AllOf;
using testing::Optional;

namespace {

constexpr Coord3 kStation{5000, 1000, 100};
constexpr double kHeight = 1.5;

/// The simulated instrument stands on point 1 at N 5000, E 1000, Z 100, 1.5 high, oriented to north.
void standOnPointOne(ScreenDriver& ui, SimulatedTotalStation& station)
{
    standOrientedOnPointOne(ui, station, kStation, kHeight);
}

/// The coordinates that the read-out shows for the last shot.
ObservationPages::Texts readOutCoordinates()
{
    for (const ObservationPage& page :
         CTYBaseMainFrame::instance().findStrip<CObservationToolbar>()->pages().pages())
        if (page.group == PageGroup::Reading && page.id == ReadoutPage::Coordinates)
            return page.values;
    return {};
}

/// The read-out's texts of a point at `at`.
ObservationPages::Texts coordinateTexts(Coord3 at)
{
    const Pnt point{.north = at.north, .east = at.east, .elev = at.elev};
    const CSurveyUtility& units = GetUtility();
    return {units.GetCoordValue(0, point), units.GetCoordValue(1, point), units.GetCoordValue(2, point)};
}

using Journey = AppTest;

} // namespace

TEST_F(Journey, PerpendicularPointFromTwoMeasuredPointsAndANamedOrPickedOne)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    ui.run(
        [] { ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 5015, .east = 1009, .name = u"50"_s})); });
    menu({"Measure Modes", "Lines and Planes", "Perpendicular Point"});
    ui.expectTitle("Perpendicular Point");
    EXPECT_FALSE(ui.isEnabled("Store"));

    // A wall 10 m north of the station, rising from 100 to 101 over 20 m.
    const auto measureWall = [&] {
        for (const Coord3 end : {Coord3{5010, 1000, 100}, Coord3{5010, 1020, 101}}) {
            ui.tap("Measure");
            station.sight(end, kHeight);
            ui.tap("Measure");
            ui.expectTitle("Perpendicular Point");
        }
    };
    measureWall();
    ui.type("Point to project", "50");
    ui.press(Qt::Key_Return);
    ASSERT_TRUE(ui.isEnabled("Store")) << "a named point stands for the third row";
    const QString name = storeUnderProposedId(ui);
    ui.expectTitle("Perpendicular Point");
    EXPECT_THAT(stored(name), Optional(AllOf(IsAt(5010, 1009), HasElevation(100.45))));
    EXPECT_FALSE(ui.isEnabled("Store")) << "the rows are empty for the next point";

    // The same wall again, with point 50 picked on the map: the same foot.
    measureWall();
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    ui.tap("Pick");
    tapPointOnMap(u"50"_s);
    ui.tap("OK");
    ui.expectTitle("Perpendicular Point");
    EXPECT_EQ(ui.value("Point to project"), "50");
    ASSERT_TRUE(ui.isEnabled("Store"));
    const QString picked = storeUnderProposedId(ui);
    EXPECT_THAT(stored(picked), Optional(AllOf(IsAt(5010, 1009), HasElevation(100.45))));
    ui.tap("Cancel");

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"\n--Perpendicular Point\n"_s));
    EXPECT_TRUE(raw.contains(u",--Pnt 1 of Line\n"_s));
    EXPECT_TRUE(raw.contains(u"\n--SP,PN50,N 5015.0000,E 1009.0000,EL"_s)) << raw.toStdString();
    EXPECT_TRUE(raw.contains(u"\nSP,PN"_s + name + u",N 5010.0000,E 1009.0000,EL100.4500"_s));
}

// Two walls: line 1 along the north face, level at 100, and line 2 first measured parallel to it, then
// along the east face, level at 102. The corner is N 5010, E 1010, at the mean height 101.
TEST_F(Journey, TwoLineIntersectionOfTwoWallsAfterAParallelPair)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    menu({"Measure Modes", "Lines and Planes", "Line Intersection"});
    ui.expectTitle("Two Line Intersection");
    const auto measure = [&](Coord3 point) {
        ui.tap("Measure");
        station.sight(point, kHeight);
        ui.tap("Measure");
        ui.expectTitle("Two Line Intersection");
    };
    for (const Coord3 point :
         {Coord3{5010, 995, 100}, Coord3{5010, 1005, 100}, Coord3{5020, 995, 102}, Coord3{5020, 1005, 102}})
        measure(point);
    ui.tap("Store");
    ui.answer("The two lines are parallel", "Continue");
    ui.expectTitle("Two Line Intersection");
    EXPECT_TRUE(ui.isEnabled("Store")) << "the four rows are kept";

    CGridCtrl& grid = ui.grid();
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(2, 0)).center());
    measure({5020, 1010, 102});
    measure({5015, 1010, 102});
    const QString name = storeUnderProposedId(ui);
    ui.expectTitle("Two Line Intersection");
    EXPECT_THAT(stored(name), Optional(AllOf(IsAt(5010, 1010), HasElevation(101))));
    EXPECT_FALSE(ui.isEnabled("Store")) << "the rows are empty for the next point";
    ui.tap("Cancel");

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    const qsizetype heading = raw.indexOf(u"\n--Two Line Intersection\n"_s);
    ASSERT_GE(heading, 0) << raw.toStdString();
    qsizetype at = heading;
    for (const QString& row : {u"Pnt 1 of Line 1"_s, u"Pnt 2 of Line 1"_s, u"Pnt 1 of Line 2"_s,
                               u"Pnt 2 of Line 2"_s, u"\nSP,PN"_s + name + u",N 5010.000"_s}) {
        const qsizetype next = raw.indexOf(row, at);
        EXPECT_GT(next, at) << row.toStdString() << " follows in order";
        at = std::max(at, next);
    }
}

// With quick measuring on, the tool's Measure measures the row at once, without a second Measure on the
// strip: the first row of the intersection fills from the dialog's button alone.
TEST_F(Journey, QuickMeasuringFillsALineToolsRowFromItsOwnMeasure)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    ProgramSettings::instance().quickMeasureMode = true;
    menu({"Measure Modes", "Lines and Planes", "Line Intersection"});
    ui.expectTitle("Two Line Intersection");
    station.sight({5010, 995, 100}, kHeight);
    ui.tap("Measure");
    ui.expectTitle("Two Line Intersection");
    CGridCtrl& grid = ui.grid();
    EXPECT_EQ(grid.GetItemText(0, 3), "11.180m") << "the slope distance to E 995, N 5010";
    ui.tap("Cancel");
}

// A line along the north face from E 995 to E 1005, level at 100, measured east end first. The offsets
// run from the first point measured: 2 m back along the line to E 1003, 1 m beyond it to N 5011 and
// 0.5 m up; back is west whichever end was measured first, as the instrument sees the line.
TEST_F(Journey, LineDistanceOffsetFromTheFirstPointMeasured)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    menu({"Measure Modes", "Offsets", "Line-Distance Offset"});
    ui.expectTitle("Line - Distance Offset");
    for (const Coord3 end : {Coord3{5010, 1005, 100}, Coord3{5010, 995, 100}}) {
        ui.tap("Measure");
        station.sight(end, kHeight);
        ui.tap("Measure");
        ui.expectTitle("Line - Distance Offset");
    }
    ui.type("Along", "2");
    ui.type("Across", "1");
    ui.type("Height", "0.5");
    ui.tap("Forward");
    EXPECT_TRUE(ui.shows("Back"));
    const QString name = storeUnderProposedId(ui);
    ui.expectTitle("Line - Distance Offset");
    EXPECT_THAT(stored(name), Optional(AllOf(IsAt(5011, 1003), HasElevation(100.5))));
    EXPECT_EQ(ui.value("Along"), "0.000m") << "the offsets start again at zero";
    EXPECT_TRUE(ui.shows("Forward"));
    ui.tap("Cancel");

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"\n--Line - Distance Offset\n"_s)) << raw.toStdString();
    EXPECT_TRUE(raw.contains(u",--Pnt 2 of Line\n--Along line offset -2.0000\n--Across line offset 1.0000\n"
                             u"--Height offset 0.5000\nSP,PN"_s +
                             name + u",N 5011.0000,E 1003.0000,EL100.5000"_s));
}

// The centre of a tree sighted 3 degrees right of a prism held level at its side, 20 m due north: the
// prism's distance is taken along the sight, to N 5019.9726, E 1001.0467, at the prism's height; the point
// lies a chord of 2 * 20 sin 1.5 = 1.047 m from the prism, and the journal keeps the 20 m so that a
// recompute puts the point in the same place.
TEST_F(Journey, HorizontalAngleOffsetToTheCentreOfATree)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    menu({"Measure Modes", "Offsets", "Horizontal Offset"});
    ui.expectTitle("Horizontal Angle Offset");
    ui.tap("Sight Point");
    station.sight(3, 90, 0);
    ui.tap("Measure");
    ui.expectTitle("Horizontal Angle Offset");
    ui.tap("Measure Prism");
    station.sight({5020, 1000, 100}, kHeight);
    ui.tap("Measure");
    ui.expectTitle("Horizontal Angle Offset");
    EXPECT_TRUE(ui.shows(u"Point to prism: 1.047m"_s)) << ui.texts().join(u'|').toStdString();
    const QString name = storeUnderProposedId(ui);
    ui.expectTitle("Horizontal Angle Offset");
    ui.tap("Cancel");
    EXPECT_THAT(stored(name), Optional(AllOf(IsAt(5019.9726, 1001.0467, 1e-4), HasElevation(100))));
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"\nOF,OL3.00000,--Right Angle Offset\n"_s)) << raw.toStdString();
    EXPECT_TRUE(raw.contains(u",AR3.00000,ZE90.00000,SD20.0000"_s)) << raw.toStdString();
}

TEST_F(Journey, RemoteHeightOfAWireAboveAPrism)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    ui.run([] { T2::instance().SetTargetHeight(1.8, TargetSource::Foresight); });

    menu({"Measure Modes", "Offsets", "Vertical Offset"});
    ui.expectTitle("Remote Height");
    EXPECT_FALSE(ui.isEnabled("Store"));
    // The wire is sighted in face two; the prism, 1.8 m high, level and 40 m due east.
    ui.tap("Sight Point");
    station.sight(270, 285, 0);
    ui.tap("Measure");
    ui.expectTitle("Remote Height");
    ui.tap("Measure Prism");
    station.sight({kStation.north, kStation.east + 40, kStation.elev + kHeight - 1.8}, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Remote Height");
    EXPECT_TRUE(ui.shows(u"Point above prism: 12.518m"_s)) << ui.texts().join(u'|').toStdString();
    const QString name = storeUnderProposedId(ui);
    ui.expectTitle("Remote Height");
    EXPECT_FALSE(ui.isEnabled("Store")) << "both shots are cleared for the next point";
    ui.tap("Cancel");

    // 40 m at zenith 75 rises 10.718 m above the instrument's axis at 101.5.
    EXPECT_THAT(stored(name), Optional(AllOf(IsAt(5000, 1040), HasElevation(112.217968))));
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"--Vert Angle Offset"_s)) << raw.toStdString();
}

// A point sighted straight up gives no height: the tool says so and Store stores nothing.
TEST_F(Journey, RemoteHeightOfAPointSightedStraightUpIsRefused)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    const int before = CSvPnts::instance().GetPointCount();

    menu({"Measure Modes", "Offsets", "Vertical Offset"});
    ui.tap("Sight Point");
    station.sight(90, 0, 0);
    ui.tap("Measure");
    ui.tap("Measure Prism");
    station.sight({kStation.north, kStation.east + 40, kStation.elev}, kHeight);
    ui.tap("Measure");
    ui.expectTitle("Remote Height");
    EXPECT_TRUE(ui.shows(u"sighted straight up or down"_s)) << ui.texts().join(u'|').toStdString();
    ui.tap("Store");
    ui.answer(u"sighted straight up or down"_s);
    ui.expectTitle("Remote Height");
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), before);
    ui.tap("Cancel");
}

// The mode button names what the next shot of the remote height measures, and starts the tool afresh.
TEST_F(Journey, RemoteHeightStartedAgainFromTheModeButton)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    ui.run([] { T2::instance().SetTargetHeight(1.8, TargetSource::Foresight); });
    const auto mode = [] { return ObservationStripBase::instance().GetMeasureMode(); };
    const MeasureMode plain = mode();

    menu({"Measure Modes", "Offsets", "Vertical Offset"});
    ui.expectTitle("Remote Height");
    ui.tap("Sight Point");
    ui.tap("V. Angle Offset");
    ui.expectTitle("V. Angle Offset");
    EXPECT_TRUE(ui.shows("Start Again"));
    ui.tap("Angles Only");
    ASSERT_EQ(mode(), MeasureMode::VerticalAngleOffset) << "the first choice only names the shot";
    station.sight(270, 285, 0);
    ui.tap("Measure");
    ui.expectTitle("Remote Height");
    ui.tap("Measure Prism");
    ui.tap("V. Angle Offset");
    EXPECT_TRUE(ui.shows("Angles and Distance")) << "the prism is measured with its distance";
    ui.tap("Angles and Distance");
    station.sight({kStation.north, kStation.east + 40, kStation.elev + kHeight - 1.8}, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Remote Height");
    ASSERT_TRUE(ui.isEnabled("Store"));

    // Started again, the tool has forgotten both shots; Cancel then ends it.
    ui.tap("Sight Point");
    ui.tap("V. Angle Offset");
    ui.tap("Start Again");
    ui.expectTitle("Remote Height");
    EXPECT_FALSE(ui.isEnabled("Store"));
    EXPECT_FALSE(ui.shows("Point above prism"));
    ui.tap("Cancel");
    EXPECT_EQ(mode(), plain);
    EXPECT_FALSE(ui.shows("V. Angle Offset"));
}

TEST_F(Journey, DistanceOffsetsFromAPrismSeenFromEitherSide)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    menu({"Measure Modes", "Offsets", "Distance Offset"});

    // A prism level and 20 m due north. The point is 2 m beyond it, 1 m to the right and 0.5 m up.
    station.sight({5020, 1000, 100}, kHeight);
    ui.tap("Measure");
    ui.expectTitle("Distance Offsets");
    ui.type("Along the sight", "2");
    ui.type("Across the sight", "-1");
    ui.type("Height", "0.5");
    EXPECT_EQ(ui.value("Across the sight"), "1.000m") << "only the buttons give signs";
    ui.tap("Store");
    ui.expectTitle("Store Point");
    EXPECT_EQ(readOutCoordinates(), coordinateTexts({5022, 1001, 100.5})) << "the read-out shows the point";
    const QString first = ui.value("Point");
    ui.tap("Store");
    EXPECT_THAT(stored(first), Optional(AllOf(IsAt(5022, 1001), HasElevation(100.5))));

    // Seen from the prism, back is away from the instrument and right is the instrument's left.
    ui.tap("Measure");
    ui.expectTitle("Distance Offsets");
    EXPECT_EQ(ui.value("Along the sight"), "0.000m") << "the sizes start at zero";
    ui.tap("Forward");
    ui.tap("Seen from the prism");
    ui.type("Along the sight", "2");
    ui.type("Across the sight", "1");
    const QString second = storeUnderProposedId(ui);
    EXPECT_THAT(stored(second), Optional(AllOf(IsAt(5022, 999), HasElevation(100))));
    EXPECT_FALSE(T2::instance().GetTsProfile().userAtInstrument)
        << "the viewpoint is kept with the instrument";

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"\nOF,HD2.0000,--Horizontal Distance Offset\nOF,LR1.0000"_s))
        << raw.toStdString();
    EXPECT_TRUE(raw.contains(u"\nOF,HD2.0000,--Horizontal Distance Offset\nOF,LR-1.0000"_s));
}

// Angles to a prism level and due east; the distance typed is 20 m horizontal, which puts the point at
// N 5000, E 1020, Z 100. The read-out shows that point, not the angles alone.
TEST_F(Journey, AManualDistanceIsShownWithTheMeasuredAngles)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    menu({"Measure Modes", "Manual Entry", "Manual Distance"});
    station.sight({5000, 1010, 100}, kHeight);
    ui.tap("Measure");
    ui.expectTitle("Manual Distance");
    ui.tap("Horizontal distance");
    ui.type("Distance", "20");
    ui.tap("OK");
    ui.expectTitle("Store Point");
    EXPECT_EQ(readOutCoordinates(), coordinateTexts({5000, 1020, 100}));
    const QString name = ui.value("Point");
    ui.tap("Store");
    EXPECT_THAT(stored(name), Optional(AllOf(IsAt(5000, 1020), HasElevation(100))));
}

TEST_F(Journey, PointsOnAVerticalPlaneByAnglesAlone)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    ui.run([] {
        // A wall 10 m north of the station, running east.
        ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 5010, .east = 990, .name = u"60"_s}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 5010, .east = 1010, .name = u"61"_s}));
    });

    menu({"Measure Modes", "Lines and Planes", "Vertical Plane"});
    ui.expectTitle("Vertical Plane");
    ui.type("First point", "60");
    ui.type("Second point", "6l");
    ui.tap("OK");
    EXPECT_NE(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::VerticalPlane)
        << "a mistyped point gives no plane";

    // The second point picked on the map, with the Pick beside its field.
    menu({"Measure Modes", "Lines and Planes", "Vertical Plane"});
    EXPECT_EQ(ui.value("First point"), "60");
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    QList<CBtn*> picks;
    for (CBtn* button : ui.screen().findChildren<CBtn*>())
        if (button->text() == u"Pick"_s)
            picks << button;
    ASSERT_EQ(picks.size(), 2);
    ui.tap(*picks[1]);
    tapPointOnMap(u"61"_s);
    ui.tap("OK");
    ui.expectTitle("Vertical Plane");
    EXPECT_EQ(ui.value("Second point"), "61");
    ui.tap("OK");
    ASSERT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::VerticalPlane);

    // A mark on the wall 3 m above the station's ground, sighted without a prism.
    const auto storeTheMarkAt = [&](Coord3 mark) {
        station.sight(mark, 0);
        ui.tap("Measure");
        ui.expectTitle("Store Point");
        const QString name = ui.value("Point");
        ui.tap("Store");
        EXPECT_THAT(stored(name), Optional(AllOf(IsAt(mark.north, mark.east), HasElevation(mark.elev))));
    };
    storeTheMarkAt({5010, 1005, 103});
    EXPECT_TRUE(QString::fromUtf8(projectFile(".raw")).contains(u"--VS,PA60,PB61"_s));

    // Counted from south, the circle's zero to the north is a backsight azimuth of 180: the wall is still
    // in front of the instrument.
    ui.run([] {
        GetUtility().project.direction = DirectionFormat::SouthAzimuth;
        TraverseCtrl::instance().GetSetup().backsightAzimuth = 180;
    });
    storeTheMarkAt({5010, 995, 102});
}

TEST_F(Journey, OccupyRoomSetsUpOnAnOriginAndCancelPutsTheOldSetupBack)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    ui.run([] { T2::instance().SetTargetHeight(1.8, TargetSource::Foresight); });
    // In the world the origin lies 4 m north and 3 m west of the instrument, the baseline point 8 m east of
    // the origin; the circle reads zero somewhere else.
    const Coord3 world{5000, 1000, 100};
    station.standAt(world, 1.5, 37.25);
    const auto startRoom = [this] {
        ui.run([] { ObservationStripBase::instance().SetMeasureMode(MeasureMode::Sideshot); });
        ui.run([] { CT2DialogBar::find()->OnMeasureMode(MeasureMode::OccupyRoom); });
    };
    const auto measureRoom = [&](const QString& instrumentHeight) {
        ui.type("Instrument height", instrumentHeight);
        ui.type("Northing", "10");
        ui.type("Easting", "20");
        ui.type("Elevation", "3");
        ui.choose("Baseline runs", "East");
        ui.tap("Measure");
        station.sight({5004, 997, 100.5}, 1.8);
        ui.tap("Measure");
        station.sight({5004, 1005, 101}, 1.8);
        ui.tap("Measure");
        ui.expectTitle("Occupy Room");
    };

    startRoom();
    ui.expectTitle("Occupy Room");
    measureRoom(u"1.5"_s);
    EXPECT_EQ(ui.value("Baseline length (3D)"), "8.016m");
    ui.type("Taped length", "8.0156");
    ui.tap("Compare");
    EXPECT_EQ(ui.value("Difference"), "0.000m");
    ui.tap("Continue");
    // The station's code comes from the code library.
    ui.tap("Code");
    ui.tap("NAIL");
    ui.tap("OK");
    EXPECT_EQ(ui.value("Description"), "NAIL");
    ui.tap("Continue");
    const COrientate room = TraverseCtrl::instance().GetSetup();
    EXPECT_EQ(stored(room.occupiedName)->desc, "NAIL");
    ASSERT_TRUE(room.IsOriented());
    EXPECT_THAT(room.GetOccupiedPnt(), Optional(AllOf(IsAt(6, 23), HasElevation(2.5))));
    EXPECT_THAT(room.GetBacksightPnt(), Optional(AllOf(IsAt(10, 20), HasElevation(3))));
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::Sideshot);
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"--Baseline direction: East"_s)) << raw.toStdString();
    EXPECT_TRUE(raw.contains(u"--N 10.0000,E 20.0000,EL3.0000,--Origin Pnt"_s));

    // Another room, cancelled after its shots: its points go, and the first room's setup is in force again.
    const int points = static_cast<int>(CSvPnts::instance().points().size());
    startRoom();
    ui.answer("set up already", "Yes");
    measureRoom(u"1.7"_s);
    EXPECT_EQ(static_cast<int>(CSvPnts::instance().points().size()), points + 3);
    ui.tap("Continue");
    EXPECT_EQ(ui.value("Description"), "NAIL") << "the last room's code is offered for the next station";
    ui.tap("Cancel");
    EXPECT_EQ(static_cast<int>(CSvPnts::instance().points().size()), points);
    EXPECT_EQ(TraverseCtrl::instance().GetSetup().occupiedName, room.occupiedName);
    EXPECT_TRUE(TraverseCtrl::instance().GetSetup().IsOriented());
    EXPECT_NEAR(T2::instance().GetTargetHeight(TargetSource::InstrumentHeight), 1.5, 1e-9)
        << "and with it the instrument height";
}

// Storage that fills while the room's points are stored: the user hears it, no room point stays, and the
// earlier setup is in force.
TEST_F(Journey, OccupyRoomWhosePointsCannotBeStoredKeepsTheSetupInForce)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    station.standAt({5000, 1000, 100}, 1.5, 0);
    ui.run([] { CT2DialogBar::find()->OnMeasureMode(MeasureMode::OccupyRoom); });
    ui.expectTitle("Occupy Room");
    ui.type("Instrument height", "1.5");
    ui.tap("Measure");
    station.sight({5004, 997, 100.5}, 1.8);
    ui.tap("Measure");
    station.sight({5004, 1005, 101}, 1.8);
    {
        const FullDisk full(1);
        ui.tap("Measure");
        ui.answer("was not saved");
        ui.answer("The setup points could not be stored");
    }
    ui.expectTitle("Occupy Room");
    EXPECT_TRUE(CSvPnts::instance().points().empty());
    EXPECT_FALSE(TraverseCtrl::instance().GetSetup().IsOriented());
    EXPECT_FALSE(ui.isEnabled("Continue")) << "nothing to go on with until the room is measured again";
    ui.tap("Cancel");
}

TEST_F(Journey, OffsetIntersectionOfTwoLinesBesideKnownPoints)
{
    bootWithProject();
    ui.run([] {
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint({.north = 1000, .east = 1000, .elev = 10, .name = u"70"_s}));
    });
    menu({"Calculations", "Offset Intersection"});
    // North through 70, 5 to the right: easting 1005; east through 70, 5 to the right: northing 995.
    ui.type("Point 1", "70");
    ui.type("Direction 1", "0");
    ui.type("Offset 1", "5");
    ui.type("Point 2", "70");
    ui.type("Direction 2", "90");
    ui.type("Offset 2", "5");
    ui.press(Qt::Key_Tab);
    ASSERT_TRUE(ui.isEnabled("Store"));
    const QString name = storeUnderProposedId(ui);
    EXPECT_THAT(stored(name), Optional(IsAt(995, 1005)));
    EXPECT_TRUE(
        QString::fromUtf8(projectFile(".raw")).contains(u"\nSP,PN"_s + name + u",N 995.0000,E 1005.0000"_s));

    ui.type("Direction 2", "");
    ui.press(Qt::Key_Tab);
    EXPECT_FALSE(ui.isEnabled("Store")) << "an emptied direction leaves no intersection";
    ui.tap("Close");
    menu({"Calculations", "Offset Intersection"});
    EXPECT_EQ(ui.value("Point 1"), "70") << "the values of the last use stay";
    ui.tap("Close");
}

TEST_F(Journey, StationOffsetAndFigureOffsetAlongAFigure)
{
    bootWithProject();
    int figure = 0;
    ui.run([&figure] {
        // East 10 m, then north 10 m.
        for (const Pnt& point : {Pnt{5000, 1000, 50, u"2"_s, u"EP"_s}, Pnt{5000, 1010, 50, u"3"_s, u"EP"_s},
                                 Pnt{5010, 1010, 50, u"4"_s, u"EP"_s}}) {
            ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
            figure = FiguresBase::instance().AddPoint(point, FigureLineMode::Straight, u"EP"_s, figure);
        }
    });
    menu({"Calculations", "Station/Offset"});
    ui.choose("Line", "Whole figure");
    const FigInfo* chosen = FiguresBase::instance().FindFigure(figure);
    ui.run([&] {
        CTYBaseMainFrame::instance().NotifyPick(
            {.kind = MapPick::Kind::FigureNode, .figure = figure, .node = 0, .nodes = chosen->nodes});
    });
    ui.tap("OK");

    // Stations count from 100 at the start of the line: 105 is half way along the first leg.
    ui.type("Start station", "100");
    ui.type("Station", "105");
    ui.type("Offset", "2");
    ui.tap("Right");
    ASSERT_TRUE(ui.isEnabled("Store"));
    const QString name = storeUnderProposedId(ui);
    EXPECT_THAT(stored(name), Optional(IsAt(4998, 1005)));

    // A point 2.5 m left of the first leg: its station and a negative offset, which back in the first mode
    // is 2.5 m to the left.
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 5002.5, .east = 1007, .name = u"80"_s}));
    });
    ui.choose("Compute", "Point to station/offset");
    ui.type("Point", "80");
    ui.press(Qt::Key_Tab);
    EXPECT_EQ(ui.value("Station"), "0+107.000");
    EXPECT_EQ(ui.value("Offset"), "-2.500m");
    ui.choose("Compute", "Station/offset to point");
    EXPECT_EQ(ui.value("Offset"), "2.500m");
    EXPECT_TRUE(ui.isChecked("Left"));
    ui.type("Offset", "2");

    // The whole figure 2 m to its right: a new figure of three new points.
    const int before = static_cast<int>(FiguresBase::instance().figures().size());
    ui.choose("Compute", "Offset the figure");
    ui.tap("Right");
    ASSERT_TRUE(ui.isEnabled("Store"));
    ui.tap("Store");
    ASSERT_EQ(static_cast<int>(FiguresBase::instance().figures().size()), before + 1);
    const FigInfo* offset = FiguresBase::instance().figures().front();
    ASSERT_EQ(offset->nodes.size(), 3U);
    EXPECT_THAT(stored(offset->nodes[0].point.name), Optional(IsAt(4998, 1000)));
    EXPECT_THAT(stored(offset->nodes[1].point.name), Optional(IsAt(4998, 1012)));
    EXPECT_THAT(stored(offset->nodes[2].point.name), Optional(AllOf(IsAt(5010, 1012), HasElevation(50))));
    ui.tap("Close");
}

TEST_F(Journey, AClosedFigureOffsetToBothSidesClosesOnItsFirstNewPoints)
{
    bootWithProject();
    int figure = 0;
    ui.run([&figure] {
        // A 10 m square, run clockwise from its south-west corner and closed on it.
        const Pnt corners[] = {{5000, 1000, 50, u"5"_s, u"EP"_s},
                               {5010, 1000, 50, u"6"_s, u"EP"_s},
                               {5010, 1010, 50, u"7"_s, u"EP"_s},
                               {5000, 1010, 50, u"8"_s, u"EP"_s}};
        for (const Pnt& point : corners)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
        for (const Pnt& point : {corners[0], corners[1], corners[2], corners[3], corners[0]})
            figure = FiguresBase::instance().AddPoint(point, FigureLineMode::Straight, u"EP"_s, figure);
    });
    const int points = static_cast<int>(CSvPnts::instance().points().size());
    const int figures = static_cast<int>(FiguresBase::instance().figures().size());
    ui.run([figure] { CTYBaseApp::instance().RunTool(Tool::Offset, {.figure = figure}); });
    ui.choose("Compute", "Offset the figure");
    ui.type("Offset", "1");
    ui.tap("Both");
    ASSERT_TRUE(ui.isEnabled("Store"));
    ui.tap("Store");
    ui.tap("Close");

    ASSERT_EQ(static_cast<int>(FiguresBase::instance().figures().size()), figures + 2);
    EXPECT_EQ(static_cast<int>(CSvPnts::instance().points().size()), points + 8) << "four new corners a side";
    // Newest first: the right side, inside the square run clockwise, then the left, outside it.
    const FigInfo* right = FiguresBase::instance().figures()[0];
    const FigInfo* left = FiguresBase::instance().figures()[1];
    for (const FigInfo* side : {left, right}) {
        ASSERT_EQ(side->nodes.size(), 5U);
        EXPECT_EQ(side->nodes.back().point.name, side->nodes.front().point.name)
            << "closed on its first point";
    }
    EXPECT_THAT(stored(left->nodes[0].point.name), Optional(IsAt(4999, 999)));
    EXPECT_THAT(stored(right->nodes[0].point.name), Optional(IsAt(5001, 1001)));
}

TEST_F(Journey, LineAngleOffsetFindsAHiddenCornerAlongAWall)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    menu({"Measure Modes", "Lines and Planes", "Line-Angle Offset"});
    ui.expectTitle("Line - Angle Offset");

    // A wall 10 m north, rising 2 m over 10 m; its corner 5 m further east takes no prism.
    for (const Coord3 onWall : {Coord3{5010, 995, 100}, Coord3{5010, 1005, 102}}) {
        ui.tap("Measure");
        station.sight(onWall, kHeight);
        ui.tap("Measure");
        ui.expectTitle("Line - Angle Offset");
    }
    ui.tap("Measure");
    station.sight({5010, 1010, 90}, 0);
    ui.tap("Measure");
    ui.expectTitle("Line - Angle Offset");
    const QString name = storeUnderProposedId(ui);
    ui.tap("Cancel");
    EXPECT_THAT(stored(name), Optional(AllOf(IsAt(5010, 1010), HasElevation(103))))
        << "the corner takes the wall's height extrapolated, whatever the sight's zenith angle";
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u",--Angle Offset\n"_s)) << "the direction alone has no distance";
    EXPECT_TRUE(raw.contains(u",--Pnt 2 of Line\n"_s));
}

// Two parallel walls, 10 m and 20 m north of the station, give the intersection's message and no point
// kilometres away; the rows stay measured.
TEST_F(Journey, TwoParallelWallsGiveTheIntersectionsMessage)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    const std::size_t before = CSvPnts::instance().points().size();
    menu({"Measure Modes", "Lines and Planes", "Line Intersection"});
    ui.expectTitle("Two Line Intersection");
    for (const Coord3 onWall :
         {Coord3{5010, 995, 100}, Coord3{5010, 1005, 100}, Coord3{5020, 995, 100}, Coord3{5020, 1005, 100}}) {
        ui.tap("Measure");
        station.sight(onWall, kHeight);
        ui.tap("Measure");
        ui.expectTitle("Two Line Intersection");
    }
    ui.tap("Store");
    ui.answer("The two lines are parallel", "Continue");
    ui.expectTitle("Two Line Intersection");
    EXPECT_TRUE(ui.isEnabled("Store")) << "the rows stay as they were";
    ui.tap("Cancel");
    EXPECT_EQ(CSvPnts::instance().points().size(), before) << "nothing is stored";
}

// Choosing a code-group mode brings up the code groups' strip beside the instrument's, and a plain mode
// puts it away again.
TEST_F(Journey, ACodeGroupModeBringsUpItsStrip)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    CTYBaseMainFrame& frame = CTYBaseMainFrame::instance();
    for (const char* mode : {"Code Group", "Code Group (Auto)"}) {
        menu({"Measure Modes", mode});
        EXPECT_EQ(frame.GetToolbarMode(), ToolbarMode::GroupCodes) << mode;
        EXPECT_TRUE(ui.shows("Measure")) << "the instrument strip stays";
    }
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::GroupCodeAuto);
    menu({"Measure Modes", "Sideshot"});
    EXPECT_NE(frame.GetToolbarMode(), ToolbarMode::GroupCodes);
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::Sideshot);
}

// In each line tool, a shot that fails on the second point of the line (no signal) says so and brings the
// tool back with the first point kept and the second still to measure; measured again, both rows hold their
// shots: 10 m due north, then sqrt(10^2 + 20^2 + 1^2) to N 5010, E 1020, 1 m higher.
TEST_F(Journey, AFailedShotInALineToolKeepsItsDialogAndRows)
{
    const struct {
        QStringList path;
        const char* title;
    } tools[] = {{{"Measure Modes", "Offsets", "Line-Distance Offset"}, "Line - Distance Offset"},
                 {{"Measure Modes", "Lines and Planes", "Perpendicular Point"}, "Perpendicular Point"},
                 {{"Measure Modes", "Lines and Planes", "Line Intersection"}, "Two Line Intersection"},
                 {{"Measure Modes", "Lines and Planes", "Line-Angle Offset"}, "Line - Angle Offset"}};
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.title);
        menu(tool.path);
        ui.expectTitle(tool.title);
        ui.tap("Measure");
        station.sight({5010, 1000, 100}, kHeight);
        ui.tap("Measure");
        ui.expectTitle(tool.title);

        ui.tap("Measure");
        station.setFault(SimulatedTotalStation::Fault::NoReturn);
        clock.expireWaitsAfter(150ms);
        ui.tap("Measure");
        ui.answer("", "OK");
        clock.keepWaits();
        station.setFault(SimulatedTotalStation::Fault::None);
        ui.expectTitle(tool.title);
        auto& dialog = dynamic_cast<CLineToolDlg&>(ui.screen());
        EXPECT_EQ(dialog.rows()[0].shot.slope, 10) << "the first point is kept";
        EXPECT_FALSE(defined(dialog.rows()[1].shot.slope));
        EXPECT_EQ(dialog.currentRow(), 1) << "the second point is still to measure";

        ui.tap("Measure");
        station.sight({5010, 1020, 101}, kHeight);
        ui.tap("Measure");
        ui.expectTitle(tool.title);
        EXPECT_NEAR(dialog.rows()[0].shot.slope, 10, 1e-3);
        EXPECT_NEAR(dialog.rows()[1].shot.slope, std::hypot(10, 20, 1), 1e-3);
        ui.tap("Cancel");
    }
}

// A typed shot needs a distance above zero: a negative one and 0 are both refused, the same words saying so
// and the dialog staying open; 12.5 m due east is then stored 12.5 m east of the station.
TEST_F(Journey, AManualShotAsksForADistanceAboveZero)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    menu({"Measure Modes", "Manual Entry", "Manual Shot"});
    ui.tap("Measure");
    ui.expectTitle("Manual Shot");
    ui.type("Horizontal angle", "90");
    ui.type("Zenith angle", "90");
    for (const char* refused : {"-5", "0"}) {
        SCOPED_TRACE(refused);
        ui.type("Slope distance", refused);
        ui.tap("OK");
        ui.answer("Enter a distance greater than zero.");
        ui.expectTitle("Manual Shot");
    }
    ui.type("Slope distance", "12.5");
    ui.tap("OK");
    ui.expectTitle("Store Point");
    const QString name = ui.value("Point");
    ui.tap("Store");
    EXPECT_THAT(stored(name), Optional(IsAt(5000, 1012.5)));
}

// An angle offset chosen while a resection waits for its next known point, and cancelled as it opens, leaves
// the resection running rather than the plain mode.
TEST_F(Journey, AnAngleOffsetCancelledDuringAResectionLeavesTheResectionRunning)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    menu({"Measure Modes", "Station Setup", "Resection"});
    ui.expectText("Known point");
    const auto mode = [] { return ObservationStripBase::instance().GetMeasureMode(); };
    ASSERT_EQ(mode(), MeasureMode::Resection);

    menu({"Measure Modes", "Offsets", "Horizontal Offset"});
    ui.expectTitle("Horizontal Angle Offset");
    ui.tap("Cancel");
    EXPECT_EQ(mode(), MeasureMode::Resection);
    EXPECT_TRUE(ui.shows("Resection (Dist)"));
    EXPECT_TRUE(ui.shows("Known point"));
}
