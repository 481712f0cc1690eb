#include "HookedStore.h"
#include "instrument/link/PortTable.h"
#include "measure/setup/TraverseCtrl.h"
#include "support/Near.h"
#include "tsui/strip/CT2DialogBar.h"
#include "tsui/strip/InstrumentCommands.h"
#include "tsui/strip/ShotOffsets.h"

#include <QTimer>

namespace {

using testing::Optional;

class Strip : public DriverTest {
protected:
    Strip()
    {
        app.settings.defaultMeasureMode = MeasureMode::SideshotAuto;
        app.settings.pointIdRangeMin = u"1"_s;
        app.settings.pointIdRangeMax = u"9999"_s;
        traverse.GetSetup() = job.setup;
        ui.dock(strip, Qt::RightEdge);
    }

    /// Connected to the simulator, which stands where the job's station is.
    void connectStation()
    {
        station.standAt({5000, 2000, 100}, 1.5);
        station.switchCompensatorOff();
        ASSERT_TRUE(connect(TsModel::NorvikOnboard));
        ui.run([this] { strip.Initialize(); });
    }

    /// `robot`, a GeoCom instrument of `model` on port 5, stands where the job's station is and is chosen;
    /// connectChosen() connects it.
    void chooseGeoCom(SimulatedTotalStation& robot, ModelCode model)
    {
        robot.switchCompensatorOff();
        robot.standAt({5000, 2000, 100}, 1.5);
        driver.SelectModel(model, true);
        driver.SetPortSetting(LinkIndex::Primary, {.Port = 5});
        driver.SetPortSetting(LinkIndex::Secondary, {.Port = kNoPort});
    }
    /// The index of the 1100 family's target `name`, which the default targets hold.
    int target1100(const QString& name)
    {
        const std::optional<int> index = driver.targets().FindTarget(name, TargetFamily::Tps1100);
        EXPECT_TRUE(index) << name.toStdString();
        return index.value_or(-1);
    }
    /// The round prism (number 0) on the backsight and the 360 prism (number 3) on the foresight; the
    /// foresight's index.
    int roundPrismBackAnd360Fore()
    {
        const int prism360 = target1100(u"Leica 360 Prism"_s);
        driver.targets().setCurrentIndex(TargetSide::Backsight, target1100(u"Leica Round Prism"_s));
        driver.targets().setCurrentIndex(TargetSide::Foresight, prism360);
        return prism360;
    }

    void connectChosen()
    {
        bool connected = false;
        ui.run([&] { connected = driver.Connect(); });
        if (ui.title() == "Level Instrument")
            ui.tap("OK");
        ASSERT_TRUE(connected);
        ui.run([this] { strip.Initialize(); });
    }

    SimulatedTotalStation station;
    HookedStore points{job};
    TraverseCtrl traverse;
    CT2DialogBar strip;
};

TEST_F(Strip, MeasureNeedsALinkAndASetupAndStoresEachGoodShotOnce)
{
    ui.run([this] { strip.Initialize(); });
    EXPECT_FALSE(ui.shows("Measure")) << "not connected: only settings and connect";
    EXPECT_TRUE(ui.shows("Connect"));

    traverse.GetSetup().orientationSet = false;
    connectStation();
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::NotSetUp);
    EXPECT_FALSE(ui.isEnabled("Measure"));
    ui.run([this] { strip.OnMeasure(); });
    EXPECT_EQ(job.stored.size(), 1u) << "a disabled Measure refuses keys too";

    traverse.GetSetup().orientationSet = true;
    ui.run([this] { strip.Initialize(); });
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::SideshotAuto);
    EXPECT_TRUE(ui.shows("Sideshot (Auto)"));
    station.sight(45, 88, 50);
    points.whileStoring = [this] { strip.OnMeasure(); };
    ui.tap("Measure");
    ASSERT_EQ(job.stored.size(), 2u) << "a second Measure while the first one runs is ignored";
    const CgPoint& stored = job.stored.at(u"2"_s);
    EXPECT_THAT(stored.getPnt(), IsAt(5035.3338, 2035.3338));
    EXPECT_THAT(stored.getPnt(), HasElevation(101.4450));

    station.setFault(SimulatedTotalStation::Fault::NoReturn);
    clock.expireWaitsAfter(150ms);
    ui.tap("Measure");
    ui.answer("", "OK");
    clock.keepWaits();
    EXPECT_EQ(job.stored.size(), 2u) << "a failed shot stores nothing";
    EXPECT_FALSE(strip.isMeasuring());

    station.setFault(SimulatedTotalStation::Fault::Silent);
    ui.stopAtProgress();
    ui.tap("Measure");
    ui.tap("Cancel");
    ui.stopAtProgress(false);
    ui.settle();
    EXPECT_EQ(job.stored.size(), 2u) << "a cancelled shot stores nothing";
    EXPECT_FALSE(strip.isMeasuring());
    EXPECT_EQ(ui.title(), "") << "and says nothing";
}

TEST_F(Strip, PlainModesComeBackAfterAToolAndTheTemporaryHeightLastsOneShot)
{
    connectStation();
    ui.run([this] { strip.OnMeasureMode(MeasureMode::MeasureOnly); });
    EXPECT_TRUE(ui.shows("Measure Only"));
    strip.SetMeasureMode(MeasureMode::OccupyPoint);
    EXPECT_EQ(driver.targetSource(), TargetSource::Backsight);
    EXPECT_TRUE(ui.shows("Backsight (Dist)"));
    EXPECT_TRUE(ui.isEnabled("Measure")) << "a backsight needs no setup";

    ui.run([this] { strip.RestoreMeasureMode(); });
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::MeasureOnly);
    EXPECT_EQ(driver.targetSource(), TargetSource::Foresight);

    // A check of the backsight can be left from its options without measuring.
    strip.SetMeasureMode(MeasureMode::CheckBacksight);
    ui.run([this] { strip.OnModeOptions(); });
    ui.tap("End the Backsight Check");
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::MeasureOnly);
    EXPECT_EQ(driver.targetSource(), TargetSource::Foresight);

    driver.SetTargetSource(TargetSource::Temporary);
    station.sight(10, 90, 20);
    ui.tap("Measure");
    EXPECT_EQ(job.stored.size(), 1u) << "measure only stores nothing";
    EXPECT_EQ(driver.targetSource(), TargetSource::Foresight);
}

// Resection and multi-set each keep their own choice of angles only or angles and distance.
TEST_F(Strip, ResectionAndMultiSetEachKeepTheirShotKind)
{
    connectStation();
    strip.SetMeasureMode(MeasureMode::Resection);
    ui.run([this] { strip.OnModeOptions(); });
    ui.expectTitle("Resection");
    ui.tap("Angles Only");
    EXPECT_TRUE(ui.shows("Resection (Angles)"));
    strip.SetMeasureMode(MeasureMode::MultiSet);
    EXPECT_TRUE(ui.shows("Multi-Set (Dist)")) << "the resection's choice is not the multi-set's";
    ui.run([this] { strip.OnModeOptions(); });
    ui.tap("Angles Only");
    ui.run([this] { strip.OnModeOptions(); });
    ui.tap("Angles and Distance");
    strip.SetMeasureMode(MeasureMode::Resection);
    EXPECT_TRUE(ui.shows("Resection (Angles)"));
}

// The mode button of each tool mode: the first choice keeps the tool, the second opens its dialog afresh
// (Cancel there ends the tool, as when it was chosen) or ends the tool at once.
TEST_F(Strip, TheModeButtonOfAToolOffersItsOwnChoices)
{
    struct Case {
        MeasureMode mode;
        const char* title;
        const char* keep; ///< null: the only choice ends the tool
        const char* other;
        const char* dialog = nullptr; ///< null: `other` ends the tool at once
        const char* question = nullptr;
    };
    const Case cases[] = {
        {MeasureMode::HorizontalAngleOffset, "H. Angle Offset", "Angles Only", "Start Again",
         "Horizontal Angle Offset"},
        {MeasureMode::VerticalAngleOffset, "V. Angle Offset", "Angles Only", "Start Again", "Remote Height"},
        {MeasureMode::LineIntersection, "Line Intersection", "Angles and Distance", "Start Again",
         "Two Line Intersection"},
        {MeasureMode::LineAngleOffset, "Line Angle Offset", "Angles and Distance", "Start Again",
         "Line - Angle Offset"},
        {MeasureMode::LineDistanceOffset, "Line Distance Offset", "Angles and Distance", "Start Again",
         "Line - Distance Offset"},
        {MeasureMode::PerpendicularPoint, "Perpendicular Point", "Angles and Distance", "Start Again",
         "Perpendicular Point"},
        {MeasureMode::OccupyRoom, "Occupy Room", "Angles and Distance", "Start Again", "Occupy Room",
         "Replace that setup"},
        {MeasureMode::Benchmark, "Benchmark", "Angles and Distance", "End Benchmark"},
        {MeasureMode::MoveInstrument, "Move Instrument", "Measure the New Station", "End Move Instrument"},
        {MeasureMode::ReferenceLine, "Reference Line", nullptr, "End Reference Line"},
    };
    connectStation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ui.run([this] { strip.OnMeasureMode(MeasureMode::MeasureOnly); });
        strip.SetMeasureMode(c.mode);
        if (c.keep) {
            ui.run([this] { strip.OnModeOptions(); });
            ui.expectTitle(c.title);
            EXPECT_TRUE(ui.shows(c.other));
            ui.tap(c.keep);
            EXPECT_EQ(strip.GetMeasureMode(), c.mode);
        }
        ui.run([this] { strip.OnModeOptions(); });
        ui.expectTitle(c.title);
        ui.tap(c.other);
        if (c.question)
            ui.answer(c.question, "Yes");
        if (c.dialog) {
            ui.expectTitle(c.dialog);
            EXPECT_EQ(strip.GetMeasureMode(), c.mode);
            ui.tap("Cancel");
        }
        EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::MeasureOnly);
        EXPECT_EQ(driver.targetSource(), TargetSource::Foresight);
        EXPECT_TRUE(ui.shows("Measure Only"));
    }
}

// The backsight's mode button chooses what the backsight shot measures, or cancels the setup; the check
// shot's ends the check shots. Either way out comes back to the mode that ran before.
TEST_F(Strip, TheBacksightAndCheckShotModeButtonsChooseTheShotOrEndTheStep)
{
    connectStation();
    ui.run([this] { strip.OnMeasureMode(MeasureMode::MeasureOnly); });
    strip.SetMeasureMode(MeasureMode::OccupyPoint);
    for (const auto& [choice, kind] :
         {std::pair{"Angles Only", ShotKind::Angles}, {"Angles and Distance", ShotKind::Distance}}) {
        ui.run([this] { strip.OnModeOptions(); });
        ui.expectTitle("Backsight");
        ui.tap(choice);
        EXPECT_EQ(strip.backsightKind(), kind) << choice;
        EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::OccupyPoint);
    }
    for (const auto& [mode, title, end] : {std::tuple{MeasureMode::OccupyPoint, "Backsight", "Cancel Setup"},
                                           {MeasureMode::CheckPoint, "Check Shot", "End the Check Shots"}}) {
        SCOPED_TRACE(title);
        strip.SetMeasureMode(mode);
        ui.run([this] { strip.OnModeOptions(); });
        ui.expectTitle(title);
        ui.tap(end);
        ui.settle();
        EXPECT_EQ(ui.title(), "");
        EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::MeasureOnly);
    }
}

// A tool chosen while another runs, and cancelled as its dialog opens, leaves the running one in force.
TEST_F(Strip, AToolCancelledAsItOpensGoesBackToTheModeThatRan)
{
    const std::pair<MeasureMode, const char*> tools[] = {
        {MeasureMode::HorizontalAngleOffset, "Horizontal Angle Offset"},
        {MeasureMode::LineIntersection, "Two Line Intersection"},
    };
    connectStation();
    for (const auto& [tool, dialog] : tools) {
        SCOPED_TRACE(dialog);
        strip.SetMeasureMode(MeasureMode::Resection);
        ui.run([this, tool] { strip.OnMeasureMode(tool); });
        ui.expectTitle(dialog);
        ui.tap("Cancel");
        EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::Resection);
        EXPECT_TRUE(ui.shows("Resection (Dist)"));
    }
}

// An instrument of the older GeoCom family applies the prism constant itself and is told the EDM mode only
// when it changes. With the round prism (number 0) on the backsight and the 360 prism (number 3, 23.1 mm)
// on the foresight, each side's prism number must reach it before that side's distance: the check of the
// backsight selects 0 ("%R1Q,17008,17008:0"), and the side shot after it 3 ("%R1Q,17008,17008:3").
// A backsight that gave no distance is measured again in the same mode: the shot that follows is still to the
// backsight's target, 1.2 high, and not to the foresight's 1.8 that a failed shot hands the driver back to.
TEST_F(Strip, ABacksightMeasuredAgainAfterAFailedShotKeepsItsTargetHeight)
{
    connectStation();
    CTargetCollection& targets = driver.targets();
    targets.setCurrentIndex(TargetSide::Backsight, targets.currentIndex(TargetSide::Foresight) == 0 ? 1 : 0);
    driver.SetTargetHeight(1.2, TargetSource::Backsight);
    driver.SetTargetHeight(1.8, TargetSource::Foresight);
    ui.run([this] { strip.SetMeasureMode(MeasureMode::CheckBacksight); });
    std::vector<double> heights;
    QObject::connect(&strip, &CT2DialogBar::shotShown,
                     [&heights](const Shot& shot) { heights.push_back(shot.targetHeight); });

    station.setFault(SimulatedTotalStation::Fault::NoReturn);
    clock.expireWaitsAfter(150ms);
    ui.tap("Measure");
    ui.answer("", "OK");
    clock.keepWaits();
    EXPECT_EQ(driver.targetSource(), TargetSource::Backsight)
        << "the mode's side comes back for the next shot";

    station.setFault(SimulatedTotalStation::Fault::None);
    station.sight(45, 88, 50);
    ui.tap("Measure");
    ui.expectTitle("Check Backsight");
    EXPECT_TRUE(ui.shows("HR 1.200m"));
    ui.tap("OK");
    EXPECT_THAT(heights, testing::ElementsAre(testing::DoubleNear(1.2, 1e-9)));
}

// A robot that takes part in auto-location is still a total station: its failed shot is told under that
// name, not under the locating instrument's.
TEST_F(Strip, ARobotsFailedShotIsToldAsTheTotalStations)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::TpsRobot);
    connectChosen();
    ASSERT_TRUE(driver.SupportsAutoLocation());
    robot.setFault(SimulatedTotalStation::Fault::NoReturn);
    clock.expireWaitsAfter(150ms);
    ui.tap("Measure");
    ui.expectTitle("Total Station");
    ui.tap("OK");
    clock.keepWaits();
}

TEST_F(Strip, EachSideMeasuresWithItsOwnPrism)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::Tps1100);
    roundPrismBackAnd360Fore();
    ASSERT_NO_FATAL_FAILURE(connectChosen());
    ASSERT_EQ(strip.GetMeasureMode(), MeasureMode::SideshotAuto);

    // The prism number last sent before the last distance measured.
    const auto prismOfLastDistance = [&robot]() -> QByteArray {
        QByteArray prism = "none sent";
        QByteArray ofDistance = "no distance";
        for (const QByteArray& command : robot.commands()) {
            if (command.startsWith("%R1Q,17008,17008:"))
                prism = command;
            if (command.startsWith("%R1Q,2008,"))
                ofDistance = prism;
        }
        return ofDistance;
    };

    robot.sight(10, 90, 20);
    ui.run([this] { strip.SetMeasureMode(MeasureMode::MeasureOnly); });
    ui.tap("Measure");
    EXPECT_EQ(prismOfLastDistance(), "%R1Q,17008,17008:3");

    ui.run([this] { strip.SetMeasureMode(MeasureMode::CheckBacksight); });
    robot.sight(0, 90, 100);
    ui.tap("Measure");
    ui.expectTitle("Check Backsight");
    ui.tap("OK");
    EXPECT_EQ(prismOfLastDistance(), "%R1Q,17008,17008:0") << robot.commands().join(' ').toStdString();
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::MeasureOnly);

    ui.run([this] { strip.SetMeasureMode(MeasureMode::SideshotAuto); });
    robot.sight(45, 88, 50);
    ui.tap("Measure");
    EXPECT_EQ(prismOfLastDistance(), "%R1Q,17008,17008:3") << robot.commands().join(' ').toStdString();
    EXPECT_EQ(job.stored.size(), 2u);

    robot.clearCommands();
    ui.run([this] { strip.SetMeasureMode(MeasureMode::Sideshot); });
    for (const QByteArray& command : robot.commands())
        EXPECT_FALSE(command.contains("17008")) << "the same side sends nothing again";
}

// The target keys change the prism of the side that the mode measures: during a backsight check the
// backsight's. The Tps1100 family's mini prism is number 1 with 17.5 mm ("%R1Q,17008,17008:1"), so the
// backsight's prism offset becomes 0.0175 m, and the foresight keeps the 360 prism.
TEST_F(Strip, ATargetKeyChangesThePrismOfTheSideBeingMeasured)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::Tps1100);
    CTargetCollection& targets = driver.targets();
    const int prism360 = roundPrismBackAnd360Fore();
    const int mini = target1100(u"Leica Mini Prism"_s);
    connectChosen();
    int miniKey = 0;
    while (targets.GetVisibleTargetIndex(miniKey, TargetFamily::Tps1100) != mini)
        ASSERT_LT(++miniKey, 12);

    ui.run([this] { strip.SetMeasureMode(MeasureMode::CheckBacksight); });
    robot.clearCommands();
    bool selected = false;
    ui.run([&] { selected = strip.commands().selectTarget(miniKey); });
    EXPECT_TRUE(selected);
    EXPECT_EQ(driver.targets().currentIndex(TargetSide::Backsight), mini);
    EXPECT_EQ(driver.targets().currentIndex(TargetSide::Foresight), prism360);
    EXPECT_DOUBLE_EQ(driver.GetTsProfile().backsightPrismOffset, 0.0175);
    EXPECT_THAT(robot.commands(), testing::Contains("%R1Q,17008,17008:1"))
        << robot.commands().join(' ').toStdString();

    robot.clearCommands();
    ui.run([&] { selected = strip.commands().selectTarget(miniKey); });
    EXPECT_TRUE(selected);
    EXPECT_THAT(robot.commands(), testing::IsEmpty()) << "the same target again sends nothing";

    ui.run([this] { strip.SetMeasureMode(MeasureMode::SideshotAuto); });
    ui.run([&] { selected = strip.commands().selectTarget(miniKey); });
    EXPECT_EQ(driver.targets().currentIndex(TargetSide::Foresight), mini);
    EXPECT_DOUBLE_EQ(driver.GetTsProfile().foresightPrismOffset, 0.0175);
    ui.run([&] { selected = strip.commands().selectTarget(12); });
    EXPECT_FALSE(selected);
}

// The tracking key has no button whose state it could take: each press turns the measure program the
// other way, and only while the station is set up.
TEST_F(Strip, TheTrackingKeySwitchesTheMeasureProgramEachTime)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::TpsRobot);
    connectChosen();
    ASSERT_TRUE(driver.HasMeasureProgramCommands() && driver.IsStationSetUp());

    for (const bool on : {true, false}) {
        ui.run([this] { strip.commands().switchTrackingProgram(); });
        EXPECT_EQ(driver.state().continuous, on);
    }
    traverse.GetSetup() = {};
    ui.run([this] { strip.commands().switchTrackingProgram(); });
    EXPECT_FALSE(driver.state().continuous) << "not without a setup";

    ASSERT_TRUE(driver.IsMotorised());
    ui.run([this] { strip.commands().openJoystick(); });
    ui.expectTitle("Joystick");
    ui.closeAll();
}

// The tracking button of a robot with a measure program runs that program while it is checked; on another
// model it only keeps the map on the prism.
TEST_F(Strip, TheTrackingButtonRunsTheMeasureProgramOrFollowsThePrism)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::TpsRobot);
    connectChosen();
    ASSERT_TRUE(driver.HasMeasureProgramCommands());
    for (const bool on : {true, false}) {
        ui.tap("Trk");
        EXPECT_EQ(driver.state().continuous, on);
        EXPECT_FALSE(driver.followsPrism());
    }

    driver.Disconnect();
    connectStation();
    ASSERT_FALSE(driver.HasMeasureProgramCommands());
    for (const bool on : {true, false}) {
        ui.tap("Tracking");
        EXPECT_EQ(driver.followsPrism(), on);
        EXPECT_FALSE(driver.state().continuous);
    }
}

// With the link down the strip offers the instrument and a connection; a connection made is noted in the
// journal, one refused is not. The instrument button, with nothing linked to set, chooses the instrument.
TEST_F(Strip, TheConnectButtonNotesOnlyAConnectionMade)
{
    ui.run([this] { strip.Initialize(); });
    ui.tap("Instrument");
    EXPECT_THAT(app.toolsRun, testing::ElementsAre(Tool::SelectInstrument));
    ASSERT_TRUE(ui.shows("Connect"));
    for (const auto& [connects, notes] : {std::pair{false, 0}, {true, 1}}) {
        app.connects = connects;
        ui.tap("Connect");
        EXPECT_EQ(app.instrumentNotes, notes) << connects;
    }
}

// The strip's Settings open the instrument's menu, and each of its dialogs opens from there.
TEST_F(Strip, TheSettingsButtonOpensEachInstrumentDialog)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::TpsRobot);
    connectChosen();
    for (const auto& [item, title] : {std::pair{"Turn to Angle", "Turn to Angle"},
                                      {"EDM Settings", "EDM Settings"},
                                      {"Tolerances", "Measurement Tolerances"},
                                      {"Search Settings", "Search Settings"}}) {
        SCOPED_TRACE(item);
        ui.tap("Settings");
        ui.expectTitle("Instrument Settings");
        ui.tap(item);
        ui.expectTitle(title);
        ui.closeAll();
    }
    // An instrument whose corrections the controller sets offers them too.
    ui.run([this] { driver.Disconnect(); });
    connectStation();
    ui.tap("Settings");
    ui.tap("Corrections and Display");
    ui.expectTitle("Corrections and Display");
    ui.closeAll();
}

// The laser pointer and guide light keys switch the robot's each time; the level key opens the bubble.
TEST_F(Strip, TheSwitchKeysTurnTheLightsEachTimeAndTheLevelKeyOpensTheBubble)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::TpsRobot);
    connectChosen();
    ASSERT_TRUE(driver.HasLaserPointer() && driver.HasGuideLight());
    InstrumentCommands& keys = strip.commands();
    for (const bool on : {true, false}) {
        ui.run([&] { keys.toggleLaserPointer(); });
        EXPECT_EQ(driver.GetLaserPointerState(), on);
        ui.run([&] { keys.toggleGuideLight(); });
        EXPECT_EQ(driver.state().guideLightOn, on);
    }
    ui.run([&] { keys.openLevel(); });
    ui.expectTitle("Level Instrument");
    ui.closeAll();
}

// The target button opens the manager on the foresight's list. A target chosen there is the one measured to,
// and puts out a laser pointer that a prism mode does not use; Cancel changes neither.
TEST_F(Strip, ATargetChosenFromTheStripIsAppliedAndPutsOutThePointer)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::TpsRobot);
    connectChosen();
    // The robot's own family's targets, which its manager lists.
    const auto target = [this](const QString& name) {
        return driver.targets().FindTarget(name, driver.GetTargetFamily()).value_or(-1);
    };
    const int round = target(u"Leica Round Prism"_s);
    const int prism360 = target(u"Leica 360 Prism"_s);
    ASSERT_TRUE(round >= 0 && prism360 >= 0);
    driver.targets().setCurrentIndex(TargetSide::Foresight, round);
    ui.run([this] { strip.Initialize(); });
    const auto targetButton = [this]() -> QWidget& {
        for (QAbstractButton* button : strip.findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text().startsWith(u"HT:"_s))
                return *button;
        ADD_FAILURE() << "no target button";
        return strip;
    };
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed);
        ui.run([this] { driver.SetLaserPointer(true); });
        ASSERT_FALSE(driver.IsReflectorlessMode(driver.GetEdmModeIndex()));
        ui.tap(targetButton());
        ui.expectTitle("Target Manager");
        ui.tap(ui.control("Target"));
        ui.tap("Leica 360 Prism");
        ui.tap(confirmed ? "OK" : "Cancel");
        EXPECT_EQ(ui.title(), "");
        EXPECT_EQ(driver.targets().currentIndex(TargetSide::Foresight), confirmed ? prism360 : round);
        EXPECT_EQ(driver.GetLaserPointerState(), !confirmed);
    }
}

// With the level checked before each shot, an instrument tilted 0.2° asks first: Continue measures as it
// stands, Yes opens the bubble and measures after it. Level, it measures without a word.
TEST_F(Strip, AnInstrumentOutOfLevelAsksBeforeItMeasures)
{
    station.standAt({5000, 2000, 100}, 1.5);
    driver.GetTsProfile().checkLevel = true;
    useModel(TsModel::NorvikOnboard);
    bool connected = false;
    ui.run([&] { connected = driver.Connect(); });
    if (ui.title() == "Level Instrument")
        ui.tap("OK");
    ASSERT_TRUE(connected);
    ui.run([this] { strip.Initialize(); });
    station.sight(45, 88, 50);
    std::size_t stored = job.stored.size();

    station.setTilt(0.2, 0.0);
    for (const char* answer : {"Continue", "Yes"}) {
        SCOPED_TRACE(answer);
        ui.tap("Measure");
        ui.answer(u"out of level"_s, QString::fromLatin1(answer));
        if (QByteArray(answer) == "Yes") {
            ui.expectTitle("Level Instrument");
            ui.tap("OK");
        }
        ++stored;
        ui.waitUntil([&] { return job.stored.size() == stored; }, u"the shot stored"_s);
    }

    station.setTilt(10.0 / 3600, -5.0 / 3600);
    ui.tap("Measure");
    ++stored;
    ui.waitUntil([&] { return job.stored.size() == stored; }, u"the shot stored"_s);
    EXPECT_EQ(ui.title(), "");
}

// An instrument that sends its tilt by itself once in level mode is checked the same way: the strip waits for
// both axes before it judges the level. Tilted 12', it asks; at 10", it measures at once.
TEST_F(Strip, AnInstrumentThatSendsItsTiltInLevelModeIsCheckedBeforeItMeasures)
{
    ScriptedPeer instrument;
    ASSERT_TRUE(succeeded(PortTable::assign(5, instrument.devicePath())));
    QByteArray tilt = "X_leveling_ 0\xDF 12' 00\"\r\nY_leveling_ 0\xDF 00' 00\"\r\n";
    instrument.setHandler([&](QByteArray& pending) {
        while (!pending.isEmpty()) {
            const qsizetype end = pending.indexOf('\n');
            const QByteArray command = pending.left(end < 0 ? pending.size() : end + 1);
            pending.remove(0, command.size());
            if (command.startsWith("03900"))
                instrument.send("123456\r\n");
            else if (command.startsWith("0202"))
                instrument.send("HHD123.45.060VVD088.30.15SLM45.678BAT3\r\n");
            else if (command.startsWith("02222")) // level mode on: the axes follow by themselves
                instrument.send(tilt);
            else if (!command.startsWith("+00"))
                instrument.send("i\r\n");
        }
    });
    clock.expireWaitsAfter(1s); // the prism constant is not answered
    driver.GetTsProfile().checkLevel = true;
    driver.SelectModel(TsModel::NorvikN20, true);
    driver.SetPortSetting(LinkIndex::Primary, {.Port = 5, .Baud = 9600});
    connectChosen();
    ui.run([this] { strip.OnMeasureMode(MeasureMode::SideshotAuto); });
    std::size_t stored = job.stored.size();

    ui.tap("Measure");
    ui.answer(u"out of level"_s, u"Continue"_s);
    ui.waitUntil([&] { return job.stored.size() == stored + 1; }, u"the shot stored"_s);
    EXPECT_TRUE(instrument.received().contains("02210\n02222\n")) << "level mode on";
    EXPECT_TRUE(instrument.received().contains("s02211\n")) << "and off again";

    instrument.locked([&] { tilt = "X_leveling_ 0\xDF 00' 10\"\r\nY_leveling_ -0\xDF 00' 10\"\r\n"; });
    ui.tap("Measure");
    ui.waitUntil([&] { return job.stored.size() == stored + 2; }, u"the level shot stored"_s);
    EXPECT_EQ(ui.title(), "");
}

TEST_F(Strip, TheJoystickKeyNeedsMotors)
{
    connectStation();
    ASSERT_FALSE(driver.IsMotorised());
    ui.run([this] { strip.commands().openJoystick(); });
    EXPECT_EQ(ui.title(), "");
}

TEST_F(Strip, TheDemoMeasuresWhatIsKeyedIn)
{
    app.settings.instrumentType = InstrumentType::TotalStationDemo;
    driver.SelectModel(TsModel::Manual);
    ui.run([this] { ASSERT_TRUE(driver.Connect()); });
    ui.run([this] { strip.Initialize(); });
    ui.run([this] { strip.OnMeasureMode(MeasureMode::MeasureOnly); });
    ui.tap("Measure");
    ui.expectTitle("Manual Shot");
    ui.type("Horizontal angle", "45");
    ui.type("Zenith angle", "88");
    ui.type("Slope distance", "50");
    ui.tap("OK");
    EXPECT_NEAR(strip.shot().horizontal, 45, 1e-9);
    EXPECT_NEAR(strip.shot().slope, 50, 1e-9);
    EXPECT_EQ(job.stored.size(), 1u) << "measure only stores nothing";
}

// In the staking mode Measure only measures: the stake strip takes the shot as it is shown, and stores from
// its own Store. A single EDM mode (IR Standard) wants the single program and the robot's tracking mode (IR
// Tracking) the continuous one; each switch is given a second, and none is made when the program agrees. The
// shot sighted at 45°, 88°, 50 m is kept in the station record for the store; a failed one leaves none.
TEST_F(Strip, StakingMeasuresInTheProgramOfTheEdmModeAndKeepsTheShotForTheStore)
{
    constexpr int kIrStandard = 0;
    constexpr int kIrTracking = 4;
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::TpsRobot);
    ASSERT_NO_FATAL_FAILURE(connectChosen());
    strip.SetMeasureMode(MeasureMode::Stakeout);
    const Shot& kept = traverse.GetTscStat().stakeShot;

    ui.run([this] {
        ASSERT_TRUE(driver.SetTargetType(kIrStandard, true));
        driver.SetMeasureProgram(true);
    });
    robot.sight(45, 88, 50);
    auto before = clock.elapsed();
    ui.tap("Measure");
    EXPECT_FALSE(driver.state().continuous);
    EXPECT_GE(clock.elapsed() - before, 1000ms);
    EXPECT_NEAR(kept.horizontal, 45, 1e-6);
    EXPECT_NEAR(kept.zenith, 88, 1e-6);
    EXPECT_NEAR(kept.slope, 50, 1e-4);
    EXPECT_EQ(job.stored.size(), 1u) << "Measure stores nothing while staking";

    // The program already agrees: no switch, and no second's wait.
    robot.sight(90, 91, 20);
    before = clock.elapsed();
    ui.tap("Measure");
    EXPECT_LT(clock.elapsed() - before, 1000ms);
    EXPECT_NEAR(kept.horizontal, 90, 1e-6);
    EXPECT_NEAR(kept.slope, 20, 1e-4);

    robot.setFault(SimulatedTotalStation::Fault::NoReturn);
    clock.expireWaitsAfter(150ms);
    ui.tap("Measure");
    ui.answer("", "OK");
    clock.keepWaits();
    EXPECT_FALSE(defined(kept.horizontal) || defined(kept.zenith) || defined(kept.slope))
        << "a failed shot leaves no staking shot to store";
    robot.setFault(SimulatedTotalStation::Fault::None);

    ui.run([this] {
        ASSERT_TRUE(driver.SetTargetType(kIrTracking, true));
        driver.SetMeasureProgram(false);
    });
    before = clock.elapsed();
    ui.tap("Measure");
    EXPECT_TRUE(driver.state().continuous);
    EXPECT_GE(clock.elapsed() - before, 1000ms);
    EXPECT_EQ(job.stored.size(), 1u);
}

// A link lost while staking keeps the strip staking; the link coming back starts it again in the plain mode.
TEST_F(Strip, ALinkLostWhileStakingKeepsTheStakingModeUntilItComesBack)
{
    connectStation();
    strip.SetMeasureMode(MeasureMode::Stakeout);
    ui.run([this] {
        driver.Disconnect();
        strip.OnLinkChanged();
    });
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::Stakeout);

    ui.run([this] {
        ASSERT_TRUE(driver.Connect());
        strip.OnLinkChanged();
    });
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::SideshotAuto);

    // A link lost in another mode starts the strip in the plain mode.
    ui.run([this] {
        driver.Disconnect();
        strip.OnLinkChanged();
    });
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::SideshotAuto);
}

TEST(OffsetShot, MoveThePointAsSeenFromTheInstrument)
{
    // A level shot of 10 m due north (circle 0) from a station at the origin.
    struct Case {
        const char* what;
        Shot shot;
        OffsetDistances offsets;
        double north, east, rise;
    };
    const Case cases[] = {
        {"forward", {0, 90, 10}, {.forward = 2}, 12, 0, 0},
        {"right", {0, 90, 10}, {.right = 10}, 10, 10, 0},
        {"left and up", {90, 90, 10}, {.right = -4, .up = 3}, 4, 10, 3},
        {"behind the instrument", {0, 90, 10}, {.forward = -14, .right = 2}, -4, 2, 0},
        {"face two", {180, 270, 10}, {.forward = 2, .up = 1}, 12, 0, 1},
    };
    for (const Case& c : cases) {
        const std::optional<Shot> moved = offsetShot(c.shot, c.offsets);
        ASSERT_TRUE(moved) << c.what;
        const Pnt point = calc_pt(*moved, {.occupied = {0, 0, 0}});
        EXPECT_NEAR(point.north, c.north, 1e-9) << c.what;
        EXPECT_NEAR(point.east, c.east, 1e-9) << c.what;
        EXPECT_NEAR(vdist(*moved), c.rise, 1e-9) << c.what;
        EXPECT_EQ(moved->zenith > 180, c.shot.zenith > 180) << c.what << " keeps its face";
    }
    EXPECT_FALSE(offsetShot({0, 90, 10}, {.forward = -10})) << "the point is the instrument";
    EXPECT_FALSE(offsetShot({0, 90, kUndefined}, {.forward = 1}));
}

// A tap that stops tracking leaves the next search to try locking on first; a power search in between is
// that next search, so the one after it searches plainly: with no prism in view, one lock attempt, not two.
TEST_F(Strip, APowerSearchUsesUpTheTapThatStoppedTracking)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::TpsRobot);
    ASSERT_NO_FATAL_FAILURE(connectChosen());
    driver.GetTsProfile().search.Mode = SearchMode::PowerRight;
    const auto tracking = [this](TrackingState state) {
        ui.waitUntil([&] { return driver.GetTrackingMode() == state; }, u"the tracking state"_s);
    };
    const auto dismissMessage = [this] {
        if (ui.title() != "")
            ui.tap("OK");
    };

    ui.run([this] { driver.SetTracking(true); });
    tracking(TrackingState::Locked);
    ui.run([this] { strip.commands().search(false); });
    tracking(TrackingState::Off);

    ui.run([this] { driver.SetTracking(true); });
    tracking(TrackingState::Locked);
    ui.run([this] {
        QTimer::singleShot(0, [this] { strip.commands().search(false); });
        strip.commands().search(false);
    });
    ui.tap("Yes");
    ui.settle();
    dismissMessage();
    ui.run([this] { driver.SetTracking(false); });
    tracking(TrackingState::Off);

    robot.failRequest(9037, 8710); // no prism in view
    robot.clearCommands();
    ui.run([this] { strip.commands().search(false); });
    ui.settle();
    dismissMessage();
    const QByteArrayList commands = robot.commands();
    const auto sweep =
        std::ranges::find_if(commands, [](const QByteArray& c) { return c.contains("9051,9051:"); });
    ASSERT_NE(sweep, commands.end()) << commands.join(" ").toStdString();
    const auto lockAttempts = std::count_if(
        commands.begin(), sweep, [](const QByteArray& c) { return c.contains("9037,9037:0.00,0.00,0"); });
    EXPECT_EQ(lockAttempts, 1) << commands.join(" ").toStdString();
}

} // namespace

namespace {

using ScreenStrip = Strip;

TEST_F(ScreenStrip, ModeOptions)
{
    connectStation();
    strip.SetMeasureMode(MeasureMode::LineDistanceOffset);
    ui.run([this] { strip.OnModeOptions(); });
    ui.expectTitle("Line Distance Offset");
    ui.checkScreen();
    ui.tap("Cancel");
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::LineDistanceOffset) << "Cancel chooses nothing";
}

// With auto-location on, the target button shows the locator's height in use, Height B of 0.25 m by default,
// or, with none chosen, that the instrument locates the prism. The simulator's link stands in for that of the
// 3D distance meter.
TEST_F(ScreenStrip, AutoLocationFace)
{
    connectStation();
    app.settings.instrumentType = InstrumentType::Disto;
    ASSERT_TRUE(driver.SelectModel(TsModel::Disto3D));
    ASSERT_TRUE(driver.IsAutoLocationOn() && driver.CheckLink());
    CTH_Data& locator = driver.GetCurrentProfile().locator;
    for (const auto& [mode, caption] : {std::pair{2, "Height B: 0.250m"}, {0, "Auto-location on"}}) {
        locator.SetMode(mode);
        ui.run([this] { strip.Initialize(); });
        EXPECT_TRUE(ui.shows(caption)) << caption;
        EXPECT_FALSE(ui.shows("Target")) << caption;
        if (mode == 2)
            ui.checkScreen();
    }
}

TEST_F(ScreenStrip, TotalStationFace)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    chooseGeoCom(robot, TsModel::TpsRobot);
    ASSERT_NO_FATAL_FAILURE(connectChosen());
    EXPECT_TRUE(ui.isEnabled("Measure"));
    EXPECT_TRUE(ui.shows("Sideshot"));
    ASSERT_TRUE(driver.HasMeasureProgramCommands());
    EXPECT_TRUE(ui.shows("Trk")) << "the measure program's tracking is told by its word";
    ui.checkScreen();

    ASSERT_TRUE(driver.HasAtr());
    ui.run([this] { strip.commands().toggleAtr(); });
    EXPECT_TRUE(driver.state().atrOn) << "the key's switch";
    ui.run([this] { strip.commands().toggleAtr(); });
    EXPECT_FALSE(driver.state().atrOn);

    // The left and right buttons sweep their own way, whichever way the profile's search turns first: the
    // right-first search sweeps "1,1" first, so a sweep to the left is "-1,1" in either profile.
    robot.failRequest(9037, 8710); // no prism in view: the search sweeps
    for (const SearchMode first : {SearchMode::PowerRight, SearchMode::PowerLeft}) {
        driver.GetTsProfile().search.Mode = first;
        for (const auto& [button, sweep] : {std::pair{"Search for the prism to the left", "-1,1"},
                                            {"Search for the prism to the right", "1,1"}}) {
            robot.clearCommands();
            ui.tap(button);
            ui.settle();
            QByteArrayList searches;
            for (const QByteArray& command : robot.commands())
                if (command.contains("9051,9051:"))
                    searches << command.split(':').last();
            EXPECT_THAT(searches, testing::ElementsAre(sweep))
                << button << " first " << static_cast<int>(first) << robot.commands().join(" ").toStdString();
            if (ui.title() != "")
                ui.tap("OK");
        }
    }

    // Found, the instrument locks on: the buttons say so, and one tap stops tracking without a search.
    robot.failRequest(9037, 0);
    app.sounds.clear();
    ui.tap("Search for the prism to the left");
    ui.waitUntil([&] { return driver.GetTrackingMode() == TrackingState::Locked; }, u"the lock"_s);
    EXPECT_FALSE(ui.shows("Search for the prism to the left"));
    EXPECT_THAT(app.sounds, testing::Contains(AppSound::SolutionChanged));
    const QString lockedTip =
        u"Locked on the prism. Tap to stop tracking, or tap twice for a power search."_s;
    app.sounds.clear();
    ui.run([this] { strip.Initialize(); });
    EXPECT_TRUE(ui.shows(lockedTip)) << "a face made anew shows the lock";
    EXPECT_TRUE(app.sounds.empty()) << "and takes it in silence";
    robot.clearCommands();
    ui.tap(lockedTip);
    ui.waitUntil([&] { return driver.GetTrackingMode() == TrackingState::Off; }, u"tracking to stop"_s);
    EXPECT_TRUE(ui.shows("Search for the prism to the right"));
    EXPECT_THAT(app.sounds, testing::ElementsAre(AppSound::ChangeFace));
    for (const QByteArray& command : robot.commands())
        EXPECT_FALSE(command.contains("9037:") || command.contains("9051:")) << command.toStdString();

    // Locked again, the robot loses the prism and predicts: the one search button takes the place of the two,
    // and a tap searches until it locks on again.
    ui.tap("Search for the prism to the left");
    ui.waitUntil([&] { return driver.GetTrackingMode() == TrackingState::Locked; }, u"the lock"_s);
    robot.losePrism();
    ui.waitUntil([&] { return driver.GetTrackingMode() == TrackingState::Predicting; }, u"the prediction"_s);
    ui.waitUntil([&] { return !ui.shows("Search for the prism to the left"); }, u"the one search button"_s);
    robot.clearCommands();
    ui.tap("Search");
    ui.waitUntil([&] { return driver.GetTrackingMode() == TrackingState::Locked; }, u"the lock again"_s);
    EXPECT_TRUE(std::ranges::any_of(robot.commands(), [](const QByteArray& c) {
        return c.contains("9037:");
    })) << robot.commands().join(" ").toStdString();
}

} // namespace
