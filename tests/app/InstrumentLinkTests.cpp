#include "app/link/InstrumentLink.h"
#include "app/link/InstrumentMenu.h"
#include "instrument/ts/T2.h"
#include "platform/base/Paths.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/ProgramSettings.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "support/simulators/StillEpochs.h"

#include <QMenu>

using InstrumentAtStart = AppTest;

namespace {

/// The program, connected to the built-in instrument, on a machine that goes to sleep.
class Sleeping : public AppTest {
protected:
    Sleeping() { m_station.switchCompensatorOff(); }

    void SetUp() override
    {
        bootWithProject();
        ASSERT_TRUE(T2::instance().CheckLink());
        systemSleeps(true);
    }

    void TearDown() override { exitProgram(); }

    void resume() { systemSleeps(false); }

    /// The instrument's line goes down during the sleep; on waking the program offers to reconnect.
    void wakeWithTheLinkLost()
    {
        m_station.line().hangUp();
        ui.waitUntil([] { return !T2::instance().CheckLink(); });
        if (ui.shows("OK"))
            ui.tap("OK");
        resume();
        ui.expectTitle("Reconnect");
    }

    FakeClock m_clock;
    SimulatedTotalStation m_station;
};

} // namespace

TEST_F(InstrumentAtStart, ForcedModelAndPortNeverReachTheStoredProfile)
{
    bootWithProject();
    EXPECT_FALSE(T2::instance().CheckLink()) << "this machine has no port 4, and that was no error";
    ui.run([] {
        T2& station = T2::instance();
        ASSERT_TRUE(station.AddTsProfile("Site"));
        station.SelectModel(TsModel::ZarnZ40, true);
        station.SetPortSetting(LinkIndex::Primary, {.Port = 7});
        station.CommitProfiles();
    });
    const auto storedProfile = [] {
        return runProgram("xmllint",
                          {"--xpath", "//*[Description='Site']", Paths::settingsFile("Settings.xml")});
    };
    const QByteArray before = storedProfile();
    EXPECT_TRUE(before.contains(">7<")) << before.toStdString();

    restart();
    restart();
    EXPECT_EQ(T2::instance().GetModelCode(), TsModel::NorvikOnboard);
    exitProgram();
    EXPECT_EQ(storedProfile(), before);
}

// With the built-in instrument, Escape on the map lets go of the prism: a target that follows it (EDM mode 3)
// is measured shot by shot again (mode 0), and the instrument is switched to that.
TEST_F(InstrumentAtStart, EscapeOnTheMapLetsTheBuiltInInstrumentGoOfThePrism)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    ui.run([] {
        T2::instance().GetCurrentTarget(TargetSide::Foresight).EdmMode = 3;
        ASSERT_TRUE(T2::instance().SetTargetType(3, true));
    });
    ASSERT_EQ(T2::instance().GetEdmModeIndex(), 3);
    station.clearCommands();
    ui.press(Qt::Key_Escape);
    EXPECT_EQ(T2::instance().GetCurrentTarget(TargetSide::Foresight).EdmMode, 0);
    EXPECT_EQ(T2::instance().GetEdmModeIndex(), 0);
    // Prism - Fine, the built-in instrument's EDM mode 0.
    EXPECT_TRUE(station.commands().join(' ').contains("/Do 0,0 Xa"))
        << station.commands().join(' ').toStdString();
}

TEST_F(Sleeping, LinkThatSurvivedAsksNothing)
{
    resume();
    EXPECT_EQ(ui.title(), "");
    EXPECT_TRUE(T2::instance().CheckLink());
}

TEST_F(Sleeping, LostLinkIsOfferedOnceAndReconnected)
{
    wakeWithTheLinkLost();
    resume();

    m_station.line().plugIn();
    ui.setChecked("Reconnect without asking", true);
    ui.tap("Reconnect " + InstrumentLink::instance().GetInstrumentDescription());
    EXPECT_EQ(ui.title(), "") << "the second resume must not ask again";
    EXPECT_TRUE(T2::instance().CheckLink());
    EXPECT_TRUE(ProgramSettings::instance().autoReconnect);
}

// Going on without the instrument keeps the link down and the choice to reconnect without asking.
TEST_F(Sleeping, GoingOnWithoutTheLinkKeepsTheChoiceToReconnectWithoutAsking)
{
    wakeWithTheLinkLost();
    ui.setChecked("Reconnect without asking", true);
    ui.tap("Continue Without Connecting");
    EXPECT_EQ(ui.title(), "");
    EXPECT_FALSE(T2::instance().CheckLink());
    EXPECT_TRUE(ProgramSettings::instance().autoReconnect);
}

// A rover on a machine that sleeps: on waking only a new epoch shows that the receiver is still there. One
// that streams on asks nothing; one that stays silent for the wait is offered for reconnecting.
TEST_F(InstrumentAtStart, ARoverStreamingAfterASleepAsksNothingAndASilentOneIsOffered)
{
    constexpr int kReceiverPort = 7;
    FakeClock clock;
    bootWithProject();
    SimulatedReceiver receiver(kReceiverPort);
    connectRoverWhileStreaming(receiver, kReceiverPort, {}, stillEpochAt);
    receiver.epoch(stillEpochAt(0));
    ui.waitUntil([] { return GnssBase::instance().IsReceiverActive(); }, u"the receiver delivering"_s);

    systemSleeps(true);
    receiver.streamWhile(stillEpochAt, 1, [this] { systemSleeps(false); });
    EXPECT_EQ(ui.title(), "");
    EXPECT_TRUE(GnssBase::instance().isConnected());
    // An epoch of the stream still on the line would show the receiver alive after the next wake: one more,
    // read, shows that all before it were.
    receiver.epoch(stillEpochAt(1000));
    ui.waitUntil([] { return GnssBase::instance().epochTime() >= stillEpochAt(1000).time; },
                 u"the last epoch"_s);

    systemSleeps(true);
    clock.expireWaitsAfter(std::chrono::milliseconds(200));
    systemSleeps(false);
    ui.expectTitle("Reconnect");
    ui.tap("Continue Without Connecting");
    EXPECT_EQ(ui.title(), "");
}

TEST_F(Sleeping, MeasuringWithoutASetupLeadsToTheSetupModes)
{
    menu({"Measure Modes"});
    ui.expectTitle("Station Setup");
    ui.tap("Back");
    ui.expectTitle("Project: Job");
}

// Staking opens the set-up modes too, and first says why.
TEST_F(Sleeping, StakingWithoutASetupSaysWhyItLeadsToTheSetupModes)
{
    menu({"Staking"});
    ui.answer("Set up the station before staking.");
    ui.expectTitle("Station Setup");
    ui.tap("Back");
    ui.expectTitle("Project: Job");
}

namespace {

class InstrumentChoice : public AppTest {
protected:
    void selectInstrument()
    {
        ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    }
};

} // namespace

using ScreenInstrument = InstrumentChoice;

TEST_F(InstrumentChoice, TheDemoConnectsWithoutHardwareAndCancelKeepsTheKind)
{
    bootWithProject();
    selectInstrument();
    ui.expectTitle("Select Instrument");
    ui.tap("Demo");
    EXPECT_EQ(ProgramSettings::instance().instrumentType, InstrumentType::GnssRoverDemo);
    EXPECT_FALSE(ui.isEnabled("New"));
    ui.choose("Profile", "Total Station Demo");
    EXPECT_EQ(ProgramSettings::instance().instrumentType, InstrumentType::TotalStationDemo);
    ui.tap("Connect");
    EXPECT_EQ(ui.title(), "");
    EXPECT_TRUE(T2::instance().CheckLink());

    selectInstrument();
    ui.tap("Disconnect");
    EXPECT_FALSE(T2::instance().CheckLink());
    ui.expectTitle("Select Instrument");
    // Demo tapped again after another kind is the demo chosen last, either one.
    for (const auto& [chosen, type] : {std::pair{"GNSS Rover Demo", InstrumentType::GnssRoverDemo},
                                       {"Total Station Demo", InstrumentType::TotalStationDemo}}) {
        SCOPED_TRACE(chosen);
        ui.tap("Demo");
        ui.choose("Profile", chosen);
        ui.tap("Total station");
        EXPECT_EQ(ProgramSettings::instance().instrumentType, InstrumentType::TotalStation);
        ui.tap("Demo");
        EXPECT_EQ(ProgramSettings::instance().instrumentType, type);
        EXPECT_EQ(ui.value("Profile"), chosen);
    }
    ui.tap("None");
    ui.tap("Close");
    EXPECT_EQ(ProgramSettings::instance().instrumentType, InstrumentType::None);
    EXPECT_TRUE(settingsFile("Settings.xml").contains("64"));
}

TEST_F(InstrumentChoice, ANewProfileNeedsANameThatNoOtherBeginsWith)
{
    bootWithProject();
    selectInstrument();
    ui.tap("Total station");
    const QString first = ui.value("Profile");
    ASSERT_FALSE(first.isEmpty());
    ui.tap("New");
    ui.type(first.left(2));
    ui.tap("Store");
    ui.answer("exists already");
    ui.type("Quarry Robot");
    ui.tap("Store");
    EXPECT_EQ(ui.value("Profile"), "Quarry Robot");
    EXPECT_EQ(T2::instance().GetCurrentProfileName(), "Quarry Robot");
    ui.tap("Delete");
    ui.answer("Quarry Robot", "Yes");
    EXPECT_NE(ui.value("Profile"), "Quarry Robot");
}

// The handheld laser keeps a list of its own: a new profile is a laser of the plain model, picked at once;
// deleting it picks the first of the list again.
TEST_F(InstrumentChoice, AHandheldLaserProfileIsAddedPickedAndDeleted)
{
    bootWithProject();
    selectInstrument();
    ui.tap("Handheld laser");
    const QString first = ui.value("Profile");
    ASSERT_FALSE(first.isEmpty());
    ui.tap("New");
    ui.type("Stairwell Meter");
    ui.tap("Store");
    EXPECT_EQ(ui.value("Profile"), "Stairwell Meter");
    EXPECT_EQ(T2::instance().GetDistoProfile().Description, "Stairwell Meter");
    EXPECT_EQ(T2::instance().GetDistoProfile().Model, TsModel::DistoA6);

    ui.choose("Profile", first);
    EXPECT_EQ(T2::instance().GetDistoProfile().Description, first);
    ui.choose("Profile", "Stairwell Meter");
    ui.tap("Delete");
    ui.answer("Stairwell Meter", "Yes");
    EXPECT_EQ(ui.value("Profile"), first);
    EXPECT_EQ(T2::instance().GetDistoProfile().Description, first);
    EXPECT_EQ(ProgramSettings::instance().instrumentType, InstrumentType::Disto);
}

// Configure opens the total station's configuration; left with the instrument still unlinked, Select
// Instrument stays up on the same profile, and Connect then links it.
TEST_F(InstrumentChoice, ConfigureLeavesTheChoiceUpUntilTheInstrumentIsLinked)
{
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    selectInstrument();
    ui.tap("Total station");
    const QString profile = ui.value("Profile");
    ui.tap("Configure");
    ui.expectTitle("Total Station Configuration");
    EXPECT_TRUE(ui.shows("EDM Settings"));
    ui.tap("Back");
    ui.expectTitle("Select Instrument");
    EXPECT_EQ(ui.value("Profile"), profile);
    ui.tap("Connect");
    EXPECT_EQ(ui.title(), "");
    EXPECT_TRUE(T2::instance().CheckLink());
}

// Connected from the model page of the configuration, the instrument is linked: the page, the
// configuration and Select Instrument all close.
TEST_F(InstrumentChoice, ConnectingFromTheModelPageEndsTheChoice)
{
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    selectInstrument();
    ui.tap("Total station");
    ui.tap("Configure");
    ui.expectTitle("Total Station Configuration");
    ui.tap("Model and Communication");
    ui.expectTitle("Model and Communication");
    ui.tap("Connect");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the map"_s);
    EXPECT_TRUE(T2::instance().CheckLink());
}

TEST_F(ScreenInstrument, SelectInstrument)
{
    bootWithProject();
    selectInstrument();
    ui.tap("Total station");
    ui.checkScreen();
}

TEST_F(InstrumentChoice, WithoutABuiltInInstrumentTheUserChoosesOneOnFirstUse)
{
    bootWithProject();
    ui.run([] { CTYBaseApp::instance().ConnectInstrument(); });
    ui.expectTitle("Select Instrument");
    EXPECT_FALSE(ui.shows("could not be opened"));
    ui.tap("Demo");
    ui.choose("Profile", "Total Station Demo");
    ui.tap("Connect");
    EXPECT_TRUE(T2::instance().CheckLink());
}

TEST_F(InstrumentAtStart, TheInstrumentMenuListsItsLinesInTheirOrderThenASeparatorAndClose)
{
    boot();
    const auto build = [](quint32 mask) {
        QMenu menu;
        InstrumentMenu::BuildInstrumentMenu(mask, menu);
        std::vector<std::pair<int, QString>> lines;
        for (const QAction* action : menu.actions())
            lines.emplace_back(action->isSeparator() ? -1 : action->data().toInt(), action->text());
        return lines;
    };
    using Lines = std::vector<std::pair<int, QString>>;
    EXPECT_EQ(build(0x402), (Lines{{2, "Disconnect"}, {2, "Disconnect"}, {-1, ""}, {0, "Close Menu"}}));

    std::vector<int> ids;
    for (const auto& [id, text] : build(0x1FFF))
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{1, 0x1000, 0x100, 0x200, 2, 4, 2, 4, 8, 0x10, 0x20, 0x40, 0x80, -1, 0}));

    const QString target = T2::instance().GetCurrentTarget(TargetSide::Foresight).Name;
    ASSERT_FALSE(target.isEmpty());
    EXPECT_EQ(build(0x80).front().second, target + " - Change Target");
}

// This machine has no built-in instrument: after a restart Select Instrument offers the kind and profile
// chosen last, the demo that was connected or the rover profile left chosen, as it shows them for the current
// kind.
TEST_F(InstrumentChoice, AfterARestartTheInstrumentChosenLastIsOffered)
{
    bootWithProject();
    selectInstrument();
    ui.tap("Demo");
    ui.choose("Profile", "Total Station Demo");
    ui.tap("Connect");
    ASSERT_TRUE(T2::instance().CheckLink());
    restart();
    EXPECT_EQ(ProgramSettings::instance().instrumentType, InstrumentType::TotalStationDemo);
    selectInstrument();
    EXPECT_TRUE(ui.isChecked("Demo"));
    EXPECT_EQ(ui.value("Profile"), "Total Station Demo");
    ui.tap("GNSS rover");
    const QString rover = ui.value("Profile");
    ASSERT_FALSE(rover.isEmpty());
    ui.tap("Close");

    restart();
    selectInstrument();
    EXPECT_TRUE(ui.isChecked("GNSS rover"));
    EXPECT_EQ(ui.value("Profile"), rover);
    ui.tap("Close");
}
