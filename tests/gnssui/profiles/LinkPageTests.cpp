#include "GnssPageTest.h"

#include "gnssui/link/CGPSDlgLinkInfo.h"
#include "gnssui/profiles/CGPSDlgCorrectionServers.h"
#include "gnssui/profiles/CGPSDlgNTRIP.h"
#include "gnssui/profiles/CPageGPSCfgLnk.h"
#include "gnssui/profiles/CPageGPSCfgMod.h"
#include "gnssui/profiles/GnssPages.h"
#include "support/app/RoverConnection.h"
#include "ui/controls/CGridCtrl.h"

#include <functional>

namespace {

std::vector<G2DataNTRIPMountpoint> threeStreams()
{
    return {{.mountpoint = u"NEAR"_s,
             .format = u"RTCM 3.2"_s,
             .carrier = 2,
             .latitude = 49.1,
             .longitude = -117.2,
             .nmea = 1,
             .authentication = u"B"_s,
             .fee = u"N"_s,
             .formatCode = CorrectionFormat::Rtcm3Msm},
            {.mountpoint = u"FAR"_s,
             .format = u"CMR+"_s,
             .carrier = 1,
             .nmea = 0,
             .formatCode = CorrectionFormat::CmrPlus},
            {.mountpoint = u"VRS"_s,
             .format = u"RTCM 3"_s,
             .carrier = 2,
             .nmea = 1,
             .solution = 1,
             .authentication = u"D"_s,
             .fee = u"Y"_s,
             .formatCode = CorrectionFormat::Rtcm3}};
}

} // namespace

struct ScreenGnssLink : GnssPageTest {
    /// Lists the casters North and South, with a relay between them, for a caster to be chosen, makes the
    /// taps and waits for the list to close; gives the caster chosen.
    std::optional<G2CorrectionServer> chooseACasterOfThree(const std::function<void()>& taps)
    {
        servers.AddCopy({.type = CorrectionServerType::NtripCaster, .description = u"North"_s});
        servers.AddCopy({.type = CorrectionServerType::TcpServer, .description = u"Relay"_s});
        servers.AddCopy({.type = CorrectionServerType::NtripCaster, .description = u"South"_s});
        CGPSDlgCorrectionServers dialog;
        std::optional<G2CorrectionServer> chosen;
        bool closed = false;
        ui.run([&] {
            chosen = dialog.SelectServer(CorrectionServerType::NtripCaster);
            closed = true;
        });
        taps();
        ui.waitUntil([&] { return closed; }, u"the list closed"_s);
        return chosen;
    }
};

TEST_F(ScreenGnssLink, ARoverGetsItsCasterFromTheServerListAndKeepsItAcrossARestart)
{
    profile().Correction.Mode = CorrectionLink::Internet;
    config.StoreCurrentProfile();
    CPageGPSCfgLnk page;
    ui.open(page);
    EXPECT_EQ(ui.value("Corrections by"), "Controller internet");
    ui.checkScreen();
    ui.tap("Change...");
    ui.expectTitle("Modem and Internet");
    EXPECT_EQ(ui.value("Mode"), "NTRIP client");
    EXPECT_EQ(ui.value("Description"), "None chosen");
    EXPECT_EQ(ui.value("Address"), "-");
    ui.checkScreen();
    ui.tap("Choose...");
    ui.expectTitle("NTRIP Casters");
    ui.tap("Add");
    ui.type("Description", "Home caster");
    ui.type("Address", "caster.example");
    ui.type("Port", "70000");
    ui.tap("OK");
    ui.expectText("A port lies between 1 and 65535.");
    ui.tap("OK");
    ui.type("Port", "40000");
    ui.type("Password", "caster-pa55");
    ui.checkScreen(u"editor"_s);
    ui.tap("OK");
    ui.checkScreen(u"list"_s);
    ui.tap("Select");
    EXPECT_EQ(ui.value("Description"), "Home caster");
    EXPECT_EQ(ui.value("User name"), "-") << "a caster without a user name";
    EXPECT_EQ(profile().NTRIP.Port, 40000);
    EXPECT_EQ(profile().NTRIP.Password.text(), "caster-pa55");
    ui.tap("OK");
    ui.tap("Close");

    const QByteArray bytes = TempHome::read(CSettingsXML::defaultPath());
    EXPECT_FALSE(bytes.contains("caster-pa55"));
    CSettingsXML again;
    CGPSConfig restarted;
    G2CorrectionServerList servers2;
    again.attach(SettingsSection::GnssProfiles, restarted);
    again.attach(SettingsSection::GnssCorrectionServers, servers2);
    ASSERT_TRUE(succeeded(again.Load()));
    EXPECT_EQ(restarted.profiles()[1].NTRIP.Port, 40000);
    EXPECT_EQ(restarted.profiles()[1].NTRIP.Password.text(), "caster-pa55");
    EXPECT_EQ(servers2.servers().size(), 1u);
}

/// A link on a port of the receiver's that is no internal radio port takes the serial settings the model
/// offers; each row stores its value: parity None 0, Odd 1, Even 2; flow control by its place among None,
/// Hardware and Software. A stored rate that the model does not offer gives way to the first one offered.
TEST_F(ScreenGnssLink, EachSerialRowStoresItsValue)
{
    auto& row = const_cast<G2ModelRow&>(config.model());
    row.parityChoice = row.dataBitsChoice = row.stopBitsChoice = 1;
    row.flowChoices = 1 | 2 | 4;
    row.internalPorts = 0;
    row.linkKinds |= CorrectionLink::ExternalDevice;
    int named = 0;
    while (named < 9 && !*row.portName(named))
        ++named;
    ASSERT_LT(named, 9) << "a port of the receiver's";
    row.externalPorts = CGPSConfig::PortIndexToBit(named);
    profile().Correction.Mode = CorrectionLink::ExternalDevice;
    profile().Correction.Port.Port = named;
    row.correctionBauds = BaudBit::B9600 | BaudBit::B38400;
    profile().Correction.Port.Baud = 4800; // a rate this model does not take
    CPageGPSCfgLnk page;
    ui.open(page);
    const COMSetting& port = profile().Correction.Port;
    EXPECT_EQ(port.Baud, 9600) << "the first rate offered is taken and stored";
    EXPECT_EQ(ui.value("Baud rate"), "9600");
    expectSerialRowsStored({
        {"Baud rate", "38400", port.Baud, 38400},
        {"Data bits", "7", port.DataBits, 7},
        {"Parity", "Even", port.Parity, 2},
        {"Parity", "Odd", port.Parity, 1},
        {"Stop bits", "2", port.StopBits, 2},
        {"Flow control", "Hardware", port.Flow, 1},
        {"Flow control", "Software", port.Flow, 2},
    });
    ui.tap("Close");
}

TEST_F(ScreenGnssLink, StartingWithoutAReceiverSaysSoAndTheRelayShowsItsOwnSettings)
{
    CPageGPSCfgLnk page;
    ui.open(page);
    ui.choose("Corrections by", "Relay port");
    EXPECT_EQ(profile().Correction.Mode, CorrectionLink::Relay);
    ui.choose("Port", "Bluetooth");
    EXPECT_FALSE(ui.shows("Baud rate"));
    EXPECT_EQ(ui.value("Bluetooth device"), "None known yet");
    EXPECT_FALSE(ui.isEnabled("Bluetooth device"));
    ui.checkScreen(u"relay"_s);
    ui.tap("Start Link");
    ui.expectText("No receiver is connected.");
    ui.tap("OK");
    EXPECT_FALSE(ui.result());
    ui.tap("Close");
    EXPECT_EQ(ui.result(), DialogResult::Cancel);
}

/// The relay takes its corrections from a controller port at one of its own rates, or from a known
/// Bluetooth device, chosen in its list or in the list of known devices; a rate the relay does not offer
/// gives way to its first one.
TEST_F(ScreenGnssLink, TheRelayTakesAPortAndItsRateOrAKnownBluetoothDevice)
{
    for (const auto& [user, address] :
         {std::pair{"Base radio", "0x0011223344AA"}, {"Phone", "0x0011223344BB"}}) {
        CBTDevice device;
        ASSERT_TRUE(succeeded(device.Set(QString::fromUtf8(user), u"BT-RTK"_s, QString::fromUtf8(address))));
        devices.Add(device);
    }
    const COMSetting& relay = profile().SerialRTK;
    profile().SerialRTK.Baud = 57600;
    CPageGPSCfgLnk page;
    ui.open(page);
    EXPECT_EQ(relay.Baud, 4800) << "of 4800, 9600, 19200, 38400 and 115200";
    ui.choose("Corrections by", "Relay port");
    QString com3;
    for (const QString& entry : entriesOf(ui, "Port"))
        if (entry == "COM3" || entry.startsWith("COM3 ("))
            com3 = entry;
    ASSERT_FALSE(com3.isEmpty());
    ui.choose("Port", com3);
    EXPECT_EQ(relay.Port, 3);
    EXPECT_FALSE(ui.shows("Bluetooth device"));
    ui.choose("Baud rate", "38400");
    EXPECT_EQ(relay.Baud, 38400);

    ui.choose("Port", "Bluetooth");
    EXPECT_EQ(relay.Port, kBluetoothPort);
    EXPECT_FALSE(ui.shows("Baud rate"));
    EXPECT_EQ(entriesOf(ui, "Bluetooth device"), QStringList({u"Base radio"_s, u"Phone"_s}));
    ui.choose("Bluetooth device", "Phone");
    EXPECT_EQ(relay.BluetoothUserName, "Phone");
    EXPECT_EQ(relay.BluetoothAddress, "0x0011223344BB");

    ui.tap("Change...");
    ui.expectTitle("Bluetooth Devices");
    ui.tap("Base radio");
    ui.tap("Close");
    ui.expectTitle("Correction Link");
    EXPECT_EQ(relay.BluetoothUserName, "Base radio");
    EXPECT_EQ(relay.BluetoothAddress, "0x0011223344AA");
    EXPECT_EQ(ui.value("Bluetooth device"), "Base radio");
    ui.tap("Close");
}

/// The format decides the station ids a rover may restrict itself to, "Any" first: 0-31 for CMR, 0-4095 for
/// RTCM 3; a station the new format cannot carry gives way to the first entry. A base lists no "Any", its
/// station stops the running link, and its RTCM 2 takes a message set, RTK on choosing the format; a set the
/// receiver does not send gives way to its first one. A Tirvan rover is given its format with the station.
TEST_F(ScreenGnssLink, TheFormatSetsTheStationsAndABasesMessageSet)
{
    constexpr int kKerrowBoard = 0x00010001; // RTCM 2, RTCM 3, CMR; message sets RTK, DGPS, both
    const auto onKerrowBoard = [this](int profileIndex) {
        config.SelectProfile(profileIndex);
        config.SelectModel(kKerrowBoard, 0);
        profile().Model = kKerrowBoard;
        profile().Correction.Mode = CorrectionLink::ExternalDevice;
    };
    onKerrowBoard(1);
    profile().Correction.Message = CorrectionFormat::Cmr;
    profile().Reference.ID = 7;
    receiver.connected = receiver.linkRunning = true;
    {
        CPageGPSCfgLnk page;
        ui.open(page);
        QStringList stations = entriesOf(ui, "Reference station");
        ASSERT_EQ(stations.size(), 1 + 32);
        EXPECT_EQ(stations.first(), "Any");
        EXPECT_EQ(stations.last(), "31");
        EXPECT_EQ(ui.value("Reference station"), "7");
        EXPECT_FALSE(ui.shows("Message set")) << "a rover's";

        ui.choose("Reference station", "12");
        EXPECT_EQ(profile().Reference.ID, 12);
        EXPECT_TRUE(receiver.linkRunning) << "a rover's station leaves its link running";
        ui.choose("Format", "RTCM 3");
        EXPECT_EQ(profile().Correction.Message, CorrectionFormat::Rtcm3);
        EXPECT_FALSE(receiver.linkRunning);
        stations = entriesOf(ui, "Reference station");
        ASSERT_EQ(stations.size(), 1 + 4096);
        EXPECT_EQ(stations.last(), "4095");
        EXPECT_EQ(ui.value("Reference station"), "12");
        ui.choose("Reference station", "4095");
        ui.choose("Format", "CMR/CMR+");
        EXPECT_EQ(profile().Reference.ID, -1) << "4095 is past CMR's 31";
        EXPECT_EQ(ui.value("Reference station"), "Any");
        ui.tap("Close");
    }

    onKerrowBoard(2);
    profile().Correction.Message = CorrectionFormat::Rtcm3;
    profile().Correction.MsgRTCM = 4;
    receiver.linkRunning = true;
    receiver.calls.clear();
    CPageGPSCfgLnk page;
    ui.open(page);
    EXPECT_EQ(entriesOf(ui, "Reference station").first(), "0");
    EXPECT_FALSE(ui.shows("Message set"));
    ui.choose("Format", "RTCM 2");
    EXPECT_EQ(profile().Correction.MsgRTCM, 1);
    EXPECT_EQ(ui.value("Message set"), "RTK");
    ui.choose("Message set", "DGPS");
    EXPECT_EQ(profile().Correction.MsgRTCM, 2);
    EXPECT_EQ(entriesOf(ui, "Reference station").last(), "1023");
    receiver.linkRunning = true;
    receiver.calls.clear();
    ui.choose("Reference station", "1023");
    EXPECT_EQ(profile().Reference.ID, 1023);
    EXPECT_EQ(receiver.calls, QStringList({u"stop"_s})) << "a base sends its station";
    ui.tap("Close");

    // A receiver that sends RTK alone: the set chosen for the other gives way.
    const_cast<G2ModelRow&>(config.model()).rtcmSets = 1;
    CPageGPSCfgLnk again;
    ui.open(again);
    EXPECT_EQ(profile().Correction.MsgRTCM, 1);
    EXPECT_EQ(ui.value("Message set"), "RTK");
    ui.tap("Close");

    // A connected Tirvan rover takes its station together with its input format, at once.
    config.SelectProfile(1);
    config.SelectModel(0x20000001, 0);
    profile().Model = 0x20000001;
    profile().Correction.Mode = CorrectionLink::Internet;
    profile().Correction.Message = CorrectionFormat::Automatic;
    receiver.linkRunning = false;
    receiver.calls.clear();
    CPageGPSCfgLnk tirvan;
    ui.open(tirvan);
    ui.choose("Reference station", "5");
    EXPECT_EQ(profile().Reference.ID, 5);
    EXPECT_EQ(receiver.calls, QStringList({u"input 2048"_s}));
    ui.tap("Close");
}

/// The transformation messages' use flags show only while the messages are switched on, and the projection
/// only with the datum transformation; switching either off clears what it hides.
TEST_F(ScreenGnssLink, TheTransformationFlagsFollowTheirSwitches)
{
    profile().Correction.Mode = CorrectionLink::Internet;
    const auto& rtcm = profile().RTCMTransformation;
    CPageGPSCfgLnk page;
    ui.open(page);
    EXPECT_FALSE(ui.shows("Geoid"));
    ui.setChecked("On", true);
    EXPECT_TRUE(rtcm.Enable);
    EXPECT_TRUE(ui.shows("Geoid"));
    EXPECT_FALSE(ui.shows("Projection"));
    ui.setChecked("Geoid", true);
    ui.setChecked("Datum transformation", true);
    ui.setChecked("Projection", true);
    EXPECT_TRUE(rtcm.UseGeoid && rtcm.UseTransformation && rtcm.UseProjection);

    ui.setChecked("Datum transformation", false);
    EXPECT_FALSE(rtcm.UseProjection);
    EXPECT_FALSE(ui.shows("Projection"));
    EXPECT_TRUE(rtcm.UseGeoid);
    ui.setChecked("Datum transformation", true);
    ui.setChecked("Projection", true);
    ui.setChecked("On", false);
    EXPECT_FALSE(rtcm.UseGeoid || rtcm.UseTransformation || rtcm.UseProjection);
    EXPECT_FALSE(ui.shows("Geoid") || ui.shows("Datum transformation") || ui.shows("Projection"));
    ui.tap("Close");
}

/// A receiver whose raw stream the controller records: logging is switched on the page, and the file it
/// records into is named within the model's limit where the model takes a name, for a rover only.
TEST_F(ScreenGnssLink, RawLoggingIsSwitchedAndARoversFileNamedWithinTheModelsLimit)
{
    auto& row = const_cast<G2ModelRow&>(config.model());
    row.rawFormats = 8;
    row.rawFileNameLimit = 8;
    row.linkKinds |= CorrectionLink::ExternalDevice;
    profile().Correction.Mode = CorrectionLink::ExternalDevice;
    {
        CPageGPSCfgLnk page;
        ui.open(page);
        ASSERT_TRUE(ui.shows("Raw data logging"));
        EXPECT_FALSE(ui.shows("File name"));
        ui.setChecked("On", true);
        EXPECT_TRUE(profile().RawLogging.Active);
        ui.type("File name", "BASE-DAY-2");
        ui.press(Qt::Key_Tab);
        EXPECT_EQ(profile().RawLogging.Filename.text(), "BASE-DAY");
        ui.tap("Close");
    }
    const struct {
        quint32 rawFormats;
        int profile;
        bool section;
        bool fileName;
    } cases[] = {
        {8, 2, true, false},  // a base records without a name
        {16, 1, true, false}, // the model names its own file
        {1, 1, false, false}, // the receiver logs in its own memory
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rawFormats);
        config.SelectProfile(c.profile);
        auto& current = const_cast<G2ModelRow&>(config.model());
        current.rawFormats = c.rawFormats;
        current.linkKinds |= CorrectionLink::ExternalDevice;
        profile().Correction.Mode = CorrectionLink::ExternalDevice;
        profile().RawLogging.Active = true;
        CPageGPSCfgLnk page;
        ui.open(page);
        EXPECT_EQ(ui.shows("Raw data logging"), c.section);
        EXPECT_EQ(ui.shows("File name"), c.fileName);
        ui.tap("Close");
    }
}

TEST_F(ScreenGnssLink, AStartedCasterLinkLeadsToTheMountPointsAndStaysOpenWhenRefused)
{
    config.SelectModel(0x80120001, 0); // formats RTCM 2, RTCM 3 with MSM, CMR and its own
    profile().Model = 0x80120001;
    profile().Correction.Mode = CorrectionLink::Internet;
    profile().NTRIP.CasterMountpoint = u"VRS"_s;
    receiver.connected = true;
    receiver.table = threeStreams();
    receiver.ggaAllowed = false;
    CPageGPSCfgLnk page;
    ui.open(page);
    ui.tap("Start Link");
    ui.expectTitle("NTRIP Caster");
    EXPECT_TRUE(ui.shows("Connect to 'VRS'"));
    ui.tap("Choose a mount point");
    ui.expectTitle("NTRIP Mount Points");
    EXPECT_EQ(ui.grid().GetRowCount(), 3);
    EXPECT_EQ(ui.grid().selectedRow(), 2);
    EXPECT_TRUE(ui.shows("Basic"));
    EXPECT_TRUE(ui.shows("Digest"));
    ui.checkScreen();
    ui.doubleTap("NEAR");
    ui.expectText("Mount point NEAR");
    EXPECT_EQ(ui.value("Format"), "RTCM 3"); // the rover's list folds MSM into RTCM 3
    ui.checkScreen(u"details"_s);
    ui.tap("Select");
    // The receiver has no position to send: the choice stays open.
    ui.expectTitle("NTRIP Mount Points");
    receiver.ggaAllowed = true;
    ui.tap("Select");
    EXPECT_EQ(receiver.calls.last(), "mount");
    EXPECT_EQ(profile().NTRIP.CasterMountpoint.text(), "NEAR");
    EXPECT_EQ(profile().Correction.Message, CorrectionFormat::Rtcm3);
    EXPECT_TRUE(profile().NTRIP.CasterNMEA);
    EXPECT_EQ(ui.result(), DialogResult::Ok);
}

/// A second-generation "$J" rover takes its caster's corrections on the controller's own port, or through
/// another controller port cabled to one of the receiver's ports: the modem page offers the data port, and
/// with one chosen the link page asks for the receiver's port and its rate.
TEST_F(ScreenGnssLink, ASecondGenerationRoverMayTakeItsCastersCorrectionsOnAPortOfItsOwn)
{
    constexpr int kAtlasLink = 0x00040008;
    config.SelectModel(kAtlasLink, 0);
    profile().Model = kAtlasLink;
    profile().Correction.Mode = CorrectionLink::Internet;
    profile().Internet.DataPort = 0;
    CPageGPSCfgLnk page;
    ui.open(page);
    EXPECT_FALSE(ui.shows("Receiver port")) << "the caster's corrections come on the receiver link";
    ui.tap("Change...");
    ui.expectTitle("Modem and Internet");
    EXPECT_EQ(ui.value("Data port"), "Receiver link");
    ui.choose("Data port", "COM2");
    ui.checkScreen(u"data port"_s);
    ui.tap("OK");
    EXPECT_EQ(profile().Internet.DataPort, 2);
    ui.expectTitle("Correction Link");
    ASSERT_TRUE(ui.shows("Receiver port"));
    ui.choose("Receiver port", "Port B");
    EXPECT_EQ(profile().Correction.Port.Port, 1);
    ui.choose("Baud rate", "9600");
    EXPECT_EQ(profile().Correction.Port.Baud, 9600);
    ui.checkScreen();

    ui.choose("Corrections by", "External device");
    ui.choose("Receiver port", "Bluetooth");
    EXPECT_EQ(profile().Correction.Port.Port, 2);
    ui.tap("Close");
}

TEST(GnssNtripChoice, FormatsFoldAndMountPointsAreChecked)
{
    const std::vector<G2Choice> rover = {{u"RTCM 3"_s, CorrectionFormat::Rtcm3},
                                         {u"CMR/CMR+"_s, CorrectionFormat::Cmr}};
    const std::pair<int, int> cases[] = {{CorrectionFormat::Rtcm3, CorrectionFormat::Rtcm3},
                                         {CorrectionFormat::Rtcm3Msm, CorrectionFormat::Rtcm3},
                                         {CorrectionFormat::Rtcm3Msm5, CorrectionFormat::Rtcm3},
                                         {CorrectionFormat::CmrPlus, CorrectionFormat::Cmr},
                                         {CorrectionFormat::Leica, 0},
                                         {0, 0}};
    for (const auto& [bit, listed] : cases)
        EXPECT_EQ(CGPSDlgNTRIP::ListedFormat(rover, bit), listed) << bit;

    EXPECT_TRUE(CGPSDlgNTRIP::IsSafeMountpoint(u"RTCM3_MSM"_s));
    EXPECT_FALSE(CGPSDlgNTRIP::IsSafeMountpoint({}));
    EXPECT_FALSE(CGPSDlgNTRIP::IsSafeMountpoint(u"A\r\nHost: x"_s));
    EXPECT_FALSE(CGPSDlgNTRIP::IsSafeMountpoint(QString(100, u'M')));
    EXPECT_TRUE(CGPSDlgNTRIP::IsSafeMountpoint(QString(99, u'M')));
}

TEST(GnssCorrectionServerCheck, IntRtkIdsAreCheckedInOrder)
{
    const auto check = [](const char* user, const char* station) {
        return CGPSDlgCorrectionServers::CheckIntRtk({.type = CorrectionServerType::IntRtkServer,
                                                      .userId = QString::fromUtf8(user),
                                                      .stationId = QString::fromUtf8(station)})
            .text();
    };
    EXPECT_EQ(check("ABCDEF", "300"), "A user ID has 7 characters.");
    EXPECT_EQ(check("ABCD255", "30"), "A station ID has 3 characters.");
    EXPECT_EQ(check("ABCD255", "300"), "A station ID lies between 0 and 255.");
    EXPECT_EQ(check("ABCD999", "255"), "The last 3 characters of the user ID make a number of at most 255.");
    EXPECT_EQ(check("ABCD255", "255"), "");
}

TEST_F(ScreenGnssLink, AnIntRtkServerThatFailsItsCheckIsNotChanged)
{
    servers.AddCopy({.type = CorrectionServerType::IntRtkServer,
                     .description = u"Net"_s,
                     .userId = u"ABCD001"_s,
                     .stationId = u"001"_s});
    CGPSDlgCorrectionServers dialog;
    std::optional<G2CorrectionServer> chosen;
    ui.run([&] { chosen = dialog.SelectServer(CorrectionServerType::IntRtkServer); });
    ui.tap("Net");
    ui.tap("Edit");
    ui.type("Station ID", "300");
    ui.tap("OK");
    ui.expectText("A station ID lies between 0 and 255.");
    ui.tap("OK");
    ui.tap("Cancel");
    EXPECT_EQ(servers.servers()[0].stationId, "001");
    ui.tap("Close");
    EXPECT_FALSE(chosen);
}

TEST_F(ScreenGnssLink, TheServerHighlightedByTheArrowKeysIsTheOneSelected)
{
    const std::optional<G2CorrectionServer> chosen = chooseACasterOfThree([&] {
        ui.tap("North");
        ui.grid().setFocus();
        ui.press(Qt::Key_Down);
        ui.tap("Select");
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->description, "South");
}

/// An edited server takes its new values in its own place in the list; the servers of other kinds keep
/// theirs.
TEST_F(ScreenGnssLink, AnEditedServerChangesAloneAndIsTheOneSelected)
{
    const std::optional<G2CorrectionServer> chosen = chooseACasterOfThree([&] {
        ui.tap("South");
        ui.tap("Edit");
        ui.type("Address", "south.example");
        ui.type("Port", "2102");
        ui.tap("OK");
        ui.tap("Select");
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->description, "South");
    EXPECT_EQ(chosen->address, "south.example");
    EXPECT_EQ(chosen->port, 2102);
    const std::vector<G2CorrectionServer>& kept = servers.servers();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].description, "North");
    EXPECT_TRUE(kept[0].address.isEmpty());
    EXPECT_EQ(kept[1].description, "Relay");
    EXPECT_EQ(kept[1].type, CorrectionServerType::TcpServer);
    EXPECT_EQ(kept[2].address, "south.example");
}

/// Delete asks first; the server deleted is gone from the list and from the saved settings, and the other
/// kinds' servers stay. A double tap selects.
TEST_F(ScreenGnssLink, DeleteAsksFirstAndADoubleTapSelects)
{
    const std::optional<G2CorrectionServer> chosen = chooseACasterOfThree([&] {
        ui.tap("North");
        ui.tap("Delete");
        ui.answer("Delete this server?", "No");
        EXPECT_EQ(ui.grid().GetRowCount(), 2);
        ui.tap("Delete");
        ui.answer("Delete this server?", "Yes");
        ASSERT_EQ(ui.grid().GetRowCount(), 1);
        EXPECT_FALSE(ui.isEnabled("Delete")) << "nothing chosen after a deletion";
        ui.doubleTap("South");
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->description, "South");
    ASSERT_EQ(servers.servers().size(), 2u);
    EXPECT_EQ(servers.servers()[0].description, "Relay");
    EXPECT_EQ(servers.servers()[1].description, "South");
    const QByteArray saved = TempHome::read(CSettingsXML::defaultPath());
    EXPECT_FALSE(saved.contains(">North<")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(">South<")) << saved.toStdString();
}

TEST_F(ScreenGnssLink, TheModemPageKeepsWhatItCannotShow)
{
    config.SelectModel(0x00100800, 0); // a receiver with its own modem
    profile().Model = 0x00100800;
    profile().Correction.Mode = CorrectionLink::Modem;
    profile().Mobile.Mode = InternetMode::NtripClient;
    profile().Correction.Network = 7; // no entry of the network list
    profile().NTRIP.Password = u"kept-secret"_s;
    CPageGPSCfgMod page;
    ui.open(page);
    EXPECT_FALSE(ui.shows("kept-secret"));
    EXPECT_EQ(ui.value("Settings"), "None for this modem");
    EXPECT_EQ(ui.value("Mode"), "None offered");
    EXPECT_FALSE(ui.isEnabled("Mode"));
    ui.checkScreen();
    ui.tap("OK");
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(profile().Mobile.Mode, -1) << "no mode";
    EXPECT_EQ(profile().Correction.Network, 7);
    EXPECT_EQ(profile().NTRIP.Password.text(), "kept-secret");
}

TEST_F(ScreenGnssLink, AReceiverThatReportsItsModemsAsksForTheSimOnlyForOneThatHasIt)
{
    config.SelectModel(0x00100800, 0);
    profile().Model = 0x00100800;
    profile().Correction.Mode = CorrectionLink::Modem;
    profile().Mobile.Model = 2;
    {
        CPageGPSCfgMod page;
        ui.open(page);
        EXPECT_FALSE(ui.shows("Access point (APN)"));
        EXPECT_EQ(ui.value("Settings"), "None for this modem");
        ui.tap("OK");
    }
    receiver.mobiles = {{.name = u"Built-in 4G"_s, .usable = true, .selected = true, .sim = true}};
    CPageGPSCfgMod page;
    ui.open(page);
    EXPECT_TRUE(ui.shows("Access point (APN)"));
    EXPECT_FALSE(ui.shows("None for this modem"));
    ui.type("Access point (APN)", "internet.example");
    ui.tap("OK");
    EXPECT_EQ(profile().Mobile.GSM.APN.text(), "internet.example");
}

TEST_F(ScreenGnssLink, AcceptingTheLinkWithTransformationMessagesShowsTheLinkAsItComes)
{
    receiver.connected = true;
    profile().RTCMTransformation.Enable = true;
    config.StoreCurrentProfile();
    ui.run([] { GnssProfilePages::ShowLinkPage(false); });
    ui.expectTitle("Correction Link");
    ui.choose("Corrections by", "Relay port");
    ui.tap("Start Link");
    ui.answer("Keep this screen open until they have been received");
    EXPECT_TRUE(dynamic_cast<CGPSDlgLinkInfo*>(&ui.screen())) << "the link's status follows";
    EXPECT_EQ(receiver.calls.filter(u"reset"_s).size(), 1) << "the messages of the former link are gone";
    ui.closeAll();

    profile().RTCMTransformation.Enable = false;
    config.StoreCurrentProfile();
    ui.run([] { GnssProfilePages::ShowLinkPage(false); });
    ui.choose("Corrections by", "Relay port");
    ui.tap("Start Link");
    EXPECT_FALSE(dynamic_cast<CGPSDlgLinkInfo*>(&ui.screen()));
}

TEST_F(ScreenGnssLink, TheModemPageAsksAboutACasterAddressOfOtherThanFourNumbers)
{
    config.SelectModel(0x00010001, 0); // a board with its own modem that takes addresses only
    profile().Model = 0x00010001;
    profile().Correction.Mode = CorrectionLink::Modem;
    profile().Mobile.Mode = InternetMode::NtripClient;
    for (const char* address : {"1.2.3.4.5", "1.2.3.4."}) {
        profile().NTRIP.IPAddress = QString::fromLatin1(address);
        CPageGPSCfgMod page;
        ui.open(page);
        ui.tap("OK");
        ui.answer("not of the form 192.168.0.1", "No");
        EXPECT_EQ(ui.result(), DialogResult::Ok) << address;
        EXPECT_EQ(profile().NTRIP.IPAddress.text(), address) << "kept as the surveyor chose";
    }
    profile().NTRIP.IPAddress = u"10.1.2.3"_s;
    CPageGPSCfgMod page;
    ui.open(page);
    ui.tap("OK");
    EXPECT_EQ(ui.result(), DialogResult::Ok);
}

// Each receiver's modem page offers what its driver sends: the SIM's PIN to the Kerrow, Kerrow2 and Javad
// receivers, a data call's type, rate and connection to the key-path ones, where HL-1 has the short lists;
// a modem that finds its caster by name takes a host name without a question.
TEST_F(ScreenGnssLink, TheModemPageOffersWhatEachReceiversModemTakes)
{
    const struct {
        quint32 model;
        bool pin;
        bool hostNames;
        const char* callType; ///< shown for ISDN v.120, empty when not offered; nullptr: no data call
        const char* dataRate; ///< shown for 56000
    } rows[] = {
        {0x00010001, true, false, nullptr, nullptr},      // a Kerrow board: its sockets take addresses
        {0x00010004, true, true, nullptr, nullptr},       // a Kerrow receiver of the second generation
        {0x00080001, true, true, nullptr, nullptr},       // Javad
        {0x80010001, false, true, "", ""},                // HL-1: neither ISDN v.120 nor 56000
        {0x80010004, false, true, "ISDN v.120", "56000"}, // HL-3
        {0x00020001, false, false, nullptr, nullptr},     // Z-1: its modem takes nothing of these
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.model);
        config.SelectModel(r.model, 0);
        profile().Model = int(r.model);
        profile().Correction.Mode = CorrectionLink::Modem;
        profile().Mobile.Model = 2; // GSM
        profile().Mobile.Mode = InternetMode::NtripClient;
        profile().NTRIP.IPAddress = u"caster.example.com"_s;
        {
            CPageGPSCfgMod page;
            ui.open(page);
            EXPECT_EQ(ui.shows("PIN"), r.pin);
            ui.tap("OK");
            if (!r.hostNames)
                ui.answer("not of the form 192.168.0.1", "No");
            EXPECT_EQ(ui.result(), DialogResult::Ok);
        }
        if (!r.callType)
            continue;
        profile().Mobile.Mode = 2; // a data call
        profile().Mobile.GSM.Protocol = 2;
        profile().Mobile.GSM.DataRate = 11;
        CPageGPSCfgMod page;
        ui.open(page);
        EXPECT_EQ(ui.value("Call type"), QString::fromLatin1(r.callType));
        EXPECT_EQ(ui.value("Data rate (bps)"), QString::fromLatin1(r.dataRate));
        EXPECT_TRUE(ui.shows("Connection"));
        ui.checkScreen(QString::number(r.model, 16));
        ui.tap("OK");
    }
}

// A TCP/IP link and an intRTK link each take their server from the server list behind their button row, after
// the mode is chosen; a row beneath the button, before a server is chosen, says where to choose it.
TEST_F(ScreenGnssLink, TheModemPageTakesItsTcpAndIntRtkServersFromTheList)
{
    servers.AddCopy({.type = CorrectionServerType::TcpServer,
                     .description = u"Office relay"_s,
                     .address = u"203.0.113.7"_s,
                     .port = 2101,
                     .username = u"crew"_s,
                     .password = u"tcp-pa55"_s,
                     .gga = true});
    servers.AddCopy({.type = CorrectionServerType::IntRtkServer,
                     .description = u"Valley net"_s,
                     .address = u"198.51.100.20"_s,
                     .port = 9901,
                     .userId = u"4711"_s,
                     .stationId = u"12"_s});
    const auto openModemPage = [this](quint32 model) {
        config.SelectModel(model, 0);
        profile().Model = int(model);
        profile().Correction.Mode = CorrectionLink::Modem;
        profile().Mobile.Model = 2; // GSM
        profile().Mobile.Mode = InternetMode::NtripClient;
    };

    openModemPage(0x00010004); // KR-4: a rover's modem takes a data call, a TCP/IP link or a caster
    {
        CPageGPSCfgMod page;
        ui.open(page);
        EXPECT_FALSE(ui.shows("Network Settings"));
        ui.choose("Mode", "TCP/IP");
        EXPECT_EQ(profile().Mobile.Mode, 4);
        EXPECT_FALSE(ui.shows("NTRIP caster"));
        EXPECT_EQ(ui.value("Description"), "None chosen");
        ui.tap(ui.control("Description"));
        ui.answer("Choose the server with the Network Settings row.");
        ui.tap("Press to Modify");
        ui.expectTitle("TCP/IP Correction Servers");
        ui.tap("Office relay");
        ui.tap("Select");
        ui.expectTitle("Modem and Internet");
        EXPECT_EQ(ui.value("Description"), "Office relay");
        EXPECT_EQ(ui.value("Send position"), "Yes");
        EXPECT_FALSE(ui.shows("tcp-pa55"));
        ui.tap("OK");
        EXPECT_EQ(ui.result(), DialogResult::Ok);
    }
    const auto& network = profile().Network;
    EXPECT_EQ(network.Description.text(), "Office relay");
    EXPECT_EQ(network.IPAddress.text(), "203.0.113.7");
    EXPECT_EQ(network.Port, 2101);
    EXPECT_TRUE(network.NMEA);
    EXPECT_EQ(network.Username.text(), "crew");
    EXPECT_EQ(network.Password.text(), "tcp-pa55");
    EXPECT_EQ(profile().Mobile.Mode, 4);

    openModemPage(0x80480001); // SLC: its module's modem reaches a caster or the maker's intRTK service
    CPageGPSCfgMod page;
    ui.open(page);
    ui.choose("Mode", "intRTK");
    EXPECT_EQ(profile().Mobile.Mode, 4096);
    EXPECT_FALSE(ui.shows("NTRIP caster"));
    ui.tap(ui.control("Station ID"));
    ui.answer("Choose the server with the intRTK Settings row.");
    ui.tap("Choose...");
    ui.expectTitle("intRTK Servers");
    ui.tap("Valley net");
    ui.tap("Select");
    EXPECT_EQ(ui.value("Description"), "Valley net");
    EXPECT_EQ(ui.value("User ID"), "4711");
    EXPECT_EQ(ui.value("Station ID"), "12");
    ui.tap("OK");
    const auto& intRtk = profile().intRTK;
    EXPECT_EQ(intRtk.Description.text(), "Valley net");
    EXPECT_EQ(intRtk.IPAddress.text(), "198.51.100.20");
    EXPECT_EQ(intRtk.Port, 9901);
    EXPECT_EQ(intRtk.UserID.text(), "4711");
    EXPECT_EQ(intRtk.StationID.text(), "12");
}
