#include "features/linework/CFigures.h"
#include "gnss/G2.h"
#include "instrument/models/TsModelTable.h"
#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/landxml/ParcelTY.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "model/staking/StakingListTY.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "platform/base/Paths.h"
#include "platform/geometry/Angles.h"
#include "roads/AlignmentTY.h"
#include "roads/horizontal/LineTY.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "stake/CAlignStakeRefDlg.h"
#include "stake/CStakeBar.h"
#include "stake/CStakeViewDlg.h"
#include "stake/StkManager.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/XmlText.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "support/simulators/StillEpochs.h"
#include "support/ui/ScreenFinder.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

#include <QDir>

#include <numbers>

namespace {

using Journey = AppTest;

/// A coordinate as a design file holds it, to a tenth of a millimetre.
double inFile(double value)
{
    return std::round(value * 1e4) / 1e4;
}

void keyIn(ScreenDriver& ui, const QString& name, Coord3 at)
{
    ui.type("Point", name);
    ui.type("Northing", QString::number(at.north, 'f', 4));
    ui.type("Easting", QString::number(at.east, 'f', 4));
    ui.type("Elevation", defined(at.elev) ? QString::number(at.elev, 'f', 4) : QString());
    ui.tap("Store");
}

/// From the map: keys in the control, point 1 at N1000 E1000 Z100 and point 2 due north of it at N1100, and
/// `designs` as the points 10, 11 and on; stands `station` on point 1 and sets it up there, HI 1.5, with the
/// backsight on 2 and the target height 2.0. `menu` walks the main menu.
void setUpOnControl(ScreenDriver& ui, SimulatedTotalStation& station,
                    const std::function<void(const QStringList&)>& menu,
                    std::initializer_list<Coord3> designs)
{
    const Coord3 control{1000, 1000, 100};
    menu(QStringList{"Survey Tools", "Key In Points"});
    keyIn(ui, "1", control);
    keyIn(ui, "2", {1100, 1000, 100});
    int name = 10;
    for (const Coord3& design : designs)
        keyIn(ui, QString::number(name++), design);
    ui.tap("Cancel");
    ui.tap("Back");
    station.standAt(control, 1.5);

    menu(QStringList{"Measure Modes", "Occupy Point"});
    ui.type("Occupied point", "1");
    ui.press(Qt::Key_Return);
    ui.type("Instrument height", "1.5");
    ui.type("Point", "2");
    ui.press(Qt::Key_Return);
    ui.tap("OK");
    station.sight({1100, 1000, 100}, 2.0);
    ui.run([] { T2::instance().SetTargetHeight(2.0, TargetSource::Foresight); });
    ui.tap("Measure");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
    ui.run([] { T2::instance().SetTargetHeight(2.0, TargetSource::Foresight); });
}

/// From the map: stakes the project point `name` from the points to stake, up to its stake information.
void openStakePoint(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu,
                    const QString& name)
{
    menu(QStringList{"Staking", "Stake Points"});
    ui.expectTitle("Stake Points");
    ui.type("Point", name);
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    ui.expectTitle("Stake " + name);
}

/// From the results of a staked point: stores it under the name offered. The design point `design` is then
/// staked, and the points to stake are back.
void storeStakedPoint(ScreenDriver& ui, const QString& design)
{
    ui.expectTitle("Staked Point");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Stake Points");
    const CgPoint* staked = CSvPnts::instance().GetPoint(design);
    ASSERT_TRUE(staked);
    EXPECT_TRUE(staked->IsPointStaked());
}

/// Reads the alignments of the LandXML text `landXml` into the project's roads.
void readRoads(const QByteArray& landXml)
{
    for (const XmlElement& element : parseXml(landXml).children)
        ProjectModel::instance().document.roads.read(element);
}

/// Reads the road Main, without a profile: a line due north from N1000 E1000, station 0 there, to N1200.
void readMainRoad()
{
    readRoads(R"(<LandXML><Alignments><Alignment name='Main' staStart='0'>
        <CoordGeom><Line><Start>1000 1000</Start><End>1200 1000</End></Line></CoordGeom>
        </Alignment></Alignments></LandXML>)");
}

/// Reads the road Main, then sets `station` up on the control as setUpOnControl does, with no design points.
void setUpOnMainRoad(ScreenDriver& ui, SimulatedTotalStation& station,
                     const std::function<void(const QStringList&)>& menu)
{
    ui.run([] { readMainRoad(); });
    setUpOnControl(ui, station, menu, {});
}

CStakeBar& stakeBar()
{
    return *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
}

QStringList journalLines(const QByteArray& raw)
{
    return QString::fromUtf8(raw).split(u'\n', Qt::SkipEmptyParts);
}

constexpr int kReceiverPort = 7;

SimulatedReceiver::Epoch epochAt(int second, double latitude = 49.0)
{
    SimulatedReceiver::Epoch epoch = stillEpochAt(second);
    epoch.latitude = latitude;
    epoch.separation = 0;
    epoch.sigmaNorth = epoch.sigmaEast = epoch.sigmaUp = 0.01;
    return epoch;
}

/// Opens Stake Alignment on the road `road` and types the station and offset to stake, as committed.
void chooseAlignmentStation(ScreenDriver& ui, const QString& road, const QString& station,
                            const QString& offset)
{
    walkMenu(ui, {"Staking", "Stake Alignment"});
    ui.expectTitle(u"Stake "_s + road);
    ui.type("Station", station);
    ui.type("Offset", offset);
    ui.press(Qt::Key_Return);
}

} // namespace

// Case 1 and 2 of the stakeout: the station on N1000 E1000 Z100, HI 1.5, target 2.0, the circle 0 on the
// backsight due north. Design point 10 at N1040 E1030 Z101 lies at atan(30 / 40) = 36°52'12", 50 m out and
// 101 + 2 - 101.5 = 1.5 up: zenith 90 - atan(1.5 / 50) = 88°16'54", slope hypot(50, 1.5) = 50.022. The rod
// at N1039.2 E1029.5 Z101.25 is 0.800 short to the north, 0.500 to the east and 0.250 high; measured from
// the station it is hypot(39.2, 29.5) = 49.0601 out and 101.25 + 2 - 101.5 = 1.75 up: slope 49.0913.
TEST_F(Journey, StakePoints)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ui.run([] {
        StakingSettings& staking = ProgramSettings::instance().staking;
        staking.addToId = u"1000"_s;
        staking.refModeTS = 0;
    });
    const Coord3 design{1040, 1030, 101};
    setUpOnControl(ui, station, [this](const QStringList& captions) { menu(captions); },
                   {design, {1050, 1020, 100.5}});
    // Design 10 is adjusted control, a corner of an arc.
    ui.run([&] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{design.north, design.east, design.elev, u"10"_s},
            {.allowUpdate = true, .surveyType = SurveyType::Adjusted, .geometry = PointGeometry::Curve}));
    });

    // Before the instrument is aimed, the shot to the point: 36°52'12", 88°16'54", 50.022 (horizontal
    // hypot(40, 30) = 50).
    openStakePoint(
        ui, [this](const QStringList& captions) { menu(captions); }, u"10"_s);
    EXPECT_EQ(ui.value("Horizontal angle"), GetUtility().FormatAngle(ddms2d(36.5212)));
    EXPECT_EQ(ui.value("Zenith angle"), GetUtility().FormatAngle(ddms2d(88.1654)));
    EXPECT_EQ(ui.value("Horizontal distance"), GetUtility().FormatLength(50.0));
    ui.tap("OK");
    Shot aim;
    ui.run([&] { aim = stakeBar().stakeShot(); });
    EXPECT_NEAR(aim.horizontal, ddms2d(36.5212), 1.0 / 3600);
    EXPECT_NEAR(aim.zenith, ddms2d(88.1654), 1.0 / 3600);
    EXPECT_NEAR(aim.slope, 50.022, 0.0005);

    // The road the user works on runs north from the station: the design point lies 40 along it and 30 to
    // its right, which the results give as well.
    AlignmentTY road;
    road.name = u"Main"_s;
    road.geometry.append(LineTY({1000, 1000, kUndefined}, {1100, 1000, kUndefined}));
    ui.run([&] { ProjectModel::instance().SetCurrentAlignment(&road); });
    const Coord3 rod{1039.2, 1029.5, 101.25};
    // Store before any shot of this staking has nothing to store.
    ui.tap("Store");
    EXPECT_EQ(ui.title(), "");
    station.sight(rod, 2.0);
    // Measure leads the surveyor on: it only updates the deltas, and stores nothing.
    ui.tap("Measure");
    EXPECT_EQ(ui.title(), "");
    std::array<StakeRow, 3> rows;
    ui.run([&] { rows = stakeBar().readout(); });
    EXPECT_EQ(rows[0].caption, "North");
    EXPECT_EQ(rows[0].value, GetUtility().FormatLength(0.8));
    EXPECT_EQ(rows[1].caption, "East");
    EXPECT_EQ(rows[1].value, GetUtility().FormatLength(0.5));
    EXPECT_EQ(rows[2].caption, "Cut");
    EXPECT_EQ(rows[2].value, GetUtility().FormatLength(0.25));
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"1010"_s));
    // The rod moves off, unmeasured: Store keeps to the position that Measure showed.
    station.sight({1045, 1035, 101}, 2.0);
    ui.tap("Store");
    ui.expectTitle("Staked Point");
    ui.expectText(u"Selected Alignment:"_s);
    ui.expectText(u"  Name    Main"_s);
    ui.expectText(u"  Station "_s + GetUtility().formatStation(40.0));
    ui.expectText(u"  Offset  "_s + GetUtility().FormatLength(30.0));
    ui.run([] { ProjectModel::instance().SetCurrentAlignment(nullptr); });
    ui.tap("Store");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Point"), "1010");
    ui.tap("Store");

    // The design point is staked where it was, still control on its arc; the staked point is stored; the
    // next point is offered.
    const CgPoint* staked = CSvPnts::instance().GetPoint(u"10"_s);
    ASSERT_TRUE(staked);
    EXPECT_TRUE(staked->IsPointStaked());
    EXPECT_EQ(staked->coords(), design);
    EXPECT_EQ(staked->pntSurv, SurveyType::Adjusted);
    EXPECT_EQ(staked->pointGeometry, PointGeometry::Curve);
    const std::optional<Pnt> stored = CSvPnts::instance().GetPointCoords(u"1010"_s);
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->north, rod.north, 0.0001);
    EXPECT_NEAR(stored->elev, rod.elev, 0.0001);
    ui.expectTitle("Stake Points");
    EXPECT_EQ(ui.value("Point"), "11");

    const QStringList lines = journalLines(projectFile(".raw"));
    const auto at = std::ranges::find_if(lines, [](const QString& line) { return line.startsWith(u"CF,"); });
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(at[0], "CF,EL101.2500,GD101.0000");
    EXPECT_TRUE(at[1].startsWith(u"DE,")) << at[1].toStdString();
    EXPECT_EQ(at[2], "SD,ND0.800,ED0.500,LD-0.250");
    EXPECT_TRUE(at[3].startsWith(u"LS,")) << at[3].toStdString();
    EXPECT_TRUE(at[4].startsWith(u"SK,OP1,FP1010,")) << at[4].toStdString();
    EXPECT_TRUE(at[4].contains(u",SD49.0913,")) << at[4].toStdString();

    // The next point, staked where it lies: within the tolerance, and stored as 1011. The circle is first set
    // to read zero toward it (azimuth atan2(20, 50) = 21°48'05"): the setup turns with the circle, so the
    // point still reduces where it is, and only a backsight record is journalled.
    ui.tap("Stake");
    ui.expectTitle("Stake 11");
    EXPECT_EQ(ui.value("Horizontal angle"), GetUtility().FormatAngle(ddms2d(21.4805)));
    const qsizetype before = journalLines(projectFile(".raw")).size();
    ui.tap("Set 0");
    ui.answer(u"zero toward"_s, u"Yes"_s);
    EXPECT_EQ(ui.value("Horizontal angle"), GetUtility().FormatAngle(0.0));
    const QStringList setZero = journalLines(projectFile(".raw")).mid(before);
    ASSERT_EQ(setZero.size(), 1) << setZero.join(u'\n').toStdString();
    EXPECT_TRUE(setZero[0].startsWith(u"BK,"_s)) << setZero[0].toStdString();
    ui.tap("OK");
    station.sight({1050, 1020, 100.5}, 2.0);
    ui.tap("Store");
    EXPECT_EQ(ui.title(), "") << "the shot of point 10 is no staked point of 11";
    ui.tap("Measure");
    // While staking, the instrument strip's store stands in the place of its mode button.
    EXPECT_EQ(ui.control("Store").toolTip(), "Store the point at the prism");
    ui.tap("Store");
    ui.expectTitle("Staked Point");
    EXPECT_FALSE(ui.shows(u"outside the stake tolerance"_s));
    ui.tap("Store");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Point"), "1011");
    ui.tap("Store");
    EXPECT_TRUE(CSvPnts::instance().GetPoint(u"11"_s)->IsPointStaked());
    ui.expectTitle("Stake Points");
    ui.tap("Cancel");

    // A design elevation: only cut and fill count, and the strip stays for the next stake.
    menu(QStringList{"Staking", "Stake Elevation"});
    ui.expectTitle("Stake Elevation");
    ui.type("Design elevation", "101");
    ui.tap("Stake");
    station.sight({1020, 1010, 100.5}, 2.0);
    ui.tap("Measure");
    ui.tap("Store");
    ui.expectTitle("Staked Point");
    ui.run([&] { rows = stakeBar().readout(); });
    EXPECT_EQ(rows[2].caption, "Fill");
    EXPECT_EQ(rows[2].value, GetUtility().FormatLength(0.5));
    EXPECT_FALSE(ui.shows(u"outside the stake tolerance"_s))
        << "a design elevation has no position to be near";
    ui.tap("Store");
    ui.tap("Store");
    EXPECT_TRUE(journalLines(projectFile(".raw")).contains(u"CF,EL100.5000,GD101.0000"_s));
    ui.run([&] { EXPECT_TRUE(stakeBar().isStaking()); });
    ui.tap("Exit");
    ui.expectTitle("Stake Elevation");
    ui.tap("Cancel");
    EXPECT_FALSE(ui.shows(u"Store"_s)) << "the mode button is back";
}

// On a grid of scale factor 0.9996 (grid = ground x 0.9996) the design point 10 at N1040 E1030 Z101 lies
// 50 m out on the grid, which the instrument reads as 50 / 0.9996 = 50.020 on the ground: slope
// hypot(50.020008, 1.5) = 50.042, zenith 90 - atan(1.5 / 50.020008) = 88 16'56". A rod on the design, 40.016
// north and 30.012 east of the station on the ground, reads that distance and shows no deltas.
TEST_F(Journey, StakePointsOnAScaledGridGivesTheDistanceTheInstrumentReads)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    TempHome::write(QDir(TempHome::path()).relativeFilePath(Paths::settingsFile(u"Quillby.ini"_s)),
                    "[DEFAULTS]\nDefaultScale=0.9996\n");
    bootWithProject();
    ASSERT_EQ(GetUtility().project.scaleFactor, 0.9996);
    ui.run([] { ProgramSettings::instance().staking.refModeTS = 0; });
    setUpOnControl(ui, station, [this](const QStringList& captions) { menu(captions); }, {{1040, 1030, 101}});

    openStakePoint(
        ui, [this](const QStringList& captions) { menu(captions); }, u"10"_s);
    EXPECT_EQ(ui.value("Horizontal distance"), GetUtility().FormatLength(50.020008));
    EXPECT_EQ(ui.value("Slope distance"), GetUtility().FormatLength(50.042494));
    EXPECT_EQ(ui.value("Zenith angle"), GetUtility().FormatAngle(ddms2d(88.165638)));
    ui.tap("OK");
    Shot aim;
    ui.run([&] { aim = stakeBar().stakeShot(); });

    station.sight({1040.016006, 1030.012005, 101}, 2.0);
    EXPECT_NEAR(station.reading().slope, aim.slope, 0.0005) << "what the instrument reads on the point";
    ui.tap("Measure");
    std::array<StakeRow, 3> rows;
    ui.run([&] { rows = stakeBar().readout(); });
    for (const StakeRow& row : rows)
        EXPECT_EQ(row.value, GetUtility().FormatLength(0.0)) << row.caption.toStdString();
}

// The turn to design point 10 over the map, with the read-out off: the point lies at atan2(30, 40) from
// the backsight's north, and as the instrument is turned by hand to a circle reading of 10 and then 30
// degrees, the turn left to go follows it without a Measure.
TEST_F(Journey, TheTurnToThePointFollowsTheInstrumentWithTheReadOutOff)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ui.run([] {
        ProgramSettings::instance().staking.roboticMode = false;
        ProgramSettings::instance().staking.stakeSystem = int(CStakeBar::DisplayMode::Turn);
        CTYBaseMainFrame::instance().ShowObservationToolbar(false);
    });
    setUpOnControl(ui, station, [this](const QStringList& captions) { menu(captions); }, {{1040, 1030, 101}});
    ui.run([] { CTYBaseMainFrame::instance().ShowObservationToolbar(false); });
    ASSERT_FALSE(T2::instance().state().basicMeasure);

    menu(QStringList{"Staking", "Stake Points"});
    ui.type("Point", "10");
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    ui.expectTitle("Stake 10");
    ui.tap("OK");
    ASSERT_TRUE(stakeBar().guidanceShown());
    EXPECT_TRUE(T2::instance().state().basicMeasure);
    // The map's own controls go with the map that the guidance covers.
    const auto viewControlsShown = [&] {
        return ScreenFinder::tapTarget(ui.screen(), u"Extents"_s).has_value();
    };
    EXPECT_FALSE(viewControlsShown());

    const double toPoint = std::atan2(30.0, 40.0) * 180 / std::numbers::pi;
    const auto turnShown = [&](double reading) {
        station.sight(reading, 90, 50);
        const QString expected = GetUtility().FormatAngle(toPoint - reading);
        return eventually([&] { return stakeBar().guidance()->turnValue() == expected; });
    };
    EXPECT_TRUE(turnShown(10)) << stakeBar().guidance()->turnValue().toStdString();
    EXPECT_TRUE(turnShown(30)) << stakeBar().guidance()->turnValue().toStdString();

    // The read-out switched off again keeps the readings coming; the guidance gone, they stop.
    ui.run([] { CTYBaseMainFrame::instance().ShowObservationToolbar(false); });
    EXPECT_TRUE(T2::instance().state().basicMeasure);
    ui.run([] { stakeBar().SetStakeView(CStakeBar::DisplayMode::Rows); });
    EXPECT_TRUE(viewControlsShown());
    ui.run([] { stakeBar().ExitStaking(true); });
    EXPECT_FALSE(stakeBar().guidanceShown());
    EXPECT_FALSE(T2::instance().state().basicMeasure);
}

// Case 3: the rover walks to a point without elevation. The design lies 0.00002 degrees of latitude north
// of the rover, 2.22 m; the deltas follow each epoch, give no cut or fill, and go stale when the fix is lost.
TEST_F(Journey, StakePointsWithTheRover)
{
    bootWithProject();
    SimulatedReceiver receiver{kReceiverPort};
    connectRoverWhileStreaming(
        receiver, kReceiverPort, [](structProfileG2&) {}, [](int second) { return epochAt(second); });
    G2& gnss = G2::instance();
    const double designLatitude = 49.00002;
    receiver.epoch(epochAt(1, designLatitude));
    std::optional<Coord3> design;
    ui.waitUntil(
        [&] {
            const std::optional<G2Data> epoch = gnss.currentEpoch();
            design = epoch ? gnss.mapPosition(*epoch) : std::nullopt;
            return design && design->north > 5427457;
        },
        u"the epoch at the design point"_s);
    menu(QStringList{"Survey Tools", "Key In Points"});
    keyIn(ui, "20", {design->north, design->east, kUndefined});
    ui.tap("Cancel");
    ui.tap("Back");
    receiver.epoch(epochAt(2));

    menu(QStringList{"Staking", "Stake Points"});
    ui.expectTitle("Stake Points");
    ui.type("Point", "20");
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    receiver.epoch(epochAt(3));
    StakeDeltas deltas;
    std::array<StakeRow, 3> rows;
    ui.waitUntil(
        [&] {
            deltas = stakeBar().deltas();
            rows = stakeBar().readout();
            return defined(deltas.along) && deltas.along > 2;
        },
        u"the deltas of the rover's position"_s);
    EXPECT_NEAR(deltas.along, 2.22, 0.01);
    EXPECT_NEAR(deltas.across, 0, 0.01);
    EXPECT_EQ(rows[0].caption, "North");
    EXPECT_TRUE(rows[2].caption.isEmpty()) << "a design point without elevation has no cut or fill";
    EXPECT_TRUE(rows[2].value.isEmpty());

    receiver.epoch(epochAt(4, designLatitude));
    ui.waitUntil(
        [&] {
            deltas = stakeBar().deltas();
            return defined(deltas.horizontal) && deltas.horizontal < 0.03;
        },
        u"the rod on the design point"_s);

    // Stored through the receiver's measurement: five fixed epochs on the point.
    // The strip's measure button reads the solution.
    const std::optional<G2Data> now = gnss.currentEpoch();
    ASSERT_TRUE(now);
    ui.tap(gnss.GetSolutionText(now->position.solution, true));
    ui.expectTitle("GNSS Measurement");
    for (int second = 5; second <= 10; ++second)
        receiver.epoch(epochAt(second, designLatitude));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"the occupation on the design point"_s);
    ui.tap("Store");
    storeStakedPoint(ui, u"20"_s);
    EXPECT_TRUE(CSvPnts::instance().GetPoint(u"20"_s)->getPnt().Is2d())
        << "the design point keeps its coordinates";
    // The point stored where the rod stood is one stored while staking, as with a total station, so that
    // it is not offered as the next point to stake.
    const std::span<const CgPoint* const> all = CSvPnts::instance().points();
    ASSERT_FALSE(all.empty());
    EXPECT_NE(all.back()->name, u"20"_s);
    EXPECT_EQ(all.back()->role, SurveyRole::StoredWhileStaking);
    const QString stakedName = all.back()->name;
    const QByteArray journal = projectFile(u".raw"_s);
    // The stake records come first, and the GK that closes the staked point after them; the design has no
    // elevation, so the staked one has no grade to be cut or filled to.
    const qsizetype designRecord = journal.indexOf("\nDE,PN20,");
    EXPECT_GE(designRecord, 0) << journal.toStdString();
    EXPECT_GT(journal.indexOf("\nGK,PN"), designRecord) << journal.toStdString();
    EXPECT_TRUE(journal.contains(",GD-99999999.0000\n")) << journal.toStdString();
    ui.tap("Cancel");
    // The only design point is staked, and the point stored where it was staked is none to stake: the
    // points are offered to choose from.
    menu(QStringList{"Staking", "Stake Points"});
    ui.answer("No point is left to stake");
    ui.expectTitle("Point Database");
    ui.tap("20");
    ui.tap("Select");
    ui.expectTitle("Stake Points");
    EXPECT_EQ(ui.value("Point"), "20");
    ui.tap("Stake");
    ui.answer("staked already", "Yes");

    SimulatedReceiver::Epoch lost = epochAt(11, designLatitude);
    lost.quality = 0;
    receiver.epoch(lost);
    bool stale = false;
    ui.waitUntil(
        [&] {
            stale = stakeBar().isStale();
            return stale;
        },
        u"the lost fix"_s);
    ui.tap("Exit");
    ui.expectTitle("Stake Points");
    ui.tap("Cancel");

    // The cut sheet, made from the menu, reports the stake against its own design point, 20, without a cut
    // or fill, since 20 has no elevation.
    createCutSheet(
        ui, [this](const QStringList& captions) { menu(captions); },
        u"Staked points: design and staked point, cut or fill, deltas"_s, u"stakes"_s);
    const QStringList sheet =
        QString::fromUtf8(TempHome::read(projectFolder() + u"stakes.csv"_s)).split(u'\n');
    ASSERT_GE(sheet.size(), 2) << sheet.join(u'\n').toStdString();
    const QStringList row = sheet[1].split(u',');
    ASSERT_EQ(row.size(), 10) << sheet[1].toStdString();
    EXPECT_EQ(row[0], u"20"_s);
    EXPECT_EQ(row[1], stakedName);
    EXPECT_TRUE(row[2].isEmpty()) << sheet[1].toStdString();

    // View, from the menu page still open, shows the sheet made earlier in rows and columns.
    ui.tap("Cut Sheets");
    ui.tap("View");
    ui.tap("stakes.csv");
    ui.tap("Open");
    ui.expectTitle("View stakes.csv");
    EXPECT_EQ(ui.grid().GetItemText(0, 1), stakedName);
    ui.tap("Close");
    ui.expectTitle("Cut Sheets");
    // A sheet gone from the card between choosing and opening it is said to be unreadable, and the viewer
    // does not stay.
    ui.tap("View");
    ui.tap("stakes.csv");
    ASSERT_TRUE(QFile::remove(projectFolder() + u"stakes.csv"_s));
    ui.tap("Open");
    ui.answer(u"This file could not be read: 'stakes.csv'"_s);
    ui.expectTitle("Cut Sheets");
    ui.tap("Cancel");
}

// A rover without a fix has no place to find the nearest point from: Stake Points says so, not that no point
// is left, and offers the points.
TEST_F(Journey, StakePointsWithoutAFixSaysWhyItAsksForThePoint)
{
    bootWithProject();
    SimulatedReceiver receiver{kReceiverPort};
    const auto noFix = [](int second) {
        SimulatedReceiver::Epoch epoch = epochAt(second);
        epoch.quality = 0;
        epoch.satellites = 0;
        return epoch;
    };
    connectRoverWhileStreaming(
        receiver, kReceiverPort, [](structProfileG2&) {}, noFix);
    menu(QStringList{"Survey Tools", "Key In Points"});
    keyIn(ui, "20", {5427400, 500000, kUndefined});
    ui.tap("Cancel");
    ui.tap("Back");
    receiver.epoch(noFix(1));
    menu(QStringList{"Staking", "Stake Points"});
    ui.answer("no current position to find the nearest point from");
    ui.expectTitle("Point Database");
    ui.closeAll();
}

// A robot turns to the design point by itself: 36°52'12" on the circle that reads 0 towards north, and
// the zenith of the design 88°16'54".
TEST_F(Journey, StakePointsWithARobot)
{
    FakeClock clock;
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    robot.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(connectRobotOnPort(ui, 5));
    setUpOnControl(ui, robot, [this](const QStringList& captions) { menu(captions); },
                   {{1040, 1030, 101}, {1050, 1020, 100}});

    // With the continuous program running as the staking starts, its single EDM mode measures the staking
    // shot in the single program, and the store puts the continuous one back.
    ui.run([] { T2::instance().SetMeasureProgram(true); });
    menu(QStringList{"Staking", "Stake Points"});
    ui.expectTitle("Stake Points");
    ui.type("Point", "10");
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    ui.settle();
    EXPECT_NEAR(robot.reading().horizontal, ddms2d(36.5212), 1.0 / 3600);
    EXPECT_NEAR(robot.reading().zenith, ddms2d(88.1654), 1.0 / 3600);
    robot.sight({1040, 1030, 101}, 2.0);
    ui.tap("Measure");
    EXPECT_FALSE(T2::instance().state().continuous);
    ui.tap("Store");
    storeStakedPoint(ui, u"10"_s);
    EXPECT_TRUE(T2::instance().state().continuous);
    ui.tap("Cancel");

    // The robot's own staking of points: the next point, 11 at N1050 E1020, is atan(20 / 50) = 21°48'05"
    // round. A shot 0.2 north of it is outside the tolerance and is not stored; one on it is.
    menu(QStringList{"Staking", "Auto Stake Points"});
    ui.expectTitle("Stake Points");
    EXPECT_EQ(ui.value("Point"), "11");
    ui.tap("Stake");
    ui.settle();
    EXPECT_NEAR(robot.reading().horizontal, ddms2d(21.4805), 1.0 / 3600);
    robot.sight({1050.2, 1020, 100}, 2.0);
    ui.tap("Measure");
    ui.tap("Store");
    ui.expectText(u"outside the stake tolerance: nothing was stored"_s);
    ui.tap("OK");
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"11"_s)->IsPointStaked());
    robot.sight({1050, 1020, 100}, 2.0);
    ui.tap("Measure");
    ui.tap("Store");
    storeStakedPoint(ui, u"11"_s);
    ui.tap("Cancel");
}

// A LandXML road due north from N1000 E1000, station 0 there. Station 50, 2 to the left is N1050 E998; the
// rod at N1049 E999 is 1 to the left of the road, 1 short of the design offset: OE |-1| - |-2| = -1.
TEST_F(Journey, StakeAlignment)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    setUpOnMainRoad(ui, station, [this](const QStringList& captions) { menu(captions); });

    chooseAlignmentStation(ui, u"Main"_s, u"50"_s, u"-2"_s);
    EXPECT_EQ(ui.value("Side"), "Left");
    ui.tap("Stake");
    ui.expectTitle("Stake Station 0+050.000, left 2.000m");
    ui.tap("OK");
    ui.run([] {
        EXPECT_NEAR(stakeBar().targetPnt().north, 1050, 1e-6);
        EXPECT_NEAR(stakeBar().targetPnt().east, 998, 1e-6);
    });
    station.sight({1049, 999, 100}, 2.0);
    ui.tap("Measure");
    ui.tap("Store");
    // The rod at station 49, 1 left; the design 50, 2 left; no profile, so no cut or fill.
    ui.expectTitle("Station and Offset Results");
    ui.expectText(u"  Staked: 0+049.000"_s);
    ui.expectText(u"  Side: Left"_s);
    EXPECT_FALSE(ui.shows(u"Cut: "_s) || ui.shows(u"Fill: "_s));
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Stake Main");
    const QStringList lines = journalLines(projectFile(".raw"));
    // The design station, the side and the staked offset; no grade on a road without a profile; the stake
    // 1 short of its station and 1 inside its offset.
    EXPECT_TRUE(lines.contains(u"CF,ST50.000,OD2,OL1.000,EL100.0000,GD-99999999.0000"_s))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"OE,ST-1.000,OE-1.000"_s)) << lines.join(u'\n').toStdString();

    // Slope staking on the same road, now with a level profile at Z100. The hinge is station 50, 5 right:
    // N1050 E1005 Z100; cut 2:1 climbs 0.5 a metre outward (east). The rod at E1010 Z103 (5 out) is above
    // the hinge, in cut: the slope reaches Z103 where 100 + 0.5 d = 103, d = 6, at E1011 (11 right); under
    // the rod the slope is at 102.5: cut 0.500. From the rod: North 0, East 1.000.
    ui.run([] {
        ProgramSettings::instance().staking.cutSlope = 2.0;
        ProgramSettings::instance().staking.refModeTS = 0;
        readRoads(R"(<LandXML><Alignments><Alignment name='Main' staStart='0'>
            <CoordGeom><Line><Start>1000 1000</Start><End>1200 1000</End></Line></CoordGeom>
            <Profile name='Main'><ProfAlign name='Level'><PVI>0 100</PVI><PVI>200 100</PVI></ProfAlign>
            </Profile></Alignment></Alignments></LandXML>)");
        AlignmentTY* main = ProjectModel::instance().document.roads.FindAlignment(u"Main"_s);
        ASSERT_TRUE(main);
        ASSERT_TRUE(main->SelectFirstProfAlign());
    });
    ui.tap("Cancel");
    chooseAlignmentStation(ui, u"Main"_s, u"50"_s, u"5"_s);
    ui.tap("Slope Stake");
    // The last shot, 1 left of station 49, is no rod at this slope: no cut or fill until it is measured here.
    ui.run([] {
        EXPECT_TRUE(stakeBar().isSlopeStaking());
        const StakeRow& height = stakeBar().readout()[2];
        EXPECT_TRUE(height.value.isEmpty())
            << height.caption.toStdString() << " " << height.value.toStdString();
        EXPECT_FALSE(defined(stakeBar().cutFill()));
    });
    station.sight({1050, 1010, 103}, 2.0);
    ui.tap("Measure");
    ui.tap("Store");
    ui.expectTitle("Slope Stake Results");
    std::array<StakeRow, 3> rows;
    Pnt catchPoint;
    ui.run([&] {
        rows = stakeBar().readout();
        catchPoint = stakeBar().targetPnt();
    });
    EXPECT_THAT(catchPoint, IsAt(1050, 1011, 0.0005));
    EXPECT_NEAR(catchPoint.elev, 103, 0.0005);
    EXPECT_EQ(rows[1].caption, "East");
    EXPECT_EQ(rows[1].value, GetUtility().FormatLength(1.0));
    EXPECT_EQ(rows[2].caption, "Cut");
    EXPECT_EQ(rows[2].value, GetUtility().FormatLength(0.5));
    ui.tap("Restake");
    // On the catch point: 6 out and 3 up from the hinge, a 2.0000 slope as designed, 11 from the centre
    // line and 3 above it.
    station.sight({1050, 1011, 103}, 2.0);
    ui.tap("Measure");
    ui.tap("Store");
    ui.expectTitle("Slope Stake Results");
    ui.expectText(u"Cut slope (H:V)"_s);
    ui.expectText(u"  Staked: 2.0000"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Stake Main");
    const QStringList slopeLines = journalLines(projectFile(".raw"));
    // The observed slope comes through the instrument's rounded angles: 2 within a millionth or two.
    const auto sl =
        std::ranges::find_if(slopeLines, [](const QString& line) { return line.startsWith(u"SL,"); });
    ASSERT_NE(sl, slopeLines.end()) << slopeLines.join(u'\n').toStdString();
    EXPECT_TRUE(
        sl->startsWith(u"SL,ST50.000,OD1,EL103.000,GD103.000,AS0.000,HH6.000,VH3.000,HC11.000,VC3.000,"
                       u"CF0,DS2.000000,OB"_s))
        << sl->toStdString();
    EXPECT_NEAR(sl->section(u",OB"_s, 1).toDouble(), 2.0, 1e-5);
    ui.tap("Cancel");
}

// Main runs due north from N1000 E1000, station 0 there; the kerb taken as its reference line runs from
// N1000 E1005 Z100 to N1100 E1015 Z102, along (0.0995, 0.9950) in east and north. At station 50 the square
// meets the kerb 50.249 along it, at N1050 E1010 Z101, 10 right of the road; 2 right of the kerb the stake is
// N1050 - 2 * 0.0995 = N1049.801, E1010 + 2 * 0.9950 = E1011.990, Z101. The rod set at N1049.9 E1011.9
// Z101.2, N49.9 E6.9 from the kerb's start, has its foot 49.9 * 0.9950 + 6.9 * 0.0995 = 50.339 along the
// kerb, at N1050.089 E1010.009 (station 50.089, 10.009 right of the road), and stands 49.9 * -0.0995 +
// 6.9 * 0.9950 = 1.901 right of the kerb, 0.200 above the kerb's point, with 101 - 101.2 = -0.200 to cut.
TEST_F(Journey, AReferenceLineStakeIsJournalledAndItsRoadDeletedEndsIt)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    setUpOnMainRoad(ui, station, [this](const QStringList& captions) { menu(captions); });

    walkMenu(ui, {"Staking", "Stake Alignment"});
    ui.expectTitle("Stake Main");
    ui.tap("Reference Line");
    const FigureNodes kerb{{Pnt{.north = 1000, .east = 1005, .elev = 100}},
                           {Pnt{.north = 1100, .east = 1015, .elev = 102}}};
    ui.run([&] {
        CTYBaseMainFrame::instance().NotifyPick(
            {.kind = MapPick::Kind::FigureNode, .name = u"0"_s, .nodes = kerb, .fromDrawing = true});
    });
    ui.tap("OK");
    ui.expectTitle("Reference Line Main");
    ui.type("Station", "50");
    ui.type("Offset from the line", "2");
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    ui.waitUntil([&] { return ui.title().startsWith(u"Stake Station"_s); }, u"the stake information"_s);
    ui.tap("OK");
    ui.run([] {
        EXPECT_THAT(stakeBar().targetPnt(),
                    testing::AllOf(IsAt(1049.801, 1011.990, 0.0005), HasElevation(101.0)));
    });
    station.sight({1049.9, 1011.9, 101.2}, 2.0);
    ui.tap("Measure");
    ui.tap("Store");
    ui.expectTitle("Station and Offset Results");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Reference Line Main");
    const CgPoint* stored = CSvPnts::instance().points().back();
    ASSERT_TRUE(stored);
    const QString name = stored->getPnt().name;
    const QStringList lines = journalLines(projectFile(".raw"));
    const auto sk = std::ranges::find_if(lines, [](const QString& line) { return line.startsWith(u"SK,"); });
    ASSERT_NE(sk, lines.end()) << lines.join(u'\n').toStdString();
    ASSERT_NE(sk + 1, lines.end());
    EXPECT_EQ(*(sk + 1),
              u"--RefLineStake,SS50.089,DS50.000,SO10.009,DO10.000,SH1.901,DH2.000,SV0.200,DV0.000,PN"_s +
                  name + u",SY1049.900,DY1049.801,SX1011.900,DX1011.990,SZ101.200,DZ101.000,CF-0.200,DE"_s +
                  stored->getPnt().desc + u",NMMain"_s)
        << lines.join(u'\n').toStdString();

    // Staking the next station, the road is deleted: the staking ends, and nothing offers to stake the road
    // that is gone.
    ui.tap("Stake");
    ui.waitUntil([&] { return ui.title().startsWith(u"Stake Station"_s); }, u"the stake information"_s);
    ui.tap("OK");
    ASSERT_TRUE(stakeBar().isStaking());
    menu({u"Roads"_s});
    ui.expectTitle(u"Roads"_s);
    ui.tap(u"Main"_s);
    ui.tap(u"Delete"_s);
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Roads"_s);
    EXPECT_FALSE(stakeBar().isStaking());
    EXPECT_FALSE(StkManager::instance().refLineDialog()->isVisible());
    ui.tap(u"Close"_s);
    EXPECT_NE(ui.title(), u"Reference Line Main"_s);
}

/// Makes the cut sheet of this kind from the menu into the project's folder and returns its lines.
QStringList makeCutSheet(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu,
                         const QString& folder, const char* kind, const QString& name)
{
    menu(QStringList{"Import/Export", "Cut Sheets"});
    ui.expectTitle("Cut Sheets");
    ui.tap(kind);
    ui.tap("Create");
    ui.type("File name", name);
    ui.tap("Save");
    ui.expectTitle("View " + name + ".csv");
    ui.tap("Close");
    ui.tap("Cancel");
    ui.tap("Back");
    return QString::fromUtf8(TempHome::read(folder + name + u".csv"_s)).split(u'\n', Qt::SkipEmptyParts);
}

// In international feet, easting first: a road due north from N1000 E1000 ft, the instrument on point 1 at
// its start. Station 20, 3 right is N1020 E1003; the rod set at station 20.007, 2.985 right (N1020.007
// E1002.985, Z100) is 0.007 north and 0.015 west of it, 0.017 off (the root of 0.007² + 0.015²). The
// simulator's world is metres: a foot is 0.3048 m.
TEST_F(Journey, CutSheetsOfARoadStakeInFeetEastingFirst)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    TempHome::write(QDir(TempHome::path()).relativeFilePath(Paths::settingsFile(u"Quillby.ini"_s)),
                    "[DEFAULTS]\nDefaultLengthUnit=2\n");
    bootWithProject();
    ASSERT_EQ(GetUtility().project.length, UnitLength::Foot);
    ui.run([] { GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth; });
    const auto world = [](Coord3 feet) {
        return Coord3{feet.north * 0.3048, feet.east * 0.3048, feet.elev * 0.3048};
    };
    menu(QStringList{"Survey Tools", "Key In Points"});
    keyIn(ui, "1", {1000, 1000, 100});
    keyIn(ui, "2", {1100, 1000, 100});
    ui.tap("Cancel");
    ui.tap("Back");
    station.standAt(world({1000, 1000, 100}), 1.5);
    menu(QStringList{"Measure Modes", "Occupy Point"});
    ui.type("Occupied point", "1");
    ui.press(Qt::Key_Return);
    ui.type("Instrument height", QString::number(1.5 / 0.3048, 'f', 5));
    ui.type("Point", "2");
    ui.press(Qt::Key_Return);
    ui.tap("OK");
    ui.run([] { T2::instance().SetTargetHeight(2.0, TargetSource::Foresight); });
    station.sight(world({1100, 1000, 100}), 2.0);
    ui.tap("Measure");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
    ui.run([] {
        T2::instance().SetTargetHeight(2.0, TargetSource::Foresight);
        readMainRoad();
    });

    chooseAlignmentStation(ui, u"Main"_s, u"20"_s, u"3"_s);
    ui.tap("Stake");
    ui.tap("OK");
    station.sight(world({1020.007, 1002.985, 100}), 2.0);
    ui.tap("Measure");
    ui.tap("Store");
    ui.expectTitle("Station and Offset Results");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Stake Main");
    ui.tap("Cancel");

    const QString folder = projectFolder();
    const QStringList road = makeCutSheet(
        ui, [this](const QStringList& c) { menu(c); }, folder, "Station and offset of staked points",
        u"road"_s);
    ASSERT_EQ(road.size(), 2) << road.join(u'\n').toStdString();
    EXPECT_TRUE(road[1].startsWith(u"20.007,Right,2.985,,100.000,,"_s)) << road[1].toStdString();
    const QStringList alignment = makeCutSheet(
        ui, [this](const QStringList& c) { menu(c); }, folder, "Alignment stations, offsets and cut or fill",
        u"alignment"_s);
    ASSERT_EQ(alignment.size(), 2) << alignment.join(u'\n').toStdString();
    EXPECT_TRUE(alignment[1].startsWith(u"20.007,Right,2.985,"_s)) << alignment[1].toStdString();
    EXPECT_TRUE(alignment[1].contains(u",1003.000,1020.000,"_s)) << alignment[1].toStdString();
    // The design is described by its whole caption, whose comma is no column of its own.
    EXPECT_EQ(alignment[1].split(u',').size(), 14) << alignment[1].toStdString();
    EXPECT_TRUE(alignment[1].contains(u",Station "_s + GetUtility().formatStation(20) + u"; right "_s +
                                      GetUtility().FormatLength(3) + u","_s))
        << alignment[1].toStdString();
    const QStringList deltas = makeCutSheet(
        ui, [this](const QStringList& c) { menu(c); }, folder,
        "Staked points with their northing and easting deltas", u"deltas"_s);
    ASSERT_EQ(deltas.size(), 2) << deltas.join(u'\n').toStdString();
    EXPECT_EQ(deltas[0], u"NAME,DESC,H-DELTA(ft),V-DELTA(ft),DESIGN-E(x),DESIGN-N(y),DESIGN-z,STAKED-E(x),"
                         "STAKED-N(y),STAKED-z"_s);
    const QStringList row = deltas[1].split(u',');
    ASSERT_GE(row.size(), 10) << deltas[1].toStdString();
    const QStringList figures = row.mid(row.size() - 8);
    EXPECT_EQ(figures.first(4).join(u','), u"0.017,,1003.000,1020.000"_s) << deltas[1].toStdString();
    EXPECT_NEAR(figures[5].toDouble(), 1002.985, 0.0003) << deltas[1].toStdString();
    EXPECT_NEAR(figures[6].toDouble(), 1020.007, 0.0003) << deltas[1].toStdString();
    EXPECT_NEAR(figures[7].toDouble(), 100.0, 0.0003) << deltas[1].toStdString();

    // Staked to a surface that rises 1 ft in 30 eastwards: under N1020 E1030 it lies at 101.000, so the rod
    // there at 101.586 is 0.586 in cut (design less staked -0.586). The surface's sheet has that stake only,
    // with no station, offset or side, and no deviations, which a total station's point has none of.
    ui.run([] {
        ProjectSurfaces& surfaces = ProjectSurfaces::instance();
        SurfaceTY& surface = surfaces.pointDatabase();
        const Coord3 corners[] = {{1000, 1000, 100}, {1040, 1030, 101}, {1000, 1060, 102}};
        surface.setTin(TinSurface::build(corners, {}, {}));
        surface.built = true;
        surfaces.SetSurface(&surface);
    });
    menu(QStringList{"Staking", "Stake Surface"});
    ui.expectTitle("Select Surface");
    ui.tap("Stake");
    station.sight(world({1020, 1030, 101.586}), 2.0);
    ui.tap("Measure");
    ui.tap("Store");
    ui.expectTitle("Staked Point");
    const QString stored = storeUnderProposedId(ui);
    ui.tap("Exit");
    const QStringList surface = makeCutSheet(
        ui, [this](const QStringList& c) { menu(c); }, folder, "Surface staking: cut or fill to the surface",
        u"surface"_s);
    ASSERT_EQ(surface.size(), 2) << surface.join(u'\n').toStdString();
    const QStringList cut = surface[1].split(u',');
    ASSERT_EQ(cut.size(), 14) << surface[1].toStdString();
    EXPECT_EQ(cut.first(4).join(u','), u",,,"_s + stored);
    EXPECT_NEAR(cut[4].toDouble(), 1030, 0.0003) << "easting first: " << surface[1].toStdString();
    EXPECT_NEAR(cut[5].toDouble(), 1020, 0.0003) << surface[1].toStdString();
    EXPECT_NEAR(cut[6].toDouble(), 101.586, 0.0003) << surface[1].toStdString();
    EXPECT_EQ(cut.mid(7, 2).join(u','), u"101.000,-0.586"_s) << surface[1].toStdString();
    EXPECT_EQ(cut.mid(10, 3).join(u','), u",,"_s) << surface[1].toStdString();
    EXPECT_FALSE(cut[13].isEmpty()) << "the time the point was stored";
}

// The rover demo walks near N5427455 E500000. A road due north, 3 east of where the rover first is, starts
// 100 south of it: station 100, offset 0 lies 3 east of that first position. Every delta is the design minus
// where the rover is at that epoch: for grid north the northing and easting differences; along the road,
// whose stations run with the northing, the station is the northing less the start's, and the offset the
// easting less the road's (negative, left, so the rover goes east).
TEST_F(Journey, StakeAlignmentWithTheRoverDemo)
{
    bootWithProject();
    const std::optional<Coord3> first = connectRoverDemo(ui);
    ASSERT_TRUE(first) << "the rover demo gives positions";
    const double roadEast = inFile(first->east + 3.0);
    const double startNorth = inFile(first->north - 100.0);
    ui.run([&] {
        const QString road =
            u"<LandXML><Alignments><Alignment name='Demo' staStart='0'><CoordGeom><Line>"
            u"<Start>%1 %2</Start><End>%3 %2</End></Line></CoordGeom></Alignment></Alignments>"
            u"</LandXML>"_s.arg(startNorth, 0, 'f', 4)
                .arg(roadEast, 0, 'f', 4)
                .arg(startNorth + 200.0, 0, 'f', 4);
        readRoads(road.toUtf8());
        ProgramSettings::instance().staking.refModeGS = 0;
    });

    chooseAlignmentStation(ui, u"Demo"_s, u"100"_s, u"0"_s);
    EXPECT_EQ(ui.value("Side"), "On the centre line");
    ui.tap("Stake");
    ASSERT_TRUE(eventually([] { return stakeBar().isStaking() && !stakeBar().isStale(); }));
    ui.run([&] {
        const CStakeBar& bar = stakeBar();
        EXPECT_THAT(bar.targetPnt(), IsAt(first->north, roadEast, 0.0005));
        const Pnt& rover = bar.currentPnt();
        EXPECT_NEAR(bar.deltas().along, startNorth + 100.0 - rover.north, 1e-6);
        EXPECT_NEAR(bar.deltas().across, roadEast - rover.east, 1e-6);
        EXPECT_EQ(bar.readout()[1].caption, "East");
    });
    ui.tap("Exit");
    ui.expectTitle("Stake Demo");

    ui.tap("Whole Road");
    ASSERT_TRUE(eventually([] { return stakeBar().isStaking() && !stakeBar().isStale(); }));
    ui.run([&] {
        const CStakeBar& bar = stakeBar();
        const Pnt& rover = bar.currentPnt();
        EXPECT_NEAR(bar.deltas().along, rover.north - startNorth, 1e-6);
        EXPECT_NEAR(bar.deltas().across, rover.east - roadEast, 1e-6);
        // Grid north's line runs beside the road; the square one meets it east of the rover.
        EXPECT_EQ(bar.readout()[1].caption, "East");
        EXPECT_EQ(bar.readout()[1].value, GetUtility().FormatLength(roadEast - rover.east));
    });
    ui.tap("Exit");
    ui.expectTitle("Stake Demo");
    ui.tap("Cancel");
    disconnectBySelection(ui);
}

// The total-station demo on point 1 (N100 E100 Z100), HI 1.5, the backsight due north. A road due north from
// N100 E110, station 0 there: station 50, 10 left is N150 E100, due north of the instrument 50 away. A typed
// shot at 0°, zenith 90°, 50.020 puts the rod at N150.020 E100: station 50.020, 10.000 left, on the design
// offset: 0.020 past the station, OE 0.000.
TEST_F(Journey, StakeAlignmentWithTheTotalStationDemo)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    ui.run([] {
        readRoads(R"(<LandXML><Alignments><Alignment name='Kerb' staStart='0'>
            <CoordGeom><Line><Start>100 110</Start><End>300 110</End></Line></CoordGeom>
            </Alignment></Alignments></LandXML>)");
    });

    chooseAlignmentStation(ui, u"Kerb"_s, u"50"_s, u"-10"_s);
    ui.tap("Stake");
    ui.expectTitle("Stake Station 0+050.000, left 10.000m");
    ui.expectText(GetUtility().FormatLength(50.0));
    ui.tap("OK");
    ui.run([] { EXPECT_THAT(stakeBar().targetPnt(), IsAt(150, 100)); });
    // The report also says how the instrument aims at a point on the line: 50 m due north, the circle's 0.
    ui.run([] {
        const QString report = stakeBar().reportText();
        EXPECT_TRUE(report.contains(u"  Horizontal angle: "_s + GetUtility().FormatAngle(0.0)))
            << report.toStdString();
        EXPECT_TRUE(report.contains(u"  Horizontal distance: "_s + GetUtility().FormatLength(50.0)))
            << report.toStdString();
    });
    measureManualShot(ui, "0", "90", "50.02");
    ui.tap("Store");
    ui.expectTitle("Station and Offset Results");
    ui.expectText(u"  Staked: 0+050.020"_s);
    ui.expectText(u"  Staked: 10.000m"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Stake Kerb");
    const QStringList lines = journalLines(TempHome::read(projectFolder(u"Site"_s) + u"Site.raw"_s));
    EXPECT_TRUE(lines.contains(u"OE,ST0.020,OE0.000"_s)) << lines.join(u'\n').toStdString();
    ui.tap("Cancel");
}

// The total-station demo on point 1 (N100 E100 Z100), the backsight typed at 0°, 90°, 50. Design point 10 at
// N130 E140 Z100 lies 50 m out: Measure offers a reading within the spread of the stake tolerance of 0.03
// (errors from -0.036 to 0.0072 m across, along and up), so the rod it puts down is at most
// hypot(0.036, 0.036) = 0.051 from the design and 0.037 off its height; the backsight shot offered before
// would have put it at N150 E100, 44.7 m away.
TEST_F(Journey, StakePointsWithTheTotalStationDemoOffersAReadingNearThePoint)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    const Coord3 design{130, 140, 100};
    ui.run([&] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({design.north, design.east, design.elev, u"10"_s}));
    });

    openStakePoint(
        ui, [this](const QStringList& captions) { menu(captions); }, u"10"_s);
    ui.tap("OK");
    ui.tap("Measure");
    ui.expectTitle("Manual Shot");
    ui.tap("OK");
    ui.tap("Store");
    ui.expectTitle("Staked Point");
    ui.run([&] {
        const Pnt& rod = stakeBar().currentPnt();
        EXPECT_LT(std::hypot(rod.north - design.north, rod.east - design.east), 0.051);
        EXPECT_NEAR(rod.elev, design.elev, 0.037);
    });
    storeStakedPoint(ui, u"10"_s);
    ui.tap("Cancel");
}

// Staked from the staking list, point 10 is marked staked in it and keeps its place ahead of 11; staked again
// from the list, the surveyor is asked first.
TEST_F(Journey, APointStakedFromTheStakingListIsMarkedStakedThere)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    ui.run([] {
        for (const auto& [name, north] : {std::pair{"10", 130.0}, {"11", 140.0}}) {
            ASSERT_TRUE(CSvPnts::instance().StorePoint({north, 140, 100, QString::fromLatin1(name)}));
            ASSERT_TRUE(StakingListTY::instance().AddPoint(QString::fromLatin1(name)));
        }
    });
    const auto listed = [] {
        QStringList names;
        for (const CgPoint* point : StakingListTY::instance().listedPoints())
            names << point->name;
        return names;
    };
    menu(QStringList{"Staking", "Staking List"});
    ui.expectTitle("Staking List");
    ui.tap("10");
    ui.tap("Stake");
    ui.expectTitle("Stake 10");
    ui.tap("OK");
    ui.tap("Measure");
    ui.expectTitle("Manual Shot");
    ui.tap("OK");
    ui.tap("Store");
    ui.expectTitle("Staked Point");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Stake Points");
    EXPECT_EQ(ui.value("Point"), "11") << "the next in the list";
    const CgPoint* design = CSvPnts::instance().GetPoint(u"10"_s);
    ASSERT_TRUE(design);
    EXPECT_TRUE(design->IsPointStaked());
    EXPECT_EQ(listed(), (QStringList{u"10"_s, u"11"_s}));
    ui.tap("Cancel");

    menu(QStringList{"Staking", "Staking List"});
    ui.tap("10");
    ui.tap("Stake");
    ui.answer("Point 10 has been staked already. Stake it again?", "No");
    ui.tap("Close");
}

// A 20 m square lot whose south-west corner lies 10 south and 3 east of the rover demo, its boundary running
// north, east, south and west. Its Stake in the parcel list stakes along the boundary: station 30 is 10 m
// along the second side, 10 north and 13 east of the rover.
TEST_F(Journey, StakeAParcelsBoundaryWithTheRoverDemo)
{
    bootWithProject();
    const std::optional<Coord3> first = connectRoverDemo(ui);
    ASSERT_TRUE(first) << "the rover demo gives positions";
    const double south = inFile(first->north - 10.0);
    const double west = inFile(first->east + 3.0);
    ui.run([&] {
        const auto corner = [](double north, double east) {
            return u"%1 %2"_s.arg(north, 0, 'f', 4).arg(east, 0, 'f', 4);
        };
        const QString sw = corner(south, west), nw = corner(south + 20, west);
        const QString ne = corner(south + 20, west + 20), se = corner(south, west + 20);
        const QString xml = u"<Parcels name='Block A'><Parcel name='Lot 1'><CoordGeom>"
                            u"<Line><Start>%1</Start><End>%2</End></Line>"
                            u"<Line><Start>%2</Start><End>%3</End></Line>"
                            u"<Line><Start>%3</Start><End>%4</End></Line>"
                            u"<Line><Start>%4</Start><End>%1</End></Line>"
                            u"</CoordGeom></Parcel></Parcels>"_s.arg(sw, nw, ne, se);
        LXDocTY& document = ProjectModel::instance().document;
        ParcelsTY group;
        group.read(parseXml(xml.toUtf8()));
        document.parcelGroups.emplace(u"Block A"_s, std::move(group));
        document.draw();
        ProgramSettings::instance().staking.refModeGS = 0;
    });

    menu(QStringList{"Data Management", "Parcels"});
    ui.expectTitle("Parcels");
    ASSERT_TRUE(ui.isEnabled("Stake")) << "the only parcel is selected";
    ui.tap("Stake");
    ui.expectTitle("Stake Line");
    EXPECT_EQ(ui.value("Line"), "Parcel Lot 1");
    ui.type("Station", "30");
    ui.type("Offset", "0");
    ui.tap("Stake the Point");
    ASSERT_TRUE(eventually([] { return stakeBar().isStaking() && !stakeBar().isStale(); }));
    ui.run([&] {
        const CStakeBar& bar = stakeBar();
        EXPECT_THAT(bar.targetPnt(), IsAt(south + 20, west + 10, 1e-6));
        const Pnt& rover = bar.currentPnt();
        EXPECT_NEAR(bar.deltas().along, south + 20 - rover.north, 1e-6);
        EXPECT_NEAR(bar.deltas().across, west + 10 - rover.east, 1e-6);
    });
    ui.tap("Exit");
    ui.expectTitle("Stake Line");
    ui.tap("Cancel");
    disconnectBySelection(ui);
}

namespace {

// Staking the line tapped on the map, after another line was staked: the fence from 10 at N1020 E1000 Z100
// to 11 at N1060 E1000 Z102 runs due north. Its station 20 is N1040 E1000, at 100 + 2 * 20 / 40 = 101 along
// the line; a rod there at Z101.25 stands 0.25 above it, a cut of 0.25.
TEST_F(Journey, StakeTheLineTappedOnTheMap)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    setUpOnControl(ui, station, [this](const QStringList& captions) { menu(captions); },
                   {{1020, 1000, 100}, {1060, 1000, 102}, {1000, 1050, 100}, {1100, 1050, 100}});
    int fence = 0;
    int kerb = 0;
    ui.run([&] {
        CFigures& figures = CFigures::instance();
        const auto point = [](const char* name) {
            return CSvPnts::instance().GetPoint(QString::fromLatin1(name))->getPnt();
        };
        for (const char* name : {"12", "13"})
            kerb = figures.AddPoint(point(name), FigureLineMode::Straight, u"KERB"_s, kerb);
        for (const char* name : {"10", "11"})
            fence = figures.AddPoint(point(name), FigureLineMode::Straight, u"FENCE"_s, fence);
    });
    const auto stakeTapped = [&](int figure) {
        ui.run([&] { CFigures::instance().SetCurrentNode({figure, 0}); });
        ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineCommands);
        ui.tap("Stake");
        ui.expectTitle("Stake Line");
    };
    stakeTapped(kerb);
    EXPECT_EQ(ui.value("Line"), "KERB:1: line from 12 to 13");
    ui.tap("Cancel");
    stakeTapped(fence);
    EXPECT_EQ(ui.value("Line"), "FENCE:1: line from 10 to 11");
    ui.type("Start station", "0");
    ui.type("Station", "20");
    ui.type("Offset", "0");
    ui.tap("Stake the Point");
    ui.expectText(u"Turn the instrument to the point"_s);
    ui.tap("OK");
    ASSERT_TRUE(eventually([] { return stakeBar().isStaking(); }));
    ui.run([] { EXPECT_THAT(stakeBar().targetPnt(), testing::AllOf(IsAt(1040, 1000), HasElevation(101))); });
    station.sight({1040, 1000, 101.25}, 2.0);
    ui.tap("Measure");
    std::array<StakeRow, 3> rows;
    ui.run([&] { rows = stakeBar().readout(); });
    EXPECT_EQ(rows[2].caption, "Cut");
    EXPECT_EQ(rows[2].value, GetUtility().FormatLength(0.25));
    ui.tap("Exit");
}

} // namespace

namespace {

// Point 10 (N1040 E1030 Z101) staked 2 m due east of it, at N1040 E1032: the point staked is no project
// point, so the screens and the journal name point 10 and the offset.
TEST_F(Journey, AnOffsetStakeNamesItsDesignPoint)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ui.run([] { ProgramSettings::instance().staking.refModeTS = 0; });
    setUpOnControl(ui, station, [this](const QStringList& captions) { menu(captions); }, {{1040, 1030, 101}});
    menu(QStringList{"Staking", "Stake Points"});
    ui.expectTitle("Stake Points");
    ui.type("Point", "10");
    ui.press(Qt::Key_Return);
    ui.type("Offset direction", "90");
    ui.type("Offset distance", "2");
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    const QString named =
        u"10 by "_s + GetUtility().FormatLength(2) + u" at "_s + GetUtility().formatDirection(90);
    ui.expectTitle("Stake " + named);
    ui.tap("OK");
    ui.expectText(u"Stake "_s + named + u" ("_s);
    station.sight({1040, 1032, 101}, 2.0);
    ui.tap("Measure");
    ui.tap("Store");
    ui.expectTitle("Staked Point");
    ui.expectText(u"Point "_s + named + u" ("_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    const QStringList lines = journalLines(projectFile(".raw"));
    const auto note = std::ranges::find(lines, u"--Staked by an offset from "_s + named);
    ASSERT_NE(note, lines.end()) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(note[1].startsWith(u"CF,")) << note[1].toStdString();
    EXPECT_TRUE(note[2].startsWith(u"DE,PN,N 1040.000,E 1032.000,")) << note[2].toStdString();
    ui.tap("Cancel");
}

} // namespace

namespace {

/// Sets up on control with points 10 (N 1020) and 11 (N 1060), then turns the simulated instrument into one
/// that locates the prism itself; its link stands in for that of the 3D distance meter. Its compensator is
/// switched off before the boot.
void setUpWithAnInstrumentThatLocatesThePrism(ScreenDriver& ui, SimulatedTotalStation& station,
                                              const std::function<void(const QStringList&)>& menu)
{
    setUpOnControl(ui, station, menu, {{1020, 1000, 100}, {1060, 1000, 102}});
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::Disto;
        ASSERT_TRUE(T2::instance().SelectModel(TsModel::Disto3D));
        ASSERT_TRUE(T2::instance().IsAutoLocationOn() && T2::instance().CheckLink());
    });
}

// With an instrument that locates the prism itself, the strip's target button tells the locator's height in
// use, Height A of 0.1 m once chosen, where it said only Target.
TEST_F(Journey, AnInstrumentThatLocatesThePrismShowsTheLocatorsHeightOnTheStrip)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    setUpWithAnInstrumentThatLocatesThePrism(ui, station,
                                             [this](const QStringList& captions) { menu(captions); });
    ui.run([] { T2::instance().GetCurrentProfile().locator.SetMode(1); });
    ui.waitUntil([this] { return ui.shows("Height A: 0.100m"); }, u"the locator's height"_s);
    EXPECT_FALSE(ui.shows("Target"));
}

// With an instrument that locates the prism itself, Stake on a line tapped at 10 stakes point 10, in the
// robot's projection mode, with no line dialog between. The simulated instrument's link stands in for that
// of the 3D distance meter.
TEST_F(Journey, AnInstrumentThatLocatesThePrismStakesTheTappedPointOfALine)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    setUpWithAnInstrumentThatLocatesThePrism(ui, station,
                                             [this](const QStringList& captions) { menu(captions); });
    int fence = 0;
    ui.run([&] {
        for (const char* name : {"10", "11"})
            fence = CFigures::instance().AddPoint(
                CSvPnts::instance().GetPoint(QString::fromLatin1(name))->getPnt(), FigureLineMode::Straight,
                u"FENCE"_s, fence);
        CFigures::instance().SetCurrentNode({fence, 0});
    });
    ui.tap("Stake");
    ui.expectTitle("Stake 10");
    ui.tap("OK");
    ASSERT_TRUE(eventually([] { return stakeBar().isStaking(); }));
    ui.run([] {
        EXPECT_EQ(stakeBar().targetPnt().name, u"10"_s);
        EXPECT_TRUE(StkManager::instance().IsRoboticStakeMode(StkManager::RoboticStakeMode::ProjectGrid));
    });
    ui.tap("Exit");
}

} // namespace

namespace {

// With an instrument that locates the prism itself, staking a point from the staking menu goes straight to
// the strip. Exit leaves it for the menu, as it does with any other instrument, instead of staking the next
// point at once.
TEST_F(Journey, ExitLeavesTheStakingOfAnInstrumentThatLocatesThePrism)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    setUpWithAnInstrumentThatLocatesThePrism(ui, station,
                                             [this](const QStringList& captions) { menu(captions); });
    menu(QStringList{"Staking", "Stake Points"});
    ui.tap("OK");
    ASSERT_TRUE(eventually([] { return stakeBar().isStaking(); }));
    ui.tap("Exit");
    ui.settle();
    ui.run([] {
        EXPECT_FALSE(stakeBar().isStaking()) << "went on to " << stakeBar().targetPnt().name.toStdString();
    });
    EXPECT_EQ(ui.title(), "") << "no stake information of a next point";
    EXPECT_FALSE(ui.shows(u"Turn the instrument to the point"_s));
}

/// Waits for the rover's position on the map after the epoch `second` at its start.
Coord3 roverStart(ScreenDriver& ui, SimulatedReceiver& receiver)
{
    receiver.epoch(epochAt(1));
    std::optional<Coord3> start;
    ui.waitUntil(
        [&] {
            const std::optional<G2Data> epoch = G2::instance().currentEpoch();
            start = epoch ? G2::instance().mapPosition(*epoch) : std::nullopt;
            return start.has_value();
        },
        u"the rover's first position"_s);
    return *start;
}

// The whole line staked with the rover in a project in international feet, easting before northing. 201
// lies 100 ft south and 3 ft east of where the rover starts, 203 100 ft north of it; they rise 4 ft, 0.02 a
// foot. At the start the line lies square to the rover 0 north and 3 east. The rover then walks north and
// climbs during the occupation; what counts is the point stored, P: its station is P's northing less 201's,
// it lies 201's easting less P's to the left (west), and the line there is 201's elevation + 0.02 times the
// station high. Its journal records are those of a station and offset: on its own station, that far out.
TEST_F(Journey, StakeTheWholeLineWithTheRoverInFeet)
{
    bootWithProject();
    ui.run([] {
        GetUtility().project.length = UnitLength::Foot;
        GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth;
        ProgramSettings::instance().staking.refModeGS = 0;
    });
    SimulatedReceiver receiver{kReceiverPort};
    connectRoverWhileStreaming(
        receiver, kReceiverPort, [](structProfileG2&) {}, [](int second) { return epochAt(second); });
    const Coord3 start = roverStart(ui, receiver);
    const Coord3 from{inFile(start.north - 100), inFile(start.east + 3), inFile(start.elev)};
    const Coord3 to{from.north + 200, from.east, from.elev + 4};
    menu(QStringList{"Survey Tools", "Key In Points"});
    keyIn(ui, "201", from);
    keyIn(ui, "203", to);
    ui.tap("Cancel");
    ui.tap("Back");

    chooseLineByPoints(
        ui, [this](const QStringList& captions) { menu(captions); }, u"201"_s, u"203"_s);
    ui.tap("Stake the Line");
    ASSERT_TRUE(eventually([] { return stakeBar().isStaking() && !stakeBar().isStale(); }));
    EXPECT_EQ(ui.value("Show"), "East and north");
    ui.run([&] {
        // Easting first, as the project shows coordinates.
        const auto& rows = stakeBar().readout();
        EXPECT_EQ(rows[0].caption, "East");
        EXPECT_EQ(rows[0].value, GetUtility().FormatLength(from.east - start.east));
        EXPECT_EQ(rows[1].caption, "North");
        EXPECT_EQ(rows[1].value, GetUtility().FormatLength(0));
    });

    // Walking 0.02 m north and climbing 0.01 m with every epoch of the occupation.
    const auto walking = [](int second) {
        SimulatedReceiver::Epoch epoch = epochWalkedNorth(second, 0.02 * (second - 4));
        epoch.separation = 0;
        epoch.sigmaNorth = epoch.sigmaEast = epoch.sigmaUp = 0.01;
        epoch.height += 0.01 * (second - 4);
        return epoch;
    };
    const std::optional<G2Data> now = G2::instance().currentEpoch();
    ASSERT_TRUE(now);
    ui.tap(G2::instance().GetSolutionText(now->position.solution, true));
    ui.expectTitle("GNSS Measurement");
    for (int second = 5; second <= 10; ++second)
        receiver.epoch(walking(second));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"the occupation"_s);
    double lastCut = kUndefined;
    ui.run([&] { lastCut = stakeBar().cutFill(); });
    ui.tap("Store");
    ui.expectTitle("Alignment Results");
    const QStringList results = ui.texts();
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const CgPoint* stored = CSvPnts::instance().points().back();
    ASSERT_TRUE(stored);
    const Pnt p = stored->getPnt();
    const double station = p.north - from.north;
    const double offset = from.east - p.east;
    const double grade = from.elev + 0.02 * station;
    const QString difference = GetUtility().FormatLength(grade - p.elev);
    EXPECT_TRUE(results.join(u'\n').contains(u"Design minus staked elevation: "_s + difference))
        << results.join(u'\n').toStdString() << " for " << difference.toStdString();
    ASSERT_TRUE(defined(lastCut));
    EXPECT_NE(GetUtility().FormatLength(-lastCut), difference) << "the rod moved during the occupation";

    const QStringList lines = journalLines(projectFile(".raw"));
    const auto record = [&](const QString& code) {
        const auto found =
            std::ranges::find_if(lines, [&](const QString& line) { return line.startsWith(code); });
        return found == lines.end() ? QStringList() : found->split(u',');
    };
    const auto field = [](const QStringList& fields, int index) {
        return fields.value(index).mid(2).toDouble();
    };
    const QStringList cf = record(u"CF,ST"_s);
    ASSERT_EQ(cf.size(), 6) << lines.join(u'\n').toStdString();
    EXPECT_NEAR(field(cf, 1), station, 0.0006);
    EXPECT_EQ(cf[2], u"OD2"_s) << "left of the line";
    EXPECT_NEAR(field(cf, 3), offset, 0.0006);
    EXPECT_NEAR(field(cf, 4), p.elev, 0.00006);
    EXPECT_NEAR(field(cf, 5), grade, 0.00006);
    const QStringList oe = record(u"OE,"_s);
    ASSERT_EQ(oe.size(), 3);
    EXPECT_EQ(oe[1], u"ST0.000"_s);
    EXPECT_NEAR(field(oe, 2), offset, 0.0006);
    const QStringList de = record(u"DE,"_s);
    ASSERT_EQ(de.size(), 6);
    EXPECT_NEAR(field(de, 2), p.north, 0.0006);
    EXPECT_NEAR(field(de, 3), from.east, 0.0006);
    EXPECT_NEAR(field(de, 4), grade, 0.0006);
    const QStringList sd = record(u"SD,"_s);
    ASSERT_EQ(sd.size(), 4);
    EXPECT_NEAR(field(sd, 1), 0.0, 0.0006);
    EXPECT_NEAR(field(sd, 2), offset, 0.0006);
    EXPECT_NEAR(field(sd, 3), grade - p.elev, 0.0006);
    const QByteArray journal = projectFile(".raw");
    EXPECT_GT(journal.indexOf("\nGK,PN" + stored->name.toUtf8()), journal.indexOf("\nDE,PN,"))
        << "the rover's record closes the stake";
    ui.tap("Exit");
    ui.expectTitle("Stake Line");
    ui.tap("Cancel");

    // The cut sheet of the alignment stations lists the stake at its station.
    createCutSheet(
        ui, [this](const QStringList& captions) { menu(captions); },
        u"Alignment stations, offsets and cut or fill"_s, u"line"_s);
    const QStringList sheet = QString::fromUtf8(TempHome::read(projectFolder() + u"line.csv"_s)).split(u'\n');
    const auto row = std::ranges::find_if(
        sheet, [&](const QString& line) { return line.split(u',').contains(stored->name); });
    ASSERT_NE(row, sheet.end()) << sheet.join(u'\n').toStdString();
    EXPECT_NEAR(row->section(u',', 0, 0).toDouble(), station, 0.0006) << row->toStdString();
    disconnectBySelection(ui);
}

// A line chosen for Stake Line belongs to its job: in job A the line by points 201 to 203, in job B, made
// next, none. B's own 201 and 203 lie 50 ft south and north of the rover and 10 east; with 201 moved 6 west
// after the line was chosen, the line runs from (-50, 4) to (50, 10) about the rover, 100 north and 6 east
// along its length of the root of 10036 = 100.1798. The rover stands (50, -4) from 201: station
// (100 * 50 - 6 * 4) / 100.1798 = 49.671 and offset (100 * -4 - 6 * 50) / 100.1798 = -6.987, to the left;
// on the line as first chosen it would be 50 and 10 left.
TEST_F(Journey, TheLineChosenForStakeLineFollowsItsPointsInItsOwnJob)
{
    bootWithProject(u"A"_s);
    SimulatedReceiver receiver{kReceiverPort};
    connectRoverWhileStreaming(
        receiver, kReceiverPort, [](structProfileG2&) {}, [](int second) { return epochAt(second); });
    const Coord3 start = roverStart(ui, receiver);
    const auto keyInLine = [&](double east) {
        menu(QStringList{"Survey Tools", "Key In Points"});
        keyIn(ui, "201", {inFile(start.north - 50), inFile(start.east + east), 100});
        keyIn(ui, "203", {inFile(start.north + 50), inFile(start.east + east), 100});
        ui.tap("Cancel");
        ui.tap("Back");
    };
    const auto inTwoJobs = [&] {
        const auto stakeMenu = [this](const QStringList& captions) { menu(captions); };
        keyInLine(3);
        chooseLineByPoints(ui, stakeMenu, u"201"_s, u"203"_s);
        EXPECT_TRUE(ui.isEnabled("Stake the Line"));
        ui.tap("Cancel");

        createProject(u"B"_s);
        menu(QStringList{"Staking", "Stake Line"});
        ui.expectTitle("Stake Line");
        EXPECT_EQ(ui.value("Line"), "No line chosen");
        EXPECT_FALSE(ui.isEnabled("Stake the Line"));
        ui.tap("Cancel");

        keyInLine(10);
        chooseLineByPoints(ui, stakeMenu, u"201"_s, u"203"_s);
        ui.tap("Cancel");
        menu(QStringList{"Data Management", "Point Database"});
        ui.tap("201");
        ui.tap("Edit");
        ui.type("Easting", QString::number(inFile(start.east + 4), 'f', 4));
        ui.tap("Store");
        ui.expectTitle("Point Database");
        ui.closeAll();

        menu(QStringList{"Staking", "Stake Line"});
        ui.expectTitle("Stake Line");
        ui.tap("Stake the Line");
        ASSERT_TRUE(eventually([] { return stakeBar().isStaking() && !stakeBar().isStale(); }));
        ui.run([&] {
            const AlignmentStakeDeltas& rod = stakeBar().lineDeltas();
            EXPECT_NEAR(rod.station, 49.671, 0.0015);
            EXPECT_NEAR(rod.offset, -6.987, 0.0015);
        });
        ui.tap("Exit");
        ui.expectTitle("Stake Line");
        ui.tap("Cancel");
    };
    // The rover stands still and streams as a receiver does, however long the steps take: one silent for
    // longer than its inactivity interval is taken for lost.
    receiver.streamWhile([](int second) { return epochAt(second); }, 2, inTwoJobs);
    disconnectBySelection(ui);
}

} // namespace

// A tap on empty map turns a set-up robot to that place: N1040 E1030 from point 1 at N1000 E1000, with the
// circle reading 0 towards the backsight due north, is atan(30 / 40) = 36°52'12" on the circle. The map is
// zoomed in on the place so that the tap lands within a centimetre of it.
TEST_F(Journey, TheMapStripTurnsTheRobotToATappedPlace)
{
    FakeClock clock;
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    robot.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(connectRobotOnPort(ui, 5));
    ui.run([] { ProgramSettings::instance().mapToolbar = true; });
    setUpOnControl(ui, robot, [this](const QStringList& captions) { menu(captions); }, {});
    ui.run([] {
        MapViewBase& view = MapViewBase::instance();
        view.RecenterOnPoint({1040, 1030, 100});
        for (int step = 0; step < 15; ++step)
            view.ZoomStep(1);
    });
    MapViewBase& view = MapViewBase::instance();
    const std::optional<QPointF> pixel =
        view.projection().toPixel(*MapModelBase::instance().toScene({1040, 1030, 100}));
    ASSERT_TRUE(pixel);
    ui.tap(*view.widget(), pixel->toPoint());
    ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::MapSelection);
    ui.tap("Turn to");
    ui.settle();
    EXPECT_NEAR(robot.reading().horizontal, ddms2d(36.5212), 1.0 / 60);
    ui.tap("Close");
}
