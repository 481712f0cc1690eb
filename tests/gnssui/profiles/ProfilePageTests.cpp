#include "GnssPageTest.h"

#include "gnssui/profiles/CPageGPSCfgAnt.h"
#include "gnssui/profiles/CPageGPSCfgAuto.h"
#include "gnssui/profiles/CPageGPSCfgSen.h"
#include "gnssui/profiles/CPageGPSCfgTol.h"

#include "ui/controls/CEditEx.h"

#include <QLineEdit>

#include <utility>

using ScreenGnssProfile = GnssPageTest;

TEST_F(ScreenGnssProfile, EditorOffersThePagesOfTheProfileKind)
{
    ui.run([] { GnssProfilePages::EditProfile(); });
    ui.expectTitle("GNSS Configuration");
    EXPECT_TRUE(ui.shows("Active Mode:"));
    EXPECT_TRUE(ui.shows("Auto Recording"));
    EXPECT_FALSE(ui.shows("Reference Criteria"));
    ui.checkScreen(u"rover"_s);
    ui.tap("Cancel");

    config.SelectProfile(2);
    ui.run([] { GnssProfilePages::EditProfile(); });
    EXPECT_TRUE(ui.shows("Reference Criteria"));
    EXPECT_FALSE(ui.shows("Auto Recording"));
    EXPECT_FALSE(ui.shows("Active Mode:"));
    ui.tap("Cancel");

    config.SelectProfile(0);
    ui.run([] { GnssProfilePages::EditProfile(); });
    EXPECT_FALSE(ui.shows("Receiver"));
    ui.tap("Cancel");

    // Connecting from the receiver page ends the editing; leaving it unconnected does not.
    config.SelectProfile(1);
    bool edited = false;
    ui.run([&] {
        GnssProfilePages::EditProfile();
        edited = true;
    });
    ui.tap("Receiver");
    ui.tap("Close");
    ui.expectTitle("GNSS Configuration");
    ui.tap("Receiver");
    ui.tap("Connect");
    EXPECT_TRUE(edited);
    EXPECT_TRUE(receiver.connected);
}

TEST_F(ScreenGnssProfile, ChoosingTheActiveToleranceModeSavesAndTellsTheReceiver)
{
    receiver.connected = true;
    ui.run([] { GnssProfilePages::SelectToleranceMode(); });
    ui.tap("RTK Fixed");
    EXPECT_EQ(profile().Tolerances.Selected_Tolerance, 2);
    EXPECT_EQ(receiver.calls, QStringList({u"mask"_s}));
    EXPECT_TRUE(TempHome::read(CSettingsXML::defaultPath()).contains("<Selected_Tolerance>2<"));
}

TEST_F(ScreenGnssProfile, ModelPageConnectsAndAReferenceOnARoverOnlyMakeGetsAModel)
{
    config.SelectProfile(2); // "Reference Sample", on the rover-only NMEA receiver
    CPageGPSCfgSen page;
    ui.open(page);
    EXPECT_NE(profile().Model, -1);
    EXPECT_EQ(ui.value("Make"), "Javad"); // the first make with a reference model
    ui.checkScreen();
    ui.choose("Make", "Ashtech");
    EXPECT_EQ(profile().Model, 0x00200001);
    ui.choose("Controller port", "Custom COM");
    EXPECT_EQ(profile().Port.Port, 66);
    ui.choose("Controller port", "Bluetooth");
    EXPECT_FALSE(ui.shows("Baud rate"));
    ui.tap("Connect");
    EXPECT_EQ(receiver.calls.last(), "connect");
    EXPECT_EQ(ui.result(), DialogResult::Cancel);
    EXPECT_TRUE(TempHome::read(CSettingsXML::defaultPath()).contains("<Model>2097153<"));
}

// The receiver port row offers a port name for each of bits 1 to 4 of the model's port options: none for a
// receiver of one port (bit 0 alone), Port A, Port B and Bluetooth for one cabled to either port or paired.
TEST_F(ScreenGnssProfile, TheReceiverPortRowOffersThePortsOfTheModelsBits)
{
    CPageGPSCfgSen page;
    ui.open(page);
    ui.choose("Make", "NMEA");
    EXPECT_FALSE(ui.shows("Receiver port"));
    ui.choose("Make", "Hemisphere");
    ui.choose("Model", "AtlasLink");
    ASSERT_TRUE(ui.shows("Receiver port"));
    ui.choose("Receiver port", "Bluetooth");
    EXPECT_EQ(profile().PortID, 2);
    ui.choose("Receiver port", "Port A");
    EXPECT_EQ(profile().PortID, 0);
}

/// Each serial row of the receiver's page stores what is chosen; a custom port starts as 66 until a number
/// is typed beside it (parity None 0, Odd 1, Even 2).
TEST_F(ScreenGnssProfile, TheReceiverPageStoresEachSerialSetting)
{
    profile().Port = {.Port = 7, .Baud = 9600};
    CPageGPSCfgSen page;
    ui.open(page);
    const COMSetting& port = profile().Port;
    expectSerialRowsStored({
        {"Baud rate", "19200", port.Baud, 19200},
        {"Parity", "Even", port.Parity, 2},
        {"Parity", "Odd", port.Parity, 1},
        {"Data bits", "7", port.DataBits, 7},
        {"Stop bits", "2", port.StopBits, 2},
        {"Controller port", "Custom COM", port.Port, 66},
    });
    auto* custom = ui.screen().findChild<CEditEx*>();
    ASSERT_TRUE(custom && custom->isVisible());
    ui.run([custom] { custom->setFocus(); });
    ui.type(u"12"_s);
    ui.press(Qt::Key_Tab);
    EXPECT_EQ(port.Port, 12);
    ui.tap("Close");
}

// A receiver reached by Bluetooth is one of the paired devices of the settings file, chosen from the page's
// list or from the device list behind its button; either choice drops the connection to the former one.
TEST_F(ScreenGnssProfile, TheReceiverPageTakesAPairedDeviceFromItsListOrTheDeviceList)
{
    const auto paired = [this](const QString& userName, const QString& address, const QString& pin) {
        CBTDevice device;
        ASSERT_TRUE(succeeded(device.Set(userName, u"GNSS-7"_s, address, pin)));
        devices.Add(device);
    };
    paired(u"Rover A"_s, u"0x00112233AA01"_s, u"1234"_s);
    paired(u"Rover B"_s, u"0x00112233AA02"_s, {});
    profile().Port.Port = kBluetoothPort;
    receiver.connected = true;
    CPageGPSCfgSen page;
    ui.open(page);
    const COMSetting& port = profile().Port;
    ui.choose("Bluetooth device", "Rover B");
    EXPECT_EQ(receiver.calls, QStringList({u"disconnect"_s}));
    EXPECT_EQ(port.BluetoothUserName, "Rover B");
    EXPECT_EQ(port.BluetoothAddress, "0x00112233AA02");
    EXPECT_EQ(port.BluetoothPIN, "");

    receiver.connected = true;
    ui.tap("Bluetooth devices");
    ui.expectTitle("Bluetooth Devices");
    ui.tap("Rover A");
    ui.tap("Close");
    ui.expectTitle("Model and Communication");
    EXPECT_EQ(receiver.calls.count(u"disconnect"_s), 2);
    EXPECT_EQ(port.BluetoothUserName, "Rover A");
    EXPECT_EQ(port.BluetoothAddress, "0x00112233AA01");
    EXPECT_EQ(port.BluetoothPIN, "1234");
    EXPECT_EQ(ui.value("Bluetooth device"), "Rover A");
    ui.tap("Close");
}

// Only the user's choice of a make or model clears the antenna, and only a change drops the connection:
// opening the page on a make of one model (its list of one entry) does neither.
TEST_F(ScreenGnssProfile, OpeningTheModelPageKeepsTheAntennaAndTheConnection)
{
    config.SelectModel(0x80120001, 0); // the make's only model, with a table antenna and the user's own
    profile().Model = 0x80120001;
    profile().Antenna = {.Model = 100, .ModelOffset = 0, .Height = 1.8, .User0APCL1 = 75.0};
    ui.run([] { GnssProfilePages::EditProfile(); });
    ui.tap("Receiver");
    ui.expectTitle("Model and Communication");
    ui.tap("Close");
    ui.expectTitle("GNSS Configuration");
    ui.tap("Cancel");
    EXPECT_EQ(profile().Antenna.Model, 100);
    EXPECT_NEAR(config.GetAntennaHeight(AntennaHeightKind::PhaseCentre), 1.875, 1e-9);

    receiver.connected = true;
    CPageGPSCfgSen page;
    ui.open(page);
    EXPECT_TRUE(ui.shows("Disconnect"));
    EXPECT_TRUE(receiver.calls.isEmpty()) << receiver.calls.join(u' ').toStdString();
    ui.tap("Disconnect");
    EXPECT_FALSE(receiver.connected);
    EXPECT_FALSE(ui.result()) << "the page stays open";
    EXPECT_TRUE(ui.shows("Connect"));
    ui.tap("Close");
    EXPECT_EQ(profile().Antenna.Model, 100);
}

TEST_F(ScreenGnssProfile, ToleranceModeChecksItsLimits)
{
    CPageGPSCfgTol page(2);
    ui.open(page);
    ui.expectTitle("Tolerance Mode 3");
    ui.checkScreen();
    ui.type("PDOP", "0.5");
    ui.type("Epochs", "0");
    ui.tap("OK");
    ui.expectText("At least 1 epoch is needed.");
    ui.tap("OK");
    ui.type("Epochs", "5");
    ui.type("PDOP", "1.0");
    ui.setChecked("Real time", false);
    EXPECT_FALSE(ui.shows("Epochs"));
    ui.tap("OK");
    ui.expectText("Switch on real time, post-processing or both.");
    ui.tap("OK");
    ui.setChecked("Real time", true);
    ui.tap("OK");
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(profile().Tolerances.Modes[2].PDOP, 1.0);
}

/// Reached from the editor's tile of the mode, the page keeps the correction age in whole seconds; the
/// editor then saves the profile and gives the connected receiver its elevation mask anew.
TEST_F(ScreenGnssProfile, ToleranceModeKeepsTheCorrectionAgeInWholeSeconds)
{
    receiver.connected = true;
    profile().Tolerances.Modes[0].CorrectionAge = 7.6;
    ui.run([] { GnssProfilePages::EditProfile(); });
    ui.tap("Tolerance Mode [Autonomous]");
    ui.expectTitle("Tolerance Mode 1");
    EXPECT_EQ(ui.value("Correction age"), "7");
    ui.type("Correction age", "12");
    ui.tap("OK");
    ui.expectTitle("GNSS Configuration");
    EXPECT_EQ(profile().Tolerances.Modes[0].CorrectionAge, 12.0);
    EXPECT_EQ(receiver.calls, QStringList({u"mask"_s}));
    EXPECT_TRUE(TempHome::read(CSettingsXML::defaultPath()).contains("<CorrectionAge>12"));
    ui.tap("Cancel");
}

// The counts and limits take the number that their text begins with, a whole number cut towards zero, and
// letters as 0 for the limit checks to report.
TEST_F(ScreenGnssProfile, ToleranceModeTakesTheNumberATextBeginsWith)
{
    // A receiver with an elevation mask and post-processing times.
    auto& row = const_cast<G2ModelRow&>(config.model());
    row.elevationMask = 1;
    row.rawFormats = 1;
    row.postProcessing = 1;
    CPageGPSCfgTol page(1);
    ui.open(page);
    const structToleranceG2& mode = profile().Tolerances.Modes[1];
    ui.type("Epochs", "abc");
    ui.tap("OK");
    ui.answer("At least 1 epoch is needed.");
    ui.setChecked("Post-processing", true);
    const std::pair<const char*, const char*> typed[] = {
        {"Epochs", "12.7"},     {"Elevation mask", "12.7°"}, {"PDOP", "2.5 max"},
        {"Satellites", "5 sv"}, {"Correction age", "9.9s"},  {"6 satellites (min)", "15.5 min"}};
    for (const auto& [field, text] : typed)
        ui.type(field, text);
    ui.tap("OK");
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(mode.Observations, 12);
    EXPECT_EQ(mode.SVElevation, 12);
    EXPECT_EQ(mode.PDOP, 2.5);
    EXPECT_EQ(mode.SVComputed, 5);
    EXPECT_EQ(mode.CorrectionAge, 9.0);
    EXPECT_EQ(mode.PPTime6SV, 15);
}

namespace {

/// The profile's receiver is the Ashtech ProMark 500/800, with the antenna `antenna` 2 m high.
void onProMarkWithAntenna(CGPSConfig& config, int antenna)
{
    config.SelectModel(0x00200001, 0);
    config.current.Model = 0x00200001;
    config.current.Antenna = {.Model = antenna, .ModelOffset = 0, .Height = 2.0};
}

} // namespace

// "TBD" stands for the offsets that a receiver applying its own antenna model tells once connected: an
// antenna the table lacks has none to tell.
TEST_F(ScreenGnssProfile, AntennaPageShowsNoOffsetsToBeToldWithoutAnAntenna)
{
    onProMarkWithAntenna(config, 999);
    CPageGPSCfgAnt page;
    ui.open(page);
    for (const char* label : {"L1 phase centre (mm)", "Vertical offset (mm)", "Radius (mm)"}) {
        const auto* field = qobject_cast<QLineEdit*>(&ui.control(QString::fromLatin1(label)));
        ASSERT_TRUE(field) << label;
        EXPECT_EQ(field->placeholderText(), QString()) << label;
        EXPECT_EQ(field->text(), QString()) << label;
    }
    ui.tap("OK");
}

TEST_F(ScreenGnssProfile, AntennaPageShowsTheOffsetsOfTheChosenPoint)
{
    onProMarkWithAntenna(config, 105);
    CPageGPSCfgAnt page;
    ui.open(page);
    ui.choose("Measured to", "Height mark (slant)");
    EXPECT_EQ(profile().Antenna.ModelOffset, 1);
    EXPECT_EQ(ui.value("Radius (mm)"), "98.0");
    EXPECT_NEAR(config.GetAntennaHeight(AntennaHeightKind::ReferencePoint), 1.9576, 1e-4);
    EXPECT_NEAR(config.GetAntennaHeight(AntennaHeightKind::PhaseCentre), 2.0606, 1e-4);
    ui.checkScreen();
    ui.choose("Antenna", "User Defined");
    ui.type("L1 phase centre (mm)", "75.5");
    ui.press(Qt::Key_Tab);
    EXPECT_EQ(profile().Antenna.User0APCL1, 75.5);
    ui.checkScreen(u"user"_s);
    ui.tap("OK");
}

TEST_F(ScreenGnssProfile, ReferenceAndAutoRecordPages)
{
    config.SelectProfile(2);
    ui.run([] { GnssProfilePages::EditProfile(); });
    ui.tap("Reference Criteria");
    ui.type("Elevation mask", "90");
    ui.type("PDOP", "0.5");
    ui.tap("OK");
    ui.answer("The elevation mask must lie between 0° and 89°.");
    // A typed text gives the number it begins with, cut to a whole number for the counts; letters give 0.
    ui.type("Elevation mask", "12.7");
    ui.type("PDOP", "1");
    const int satellites = profile().Tolerances.Modes[0].SVComputed;
    ui.type("Satellites", "abc");
    ui.tap("OK");
    ui.answer("At least 3 satellites are needed.");
    EXPECT_EQ(profile().Tolerances.Modes[0].SVElevation, 12);
    EXPECT_EQ(profile().Tolerances.Modes[0].SVComputed, 0);
    ui.type("Satellites", QString::number(satellites));
    ui.type("Elevation mask", "15");
    ui.checkScreen();
    ui.tap("OK");
    ui.expectTitle("GNSS Configuration");
    EXPECT_EQ(profile().Tolerances.Modes[0].SVElevation, 15);
    EXPECT_TRUE(TempHome::read(CSettingsXML::defaultPath()).contains("<SVElevation>15<")) << "saved";
    ui.tap("Cancel");

    CPageGPSCfgAuto automatic;
    ui.open(automatic);
    ui.choose("Record", "By time");
    EXPECT_EQ(ui.value("Interval (s)"), "5");
    ui.checkScreen();
    ui.tap("OK");
    EXPECT_FALSE(profile().AutoRecord.Mode);
}

TEST_F(ScreenGnssProfile, LengthsAreTypedInTheProjectUnitAndCountsInWholeNumbers)
{
    utility.project.length = UnitLength::Foot;
    CPageGPSCfgTol tolerance(0);
    ui.open(tolerance);
    ui.type("Horizontal std. dev.", "0.5");
    ui.press(Qt::Key_Tab);
    EXPECT_NEAR(profile().Tolerances.Modes[0].StdDevHorz, 0.1524, 1e-9);
    ui.type("Satellites", "2");
    ui.tap("OK");
    ui.expectText("At least 3 satellites are needed.");
    ui.tap("OK");
    ui.type("Satellites", "3");
    EXPECT_FALSE(ui.shows("Elevation mask")); // the receiver takes no mask
    ui.tap("OK");
    EXPECT_EQ(ui.result(), DialogResult::Ok);

    CPageGPSCfgAnt antenna;
    ui.open(antenna);
    ui.type("Antenna height", "2.000");
    ui.press(Qt::Key_Tab);
    EXPECT_NEAR(profile().Antenna.Height, 0.6096, 1e-9);
    ui.tap("OK");

    CPageGPSCfgAuto automatic;
    ui.open(automatic);
    ui.type("Distance", "10");
    ui.press(Qt::Key_Tab);
    EXPECT_NEAR(profile().AutoRecord.Distance, 3.048, 1e-9);
    ui.choose("Record", "By time");
    ui.type("Interval (s)", "2.9");
    ui.tap("OK");
    EXPECT_EQ(profile().AutoRecord.Time, 2);
}
