/*
 * Tests the checks made while measuring at three levels: the arithmetic that compares a check with
 * known values or projects a sight onto a wall, the dialogs that show and journal such
 * comparisons, and the commands that a robotic instrument receives when it looks for its prism.
 * The dialog tests need no instrument: they fill the shared traverse setup directly, hand
 * ready-made shots to a measuring mode and then read the dialog, the journal and the stored
 * points. The robot tests use a simulated instrument and a traverse of their own, and judge by the
 * commands recorded after connecting.
 */
#include "instrument/DriverTest.h"
#include "instrument/ts/COrientate.h"
#include "measure/checks/CheckComparisons.h"
#include "measure/checks/CheckModes.h"
#include "measure/modes/MeasureModeTable.h"
#include "measure/modes/PlaneProjection.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "services/MapViewBase.h"
#include "support/Near.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "view/KRVView.h"

using testing::Contains;
using testing::Optional;

TEST(CheckComparisons, CheckShotIsKnownMinusMeasured)
{
    const Pnt known{.north = 1000, .east = 2000, .elev = 50};
    const CheckShotComparison result =
        compareCheckShot(known, {.north = 1000.030, .east = 1999.960, .elev = 50.020});
    // The sign is known minus measured, so a shot 0.030 too far north gives -0.030. The horizontal
    // distance joins both plan differences: the root of 0.030² + 0.040² is 0.050.
    EXPECT_NEAR(result.difference.north, -0.030, 1e-9);
    EXPECT_NEAR(result.difference.east, 0.040, 1e-9);
    EXPECT_NEAR(result.difference.elev, -0.020, 1e-9);
    EXPECT_NEAR(result.horizontalDistance, 0.050, 1e-9);

    const CheckShotComparison flat = compareCheckShot(known, {.north = 1000, .east = 2000});
    EXPECT_FALSE(defined(flat.difference.elev)) << "a point without elevation is not compared in height";
}

// Here the sign is check minus backsight, the reverse of the check shot above: a circle turned on
// by 10 seconds gives a positive difference.
TEST(CheckComparisons, BacksightIsComparedInFaceOneAndItsHeightByElevations)
{
    COrientate setup;
    setup.backsightShot = {.horizontal = 10, .zenith = 90, .slope = 100, .targetHeight = 1.8};
    // Stands in for the real reduction to coordinates. The instrument height is left out because
    // it would cancel in the difference of two elevations; the rod height stays in because it may
    // change between the shots.
    const auto elevationBy = [](const Shot& shot) -> std::optional<Pnt> {
        return Pnt{.north = 0, .east = 0, .elev = 100 + vdist(shot) - shot.targetHeight};
    };
    struct Case {
        const char* what;
        Shot check;
        double horizontal;
        double vertical;
    };
    // In the last case the backsight reduces to 100 + 0 - 1.8 = 98.2 and the check to 100 + 0.1745
    // - 2.0 = 98.1745, a difference of -0.0255. Comparing the zenith angles alone would report the
    // raised rod as a height error of 0.17 m.
    const Case cases[] = {
        {"the same in face two", {.horizontal = 190, .zenith = 270, .slope = 100, .targetHeight = 1.8}, 0, 0},
        {"turned 10 seconds",
         {.horizontal = 10 + 10.0 / 3600, .zenith = 90, .slope = 100, .targetHeight = 1.8},
         10.0 / 3600,
         0},
        {"a higher rod, sighted higher",
         {.horizontal = 10, .zenith = 89.9, .slope = 100, .targetHeight = 2.0},
         0,
         100 * std::cos(89.9 * M_PI / 180) - 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BacksightComparison result = compareBacksight(setup, c.check, 1, elevationBy);
        EXPECT_NEAR(result.horizontalDifference, c.horizontal, 1e-9);
        EXPECT_NEAR(result.verticalDifference, c.vertical, 1e-9);
        EXPECT_NEAR(result.measuredDistance, hdist(c.check), 1e-9);
    }

    // Without a slope distance neither a distance nor a height can be compared, and both must come
    // out undefined rather than 0.
    const BacksightComparison anglesOnly =
        compareBacksight(setup, {.horizontal = 10, .zenith = 90}, 1, elevationBy);
    EXPECT_FALSE(defined(anglesOnly.measuredDistance));
    EXPECT_FALSE(defined(anglesOnly.verticalDifference));
    EXPECT_FALSE(defined(anglesOnly.distanceDifference)) << "and by azimuth there is no inverse distance";
    const BacksightComparison unreduced =
        compareBacksight(setup, cases[0].check, 1, [](const Shot&) { return std::optional<Pnt>(); });
    EXPECT_FALSE(defined(unreduced.verticalDifference)) << "a failed reduction is not a difference of 0";
}

namespace {

/// Station 1 at E 1000, N 5000, Z 100 oriented by a backsight shot to point 2, 100 m north at Z 100.
class CheckDialogs : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            CSvPnts& points = CSvPnts::instance();
            ASSERT_TRUE(points.StorePoint({.north = 5000, .east = 1000, .elev = 100, .name = u"1"_s}));
            ASSERT_TRUE(points.StorePoint({.north = 5100, .east = 1000, .elev = 100, .name = u"2"_s}));
            // The setup is filled in by reference on the shared traverse, with its three flags set
            // by hand, because no setup dialog runs here. The backsight reads 0 towards the north,
            // so circle readings equal azimuths in these tests.
            COrientate& setup = TraverseCtrl::instance().GetSetup();
            setup.SetOccupiedPoint(u"1"_s);
            setup.SetBacksightPoint(u"2"_s);
            setup.instrumentHeight = 1.5;
            setup.backsightShot = {.horizontal = 0, .zenith = 90, .slope = 100, .targetHeight = 1.5};
            setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
        });
    }

    /// The notes that the journal gained since the last call.
    QStringList newNotes()
    {
        const QStringList lines = QString::fromUtf8(projectFile(".raw")).split(u'\n');
        QStringList notes;
        for (const QString& line : lines.mid(m_seenLines))
            if (line.startsWith(u"--"))
                notes << line.trimmed();
        // Splitting text that ends in a line break leaves an empty last piece, which is not
        // counted: "a\nb\n" gives three pieces but two lines seen, so the next call starts at the
        // third line.
        m_seenLines = static_cast<int>(lines.size()) - 1;
        return notes;
    }

    // Hands the shot straight to the mode's handler on the user interface side, as if it had just
    // been measured. The mode must be in the table, since the lookup is dereferenced unchecked.
    void runMode(MeasureMode mode, const Shot& shot)
    {
        ui.run([mode, shot] { findMeasureMode(mode)->shot(TraverseCtrl::instance(), shot); });
    }

    int m_seenLines = 0;
};

} // namespace

// The reset writes the notes at once, so closing the dialog afterwards, by OK or by Escape, must
// not write them again; hence the counts of exactly 1.
TEST_F(CheckDialogs, ResetBacksightJournalsTheSetupAndTheNotesOnce)
{
    const Shot check{.horizontal = 0.01, .zenith = 90, .slope = 100.02, .targetHeight = 1.5};
    (void)newNotes();
    runMode(MeasureMode::CheckBacksight, check);
    ui.expectTitle("Check Backsight");
    // The circle differs from the backsight by 0.01 degrees, which is 36 seconds.
    EXPECT_EQ(ui.value("Difference"), "0°00'36\"");
    ui.tap("Reset Backsight");
    EXPECT_FALSE(ui.isEnabled("Backsight Reset"));
    ui.tap("OK");
    EXPECT_EQ(TraverseCtrl::instance().GetSetup().backsightShot, check);
    QStringList notes = newNotes();
    EXPECT_EQ(notes.count("--Check backsight"), 1);
    EXPECT_THAT(notes, Contains("--Backsight: reset to the check shot"));
    EXPECT_THAT(notes, Contains("--HD difference -0.020m"));

    // The same shot is now compared with itself as the backsight; closing without a reset is
    // journalled as well, as kept.
    runMode(MeasureMode::CheckBacksight, check);
    ui.tap("OK");
    EXPECT_THAT(newNotes(), Contains("--Backsight: kept"));

    // Leaving by Escape after a reset keeps the new backsight and the notes that the reset wrote, once.
    const Shot again{.horizontal = 0.02, .zenith = 90, .slope = 100.01, .targetHeight = 1.5};
    runMode(MeasureMode::CheckBacksight, again);
    ui.tap("Reset Backsight");
    ui.press(Qt::Key_Escape);
    EXPECT_EQ(TraverseCtrl::instance().GetSetup().backsightShot, again);
    notes = newNotes();
    EXPECT_EQ(notes.count("--Check backsight"), 1);
    EXPECT_THAT(notes, Contains("--Backsight: reset to the check shot"));
    // The distance is compared with the 100 m between points 1 and 2, not with the backsight just
    // replaced: 100 - 100.01 = -0.010, whereas the earlier shot of 100.02 would give +0.010.
    EXPECT_THAT(notes, Contains("--HD difference -0.010m"));
}

TEST_F(CheckDialogs, CheckShotJournalsEitherWayAndStoresOnlyWhenAccepted)
{
    // The pending point is what the shot is checked against. It bears the name 2 but lies at N
    // 5010, unlike the stored point 2 at N 5100, and the shot of 10.03 m north from N 5000 gives
    // 5010 - 5010.03 = -0.030.
    TraverseCtrl::instance().setPendingPoint(Pnt{.north = 5010, .east = 1000, .elev = 100, .name = u"2"_s});
    const Shot shot{.horizontal = 0, .zenith = 90, .slope = 10.03, .targetHeight = 1.5};
    const int before = CSvPnts::instance().GetPointCount();
    (void)newNotes();
    runMode(MeasureMode::CheckPoint, shot);
    ui.expectTitle("Check Shot");
    EXPECT_EQ(ui.value("dNorthing"), "-0.030m");
    // Cancel refuses the point but not the record: the comparison and the raw observation are
    // journalled, while the point count stays as it was.
    ui.tap("Cancel");
    const QStringList notes = newNotes();
    EXPECT_THAT(notes, Contains("--Check shot"));
    EXPECT_THAT(notes,
                Contains(QString("--Observation: HA 0°00'00\"  ZA 90°00'00\"  SD 10.030m  HR 1.500m")));
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), before);
    ui.closeAll();
}

// Averaging interrupts the check mode with a prompt of its own. The request for the next point to
// check must wait until the average is stored, or two prompts would compete for the same pick.
TEST_F(CheckDialogs, ACheckShotToBeAveragedAsksForTheNextPointOnlyOnceAveraged)
{
    TraverseCtrl& traverse = TraverseCtrl::instance();
    traverse.setPendingPoint(Pnt{.north = 5100, .east = 1000, .elev = 100, .name = u"2"_s});
    traverse.SetNextPointId(u"9"_s);
    runMode(MeasureMode::CheckPoint, {.horizontal = 0, .zenith = 90, .slope = 100.02, .targetHeight = 1.5});
    ui.expectTitle("Check Shot");
    ui.tap("Store");
    ui.choose("Store as", "Average");
    ui.tap("Store");
    // Reads the prompt afresh at each call, as it changes during the test. The cast to a reference
    // throws if the map is of another class, instead of yielding null.
    const auto prompt = [] { return dynamic_cast<KRVView&>(MapViewBase::instance()).promptText(); };
    EXPECT_EQ(prompt(), "Pick the point to average.");
    ui.type("Point", "2");
    ui.tap("OK");
    ui.expectTitle("* Point Averaging 2");
    ui.tap("Store Average");
    ui.tap("Store");
    // The mean of the stored N 5100 and the measured N 5100.02 is N 5100.01.
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"2"_s), Optional(IsAt(5100.01, 1000)));
    EXPECT_EQ(prompt(), "Pick the point to check.");
    EXPECT_TRUE(ui.shows("Take a tapped point at once"));
    ui.closeAll();
}

TEST(PlaneProjection, AnglesReachTheWallInFrontAndNeverBehind)
{
    // A wall running east-west 10 m north of the station, which reads azimuths.
    const Coord2 station{0, 0};
    const Coord2 west{10, -50};
    const Coord2 east{10, 50};
    // At azimuth 45 the wall 10 m north is met after 10 / cos 45 = 14.142 m in plan, and at zenith
    // 80 the sight has risen 14.142 / tan 80 = 2.494 m by then.
    const std::optional<Shot> ahead =
        ProjectShotToPlane({.horizontal = 45, .zenith = 80, .targetHeight = 1.5}, station, 0, west, east);
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(hdist(*ahead), 10 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(vdist(*ahead), 10 * std::sqrt(2.0) / std::tan(80 * M_PI / 180), 1e-9);
    // The sight ends on the wall itself, so the prism height passed in must not be carried into
    // the computed shot.
    EXPECT_EQ(ahead->targetHeight, 0);
    EXPECT_EQ(ahead->horizontal, 45);

    EXPECT_FALSE(ProjectShotToPlane({.horizontal = 180, .zenith = 80}, station, 0, west, east))
        << "the wall is behind the instrument";
    EXPECT_FALSE(ProjectShotToPlane({.horizontal = 90, .zenith = 80}, station, 0, west, east)) << "along it";
    // A sight this steep would meet the wall about 10 / tan 0.1 = 5730 m up, and gives no point.
    EXPECT_FALSE(ProjectShotToPlane({.horizontal = 0, .zenith = 0.1}, station, 0, west, east));
    // A reading of 90 with an orientation of -90 is azimuth 0, straight at the wall; the same
    // reading without orientation ran along it.
    EXPECT_TRUE(ProjectShotToPlane({.horizontal = 90, .zenith = 80}, station, -90, west, east))
        << "the orientation turns the circle reading";
}

namespace {

using ScreenChecks = CheckDialogs;

} // namespace

TEST_F(ScreenChecks, CheckBacksightAndCheckShot)
{
    // The zenith of 90.002 lowers the sight by about 3 mm over 100 m, so the pictured dialog has a
    // height difference to show besides those in angle and distance.
    runMode(MeasureMode::CheckBacksight,
            {.horizontal = 0.01, .zenith = 90.002, .slope = 100.02, .targetHeight = 1.5});
    ui.checkScreen("backsight");
    ui.tap("OK");
    TraverseCtrl::instance().setPendingPoint(Pnt{.north = 5010, .east = 1000, .elev = 100, .name = u"2"_s});
    runMode(MeasureMode::CheckPoint, {.horizontal = 0, .zenith = 90, .slope = 10.03, .targetHeight = 1.5});
    ui.checkScreen("shot");
    ui.tap("Cancel");
    ui.closeAll();
}

namespace {

/// A motorised GeoCOM instrument on a station of the job; its prism is in view.
class RobotSearches : public DriverTest {
protected:
    // Connects through the driver and then puts the job's setup on the traverse. Its assertion
    // leaves only this helper, not the test that called it.
    void connectRobot()
    {
        robot.switchCompensatorOff();
        driver.SelectModel(TsModel::TpsRobot, true);
        driver.SetPortSetting(LinkIndex::Primary, {.Port = 5});
        driver.SetPortSetting(LinkIndex::Secondary, {.Port = kNoPort});
        bool connected = false;
        ui.run([&] { connected = driver.Connect(); });
        // Connecting may bring up the levelling dialog, which has to be closed before the test's
        // own dialogs can be reached.
        if (ui.title() == "Level Instrument")
            ui.tap("OK");
        ASSERT_TRUE(connected);
        traverse.GetSetup() = job.setup;
        // Comes last, so that the commands sent while connecting do not count in the later look at
        // what was sent.
        robot.clearCommands();
    }

    /// Whether it locked on the prism, without a search in a window or a power search.
    void expectLockedWithoutSearching()
    {
        const QByteArrayList commands = robot.commands();
        // The commas on both sides make the request number match as a whole field, not as digits
        // inside a longer number.
        const auto sent = [&](const char* request) {
            return std::ranges::any_of(commands, [&](const QByteArray& c) { return c.contains(request); });
        };
        EXPECT_TRUE(sent(",9013,")) << "it locks on: " << commands.join(' ').toStdString();
        EXPECT_FALSE(sent(",9029,")) << "and, with the prism in view, needs no search window";
        EXPECT_FALSE(sent(",9051,"));
    }

    SimulatedTotalStation robot{SimulatedTotalStation::Protocol::GeoCom, 5};
    TraverseCtrl traverse;
};

} // namespace

TEST_F(RobotSearches, TurnedToTheBacksightForACheckItFirstTriesToLockOnThePrismInView)
{
    connectRobot();
    ui.run([&] { (void)CheckModes::SearchBacksightTarget(traverse); });
    ui.tap("Yes");
    // The commands are read only after the interface has settled; read earlier, a search sent late
    // would go unnoticed.
    ui.settle();
    expectLockedWithoutSearching();
}

TEST_F(RobotSearches, AfterASetupWhoseSearchRanItFindsThePrismAgain)
{
    connectRobot();
    // This is a reference, so the lines below fill the traverse's own working record, which has to
    // be ready before ApplySetup is called.
    structSetupRec& working = traverse.workingRecord();
    working.setup = job.setup;
    working.circle = CircleSetting::AsRead;
    // Marks the search as already run, the state in which applying the setup must still send the
    // lock-on request.
    traverse.SetSearchRan(true);
    bool applied = false;
    ui.run([&] { applied = traverse.ApplySetup(false, 0, SetupSource::Backsight); });
    ui.settle();
    EXPECT_TRUE(applied);
    expectLockedWithoutSearching();
}
