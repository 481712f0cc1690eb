#include "DriverTest.h"

#include "instrument/ts/CLevelBubbleLogic.h"
#include "instrument/ts/CRotator.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kIrTracking = 4;

class GeoComRobot : public DriverTest {
protected:
    void connectRobot()
    {
        ASSERT_TRUE(connect(TsModel::TpsRobot));
        station.clearCommands();
    }

    /// The requests received since the last call, as "number:parameters".
    QByteArrayList requests()
    {
        QByteArrayList list = station.commands();
        for (QByteArray& command : list)
            command = command.mid(command.indexOf(',', 5) + 1);
        station.clearCommands();
        return list;
    }

    SimulatedTotalStation station{Protocol::GeoCom};
};

TEST_F(GeoComRobot, ConnectsAndMeasuresTheShot)
{
    ASSERT_TRUE(connect(TsModel::TpsRobot));
    EXPECT_TRUE(station.line().received().startsWith("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n"));
    EXPECT_THAT(requests(), ElementsAre("111:1", "0:", "2024:0", "5004:", "109:0", "5004:", "5035:", "5003:",
                                        "2008:0,1", "18005:0", "1004:0", "1059:0"));

    station.setFault(Fault::Split);
    const auto shot = driver.Measure();
    expectTheShot(shot);
    EXPECT_THAT(requests(), ElementsAre("2020:2", "17008:0", "2008:1,1", "2108:30000,1"));
    EXPECT_TRUE(driver.ReduceShot(*shot)->CompareCoords({4974.6302, 2037.9662, 100.8924}, 0.00005));

    driver.ReadTiltOnce();
    EXPECT_THAT(requests(), ElementsAre("5043:1", "2003:1", "5043:0"));
    EXPECT_NEAR(driver.GetTiltRecord().first * 3600, 10, 1e-3);
    EXPECT_NEAR(driver.GetTiltRecord().second * 3600, -5, 1e-3);

    driver.ReadBatteryLevel();
    utility.project.length = UnitLength::UsFoot;
    EXPECT_NEAR(driver.Measure()->slope, 149.8619, 0.00005);
    EXPECT_EQ(requests().first(), "2020:2") << "the battery query of another family is not sent";
}

// An instrument out of level by 12' is refused at a tolerance of 6'; with its compensator off it cannot tell
// its level, so the check lets the measurement go ahead, and both tilt texts say why there is no tilt.
TEST_F(GeoComRobot, WithItsCompensatorOffTheLevelIsNotChecked)
{
    connectRobot();
    CLevelBubbleLogic level;
    EXPECT_FALSE(level.IsCompensatorOn()) << "nothing is known before the first reading";
    station.setTilt(0.2, 0);
    driver.ReadTiltOnce();
    EXPECT_EQ(level.CheckLevel(), u"Out of level"_s);
    EXPECT_TRUE(level.IsCompensatorOn());

    station.switchCompensatorOff();
    driver.ReadTiltOnce();
    EXPECT_EQ(level.CheckLevel(), std::nullopt);
    EXPECT_FALSE(level.IsCompensatorOn());
    EXPECT_TRUE(level.HasValidData());
    EXPECT_FALSE(level.IsTiltAvailable());
    EXPECT_EQ(level.GetTiltTexts(), std::pair(u"Compensator Off"_s, u"Compensator Off"_s));
}

// The profile's tolerance in arc minutes holds from 1' to 6'; 0 is kept, any other value counts as 6'.
// 3' is 0.05°: 0.049° is level and 0.051° is not; 1' (0.0167°) refuses 0.049°; 0.5' and 6.5' become 6'
// (0.1°).
TEST_F(GeoComRobot, TheLevelToleranceHoldsFromOneToSixMinutes)
{
    connectRobot();
    const struct {
        double tolerance;
        double tilt;
        bool level;
    } cases[] = {{3, 0.049, true},   {3, 0.051, false},  {1, 0.049, false}, {1, 0.016, true},
                 {0.5, 0.049, true}, {6.5, 0.099, true}, {6.5, 0.11, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.tolerance << "' " << each.tilt << "°");
        driver.GetTsProfile().levelTolerance = each.tolerance;
        station.setTilt(each.tilt, 0);
        driver.ReadTiltOnce();
        EXPECT_EQ(CLevelBubbleLogic().CheckLevel() == std::nullopt, each.level);
    }
}

TEST_F(GeoComRobot, AFailedDistanceStaysFailedWhateverFollowsIt)
{
    connectRobot();
    expectTheShot(driver.Measure());
    station.line().setHandler([this](QByteArray& pending) {
        if (!pending.endsWith('\n'))
            return;
        const QByteArray number = std::exchange(pending, {}).split(',').value(1);
        station.line().send(
            number == "2108" ? "%R1P,0,2108:1292,2.159874038164,1.544689110067,45.678\r\n%R1P,0,6021:0,0\r\n"
                             : "%R1P,0," + number + ":0,0\r\n");
    });
    EXPECT_EQ(driver.Measure(), std::nullopt);
    EXPECT_EQ(driver.GetLastStatus(), (TsOutcome{TsStatus::NoDistance, 1292}));
    ui.run([this] { driver.ShowOperationError(); });
    ui.answer("No distance was measured. Check the aim and the target (instrument code 1292)");
}

TEST_F(GeoComRobot, NineSecondsOfSilenceShowTheLinkDownUntilItAnswersAgain)
{
    connectRobot();
    int changes = 0;
    QObject::connect(&driver, &T2::statusChanged, [&] { ++changes; });
    station.setFault(Fault::Silent);
    clock.waitUntil([] { return false; }, 100ms);
    clock.advance(9s);
    EXPECT_TRUE(eventually([this] { return !driver.CheckLink(); }));
    station.setFault(Fault::None);
    clock.advance(7s);
    EXPECT_TRUE(eventually([this] { return driver.CheckLink(); }));
    EXPECT_EQ(changes, 2);
}

TEST_F(GeoComRobot, AUserPrismIsDefinedAndARefusedOneFailsTheShot)
{
    connectRobot();
    CTargetCollection edited = driver.targets();
    edited.setCurrentIndex(TargetSide::Backsight,
                           edited.AddTarget({.Name = u"Mine"_s, .PrismConstant = -34.4}));
    driver.replaceTargets(edited);
    screens.side = TargetSide::Backsight;
    expectTheShot(driver.Measure());
    EXPECT_THAT(requests(), ElementsAre("2020:2", "17032:\"Mine\",-0.0344,1,\"Vantrel\"", "17030:9,\"Mine\"",
                                        "2008:1,1", "2108:30000,1"));

    station.failRequest(17030, 26);
    EXPECT_EQ(driver.Measure(), std::nullopt);
    EXPECT_FALSE(requests().contains("2108:30000,1"));
    EXPECT_THAT(driver.GetOperationErrorText()->text.toStdString(), HasSubstr("Target not available"));
}

TEST_F(GeoComRobot, TrackingNeverPassesAnOldDistanceForANewOne)
{
    connectRobot();
    driver.SetTracking(true);
    ASSERT_TRUE(driver.SetTargetType(kIrTracking, true));
    driver.SetBasicMeasureMode(true);
    ASSERT_TRUE(eventually([this] { return job.GetTscStat().trackingShot.IsDefined(); }));
    expectTheShot(driver.Measure());

    station.setFault(Fault::NoReturn);
    station.clearCommands();
    ASSERT_TRUE(eventually([this] { return station.commands().contains("%R1Q,2003,2003:1"); }));
    EXPECT_EQ(driver.Measure(), std::nullopt);
}

// In a mode in which the instrument measures by itself, a shot asked for without a lock searches first; the
// shot is the first reading after the lock, the prism's 45.678 m, not a failure for want of one.
TEST_F(GeoComRobot, AShotInTrackingModeWithoutALockSearchesAndTakesTheFirstReadingAfterIt)
{
    connectRobot();
    ASSERT_TRUE(driver.SetTargetType(kIrTracking, true));
    ASSERT_TRUE(driver.state().continuous) << "the station is set up";
    ASSERT_EQ(driver.GetTrackingMode(), TrackingState::Off);
    requests();
    std::optional<Shot> shot;
    ui.run([&] { shot = driver.Measure(); });
    expectTheShot(shot);
    const QByteArrayList sent = requests();
    EXPECT_TRUE(sent.indexOf("9013:") >= 0 && sent.indexOf("9013:") < sent.lastIndexOf("2117:"));
}

TEST_F(GeoComRobot, TurnsToAPointAndReportsAFailedTurn)
{
    connectRobot();
    job.setup.backsightShot.horizontal = 30;
    ASSERT_TRUE(driver.turnToPoint({5000, 2010, 99.7}));
    EXPECT_THAT(requests(), ElementsAre("18007:0", "9027:2.094395,1.570796,1,0,0"));

    station.failRequest(9027, 8704);
    EXPECT_FALSE(driver.TurnRelative(-130, 0));
    EXPECT_EQ(requests().last(), "9027:6.108652,1.570796,1,0,0");
    station.failRequest(2113, 1293);
    EXPECT_FALSE(driver.SetHorizontalAngle(0));
}

// Turning without 3D keeps the telescope's vertical angle: the instrument reads 88°30'15" (1.544689 rad), and
// only the horizontal angle turns to the point, which lies 5 m above the level of the last one.
TEST_F(GeoComRobot, TurningWithoutThreeDimensionsKeepsTheVerticalAngle)
{
    connectRobot();
    job.setup.backsightShot.horizontal = 30;
    ASSERT_TRUE(driver.turnToPoint({5000, 2010, 104.7}, true));
    EXPECT_EQ(requests().last(), "9027:2.094395,1.544689,1,0,0");
}

TEST_F(GeoComRobot, AJoystickReleaseRightAfterThePressStillStopsTheMotors)
{
    connectRobot();
    driver.MoveJoystick(JoystickDirection::Up, 4);
    driver.MoveJoystick(JoystickDirection::None, 0);
    driver.Disconnect();
    EXPECT_THAT(requests(), ElementsAre("18007:0", "6001:1", "6004:0.000000,-0.500000", "6002:0", "6001:2"));
}

TEST_F(GeoComRobot, TheRotatorSpeedsUpWhileHeldAndStopsOnRelease)
{
    connectRobot();
    driver.rotator().start(JoystickDirection::Right);
    for (int step = 0; step < 5; ++step)
        driver.rotator().Service();
    driver.rotator().stop();
    ASSERT_TRUE(eventually([this] { return !driver.rotator().IsActive(); }));
    driver.Disconnect();
    const QByteArrayList sent = requests();
    EXPECT_EQ(sent.count("6004:-0.060000,0.000000"), 3);
    EXPECT_EQ(sent.count("6004:-0.130000,0.000000"), 1);
    EXPECT_EQ(sent.last(), "6001:2");
}

TEST_F(GeoComRobot, AFailedPowerSearchStopsBacksOffAndLetsThePollsResume)
{
    connectRobot();
    station.sight(100, 90, 10);
    station.failRequest(9037, 8710);
    station.failRequest(9051, 8710);
    EXPECT_FALSE(driver.Search(SearchStart::Plain, nullptr, true));
    EXPECT_EQ(driver.GetLastStatus().status, TsStatus::SearchFailed);
    EXPECT_THAT(requests(), ElementsAre("18007:1", "9037:0.00,0.00,0", "18005:0", "18007:1", "9047:0,400",
                                        "9048:1", "9051:-1,1", "c", "18007:0", "2107:1", "18007:0",
                                        "9027:1.570796,1.570796,0,0,0"));

    driver.GetTsProfile().search.Mode = SearchMode::Remote;
    ui.run([this] { EXPECT_FALSE(driver.Search()); });
    ui.answer("does not suit", "Yes");
    EXPECT_EQ(screens.dialogs.back(), TsDialog::Search);

    station.failRequest(9037, 0);
    EXPECT_TRUE(driver.Search());
    EXPECT_TRUE(eventually([this] { return driver.GetTrackingMode() == TrackingState::Locked; }));
}

// With ATR on, a shot first fine-aims at the prism; an aiming the instrument reports as failed (8710, no
// prism found) gives no shot and is told as a prism not found.
TEST_F(GeoComRobot, WithAtrOnAShotFineAimsFirstAndAFailedAimingGivesNoShot)
{
    connectRobot();
    driver.SetAtr(true, nullptr);
    requests();
    expectTheShot(driver.Measure());
    const QByteArrayList sent = requests();
    const auto aimed = sent.indexOf("9037:0.07,0.07,0");
    ASSERT_GE(aimed, 0);
    EXPECT_LT(aimed, sent.indexOf("2108:30000,1")) << sent.join(' ').toStdString();

    station.failRequest(9037, 8710);
    EXPECT_EQ(driver.Measure(), std::nullopt);
    EXPECT_EQ(driver.GetLastStatus().status, TsStatus::SearchFailed);
    EXPECT_EQ(driver.GetLastStatus().code, 8710);
}

// This robot tracks in a measure program of its own: switching continuous on saves the user's program (2)
// and sets program 4; switching it off puts program 2 back.
TEST_F(GeoComRobot, TheTrackingRobotPutsTheUsersMeasureProgramBack)
{
    ASSERT_TRUE(connect(TsModel::IconRobot60));
    requests();
    driver.SetMeasureProgram(true);
    QByteArrayList sent = requests();
    ASSERT_GE(sent.indexOf("17018:"), 0);
    EXPECT_EQ(sent.indexOf("17019:4"), sent.indexOf("17018:") + 1);
    driver.SetMeasureProgram(false);
    sent = requests();
    EXPECT_TRUE(sent.contains("17019:2"));
    EXPECT_FALSE(sent.contains("17018:"));
}

// The lock-in was refused with 8711, more than one prism in view; the window search then found none (8710).
TEST_F(GeoComRobot, AFailedSearchAlsoSaysWhyTheInstrumentDidNotLockOn)
{
    connectRobot();
    driver.GetTsProfile().search.Mode = SearchMode::Window;
    station.failRequest(9013, 8711);
    station.failRequest(9029, 8710);
    EXPECT_FALSE(driver.Search());
    EXPECT_EQ(driver.GetLastStatus(), (TsOutcome{TsStatus::SearchFailed, 8710, 8711}));
    ui.run([this] { driver.ShowOperationError(); });
    ui.answer(
        "The prism was not found.\nBefore the search the instrument did not lock on: More than one prism "
        "was found (instrument code 8711).");
}

} // namespace
