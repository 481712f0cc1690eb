/*
 * Works the instrument's menus and screens as a user does and checks the texts shown, the commands
 * the simulated station received and the dialogs noted in screens. ui.run starts a call that opens
 * a screen and returns while that screen is still up, so the taps after it act on it. A tap on an
 * item of the settings menu leaves the menu, which is why openMenu comes again before the next
 * item. Variables that such a call writes to must outlive the taps that finish it.
 */
#include "DriverTest.h"

#include "instrument/link/BluetoothSearch.h"
#include "ui/icons.h"
#include "ui/menus/CMenu1Dlg.h"

namespace {

class ScreenInstrument : public DriverTest {
protected:
    void openMenu()
    {
        ui.run([this] { driver.ShowSettingsMenu(); });
    }
};

TEST_F(ScreenInstrument, SettingsMenuOffersWhatTheInstrumentCanDo)
{
    SimulatedTotalStation station(Protocol::GeoCom);
    openMenu();
    // With no link there is no menu to show: the call goes to the choice of an instrument instead.
    EXPECT_THAT(app.toolsRun, testing::ElementsAre(Tool::SelectInstrument)) << "without a link";

    ASSERT_TRUE(connect(TsModel::TpsRobot));
    openMenu();
    ui.checkScreen();
    EXPECT_FALSE(ui.shows("Corrections and Display"));
    ui.tap("Guide Light On");
    // The check on the last command holds only while nothing else is sent after the switch.
    EXPECT_EQ(station.commands().last(), "%R1Q,1059,1059:3");

    openMenu();
    // The item names what the next tap does, so its text shows that the driver noted the light as
    // on.
    EXPECT_TRUE(ui.shows("Guide Light Off"));
    ui.tap("Instrument Information");
    ui.expectText("Serial Number:   123456");
    ui.expectText("Robotic Licence: Active");
    ui.checkScreen("information");
    ui.tap("Close");

    // The joystick lights the guide light while it runs; the level and continuous items need no command.
    screens.dialogs.clear();
    openMenu();
    ui.tap("Joystick");
    const QByteArrayList& sent = station.commands();
    // The light was already on from the tap above, yet the joystick sends the switch again at its
    // start and turns it off at its end.
    EXPECT_EQ(sent.mid(sent.size() - 2), (QByteArrayList{"%R1Q,1059,1059:3", "%R1Q,1059,1059:0"}));
    openMenu();
    ui.tap("Level Instrument");
    openMenu();
    ui.tap(driver.state().continuous ? "Continuous Off" : "Continuous On");
    EXPECT_TRUE(driver.state().continuous);
    openMenu();
    ui.tap("Continuous Off");
    EXPECT_FALSE(driver.state().continuous);
    // The continuous item was tapped as well but opens no dialog, so two entries are left since
    // the list was cleared.
    EXPECT_THAT(screens.dialogs, testing::ElementsAre(TsDialog::Joystick, TsDialog::Level));

    openMenu();
    ui.tap("Disconnect");
    EXPECT_FALSE(driver.CheckLink());
}

// The scanning robot's information names its three options; an instrument licensed for all of them (23)
// has each, and one licensed for imaging alone (34) has only that.
TEST_F(ScreenInstrument, TheScanningRobotsInformationNamesItsOptions)
{
    SimulatedTotalStation station(Protocol::GeoCom);
    ASSERT_TRUE(connect(TsModel::Nova));
    // The link is made once and the licences change between the rounds, so the second round passes
    // only if the information is asked for again each time it is opened.
    for (const auto& [licensed, scanning, imaging, video] :
         {std::tuple{std::set{34}, "No", "Yes", "No"}, {std::set{23}, "Yes", "Yes", "Yes"}}) {
        station.licenceOptions(licensed);
        openMenu();
        ui.tap("Instrument Information");
        const std::string shown = ui.texts().join(u'\n').toStdString();
        // The values are padded into a column, so the patterns allow one or more spaces after the
        // colon.
        EXPECT_THAT(shown, testing::ContainsRegex(std::string("Scanning: +") + scanning));
        EXPECT_THAT(shown, testing::ContainsRegex(std::string("Imaging: +") + imaging));
        EXPECT_THAT(shown, testing::ContainsRegex(std::string("Video: +") + video));
        ui.tap("Close");
    }
    const QByteArrayList sent = station.commands();
    // Takes four commands from the first question about 23 on: the options are asked one after
    // another, with no other command in between.
    EXPECT_EQ(
        sent.mid(sent.indexOf("%R1Q,5139,5139:23"), 4),
        (QByteArrayList{"%R1Q,5139,5139:23", "%R1Q,5139,5139:25", "%R1Q,5139,5139:34", "%R1Q,5139,5139:35"}));
}

TEST_F(ScreenInstrument, BasicMeasure)
{
    SimulatedTotalStation station;
    ASSERT_TRUE(connect(TsModel::NorvikOnboard));
    // This instrument's corrections are its own settings, which it offers from the same menu.
    openMenu();
    ui.tap("Corrections and Display");
    ASSERT_FALSE(screens.dialogs.empty());
    EXPECT_EQ(screens.dialogs.back(), TsDialog::InstrumentSettings);
    station.sight(10, 120, 20);
    openMenu();
    ui.tap("Basic Measure");
    ui.expectText("120°00'00\"");
    // The measurement is started through the driver, not by a button, and the open screen still
    // takes up its result: 20 * sin 120° = 17.3205.
    ui.run([this] { EXPECT_TRUE(driver.Measure()); });
    ui.expectText("17.3205m");
    EXPECT_EQ(ui.value("Vertical distance"), "10.0000m");
    ui.checkScreen();

    // Text that is no angle brings up a message and leaves the entry screen usable afterwards.
    ui.type("Plate angle", "north");
    ui.tap("Set Plate Angle");
    ui.expectTitle("Plate Angle Error");
    ui.tap("OK");
    // Angles are typed as degrees, then minutes and seconds as decimals: 45.3000 is 45°30'00",
    // which the station holds as 45.5.
    ui.type("Plate angle", "45.3000");
    ui.tap("Set Plate Angle");
    EXPECT_DOUBLE_EQ(station.reading().horizontal, 45.5);

    ui.tap("Measure");
    // The button hands the measurement to the surrounding program, where screens counts it.
    EXPECT_EQ(screens.measurements, 1);
    ui.tap("OK");
    EXPECT_FALSE(driver.state().basicMeasure);
}

// A robot with a laser pointer switches it from Basic Measure, the button naming what a tap does next;
// Target Manager opens the strip's target manager and leaves Basic Measure up.
TEST_F(ScreenInstrument, BasicMeasureSwitchesTheLaserAndOpensTheTargets)
{
    SimulatedTotalStation station(Protocol::GeoCom);
    ASSERT_TRUE(connect(TsModel::TpsRobot));
    // Emptied so that ElementsAre below sees only what is opened from Basic Measure.
    screens.dialogs.clear();
    openMenu();
    ui.tap("Basic Measure");
    ui.tap("Laser Pointer On");
    EXPECT_EQ(station.commands().last(), "%R1Q,1004,1004:1");
    EXPECT_TRUE(driver.GetLaserPointerState());
    ui.tap("Laser Pointer Off");
    EXPECT_EQ(station.commands().last(), "%R1Q,1004,1004:0");
    EXPECT_TRUE(ui.shows("Laser Pointer On"));

    ui.tap("Target Manager");
    EXPECT_THAT(screens.dialogs, testing::ElementsAre(TsDialog::Targets));
    ui.expectTitle("Basic Measure");
    ui.tap("OK");
    EXPECT_FALSE(driver.state().basicMeasure);
}

// Goes through the configuration list and then the choice of an EDM mode, without connecting.
TEST_F(ScreenInstrument, ConfigurationAndEdmModes)
{
    useModel(TsModel::NorvikOnboard);
    ui.run([this] { driver.ShowConfiguration(); });
    ui.checkScreen();
    // Each item opens its page and comes back to the list, until Back.
    for (const char* item :
         {"Model and Communication", "Target Manager", "EDM Settings", "Tolerances", "Search Settings"})
        ui.tap(item);
    EXPECT_THAT(screens.dialogs, testing::ElementsAre(TsDialog::MakeAndModel, TsDialog::Targets,
                                                      TsDialog::Edm, TsDialog::Tolerances, TsDialog::Search));
    ui.expectTitle("Total Station Configuration");
    ui.tap("Back");
    // Visiting the pages without changing anything leaves the model in its profile.
    EXPECT_EQ(driver.profiles().tsProfiles()[1].Model, TsModel::NorvikOnboard);

    int current = 0;
    // Looks the mode up by name. An empty name marks the end of the list, so the assertion stops
    // the loop if the mode is not there.
    while (driver.GetEdmModeName(current) != u"No Prism - Fine"_s)
        ASSERT_FALSE(driver.GetEdmModeName(++current).isEmpty());
    ASSERT_TRUE(driver.SetTargetType(current, false));
    ui.run([this] { driver.ChooseEdmMode(false, true); });
    ui.checkScreen("edm");
    // This looks for a whole entry, so "No Prism - Fine" in the list does not count as a match.
    EXPECT_FALSE(ui.texts().contains(u"Prism - Fine"_s));
    // A cast to a reference throws if the screen on top is some other window, which fails the test
    // at once.
    const auto& menu = dynamic_cast<const CMenu1Dlg&>(ui.screen());
    for (int item = 0; item < menu.itemCount(); ++item)
        EXPECT_EQ(menu.GetItemIcon(item) == Icon::Ok, menu.GetItemText(item) == u"No Prism - Fine"_s)
            << "only the current mode is marked";
    ui.tap("No Prism - Coarse");
    // The result is the driver's own mode index, as GetEdmModeName takes it, not the row in the
    // shortened menu.
    EXPECT_EQ(driver.GetEdmModeIndex(), 12);
}

TEST_F(ScreenInstrument, BluetoothSearch)
{
    int inquiries = 0;
    const auto inquire = [&](const CProgressWnd&) {
        // The first inquiry fails, which brings the adapter message, and the later ones find two
        // devices. One address is short and one fills all twelve digits.
        return ++inquiries == 1 ? std::nullopt
                                : std::optional(std::vector<FoundBtDevice>{{u"TS 1"_s, 0x12AB},
                                                                           {u"Rover"_s, 0xFEDCBA987654}});
    };
    std::optional<CBTDevice> device;
    ui.run([&] { device = SearchBluetoothDevices(nullptr, inquire); });
    ui.answer("Bluetooth adapter");
    ui.tap("Search Again");
    ui.checkScreen();
    // The address is shown with leading zeros to twelve hex digits, so 0x12AB becomes
    // 0000000012AB.
    ui.tap("TS 1\n(0000000012AB)");
    ui.type("PIN", "0000");
    ui.tap("OK");
    // The search returns its device once the PIN page is confirmed, so the result is not read
    // earlier.
    ASSERT_TRUE(device);
    EXPECT_EQ(device->GetAddress(), "0x0000000012AB");
    EXPECT_EQ(device->GetPIN(), "0000");
}

} // namespace
