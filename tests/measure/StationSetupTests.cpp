#include "instrument/models/ModelCodes.h"
#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "measure/modes/MeasureModeTable.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/points/CSvPnts.h"
#include "platform/geometry/Angles.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FeatureCodesBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"
#include "services/ToolbarMode.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "ui/units/CSurveyUtility.h"

using testing::AllOf;
using testing::DoubleNear;
using testing::Optional;

namespace {

/// The program with a project and the simulated instrument on the built-in port. The instrument stands on
/// point 1 (E 1000, N 5000, Z 100), 1.5 high, its circle reading zero at azimuth 30.
class SetupWorkflow : public AppTest {
protected:
    SetupWorkflow() { m_station.switchCompensatorOff(); }

    void SetUp() override
    {
        bootWithProject();
        ASSERT_TRUE(T2::instance().CheckLink());
        ui.run([] {
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                {.north = 5000, .east = 1000, .elev = 100, .name = u"1"_s}, {.role = SurveyRole::Control}));
            T2::instance().SetTargetHeight(1.8, TargetSource::Foresight);
            T2::instance().SetTargetHeight(1.8, TargetSource::Backsight);
        });
        m_station.standAt({5000, 1000, 100}, 1.5, 30);
    }

    static TraverseCtrl& traverse() { return TraverseCtrl::instance(); }

    /// Fills the setup dialog for point 1 with a backsight due north, and measures the backsight.
    void measureBacksightDueNorth()
    {
        measureBacksight(
            [this] {
                ui.tap("Backsight azimuth");
                ui.type("Azimuth", "0");
            },
            {5100, 1000, 100});
        ui.choose("Circle", "To zero");
    }

    /// Fills the setup dialog for point 1 with `backsight` and an instrument height of 1.5, and measures the
    /// backsight with the prism at `sighted`, 1.8 up the pole, up to the summary.
    void measureBacksight(const std::function<void()>& backsight, Coord3 sighted)
    {
        ui.run([] { traverse().ObserveBacksight(SetupStep::Open, nullptr, nullptr, u"1"_s); });
        ui.expectTitle("Occupy Point");
        backsight();
        ui.type("Instrument height", "1.5");
        ui.tap("OK");
        m_station.sight(sighted, 1.8);
        measureInMode(MeasureMode::OccupyPoint);
        ui.expectTitle("Backsight Summary");
    }

    /// As the observation strip does: measures, and hands the shot to the mode's row.
    void measureInMode(MeasureMode mode)
    {
        ui.run([mode] {
            const std::optional<Shot> shot = T2::instance().Measure(MeasureKind::Distance);
            ASSERT_TRUE(shot);
            EXPECT_TRUE(findMeasureMode(mode)->shot(traverse(), *shot));
        });
    }

    FakeClock m_clock;
    SimulatedTotalStation m_station;
};

} // namespace

TEST_F(SetupWorkflow, AcceptedBacksightOrientsTheShotsThatFollow)
{
    measureBacksightDueNorth();
    ui.tap("Accept");
    ASSERT_TRUE(traverse().GetSetup().IsOriented());
    EXPECT_NEAR(m_station.reading().horizontal, 0, 1e-6) << "the circle was set to zero on the backsight";

    m_station.sight(45, 88, 50);
    measureInMode(MeasureMode::SideshotAuto);
    const QString stored = CSvPnts::instance().GetLastPoint()->name;
    EXPECT_NE(stored, "1");
    const std::optional<Pnt> point = CSvPnts::instance().GetPointCoords(stored);
    EXPECT_THAT(point, Optional(IsAt(5035.3338, 1035.3338)));
    EXPECT_THAT(point, Optional(HasElevation(101.4450)));
    EXPECT_NE(traverse().GetNextPointId(), stored);

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_EQ(raw.count(u"\nSS,OP1,FP"_s + stored + u','), 1) << raw.toStdString();
    EXPECT_TRUE(raw.contains(u"\nOC,OP1,"));
    EXPECT_TRUE(raw.contains(u"--New station setup"));
}

// A new setup on the same station, oriented again by azimuth, offers to store the backsight it measured: the
// prism 100 m due north on a 1.8 m pole at the ground's height is N 5100, E 1000, Z 100.
TEST_F(SetupWorkflow, ABacksightMeasuredByAzimuthIsStoredWhenOffered)
{
    measureBacksightDueNorth();
    ui.tap("Accept");
    ASSERT_TRUE(traverse().GetSetup().IsOriented());

    menu(QStringList{"Measure Modes", "Station Setup", "Occupy Point"});
    ui.expectTitle("Occupy Point");
    EXPECT_EQ(ui.value("Occupied point"), "1");
    ui.tap("OK");
    m_station.sight({5100, 1000, 100}, 1.8);
    measureInMode(MeasureMode::OccupyPoint);
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
    ui.answer("Store the backsight as a new point?", "Yes");
    ui.expectTitle("Store Backsight Point");
    const QString name = ui.value("Point");
    ui.tap("Store");
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(name),
                Optional(AllOf(IsAt(5100, 1000), HasElevation(100))));
    EXPECT_EQ(traverse().GetSetup().backsightName, name) << "the setup now has its backsight point";
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"\nSS,OP1,FP"_s + name + u','));
}

TEST_F(SetupWorkflow, ABacksightAzimuthMeansWhatTheProjectShowsInEveryDirectionFormat)
{
    // A prism on N 5030 E 1040 lies 50 m from the station at 53.1301° from north. Each backsight below is
    // typed as the project shows it and points where `sighted` lies; `journalled` is what the journal keeps,
    // in degrees as the project counts them.
    const struct {
        UnitSettings units;
        const char* typed;
        const char* shown;
        Coord3 sighted;
        double journalled;
    } cases[] = {
        {{}, "0", "0°00'00\"", {5100, 1000, 100}, 0},
        {{.direction = DirectionFormat::SouthAzimuth}, "180", "180°00'00\"", {5100, 1000, 100}, 180},
        {{.angle = UnitAngle::Gon, .direction = DirectionFormat::SouthAzimuth},
         "0",
         "0gon",
         {4900, 1000, 100},
         0},
        {{.angle = UnitAngle::Gon}, "100", "100gon", {5000, 1100, 100}, 90},
        {{.direction = DirectionFormat::Bearing}, "S45W", "S45°00'00\"W", {4900, 900, 100}, 225},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.run([&] { GetUtility().project = c.units; });
        measureBacksight(
            [&] {
                // A project that shows bearings asks for one.
                const bool bearings = c.units.direction == DirectionFormat::Bearing;
                ui.tap(bearings ? "Backsight bearing" : "Backsight azimuth");
                const QString label = bearings ? "Bearing" : "Azimuth";
                ui.type(label, c.typed);
                ui.press(Qt::Key_Return);
                EXPECT_EQ(ui.value(label), c.shown) << "the field shows the azimuth as it was typed";
            },
            c.sighted);
        ui.tap("Accept");
        EXPECT_NEAR(traverse().GetSetup().backsightAzimuth, c.journalled, 1e-9);

        m_station.sight({5030, 1040, 100}, 1.8);
        measureInMode(MeasureMode::SideshotAuto);
        EXPECT_THAT(CSvPnts::instance().GetLastPoint()->getPnt(), IsAt(5030, 1040));
        // And 10 m due south of the station.
        m_station.sight({4990, 1000, 100}, 1.8);
        measureInMode(MeasureMode::SideshotAuto);
        EXPECT_THAT(CSvPnts::instance().GetLastPoint()->getPnt(), IsAt(4990, 1000));

        const QString raw = QString::fromUtf8(projectFile(".raw"));
        const QString backsight = raw.sliced(raw.lastIndexOf(u"\nBK,"_s) + 1).section(u'\n', 0, 0);
        const QString azimuth = backsight.section(u",BS"_s, 1).section(u',', 0, 0);
        EXPECT_THAT(CTDSRaw::instance().ParseAngle(azimuth), Optional(DoubleNear(c.journalled, 1e-9)))
            << backsight.toStdString();
    }
}

TEST_F(SetupWorkflow, ABacksightPointShowsItsAzimuthAsTheProjectCountsIt)
{
    ui.run([] {
        GetUtility().project = {.angle = UnitAngle::Gon, .direction = DirectionFormat::SouthAzimuth};
        ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 5100, .east = 1100, .elev = 100, .name = u"2"_s},
                                                   {.role = SurveyRole::Control}));
    });
    ui.run([] { traverse().ObserveBacksight(SetupStep::Open, nullptr, nullptr, u"1"_s); });
    ui.type("Point", "2");
    ui.press(Qt::Key_Return);
    // North-east is 50 gon from north, and 250 gon from south.
    EXPECT_EQ(ui.value("Azimuth"), "250gon");
    ui.tap("Cancel");
}

// The map shows a new station that lies out of view once it is set up, with its backsight.
TEST_F(SetupWorkflow, ANewSetupOutOfViewIsShownOnTheMap)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 5400000, .east = 700000, .name = u"90"_s}));
        MapViewBase::instance().FitTwoPoints({5400000, 700000, 0}, {5400100, 700100, 0});
    });
    const auto inView = [](Coord3 point) {
        const std::optional<ScenePoint> at = MapModelBase::instance().toScene(point);
        const SceneProjection seen = MapViewBase::instance().projection();
        const std::optional<QPointF> pixel = at ? seen.toPixel(*at) : std::nullopt;
        return pixel && seen.viewport().contains(*pixel);
    };
    ASSERT_FALSE(inView({5000, 1000, 100}));
    measureBacksightDueNorth();
    ui.tap("Accept");
    ASSERT_TRUE(traverse().GetSetup().IsOriented());
    EXPECT_TRUE(inView({5000, 1000, 100}));
    EXPECT_LT(MapViewBase::instance().projection().viewport().width() /
                  MapViewBase::instance().projection().pixelsPerUnit(),
              1000)
        << "at a scale to work at";
}

TEST_F(SetupWorkflow, TurningOffTheBacksightBeforeAcceptingKeepsTheOldSetup)
{
    for (const double turn : {0.03, -0.03}) {
        SCOPED_TRACE(turn);
        measureBacksightDueNorth();
        const Shot onBacksight = m_station.reading();
        m_station.sight(onBacksight.horizontal + turn, onBacksight.zenith, onBacksight.slope);
        ui.tap("Accept");
        ui.answer("turned off the backsight");
        EXPECT_FALSE(traverse().GetSetup().IsOriented());
        EXPECT_NEAR(m_station.reading().horizontal, normang(onBacksight.horizontal + turn), 1e-6);
    }
}

TEST_F(SetupWorkflow, TheSetupClosesTheStripOfATappedPointToMeasureTheBacksight)
{
    CTYBaseMainFrame& frame = CTYBaseMainFrame::instance();
    ui.run([&] { frame.PickPoint({.name = u"1"_s, .point = *CSvPnts::instance().GetPointCoords(u"1"_s)}); });
    ASSERT_EQ(frame.GetToolbarMode(), ToolbarMode::PointTool);
    ui.run([] { traverse().ObserveBacksight(SetupStep::Open, nullptr, nullptr, u"1"_s); });
    ui.expectTitle("Occupy Point");
    ui.tap("Backsight azimuth");
    ui.type("Azimuth", "0");
    ui.tap("OK");
    EXPECT_NE(frame.GetToolbarMode(), ToolbarMode::PointTool);
    EXPECT_TRUE(ui.shows("Measure"));
}

// The setup's target button opens the target manager on the backsight: a height typed there for the
// backsight's target is the one that the dialog then shows and that the backsight is measured with.
TEST_F(SetupWorkflow, TheTargetButtonSetsTheBacksightTargetsHeight)
{
    ui.run([] { traverse().ObserveBacksight(SetupStep::Open, nullptr, nullptr, u"1"_s); });
    ui.expectTitle("Occupy Point");
    EXPECT_EQ(ui.value("Target height"), "1.800m");
    ui.tap("Target Manager");
    ui.expectTitle("Target Manager");
    EXPECT_TRUE(ui.control("Backsight").property("checked").toBool()) << "it opens on the backsight";
    ui.type("Target height", "1.25");
    ui.tap("OK");
    ui.expectTitle("Occupy Point");
    EXPECT_EQ(ui.value("Target height"), "1.250m");
    const T2& driver = T2::instance();
    EXPECT_EQ(driver.targetSource(), TargetSource::Backsight);
    EXPECT_NEAR(driver.GetTargetHeight(TargetSource::Backsight), 1.25, 1e-9);

    ui.tap("Backsight azimuth");
    ui.type("Azimuth", "0");
    ui.type("Instrument height", "1.5");
    ui.tap("OK");
    m_station.sight({5100, 1000, 100}, 1.25);
    measureInMode(MeasureMode::OccupyPoint);
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
    EXPECT_NEAR(traverse().GetSetup().backsightShot.targetHeight, 1.25, 1e-9);
}

TEST_F(SetupWorkflow, SetupDialogRefusesWhatCannotBeASetup)
{
    ui.run([] { traverse().ObserveBacksight(SetupStep::Open); });
    ui.expectTitle("Occupy Point");
    ui.tap("OK");
    ui.answer("must be different points");

    ui.type("Occupied point", "99");
    ui.press(Qt::Key_Return);
    ui.answer("not in the project", "No");
    EXPECT_EQ(ui.value("Occupied point"), "");
    ui.type("Occupied point", "1");
    ui.press(Qt::Key_Return);
    ui.tap("OK");
    ui.answer("Enter the backsight point");

    ui.type("Point", "1");
    ui.press(Qt::Key_Return);
    ui.tap("OK");
    ui.answer("must be different points");
    ui.tap("Backsight azimuth");
    EXPECT_EQ(ui.value("Point"), "") << "a backsight by azimuth has no backsight point";
    ui.tap("Cancel");
    EXPECT_FALSE(traverse().GetSetup().IsOriented());
    EXPECT_EQ(ui.title(), "");
}

TEST_F(SetupWorkflow, APointNotYetStoredCanBeKeyedInFromOccupyPoint)
{
    ui.run([] { traverse().ObserveBacksight(SetupStep::Open); });
    ui.type("Occupied point", "1");
    ui.press(Qt::Key_Return);
    ui.tap("Backsight point");
    ui.type("Point", "7");
    ui.press(Qt::Key_Return);
    ui.answer("The backsight point 7 is not in the project", "Yes");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Point"), "7");
    ui.type("Northing", "5100");
    ui.type("Easting", "1000");
    ui.tap("Store");
    ui.expectTitle("Occupy Point");
    EXPECT_EQ(ui.value("Point"), "7");
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"7"_s), Optional(IsAt(5100, 1000)));
    // Due north of the station, 100 away.
    EXPECT_EQ(ui.value("Azimuth"), "0°00'00\"");
    EXPECT_TRUE(QString::fromUtf8(projectFile(".raw")).contains(u"\nSP,PN7,"_s));
    ui.tap("Cancel");
}

TEST_F(SetupWorkflow, TheSummaryMarksOnlyTheChecksBeyondTolerance)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 5100, .east = 1000, .elev = 100, .name = u"2"_s},
                                                   {.role = SurveyRole::Control}));
    });
    // 4 mm long is within the 10 mm allowed; 0.1 m high over 100 m is 206" against 30".
    measureBacksight([this] { ui.type("Point", "2"); }, {5100.004, 1000, 100.1});
    const auto marked = [this](const char* label) {
        const auto& value = dynamic_cast<const QLabel&>(ui.control(label));
        return value.font().bold();
    };
    EXPECT_FALSE(marked("Distance difference"));
    EXPECT_FALSE(marked("Computed distance"));
    EXPECT_TRUE(marked("Elevation difference"));
    ui.tap("Cancel");
}

using ScreenSetup = SetupWorkflow;

TEST_F(ScreenSetup, SetupAndBacksightSummary)
{
    ui.run([] { traverse().ObserveBacksight(SetupStep::Open, nullptr, nullptr, u"1"_s); });
    ui.checkScreen("setup");
    ui.tap("Backsight azimuth");
    ui.type("Azimuth", "0");
    ui.tap("OK");
    m_station.sight({5100, 1000, 100}, 1.8);
    measureInMode(MeasureMode::OccupyPoint);
    // The longest of the circle's choices, read whole in portrait too.
    ui.choose("Circle", "To backsight azimuth");
    ui.checkScreen("summary");
    ui.tap("Cancel");
}

TEST_F(ScreenSetup, OccupyPointInABearingProject)
{
    ui.run([] {
        GetUtility().project.direction = DirectionFormat::Bearing;
        traverse().ObserveBacksight(SetupStep::Open, nullptr, nullptr, u"1"_s);
    });
    ui.tap("Backsight bearing");
    ui.type("Bearing", "312.2257");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Bearing"), "S12°22'57\"W");
    ui.checkScreen();
    ui.tap("Cancel");
}

TEST_F(SetupWorkflow, ReciprocalHeightingReStoresTheLastForesightHalfWay)
{
    ProgramSettings::instance().traverseReciprocate = true;
    measureBacksightDueNorth();
    ui.tap("Accept");

    // A traverse leg 100 m north, to B stored at Z 101.000.
    m_station.sight({5100, 1000, 101}, 1.8);
    measureInMode(MeasureMode::Sideshot);
    ui.choose("Store as", "Traverse");
    ui.type("Point", "B");
    ui.tap("Store");
    ASSERT_THAT(CSvPnts::instance().GetPointCoords(u"B"_s), Optional(HasElevation(101)));

    // From B the backsight to 1 reads it 1.020 below: 0.020 lower than stored.
    m_station.standAt({5100, 1000, 101}, 1.5, 0);
    ui.run([] { traverse().ObserveBacksight(SetupStep::Open); });
    EXPECT_EQ(ui.value("Occupied point"), "B");
    EXPECT_EQ(ui.value("Point"), "1");
    ui.type("Instrument height", "1.5");
    ui.tap("OK");
    m_station.sight({5000, 1000, 100 - 0.020}, 1.8);
    measureInMode(MeasureMode::OccupyPoint);
    ui.expectTitle("Backsight Summary");
    EXPECT_EQ(ui.value("Elevation difference"), "-0.020m");
    ASSERT_TRUE(ui.isEnabled("Reciprocal observation"));
    ui.setChecked("Reciprocal observation", true);
    ui.tap("Accept");

    const std::optional<Pnt> restored = CSvPnts::instance().GetPointCoords(u"B"_s);
    EXPECT_THAT(restored, Optional(HasElevation(101.010)));
    EXPECT_THAT(restored, Optional(IsAt(5100, 1000))) << "only the elevation changes";
    EXPECT_NEAR(traverse().workingRecord().elevationMisclosure, -0.010, 1e-4);
    EXPECT_TRUE(projectFile(".raw").contains("--Station re-stored by reciprocal heighting"));
}

// The journal keeps the re-stored foresight in the face it was measured in: recomputing the journal puts
// the station and what was measured from it where they were.
TEST_F(SetupWorkflow, ReciprocalHeightingAfterAFaceTwoForesightRecomputesInPlace)
{
    ProgramSettings::instance().traverseReciprocate = true;
    measureBacksightDueNorth();
    ui.tap("Accept");

    // To B, 100 m north and 1.3 m above the telescope (101 + 1.8 - 100 - 1.5), in face two.
    const double zenith = toDegrees(std::atan2(100.0, 1.3));
    m_station.sight(180, 360 - zenith, std::hypot(100.0, 1.3));
    measureInMode(MeasureMode::Sideshot);
    ui.choose("Store as", "Traverse");
    ui.type("Point", "B");
    ui.tap("Store");
    ASSERT_THAT(CSvPnts::instance().GetPointCoords(u"B"_s), Optional(IsAt(5100, 1000)));

    m_station.standAt({5100, 1000, 101}, 1.5, 0);
    ui.run([] { traverse().ObserveBacksight(SetupStep::Open); });
    ui.type("Instrument height", "1.5");
    ui.tap("OK");
    m_station.sight({5000, 1000, 100 - 0.020}, 1.8);
    measureInMode(MeasureMode::OccupyPoint);
    ui.expectTitle("Backsight Summary");
    ui.setChecked("Reciprocal observation", true);
    ui.tap("Accept");
    ASSERT_THAT(CSvPnts::instance().GetPointCoords(u"B"_s), Optional(HasElevation(101.010)));

    m_station.sight({5150, 1050, 101}, 1.8);
    measureInMode(MeasureMode::Sideshot);
    ui.type("Point", "20");
    ui.tap("Store");
    ASSERT_THAT(CSvPnts::instance().GetPointCoords(u"20"_s), Optional(IsAt(5150, 1050)));

    ui.run([] { ASSERT_TRUE(CTDSRaw::instance().ProcessRawFile(ReplayMode::RecomputeOverwrite)); });
    const std::optional<Pnt> station = CSvPnts::instance().GetPointCoords(u"B"_s);
    EXPECT_THAT(station, Optional(IsAt(5100, 1000)));
    EXPECT_THAT(station, Optional(HasElevation(101.010)));
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"20"_s), Optional(IsAt(5150, 1050)));
}

TEST_F(SetupWorkflow, WithTheAssistantOnTheSetupDialogsSayWhetherTheSetupIsSeenTo)
{
    ProgramSettings& settings = ProgramSettings::instance();
    settings.useAssistantOnOpen = true;
    const struct {
        const char* what;
        SetupStep step;
        const char* title;
        const char* button;
        bool offeredAfter;
    } cases[] = {
        {"setup cancelled", SetupStep::Open, "Occupy Point", "Cancel", true},
        {"setup accepted", SetupStep::Open, "Occupy Point", "OK", true},
        {"quick setup accepted", SetupStep::QuickSetup, "Quick Setup", "Set Up", true},
        {"quick setup cancelled", SetupStep::QuickSetup, "Quick Setup", "Cancel", false},
    };
    for (const auto& c : cases) {
        settings.setupAsked = !c.offeredAfter;
        ui.run([&c] { traverse().ObserveBacksight(c.step, nullptr, nullptr, u"1"_s); });
        ui.expectTitle(c.title);
        if (c.step == SetupStep::Open) {
            ui.tap("Backsight azimuth");
            ui.type("Azimuth", "0");
        }
        ui.tap(c.button);
        EXPECT_EQ(settings.setupAsked, c.offeredAfter) << c.what;
        ui.closeAll();
    }
}

// Each quarter button gives its degrees as an azimuth counted as the project counts them, the same as typing
// them, whatever the angle unit; the field shows them in that unit: 180 degrees are 200 gon, 270 are 300 gon.
// The station typed and the instrument height go into force at once.
TEST_F(SetupWorkflow, QuickSetupPutsItsStationInForceAtOnce)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 5010, .east = 1000, .elev = 100, .name = u"7"_s},
                                                   {.role = SurveyRole::Control}));
    });
    const struct {
        UnitSettings units;
        const char* button;
        double azimuth;
        const char* shown;
    } cases[] = {
        {{}, "90°", 90, "90°00'00\""},
        {{.direction = DirectionFormat::SouthAzimuth}, "0°", 0, "0°00'00\""},
        {{.angle = UnitAngle::Gon}, "180°", 180, "200gon"},
        {{.angle = UnitAngle::Gon, .direction = DirectionFormat::SouthAzimuth}, "270°", 270, "300gon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ui.run([&c] {
            GetUtility().project = c.units;
            traverse().GetSetup().Reset();
        });
        ui.run([] { traverse().ObserveBacksight(SetupStep::QuickSetup, nullptr, nullptr, u"1"_s); });
        ui.expectTitle("Quick Setup");
        EXPECT_EQ(ui.value("Occupied point"), "1");
        ui.type("Occupied point", "7");
        ui.press(Qt::Key_Return);
        EXPECT_EQ(ui.value("Occupied point"), "7");
        ui.type("Instrument height", "1.6");
        ui.tap(c.button);
        EXPECT_EQ(ui.value("Backsight azimuth"), c.shown);
        if (c.azimuth == 270)
            ui.checkScreen();
        ui.tap("Set Up");
        const COrientate& setup = traverse().GetSetup();
        EXPECT_EQ(setup.occupiedName, "7");
        EXPECT_EQ(setup.backsightAzimuth, c.azimuth);
        EXPECT_EQ(setup.instrumentHeight, 1.6);
        EXPECT_NEAR(T2::instance().GetTargetHeight(TargetSource::InstrumentHeight), 1.6, 1e-9);
        EXPECT_EQ(ui.title(), "");
    }
}

// On a station already set up, the quick setup first asks whether to set it up again; No leaves the setup
// and the strip's mode as they were, and shows no quick setup. The menus offer it for a 3D distance meter.
TEST_F(SetupWorkflow, QuickSetupOnAStationSetUpAsksFirstAndNoKeepsTheSetup)
{
    measureBacksightDueNorth();
    ui.tap("Accept");
    ASSERT_TRUE(traverse().GetSetup().IsOriented(true));
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::Disto;
        ASSERT_TRUE(T2::instance().SelectModel(TsModel::Disto3D));
    });
    const MeasureMode before = ObservationStripBase::instance().GetMeasureMode();

    menu({"Measure Modes", "Station Setup", "Quick Setup"});
    ui.answer("Set it up again?", "No");
    EXPECT_EQ(ui.title(), "") << "the quick setup declined does not open";
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), before);
    const COrientate& setup = traverse().GetSetup();
    EXPECT_TRUE(setup.IsOriented(true));
    EXPECT_EQ(setup.occupiedName, "1");
    EXPECT_EQ(setup.backsightShot.horizontal, 0) << "the circle was set to zero on the backsight";

    menu({"Measure Modes", "Station Setup", "Quick Setup"});
    ui.answer("Set it up again?", "Yes");
    ui.expectTitle("Quick Setup");
    ui.tap("Cancel");
    EXPECT_EQ(ui.title(), "");
}

using SetupWithoutPoints = AppTest;

// A 3D distance meter in a project without points: Quick Setup first has the point it stands on keyed in,
// stored and journalled, then sets up on it at once, the circle turned to the direction chosen.
TEST_F(SetupWithoutPoints, QuickSetupKeysInTheStationFirst)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::Disto;
        ASSERT_TRUE(T2::instance().SelectModel(TsModel::Disto3D));
        ASSERT_TRUE(T2::instance().CheckLink());
    });
    menu({"Measure Modes", "Quick Setup"});
    ui.expectTitle("Store Point");
    ui.type("Point", "100");
    ui.type("Northing", "5000");
    ui.type("Easting", "1000");
    ui.type("Elevation", "100");
    ui.tap("Store");
    ui.expectTitle("Quick Setup");
    EXPECT_EQ(ui.value("Occupied point"), "100");
    ui.tap("90°");
    ui.tap("Set Up");
    ASSERT_TRUE(CSvPnts::instance().GetPoint(u"100"_s));
    EXPECT_THAT(CSvPnts::instance().GetPoint(u"100"_s)->coords(), IsAt(5000, 1000));
    EXPECT_TRUE(projectFile(".raw").contains("SP,PN100,N 5000.0000,E 1000.0000,EL100.0000"));
    const COrientate& setup = TraverseCtrl::instance().GetSetup();
    EXPECT_EQ(setup.occupiedName, "100");
    EXPECT_EQ(setup.backsightAzimuth, 90);
}

TEST_F(ScreenSetup, QuickSetup)
{
    ui.run([] { traverse().ObserveBacksight(SetupStep::QuickSetup, nullptr, nullptr, u"1"_s); });
    ui.checkScreen();
    ui.tap("Cancel");
}

using SetupWithoutLink = AppTest;

TEST_F(SetupWithoutLink, OffersTheInstrumentAndOpensNothingWhileThereIsNoLink)
{
    bootWithProject();
    ASSERT_FALSE(T2::instance().CheckLink());
    ui.run([] { TraverseCtrl::instance().ObserveBacksight(SetupStep::Open); });
    ui.expectTitle("Select Instrument");
    ui.tap("Close");
    EXPECT_EQ(ui.title(), "") << "no setup dialog without a link";
    EXPECT_FALSE(TraverseCtrl::instance().setupDialog());
}

TEST_F(SetupWorkflow, ComputedSetupThatCannotSetTheCircleReportsFailure)
{
    structSetupRec record;
    record.setup.SetOccupiedPoint(u"1"_s);
    record.setup.instrumentHeight = 1.5;
    record.setup.orientationSet = record.setup.occupiedSet = true;
    record.circle = CircleSetting::ToZero;
    std::optional<TraverseCtrl::SetupResult> result;
    m_station.setFault(SimulatedTotalStation::Fault::Silent);
    m_clock.expireWaitsAfter(std::chrono::milliseconds(50));
    ui.run([&] { result = traverse().ShowSetupResult(record, {.horizontal = 10, .zenith = 90}); });
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
    ui.answer("sent no angles");
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, TraverseCtrl::SetupResult::Failed);
    EXPECT_FALSE(traverse().GetSetup().IsOriented());
}

TEST_F(SetupWorkflow, SideshotOutsideTheAutomaticRangeStoresNothing)
{
    measureBacksightDueNorth();
    ui.tap("Accept");
    ProgramSettings::instance().pointIdRangeMax = u"1"_s;
    const int before = CSvPnts::instance().GetPointCount();
    m_station.sight(45, 88, 50);
    ui.run([] {
        const std::optional<Shot> shot = T2::instance().Measure(MeasureKind::Distance);
        ASSERT_TRUE(shot);
        EXPECT_FALSE(findMeasureMode(MeasureMode::SideshotAuto)->shot(traverse(), *shot));
    });
    ui.answer("outside the automatic range", "OK");
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), before);
    EXPECT_EQ(traverse().GetNextPointId(), "2");
    EXPECT_FALSE(projectFile(".raw").contains("\nSS,"));
}

TEST_F(SetupWorkflow, ArcThroughAPointTakesOneShotThenDrawsStraightOn)
{
    measureBacksightDueNorth();
    ui.tap("Accept");
    ui.run([] { CTYBaseApp::instance().SetLineMode(FigureLineMode::ArcThroughPoint); });
    m_station.sight(45, 88, 50);
    measureInMode(MeasureMode::SideshotAuto);
    EXPECT_EQ(CTYBaseApp::instance().GetLineMode(), FigureLineMode::Straight);
    EXPECT_NE(traverse().GetTscStat().currentFigure, 0) << "the point went into a figure";
}

TEST_F(SetupWorkflow, TargetHeightChangedInTheStoreDialogIsTheOneInUseAfterwards)
{
    measureBacksightDueNorth();
    ui.tap("Accept");
    m_station.sight({5035.3338, 1035.3338, 101.4450}, 1.8);
    measureInMode(MeasureMode::Sideshot);
    ui.type("Target height", "2.0");
    ui.tap("Store");
    const QString name = CSvPnts::instance().GetLastPoint()->name;
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(name), Optional(HasElevation(101.2450)));
    EXPECT_NEAR(T2::instance().GetTargetHeight(TargetSource::Foresight), 2.0, 1e-9);
}

// Road-2Lane draws lines from E/ASPH, FL and C/L, none of which a new project's code library has: each side
// shot asks before it starts the line; No stores the point all the same, Yes also adds the code.
TEST_F(SetupWorkflow, GroupCodeSideshotOffersACodeTheLibraryLacks)
{
    measureBacksightDueNorth();
    ui.tap("Accept");
    openCodeGroup(ui, u"Road-2Lane"_s);
    const AutomapCollectionTY& library = AutomapCollectionTY::instance();
    ASSERT_EQ(FeatureCodesBase::instance().GetCurrentCode(), u"E/ASPH"_s);
    ASSERT_FALSE(library.findRow(u"E/ASPH"_s));
    ASSERT_FALSE(library.findRow(u"FL"_s));

    const int before = CSvPnts::instance().GetPointCount();
    m_station.sight(45, 88, 50);
    measureInMode(MeasureMode::SideshotAuto);
    ui.answer("E/ASPH", "No");
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), before + 1);
    EXPECT_FALSE(library.findRow(u"E/ASPH"_s));

    ASSERT_EQ(FeatureCodesBase::instance().GetCurrentCode(), u"FL"_s);
    m_station.sight(50, 88, 50);
    measureInMode(MeasureMode::SideshotAuto);
    ui.answer("FL", "Yes");
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), before + 2);
    EXPECT_TRUE(library.findRow(u"FL"_s));

    // Not asked where the settings say that unknown codes are not offered to the library.
    ProgramSettings::instance().promptNewDesc = false;
    ASSERT_EQ(FeatureCodesBase::instance().GetCurrentCode(), u"C/L"_s);
    m_station.sight(55, 88, 50);
    measureInMode(MeasureMode::SideshotAuto);
    EXPECT_FALSE(ui.shows("not in the code library")) << "no question";
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), before + 3);
    EXPECT_FALSE(library.findRow(u"C/L"_s));
}

namespace {

struct Orientation : AppTest {
    void SetUp() override { bootWithProject(); }
};

} // namespace

// A setup follows its points: a shot reduced after the backsight or the station moved is turned by the
// direction between them as they are now. Station N5000 E1000; the backsight shot reads zero.
TEST_F(Orientation, AShotFollowsTheStationAndBacksightWhereTheyAreNow)
{
    ui.run([] {
        CSvPnts& store = CSvPnts::instance();
        const auto place = [&](const char* name, double north, double east) {
            ASSERT_TRUE(store.StorePoint(
                {.north = north, .east = east, .elev = 100, .name = QString::fromLatin1(name)},
                {.allowUpdate = true}));
        };
        place("S", 5000, 1000);
        place("B", 5100, 1000);
        COrientate setup;
        setup.SetOccupiedPoint(u"S"_s);
        setup.SetBacksightPoint(u"B"_s);
        setup.backsightShot = {.horizontal = 0, .zenith = 90, .slope = 100};
        setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
        const Shot shot{.horizontal = 90, .zenith = 90, .slope = 10};

        // Backsight due north: the shot goes east.
        EXPECT_THAT(setup.reduce(shot), Optional(IsAt(5000, 1010)));
        EXPECT_THAT(setup.reduce(shot), Optional(IsAt(5000, 1010)));
        // Backsight due east: the shot goes south.
        place("B", 5000, 1100);
        EXPECT_THAT(setup.reduce(shot), Optional(IsAt(4990, 1000)));
        // The station moves along the line to the backsight, which stays due east.
        place("S", 5000, 1050);
        EXPECT_THAT(setup.reduce(shot), Optional(IsAt(4990, 1050)));
        // The station north-east of the backsight, which lies due south: the shot goes west.
        place("S", 5050, 1100);
        EXPECT_THAT(setup.reduce(shot), Optional(IsAt(5050, 1090)));
    });
}
