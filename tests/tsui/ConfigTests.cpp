/*
 * Opens the instrument's configuration dialogs as a surveyor would, finding controls by their
 * labels, and checks what each entry leaves in the driver's profile, in its port settings or in
 * the commands that a simulated instrument receives. The fixture's station plays the built-in
 * instrument; tests about the robot put a second one on port 5 before they connect. Many checks
 * read the driver while the dialog is still open, because an edit is expected to take effect at
 * once and not on closing. Tests that show one dialog several times close it in its own scope
 * before opening the next.
 */
#include "instrument/DriverTest.h"
#include "instrument/link/PortTable.h"
#include "instrument/models/TsModelTable.h"
#include "tsui/config/CT2CfgEDMDlg.h"
#include "tsui/config/CT2CfgMakeDlg.h"
#include "tsui/config/CT2CfgRadioDlg.h"
#include "tsui/config/CT2CfgSearchDlg.h"
#include "tsui/config/CT2CfgToleranceDlg.h"
#include "tsui/config/CT2SettingDlg.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/controls/CBtn.h"

namespace {

class ScreenConfig : public DriverTest {
protected:
    ScreenConfig()
    {
        // Connecting this model with the compensator on ends at the level dialog, as the level
        // tests expect. With it off, tests can connect and go on without answering that dialog,
        // and the settings dialog has "Off" to report.
        station.switchCompensatorOff();
        useModel(TsModel::NorvikOnboard);
    }

    /// Connects the robotic model to the simulated robot on port 5, which must be up by then.
    void connectTheRobot()
    {
        // Model and port are both set before connecting, since Connect takes no arguments and goes
        // by what the driver holds.
        driver.SelectModel(TsModel::TpsRobot, true);
        driver.SetPortSetting(LinkIndex::Primary, {.Port = 5});
        ui.run([this] { driver.Connect(); });
        // The level dialog is answered only if it came up. Left open, it would be the screen that
        // the test's next taps go to.
        if (ui.title() == "Level Instrument")
            ui.tap("OK");
        // The search tests work on a power window, so the mode is put in the profile before either
        // of them opens the search dialog.
        driver.GetTsProfile().search.Mode = SearchMode::PowerWindow;
    }

    // The instrument behind NorvikOnboard. The robots are separate objects, local to the tests
    // that need them.
    SimulatedTotalStation station;
};

TEST_F(ScreenConfig, EdmLimitsInFeetAndTheModelsTimeout)
{
    // The unit is set before the dialog opens, so the 1000 typed below is in feet while the
    // profile holds metres: 1000 × 0.3048 = 304.8. The tight tolerance also tells the
    // international foot from the US survey foot, which would give 304.8006.
    utility.project.length = UnitLength::Foot;
    CProfileT2& profile = driver.GetTsProfile();
    // This value stands for "use the model's own time-out". The field is then disabled but still
    // shows the seconds in effect.
    profile.edmTimeoutSec = CProfileT2::kModelTimeout;
    CT2CfgEDMDlg dialog;
    ui.open(dialog);
    ui.checkScreen();
    EXPECT_FALSE(ui.isEnabled("Time-out"));
    EXPECT_EQ(ui.value("Time-out").toInt(), driver.GetMeasureTimeout());
    ui.setChecked("Use the instrument's time-out", false);
    EXPECT_EQ(profile.edmTimeoutSec, driver.GetMeasureTimeout()) << "the default becomes explicit";
    ui.type("Longest distance", "1000");
    // Return commits the typed text, so the profile can be checked before the dialog is closed.
    ui.press(Qt::Key_Return);
    EXPECT_NEAR(profile.edmMaximum, 304.8, 1e-9);
    ui.tap("Close");
}

TEST_F(ScreenConfig, AngleTolerancesArePositive)
{
    CT2CfgToleranceDlg dialog;
    ui.open(dialog);
    ui.checkScreen();
    // The sign is dropped, not refused: -12.5 is held as 12.5. No Return is pressed here, so
    // closing must commit the entry as well. 12.5 is exact in binary, which allows the plain
    // comparison.
    ui.type("Horizontal angle", "-12.5");
    ui.tap("Close");
    EXPECT_EQ(driver.GetTsProfile().horzAngleTolerance, 12.5);
}

TEST_F(ScreenConfig, SearchWindowFromTwoCornersAcrossNorth)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    connectTheRobot();
    ASSERT_TRUE(driver.HasSearchCapabilities(SearchMode::PowerWindow));

    CT2CfgSearchDlg dialog;
    ui.open(dialog);
    ui.checkScreen();
    // The robot must point at a corner before the question about that corner is answered, so each
    // sight comes ahead of its "Yes".
    robot.sight(10, 80, 20);
    ui.tap("Take the corners from the instrument");
    ui.answer("upper right", "Yes");
    robot.sight(350, 100, 20);
    ui.answer("lower left", "Yes");
    const SearchWindow& window = driver.GetTsProfile().search;
    // The window runs clockwise from the left corner at 350° through north to the right one at
    // 10°: 10 - 350 + 360 = 20 wide. Plain subtraction would give 340. Vertically it is 100 - 80 =
    // 20 high, centred on 90.
    EXPECT_NEAR(window.RangeHorz, 20, 1e-4);
    // A centre on north may come out just above 0 or just below 360. Readings from 180 up are
    // shifted by -360, so 359.99999 counts as -0.00001 and passes.
    EXPECT_NEAR(window.CenterHorz < 180 ? window.CenterHorz : window.CenterHorz - 360, 0, 1e-4);
    EXPECT_NEAR(window.RangeVert, 20, 1e-4);
    EXPECT_NEAR(window.CenterVert, 90, 1e-4);
    ui.tap("Close");
}

// A circle reading has no reference direction, so the format must not alter it. Treated as a south
// azimuth, 45° would show as 225°, and a typed 60 would be held as 240.
TEST_F(ScreenConfig, TheSearchCentreIsACircleReadingInEveryDirectionFormat)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    connectTheRobot();
    const SearchWindow& window = driver.GetTsProfile().search;
    // The instrument reads 45° (50 gon); a typed 60 is 60° (54 in gons).
    const struct {
        UnitSettings units;
        const char* shown;
        const char* typed;
        // In degrees whatever the display unit: 60 gon × 0.9 = 54.
        double held;
    } cases[] = {
        {{.direction = DirectionFormat::SouthAzimuth}, "45°00'00\"", "60", 60},
        {{.direction = DirectionFormat::Bearing}, "45°00'00\"", "60", 60},
        {{.angle = UnitAngle::Gon, .direction = DirectionFormat::SouthAzimuth}, "50gon", "60", 54},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Units change before each dialog is built, so every case starts with a fresh screen in
        // its own units.
        utility.project = c.units;
        CT2CfgSearchDlg dialog;
        ui.open(dialog);
        robot.sight(45, 80, 20);
        ui.tap("Take the centre from the instrument");
        ui.answer("centre of the search window", "Yes");
        // This value has been through the instrument and gets a looser tolerance than the typed
        // one below, which comes straight from the entry.
        EXPECT_NEAR(window.CenterHorz, 45, 1e-4);
        EXPECT_EQ(ui.value("Centre direction"), QString::fromUtf8(c.shown));
        ui.type("Centre direction", c.typed);
        ui.press(Qt::Key_Return);
        EXPECT_NEAR(window.CenterHorz, c.held, 1e-9);
        ui.tap("Close");
    }
}

TEST_F(ScreenConfig, AModelWithOneSearchModeOffersItToAProfileWithoutOne)
{
    useModel(TsModel::VarnetVR2);
    ASSERT_TRUE(driver.HasSearchCapabilities(SearchMode::Window));
    // The profile holds a mode that the model's single choice does not match. The list must
    // therefore stay enabled, or the surveyor could never turn searching on; the option to search
    // before measuring waits until a mode is chosen.
    driver.GetTsProfile().search.Mode = SearchMode::None;
    CT2CfgSearchDlg dialog;
    ui.open(dialog);
    ui.checkScreen();
    EXPECT_TRUE(ui.isEnabled("Search mode"));
    EXPECT_FALSE(ui.isEnabled("Search before each measurement"));
    ui.choose("Search mode", "Search in a window");
    EXPECT_EQ(driver.GetTsProfile().search.Mode, SearchMode::Window);
    EXPECT_TRUE(ui.isEnabled("Search before each measurement"));
    ui.tap("Close");
}

} // namespace

namespace {

TEST_F(ScreenConfig, InstrumentSettingsSendOnlyWhatWasEdited)
{
    ui.run([this] { driver.Connect(); });
    ASSERT_TRUE(driver.CheckLink());
    // Keeps only the commands that write settings, so the dialog's queries do not count as edits.
    // It reads the station's log afresh at each call, which lets it serve inside a wait.
    const auto settingCommands = [this] {
        QByteArrayList sent;
        for (const QByteArray& command : station.commands())
            if (command.startsWith("/De") || command.startsWith("/Dn") || command.startsWith("/Do"))
                sent << command;
        return sent;
    };
    {
        CT2SettingDlg dialog;
        ui.open(dialog);
        ui.checkScreen();
        EXPECT_EQ(ui.value("Compensator"), "Off") << "as the instrument reports it";
        // Opening the dialog has its own traffic with the instrument; clearing the log here leaves
        // only what the edits cause.
        station.clearCommands();
        ui.choose("Pressure unit", "inHg");
        ui.choose("Temperature unit", "°F");
        // Leaves by the window, not by the Close button; a change of units alone must send nothing
        // this way either.
        ui.run([&] { dialog.dismiss(); });
        EXPECT_TRUE(settingCommands().isEmpty()) << settingCommands().join(' ').toStdString();
    }
    CT2SettingDlg dialog;
    ui.open(dialog);
    station.clearCommands();
    ui.type("Temperature", "-5");
    ui.press(Qt::Key_Return);
    // The command may go out after the key press has been handled, so the test waits for it before
    // reading the first entry.
    ui.waitUntil([&] { return !settingCommands().isEmpty(); }, "the temperature");
    EXPECT_TRUE(settingCommands().first().startsWith("/De 0.000,0.000,-5,"))
        << settingCommands().first().toStdString();
    station.clearCommands();
    // 20 × 9 / 5 + 32 = 68. Had the field kept the typed -5, it would now show 23.
    ui.choose("Temperature unit", "°F");
    // The instrument reads back its own 20 °C after the send.
    EXPECT_DOUBLE_EQ(ui.value("Temperature").toDouble(), 68) << "20 °C shown in the new unit";
    // Gives a late command time to appear; without this the empty list would prove little.
    ui.settle();
    EXPECT_TRUE(settingCommands().isEmpty()) << "a unit is not sent";
    ui.tap("Close");
}

} // namespace

namespace {

TEST_F(ScreenConfig, ModelAndPortThenConnect)
{
    // Port 12 is shown as "COMXX" with its number in a second field, unlike port 4 further down,
    // which has an entry of its own.
    driver.SetPortSetting(LinkIndex::Primary, {.Port = 12});
    {
        CT2CfgMakeDlg dialog;
        ui.open(dialog);
        ui.checkScreen();
        EXPECT_EQ(ui.value("Port"), "COMXX");
        EXPECT_EQ(ui.value("Port number"), "12");
        // Two characters are read; empty or other than digits is port 66.
        for (const auto& [typed, port] : {std::pair{"123", 12}, {"", 66}, {"x5", 66}, {"5x", 66}, {"7", 7}}) {
            // Chosen again for each entry, since the number field is shown only while "COMXX" is
            // the choice.
            ui.choose("Port", "COMXX");
            ui.type("Port number", typed);
            ui.press(Qt::Key_Return);
            EXPECT_EQ(driver.GetPortSetting(LinkIndex::Primary).Port, port) << typed;
        }
        ui.tap("Close");
    }
    driver.SetPortSetting(LinkIndex::Primary, {.Port = 4});
    {
        // Choosing "COMXX" offers an empty field for the number and leaves the link where it is until one
        // is typed.
        CT2CfgMakeDlg dialog;
        ui.open(dialog);
        EXPECT_FALSE(ui.shows("Port number"));
        ui.choose("Port", "COMXX");
        EXPECT_EQ(ui.value("Port"), "COMXX");
        EXPECT_TRUE(ui.shows("Port number"));
        EXPECT_EQ(ui.value("Port number"), "");
        // An empty field that was merely offered differs from one that was entered: Return on an
        // empty field gives port 66 above, while here the link stays at 4.
        EXPECT_EQ(driver.GetPortSetting(LinkIndex::Primary).Port, 4);
        ui.type("Port number", "23");
        ui.press(Qt::Key_Return);
        EXPECT_EQ(driver.GetPortSetting(LinkIndex::Primary).Port, 23);
        EXPECT_EQ(ui.value("Port number"), "23");
        ui.choose("Port", PortTable::displayName(4));
        EXPECT_EQ(driver.GetPortSetting(LinkIndex::Primary).Port, 4);
        EXPECT_FALSE(ui.shows("Port number"));
        ui.choose("Port", "COMXX");
        EXPECT_EQ(ui.value("Port number"), "") << "a listed port empties the field";
        ui.tap("Close");
    }
    // The dialog was closed with "COMXX" chosen and no number typed, so the last listed port still
    // holds.
    EXPECT_EQ(driver.GetPortSetting(LinkIndex::Primary).Port, 4);
    CT2CfgMakeDlg dialog;
    ui.open(dialog);
    EXPECT_EQ(ui.value("Model"), TsModelTable::modelName(TsModel::NorvikOnboard));
    ui.tap("Connect");
    EXPECT_EQ(ui.result(), DialogResult::Cancel) << "a connection closes the dialog";
    EXPECT_TRUE(driver.CheckLink());
}

} // namespace

namespace {

// The make offers its own models; the model and port chosen are the ones Connect reaches the robot with.
TEST_F(ScreenConfig, AMakeAndModelChosenAreTheOnesConnected)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    robot.switchCompensatorOff();
    // The upper 16 bits of a model code give its make and the lower 16 the model within it:
    // 0x00020005 would belong to make 0x00020000.
    constexpr ModelCode kMakeMask = 0xFFFF0000;
    CT2CfgMakeDlg dialog;
    ui.open(dialog);
    // The make comes first because it replaces the list of models; the built-in model must no
    // longer be the one selected.
    ui.choose("Make", TsModelTable::makeName(TsModel::TpsRobot & kMakeMask));
    EXPECT_NE(ui.value("Model"), TsModelTable::modelName(TsModel::NorvikOnboard));
    ui.choose("Model", TsModelTable::modelName(TsModel::TpsRobot));
    ui.choose("Port", PortTable::displayName(5));
    ui.tap("Connect");
    if (ui.title() == "Level Instrument")
        ui.tap("OK");
    EXPECT_EQ(ui.result(), DialogResult::Cancel) << "a connection closes the dialog";
    // CheckLink alone would not do, as a link to the fixture's own station satisfies it too. The
    // model and port show which instrument was reached.
    EXPECT_EQ(driver.GetModelCode(), TsModel::TpsRobot);
    EXPECT_EQ(driver.GetPortSetting(LinkIndex::Primary).Port, 5);
    EXPECT_TRUE(driver.CheckLink());
}

TEST_F(ScreenConfig, RadioChannelsFollowTheLinkKind)
{
    {
        // The radio of the model chosen on the model page, which is applied first.
        constexpr ModelCode kMakeMask = 0xFFFF0000;
        CT2CfgMakeDlg page;
        ui.open(page);
        EXPECT_FALSE(ui.isEnabled("Radio")) << "the built-in instrument has no radio";
        ui.choose("Make", TsModelTable::makeName(TsModel::VarnetVR1 & kMakeMask));
        ui.choose("Model", TsModelTable::modelName(TsModel::VarnetVR1));
        // Opening the radio page has to pass the model on to the driver first, because the page
        // shows that model's radio. The model code is checked before either page is closed.
        ui.tap("Radio");
        ui.expectTitle("Radio Settings");
        EXPECT_EQ(driver.GetModelCode(), TsModel::VarnetVR1);
        EXPECT_TRUE(ui.shows("Remote control unit"));
        ui.tap("OK");
        ui.expectTitle("Model and Communication");
        ui.tap("Close");
    }
    driver.SelectModel(TsModel::VarnetVR1, true);
    CRadio& radio = driver.GetTsProfile().radio;
    radio.SetConnection(static_cast<int>(RadioKind::Modem));
    radio.Channel = 15;
    CT2CfgRadioDlg dialog;
    ui.open(dialog);
    ui.checkScreen();
    EXPECT_EQ(ui.value("Channel"), "15");
    EXPECT_FALSE(ui.shows("Radio pack")) << "a radio that only its maker's software can power is not offered";
    // The channel belongs to the modem only. Switching away hides it but must not reset it, so
    // going back finds 15 again.
    ui.tap("Remote control unit");
    EXPECT_EQ(radio.GetConnection(), RadioKind::RemoteControl);
    EXPECT_FALSE(ui.shows("Channel"));
    EXPECT_EQ(radio.Channel, 15) << "the channel is kept";
    ui.tap("Radio modem");
    ui.choose("Channel", "20");
    EXPECT_EQ(radio.Channel, 20);
    ui.tap("OK");

    driver.SelectModel(TsModel::VarnetVR2, true);
    // This model's list counts in hexadecimal while the profile holds the plain number: 10 shows
    // as "A", and choosing "F" stores 15. The model before showed 15 as "15".
    driver.GetTsProfile().radio.Channel = 10;
    CT2CfgRadioDlg hexadecimal;
    ui.open(hexadecimal);
    EXPECT_EQ(ui.value("Channel"), "A");
    ui.choose("Channel", "F");
    EXPECT_EQ(driver.GetTsProfile().radio.Channel, 15);
    ui.tap("OK");
}

} // namespace

namespace {

TEST_F(ScreenConfig, ConnectingUsesTheBluetoothDeviceOnTheScreen)
{
    // The dialog offers the devices held in the settings, so the collection is attached and filled
    // before the dialog opens.
    CBTDeviceCollection known;
    settingsFile.attach(SettingsSection::BTDevices, known);
    CBTDevice robot;
    ASSERT_TRUE(robot.Set(u"Robot"_s, u"Robot"_s, u"0x001122334455"_s));
    ASSERT_TRUE(known.Add(robot));
    CT2CfgMakeDlg dialog;
    ui.open(dialog);
    ui.choose("Port", "Bluetooth");
    // The only device known is shown at once; the surveyor has no reason to choose it again.
    ASSERT_EQ(ui.value("Bluetooth device"), "Robot");
    ui.tap("Connect");
    // The connection is expected to fail. What matters is that the device shown was written to the
    // link before the attempt.
    ui.answer("could not be opened", "Continue");
    const COMSetting link = driver.GetPortSetting(LinkIndex::Primary);
    // Port -1 marks a Bluetooth link; the device is then given by name and address.
    EXPECT_EQ(link.Port, -1);
    EXPECT_EQ(link.BluetoothUserName, "Robot");
    EXPECT_EQ(link.BluetoothAddress, "0x001122334455");
}

// A robot on two links takes each link's device from the known ones, from its list or from the device list
// that its button opens, and each choice goes to that link at once.
TEST_F(ScreenConfig, EachLinkTakesAKnownBluetoothDevice)
{
    CBTDeviceCollection known;
    settingsFile.attach(SettingsSection::BTDevices, known);
    for (const auto& [name, address] :
         {std::pair{u"Robot"_s, u"0x001122334455"_s}, {u"Radio"_s, u"0x00AABBCCDDEE"_s}}) {
        CBTDevice device;
        ASSERT_TRUE(device.Set(name, name, address));
        ASSERT_TRUE(known.Add(device));
    }
    driver.SelectModel(TsModel::VarnetVR1, true);
    driver.SetPortSetting(LinkIndex::Secondary, {.Port = 0});
    CT2CfgMakeDlg dialog;
    ui.open(dialog);
    const auto address = [this](LinkIndex link) { return driver.GetPortSetting(link).BluetoothAddress; };
    // The button beside the device list of the `nth` link shown.
    const auto findButton = [this](int nth) -> QWidget& {
        // Both links' buttons carry the same tooltip, so they are told apart by height on the
        // screen. Hidden ones are skipped, so index 1 exists only once the second port is set to
        // Bluetooth.
        std::vector<CBtn*> shown;
        for (CBtn* button : ui.screen().findChildren<CBtn*>())
            if (button->isVisible() && button->toolTip() == u"Find or add a Bluetooth device"_s)
                shown.push_back(button);
        std::ranges::sort(shown, {}, [](const CBtn* b) { return b->mapToGlobal(QPoint()).y(); });
        EXPECT_GT(std::ssize(shown), nth);
        // EXPECT_GT records a failure but does not stop, so the index falls back to the last
        // button. With none shown, size() - 1 wraps to the largest value, the index stays `nth`,
        // and at() throws.
        return *shown.at(std::min<std::size_t>(nth, shown.size() - 1));
    };

    ui.choose("Port", "Bluetooth");
    ui.choose("Bluetooth device", "Radio");
    EXPECT_EQ(address(LinkIndex::Primary), "0x00AABBCCDDEE");
    ui.tap(findButton(0));
    ui.expectTitle("Bluetooth Devices");
    ui.tap("Robot");
    ui.tap("Close");
    ui.expectTitle("Model and Communication");
    EXPECT_EQ(ui.value("Bluetooth device"), "Robot");
    EXPECT_EQ(address(LinkIndex::Primary), "0x001122334455");

    EXPECT_FALSE(ui.shows("Second Bluetooth device")) << "the second link is off";
    ui.choose("Second port", "Bluetooth");
    EXPECT_EQ(driver.GetPortSetting(LinkIndex::Secondary).Port, -1);
    ui.choose("Second Bluetooth device", "Radio");
    EXPECT_EQ(address(LinkIndex::Secondary), "0x00AABBCCDDEE");
    ui.tap(findButton(1));
    ui.expectTitle("Bluetooth Devices");
    ui.tap("Robot");
    ui.tap("Close");
    EXPECT_EQ(ui.value("Second Bluetooth device"), "Robot");
    EXPECT_EQ(address(LinkIndex::Secondary), "0x001122334455");
    // Both links have now held each device in turn, so a choice written to the wrong link would
    // show up here or in the checks above.
    EXPECT_EQ(address(LinkIndex::Primary), "0x001122334455") << "the first link keeps its own";
    ui.tap("Close");
}

} // namespace
