#include "ControlPair.h"
#include "instrument/ts/T2.h"
#include "measure/multiset/CMultiSetListDlg.h"
#include "measure/multiset/MultiSetSession.h"
#include "measure/multiset/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/SetupByMenu.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

#include <QApplication>

#include <cmath>

namespace {

using ScreenMultiSet = AppTest;

TEST_F(ScreenMultiSet, TargetListAndResults)
{
    bootWithProject();
    MultiSetSession& session = MultiSetSession::instance();
    session.ResetTargets(u"2"_s);
    session.AddObservation(u"2"_s, {0.0, 90.0, 100.0, 1.8});
    session.AddObservation(u"2"_s, {180.0010, 270.0, 100.0, 1.8});
    session.setup.backsightShot = {0.0, 90.0, 100.0, 1.8};
    session.setup.backsightSet = true;
    session.AddTarget(u"10"_s);
    session.AddObservation(u"10"_s, {359.9990, 89.9990, 50.002, 1.8});
    session.AddObservation(u"10"_s, {179.9995, 270.0030, 50.004, 1.8});
    session.select(1);
    ui.run([&] { CMultiSetListDlg(session).DoModal(); });
    ui.checkScreen(u"list"_s);
    ui.tap("Results");
    ui.checkScreen(u"results"_s);
    ui.tap("Cancel");
    ui.tap("Cancel");
    ui.answer("not stored", "Yes");
    EXPECT_EQ(session.openTargets(), 1);
}

// The angle from the backsight is the angle right, turned clockwise from the backsight's mean to the
// target's: 261°52'17" from a backsight read 0°00'00", and 270° from one read 100° to a target read 10°.
TEST_F(ScreenMultiSet, TheAngleFromTheBacksightIsTheAngleRight)
{
    bootWithProject();
    MultiSetSession& session = MultiSetSession::instance();
    struct Case {
        double backsight;
        double target;
        const char* shown;
    };
    const double day = 261 + 52 / 60.0 + 17 / 3600.0;
    for (const Case& c : {Case{0, day, "Angle from the backsight 261°52'17\""},
                          Case{100, 10, "Angle from the backsight 270°00'00\""}}) {
        SCOPED_TRACE(c.shown);
        session.ResetTargets(u"2"_s);
        session.AddObservation(u"2"_s, {c.backsight, 90.0, 100.0, 1.8});
        session.AddObservation(u"2"_s, {c.backsight + 180, 270.0, 100.0, 1.8});
        session.setup.backsightShot = {c.backsight, 90.0, 100.0, 1.8};
        session.setup.backsightSet = true;
        session.AddTarget(u"10"_s);
        session.AddObservation(u"10"_s, {c.target, 90.0, 50.0, 1.8});
        session.AddObservation(u"10"_s, {std::fmod(c.target + 180, 360.0), 270.0, 50.0, 1.8});
        session.select(1);
        ui.run([&] { CMultiSetListDlg(session).DoModal(); });
        ui.tap("Results");
        EXPECT_TRUE(ui.shows(c.shown)) << ui.texts().join(u'|').toStdString();
        ui.tap("Cancel");
        ui.tap("Cancel");
        ui.answer("not stored", "Yes");
    }
}

// Two sets in both faces, the second on a circle moved by 100 gon (readings in gon, as the day's notes give
// them), after the setup's backsight reading 0.0000: the backsight reads 0.0000 and 200.0006 on the first
// circle, 100.0000 and 300.0004 on the second, so the second reads 99.9999 gon more.
void observeTwoCircles(MultiSetSession& session)
{
    constexpr double kGon = 0.9;
    struct Reading {
        const char* target;
        double horizontal, zenith, slope;
    };
    const Reading day[] = {{"2", 0.0, 100.3501, 100.0015},      {"31", 250.0020, 98.0000, 80.001},
                           {"30", 100.0010, 99.5000, 50.002},   {"30", 300.0016, 300.4992, 50.000},
                           {"31", 50.0030, 302.0010, 80.003},   {"2", 200.0006, 299.6499, 100.0015},
                           {"2", 100.0000, 100.3500, 100.0016}, {"30", 200.0014, 99.5004, 50.001},
                           {"31", 350.0026, 98.0004, 80.002},   {"31", 150.0030, 302.0006, 80.002},
                           {"30", 0.0020, 300.4994, 50.001},    {"2", 300.0004, 299.6502, 100.0014}};
    session.ResetTargets(u"2"_s);
    session.setup.backsightShot = {0.0, 100.3501 * kGon, 100.0015, 0};
    session.setup.backsightSet = true;
    session.AddTarget(u"30"_s);
    session.AddTarget(u"31"_s);
    for (const Reading& r : day)
        ASSERT_TRUE(session.AddObservation(QString::fromLatin1(r.target),
                                           {r.horizontal * kGon, r.zenith * kGon, r.slope, 0}));
}

// Turned onto the first circle, target 30 reads 100.0010, 100.0016, 100.0015 and 100.0021 (mean 100.00155,
// deviation over n 0.00039051 gon), 31 250.0020, 250.0030, 250.0027, 250.0031 (mean 250.0027, 0.00043012),
// the backsight 0.0003 (0.00025495): 100.00125 and 250.0024 from it. A target at 300 degrees on a first
// circle and 40 on one 100 degrees on stays at 300 across north.
TEST(MultiSetCircles, SetsOnMovedCirclesAreTurnedOntoTheFirst)
{
    constexpr double kGon = 0.9;
    MultiSetSession& session = MultiSetSession::instance();
    observeTwoCircles(session);
    EXPECT_EQ(session.circlePositions(), 2);
    const std::vector<double> shifts = session.circleShifts();
    ASSERT_EQ(shifts.size(), 2U);
    EXPECT_NEAR(shifts[1], 99.9999 * kGon, 1e-9);
    struct Expected {
        int target;
        double mean, sigma;
    };
    for (const Expected& e : {Expected{0, 0.0003, 0.00025495}, Expected{1, 100.00155, 0.00039051},
                              Expected{2, 250.0027, 0.00043012}}) {
        MultiSetTarget& target = session.targets()[e.target];
        target.reduce(shifts);
        EXPECT_NEAR(target.mean.horizontal, e.mean * kGon, 1e-9) << e.target;
        EXPECT_NEAR(target.sigma.horizontal, e.sigma * kGon, 1e-8) << e.target;
    }
    EXPECT_NEAR(session.targets()[1].mean.zenith, 99.50045 * kGon, 1e-9);
    EXPECT_NEAR(session.targets()[1].mean.slope, 50.0010, 1e-9);

    session.ResetTargets(u"2"_s);
    session.AddTarget(u"40"_s);
    session.AddObservation(u"2"_s, {0, 90, 100, 0});
    session.AddObservation(u"40"_s, {300, 90, 100, 0});
    session.AddObservation(u"2"_s, {100, 90, 100, 0});
    session.AddObservation(u"40"_s, {40, 90, 100, 0});
    MultiSetTarget& acrossNorth = session.targets()[1];
    acrossNorth.reduce(session.circleShifts());
    EXPECT_NEAR(acrossNorth.mean.horizontal, 300, 1e-9);
    EXPECT_NEAR(acrossNorth.sigma.horizontal, 0, 1e-9);
}

// The results of 31 say that the sets were read on two circles and that the setup keeps its reading, and give
// the angle from the backsight, 250.0024 gon.
TEST_F(ScreenMultiSet, ResultsOfSetsOnTwoCircles)
{
    bootWithProject();
    GetUtility().project.angle = UnitAngle::Gon;
    GetUtility().project.anglePrecision = 4;
    MultiSetSession& session = MultiSetSession::instance();
    observeTwoCircles(session);
    session.select(2);
    ui.run([&] { CMultiSetListDlg(session).DoModal(); });
    ui.tap("Results");
    ui.checkScreen(u"circles"_s);
    EXPECT_TRUE(ui.shows(u"Angle from the backsight 250.0024gon"_s)) << ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(ui.shows(u"Read on 2 circle positions"_s));
    EXPECT_TRUE(ui.shows(u"keeps its backsight reading 0.0000gon"_s));
    EXPECT_FALSE(ui.shows(u"becomes its mean"_s));
    ui.tap("Cancel");
    ui.tap("Cancel");
    ui.answer("not stored", "Yes");
}

// A double tap on a target shows its results with each observation; one taken out of use no longer counts:
// the target read 10°00'00" in face one and 190°00'10" in face two means 10°00'05" from a backsight read
// 0°, and 10°00'00" with the face two reading left out.
TEST_F(ScreenMultiSet, AnObservationTakenOutOfUseLeavesTheMean)
{
    bootWithProject();
    MultiSetSession& session = MultiSetSession::instance();
    session.ResetTargets(u"2"_s);
    session.AddObservation(u"2"_s, {0.0, 90.0, 100.0, 1.8});
    session.AddObservation(u"2"_s, {180.0, 270.0, 100.0, 1.8});
    session.setup.backsightShot = {0.0, 90.0, 100.0, 1.8};
    session.setup.backsightSet = true;
    session.AddTarget(u"10"_s);
    session.AddObservation(u"10"_s, {10.0, 90.0, 50.0, 1.8});
    session.AddObservation(u"10"_s, {190.0 + 10 / 3600.0, 270.0, 50.0, 1.8});
    session.select(1);
    ui.run([&] { CMultiSetListDlg(session).DoModal(); });
    const auto angleShown = [&](const char* shown) {
        ui.tap("Results");
        EXPECT_TRUE(ui.shows(QString::fromUtf8(shown))) << ui.texts().join(u'|').toStdString();
        ui.tap("Cancel");
    };
    angleShown("Angle from the backsight 10°00'05\"");

    ui.doubleTap("10");
    CGridCtrl& observations = ui.grid();
    ASSERT_EQ(observations.GetRowCount(), 2);
    ASSERT_TRUE(observations.GetCheck(1, 0));
    ui.tap(*observations.viewport(), observations.visualRect(observations.model()->index(1, 0)).center());
    EXPECT_FALSE(observations.GetCheck(1, 0));
    EXPECT_TRUE(ui.shows(u"1 in face 1, 0 in face 2"_s));
    EXPECT_TRUE(ui.shows(u"Angle from the backsight 10°00'00\""_s)) << ui.texts().join(u'|').toStdString();
    ui.tap("Cancel");
    ui.tap("Cancel");
    ui.answer("not stored", "Yes");
}

// The set tolerances are kept in arc seconds and shown in the project's angle unit: 30" is 0.0093 gon.
TEST_F(ScreenMultiSet, TheSetToleranceIsShownInTheProjectsAngleUnit)
{
    bootWithProject();
    GetUtility().project.angle = UnitAngle::Gon;
    GetUtility().project.anglePrecision = 4;
    bool accepted = true;
    ui.run([&] { accepted = T2::instance().CheckShotTolerances(Text::MultiSetResultsTitle, 40, 0, 0); });
    ui.answer("The horizontal angle exceeds its tolerance (0.0093gon).", "No");
    EXPECT_FALSE(accepted);
}

} // namespace

namespace {

using MultiSetWorkflow = AppTest;

// Without a station set up, multi-set opens the setup first, and the backsight is measured with the sets:
// the stored point lies where the world has it.
TEST_F(MultiSetWorkflow, WithoutASetupTheSetsBeginWithOne)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    storeControlPair(ui, {5000, 1000, 100}, {5100, 1000, 100});
    station.standAt({5000, 1000, 100}, 1.5, 30);
    menu(QStringList{"Measure Modes", "Multi-Set"});
    ui.expectTitle("Occupy Point");
    ui.type("Occupied point", "1");
    ui.press(Qt::Key_Return);
    ui.type("Instrument height", "1.5");
    ui.type("Point", "2");
    ui.press(Qt::Key_Return);
    ui.tap("Observe"); // the setup goes on to the sets
    ui.expectTitle("Multi-Set");
    EXPECT_FALSE(TraverseCtrl::instance().GetSetup().IsOriented()) << "the setup waits for the sets";

    ui.tap("BS");
    ui.tap("Measure");
    station.sight({5100, 1000, 100}, 1.8);
    ui.tap("Measure");
    ui.type("Target", "10");
    ui.tap("Add");
    ui.tap("Measure");
    station.sight({5050, 1010, 101}, 1.8);
    ui.tap("Measure");
    ui.tap("Results");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    const std::optional<Pnt> stored = CSvPnts::instance().GetPointCoords(u"10"_s);
    ASSERT_THAT(stored, testing::Optional(IsAt(5050, 1010)));
    EXPECT_NEAR(stored->elev, 101, kTenthOfMillimetre);
    EXPECT_EQ(TraverseCtrl::instance().GetSetup().occupiedName, "1");
    ui.tap("Cancel");
}

} // namespace

namespace {

// From traverse station B (stored at Z 101 by the shot from 1), the backsight to 1 reads it 0.020 low: the
// multi-set backsight's reciprocal result re-stores B half way, at 101.010.
TEST_F(MultiSetWorkflow, TheBacksightsReciprocalHeightingReStoresTheLastStation)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    ProgramSettings::instance().traverseReciprocate = true;
    storeControlPair(ui, {5000, 1000, 100}, {4900, 1000, 100});
    station.standAt({5000, 1000, 100}, 1.5, 0);
    menu(QStringList{"Measure Modes", "Occupy Point"});
    setUpOnPoints(ui, station, u"1"_s, u"2"_s, {4900, 1000, 100}, 1.5, 1.8);
    station.sight({5100, 1000, 101}, 1.8);
    ui.tap("Measure");
    ui.choose("Store as", "Traverse");
    ui.type("Point", "B");
    ui.tap("Store");

    station.standAt({5100, 1000, 101}, 1.5, 0);
    menu(QStringList{"Measure Modes", "Station Setup", "Occupy Point"});
    ui.type("Instrument height", "1.5");
    ui.tap("OK");
    station.sight({5000, 1000, 100 - 0.020}, 1.8);
    ui.tap("Measure");
    ui.tap("Accept");

    menu(QStringList{"Measure Modes", "Multi-Set"});
    ui.answer("current setup", "Yes");
    ui.tap("BS");
    ui.tap("Results");
    ui.tap("Reciprocal");
    EXPECT_NEAR(CSvPnts::instance().GetPointCoords(u"B"_s)->elev, 101.010, kTenthOfMillimetre);
    EXPECT_FALSE(ui.isEnabled("Reciprocal")) << "once";
    ui.tap("Cancel");
    ui.tap("Cancel");
}

} // namespace

namespace {

// The robot led by its pole radio searches in a window while the list turns it, and as before once the list
// is left; another search mode is left alone, without a word.
// Enter after a typed id adds the target; an id taken already is refused and stays in the field to be typed
// over; a target chosen from the list clears it.
TEST_F(MultiSetWorkflow, EnterAddsTheTypedTargetAndATakenIdStays)
{
    bootWithProject();
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({1000, 2000, 10, u"7"_s}, {.role = SurveyRole::Control}));
    });
    MultiSetSession& session = MultiSetSession::instance();
    session.ResetTargets(u"2"_s);
    ui.run([&] { CMultiSetListDlg(session).DoModal(); });
    ui.type("Target", "10");
    ui.press(Qt::Key_Return);
    ASSERT_EQ(session.targets().size(), 2U);
    EXPECT_EQ(session.targets()[1].name, "10");
    EXPECT_EQ(ui.title(), "Multi-Set") << "still the list, not measuring";
    EXPECT_EQ(ui.value("Target"), "");

    for (const char* taken : {"10", "7"}) {
        ui.type("Target", taken);
        ui.press(Qt::Key_Return);
        ui.answer("already a project point or a target", "OK");
        EXPECT_EQ(session.targets().size(), 2U) << taken;
        EXPECT_EQ(ui.value("Target"), taken);
    }
    ui.tap("BS");
    EXPECT_EQ(ui.value("Target"), "");
    ui.tap("Cancel");
    ui.answer("not stored", "Yes");
}

// A new list holds the backsight alone and nothing chosen: Measure and Results wait, and the target's id is
// the first thing to type, also when the list comes back after a shot.
TEST_F(MultiSetWorkflow, WithNothingChosenTheTargetIdHasTheFocus)
{
    bootWithProject();
    MultiSetSession& session = MultiSetSession::instance();
    session.ResetTargets(u"2"_s);
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint({1000, 2000, 10, u"7"_s})); });
    for (int showing = 0; showing < 2; ++showing) {
        ui.run([&] { CMultiSetListDlg(session).DoModal(); });
        EXPECT_FALSE(ui.isEnabled("Measure"));
        EXPECT_FALSE(ui.isEnabled("Results"));
        EXPECT_EQ(ui.value("Target"), "") << showing;
        EXPECT_EQ(QApplication::focusWidget(), &ui.control("Target")) << showing;
        ui.tap("Next id");
        EXPECT_FALSE(ui.value("Target").isEmpty());
        ui.tap("Cancel");
    }
    session.select(0);
    ui.run([&] { CMultiSetListDlg(session).DoModal(); });
    EXPECT_TRUE(ui.isEnabled("Measure")) << "the backsight is measured again and again";
    EXPECT_TRUE(ui.isEnabled("Results"));
    ui.tap("Cancel");
}

TEST_F(MultiSetWorkflow, TurningSwitchesTheRadioLedSearchOfTheRobotToAWindow)
{
    bootWithProject();
    ASSERT_TRUE(T2::instance().SelectModel(TsModel::VarnetVR1));
    CProfileT2& profile = T2::instance().GetTsProfile();
    profile.search.Mode = SearchMode::RadioOnce;
    MultiSetSession& session = MultiSetSession::instance();
    session.ResetTargets(u"2"_s);
    ui.run([&] { CMultiSetListDlg(session).DoModal(); });
    ASSERT_TRUE(ui.isEnabled("Turn to the target"));
    ui.setChecked("Turn to the target", true);
    ui.answer("in a window", "Continue");
    EXPECT_EQ(profile.search.Mode, SearchMode::Window);
    ui.tap("Cancel");
    ui.answer("as it did before", "Continue");
    EXPECT_EQ(profile.search.Mode, SearchMode::RadioOnce);

    profile.search.Mode = SearchMode::PowerRight;
    ui.run([&] { CMultiSetListDlg(session).DoModal(); });
    EXPECT_TRUE(ui.isChecked("Turn to the target")) << "as it was left";
    ui.setChecked("Turn to the target", false);
    ui.setChecked("Turn to the target", true);
    EXPECT_EQ(ui.title(), "Multi-Set") << "no message";
    EXPECT_EQ(profile.search.Mode, SearchMode::PowerRight);
    ui.tap("Cancel");
}

// The list comes back after every shot with the robot still told to turn: the target 10 at N5050 E1010 Z101,
// seen from 1 (N5000 E1000 Z100, 1.5 high) with a 1.8 m prism, reads atan(10 / 50) = 11.30993 and
// 90 - atan(1.3 / 50.99020) = 88.53955 in face one, so that the next set turns to 191.30993 and 271.46045.
TEST_F(MultiSetWorkflow, TheRobotKeepsTurningToTheTargetsFromOneShotToTheNext)
{
    FakeClock clock;
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    robot.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(connectRobotOnPort(ui, 5));
    storeControlPair(ui, {5000, 1000, 100}, {5100, 1000, 100});
    robot.standAt({5000, 1000, 100}, 1.5, 0);
    menu(QStringList{"Measure Modes", "Occupy Point"});
    setUpOnPoints(ui, robot, u"1"_s, u"2"_s, {5100, 1000, 100}, 1.5, 1.8);

    menu(QStringList{"Measure Modes", "Multi-Set"});
    ui.answer("current setup", "Yes");
    ui.type("Target", "10");
    ui.tap("Add");
    ui.setChecked("Turn to the target", true);
    ui.tap("Measure");
    robot.sight({5050, 1010, 101}, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Multi-Set");
    EXPECT_TRUE(ui.isChecked("Turn to the target"));
    ui.tap("Measure");
    ui.settle();
    EXPECT_NEAR(robot.reading().horizontal, 191.30993, 1.0 / 3600);
    EXPECT_NEAR(robot.reading().zenith, 271.46045, 1.0 / 3600);
}

} // namespace
