/*
 * Exercises the GNSS profile configuration, the receiver and antenna tables and the correction
 * server list through their public calls. Tests that touch storage attach an object to a section
 * of a CSettingsXML, save, and then load into fresh objects, so what they compare has really
 * passed through "Settings.xml". In CGPSConfig the working record is `current`; the stored list
 * changes through calls such as AddProfile and StoreCurrentProfile, and most profile tests depend
 * on that split. Several checks need a fixed order of calls, because SelectModel, Validate and the
 * Fill functions act on the state that earlier calls left behind.
 */
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/comnav/G2ComNav.h"
#include "gnss/drivers/zarn/G2Zarn.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/G2CorrectionServerList.h"
#include "gnss/profiles/G2ModelTable.h"
#include "platform/base/Files.h"
#include "services/CTYBaseDoc.h"
#include "services/ProgramSettings.h"
#include "support/FakeJournal.h"
#include "support/Testing.h"
#include "ui/settings/CSettingsXML.h"

namespace {

/// A configuration that lives in "Settings.xml" as in a run of the program.
struct ProgramRun {
    // Runs once both members are built, so the section is bound to a finished config. After that,
    // Load and Save on `file` fill and write this config without it being passed again.
    ProgramRun() { file.attach(SettingsSection::GnssProfiles, config); }
    CSettingsXML file;
    CGPSConfig config;
};

// Evaluates an XPath expression on the saved file with the external xmllint program, so the
// written layout is checked by a parser other than the program's own. Save has to come first,
// since the file is read from disk. XPath's string() gives the text of the first match and an
// empty text when nothing matches; trimmed() drops the line end that xmllint prints.
QByteArray query(const QString& path)
{
    return runProgram(u"xmllint"_s, {u"--xpath"_s, u"string(%1)"_s.arg(path), CSettingsXML::defaultPath()})
        .trimmed();
}

// Keeps list order, so a comparison checks both the names and the index at which each profile
// stands.
QStringList names(const CGPSConfig& config)
{
    QStringList list;
    for (const structProfileG2& profile : config.profiles())
        list << profile.Description;
    return list;
}

} // namespace

TEST(GnssProfile, DefaultsDifferFromTheBuiltRecordAndKeepWhatTheUserSetsPerReceiver)
{
    // A record built on its own differs from the `current` of a new CGPSConfig: 9600 baud against
    // 38400, and solution 2 against 32768 in the third tolerance mode.
    const structProfileG2 built;
    EXPECT_EQ(built.Port.Baud, 9600);
    EXPECT_EQ(built.Tolerances.Modes[2].Solution, 2);

    CGPSConfig config;
    structProfileG2& p = config.current;
    EXPECT_EQ(p.Port.Baud, 38400);
    EXPECT_EQ(p.Correction.Port.Baud, 38400);
    // Each row holds the solution, the horizontal deviation and the description of one mode, in
    // the order of Modes.
    const std::array<std::tuple<int, double, QString>, 3> modes{
        {{8, 5.0, u"Autonomous"_s}, {2048, 0.1, u"RTK Float"_s}, {32768, 0.03, u"RTK Fixed"_s}}};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(p.Tolerances.Modes[index].Solution, std::get<0>(modes[index]));
        EXPECT_EQ(p.Tolerances.Modes[index].StdDevHorz, std::get<1>(modes[index]));
        EXPECT_EQ(p.Tolerances.Modes[index].Description, std::get<2>(modes[index]));
    }

    // Gives fields of many groups a value of their own, so that the reset below shows which groups
    // it leaves alone and which it clears.
    p.Antenna.Height = 1.8;
    p.Antenna.User0APCL1 = 90.6;
    p.SerialRTK.Port = 7;
    p.NMEA.GGA = 3;
    p.ElectronicBubble.TiltRejectValue = 2.0;
    p.RTCMTransformation.Enable = true;
    p.DynamicDNS.HostName = u"base.example"_s;
    p.NTRIP.Description = u"Caster"_s;
    p.NTRIP.Password = u"x"_s;
    p.Mobile.GSM.UMTS = false;
    p.LBand.SourceMP = 2;
    p.LBand.DatumTransX = 1.0;
    // A copy taken before the reset. `p` is a reference into config and shows the values after it.
    const structProfileG2 before = p;
    config.SetDefaultProfile();
    EXPECT_EQ(p.Antenna.Height, 1.8);
    EXPECT_EQ(p.Antenna.User0APCL1, 90.6);
    EXPECT_EQ(p.SerialRTK, before.SerialRTK);
    EXPECT_EQ(p.NMEA, before.NMEA);
    EXPECT_EQ(p.ElectronicBubble, before.ElectronicBubble);
    EXPECT_EQ(p.RTCMTransformation, before.RTCMTransformation);
    EXPECT_EQ(p.DynamicDNS, before.DynamicDNS);
    // The caster entry is only partly kept: its description survives the reset while the password
    // is cleared.
    EXPECT_EQ(p.NTRIP.Description.text(), "Caster");
    EXPECT_TRUE(p.NTRIP.Password.isEmpty());
    EXPECT_FALSE(p.Mobile.GSM.UMTS);
    // The L-band group is split as well. The source stays at 2, but the datum shift goes from 1.0
    // back to 0 and the reference year reads 2000.
    EXPECT_EQ(p.LBand.SourceMP, 2);
    EXPECT_EQ(p.LBand.DatumTransX, 0.0);
    EXPECT_EQ(p.LBand.DatumRefYear, 2000);
}

TEST(GnssProfile, FixedWidthTextsHoldTheirWidthLessOneByteAndNeverHalfACharacter)
{
    structProfileG2 p;
    p.Mobile.DialNumber = QString(40, u'7');
    p.RawLogging.Filename = QString(100, u'f');
    p.Mobile.GSM.APN = QString(60, u'a');
    // The last byte of each field is reserved, so 40 digits put into a 32 byte field leave 31, 100
    // letters into 80 leave 79, and 60 into 50 leave 49.
    EXPECT_EQ(p.Mobile.DialNumber.text().size(), 31);
    EXPECT_EQ(p.RawLogging.Filename.text().size(), 79);
    EXPECT_EQ(p.Mobile.GSM.APN.text().size(), 49);

    // The limit counts bytes, not characters. Thirty digits and a two-byte letter need 32 bytes
    // where 31 fit; cutting at 31 would split the letter, so it is dropped whole and 30 bytes
    // remain.
    p.Mobile.DialNumber = QString(30, u'1') + u"ü"_s; // 32 bytes of UTF-8
    EXPECT_EQ(p.Mobile.DialNumber.bytes().size(), 30);
    // One digit fewer makes 29 + 2 = 31 bytes, which just fits, so the letter stays.
    p.Mobile.DialNumber = QString(29, u'1') + u"ü"_s;
    EXPECT_EQ(p.Mobile.DialNumber.bytes().size(), 31);

    // Copies must not share their text storage: changing the copy has to leave the source record
    // as it was.
    structProfileG2 copy = p;
    copy.Mobile.DialNumber = u"1"_s;
    copy.Description = u"other"_s;
    EXPECT_NE(p.Mobile.DialNumber.text(), "1");
    EXPECT_TRUE(p.Description.isEmpty());
}

TEST(GnssProfilesFile, EveryFieldReturnsAndNoSecretStandsInTheClear)
{
    {
        // The inner block ends this run before the file is read back, so nothing held in memory
        // can stand in for what was written.
        ProgramRun run;
        // Three samples come first, which makes the profile added below the fourth: index 3 and
        // element Profile03.
        run.config.CreateSampleProfiles();
        run.config.SetDefaultProfile();
        structProfileG2& p = run.config.current;
        p.Model = 0x00200001;
        p.Port = {.Port = kBluetoothPort,
                  .Baud = 115200,
                  .BluetoothAddress = u"0x0012AB"_s,
                  .BluetoothPIN = u"864213"_s};
        p.Antenna = {.Model = 105, .ModelOffset = 1, .Height = 2.0};
        // The umlaut here and in the profile name shows that text outside ASCII survives the round
        // trip.
        p.Reference = {u"Süd Basis"_s, 12, 49.5, -117.25, 512.125};
        p.Correction.Mode = CorrectionLink::Internet;
        p.Correction.Port.Baud = 19200;
        p.NTRIP.IPAddress = u"caster.example"_s;
        p.NTRIP.Port = 40000;
        p.NTRIP.Username = u"surveyor"_s;
        p.NTRIP.Password = u"pa55-caster"_s;
        p.NTRIP.CasterMountpoint = u"MOUNT3"_s;
        p.Network.Password = u"pa55-network"_s;
        p.DynamicDNS.Password = u"pa55-ddns"_s;
        p.Mobile.GSM.PIN = u"pin-4711"_s;
        p.Mobile.GSM.PUK = u"puk-0815"_s;
        p.Mobile.GSM.Password = u"pa55-gprs"_s;
        p.Mobile.ATDial[4] = u"AT+CGDCONT"_s;
        p.SerialRTK = {.Port = 6, .Baud = 4800, .BluetoothPIN = u"relay-pin"_s};
        p.OmniSTAR.HPReferenceMask[11] = 5;
        p.LBand.DatumTransScaleRate = 0.125;
        p.Tolerances.Selected_Tolerance = 2;
        p.Tolerances.Modes[1].PPTime6SV = 22;
        p.RTCMTransformation.UseGeoid = false;
        // Appends the edited `current` under this name and kind, and makes it the selected rover,
        // as Selected_Rover = 3 confirms below.
        run.config.AddProfile(u"Rover Zürich"_s, ProfileKind::Rover);
        ASSERT_TRUE(run.file.Save());
    }
    // Searches the raw bytes rather than parsed values, so a secret would be found in whatever
    // element it stood.
    const QByteArray bytes = TempHome::read(CSettingsXML::defaultPath());
    for (const char* secret : {"864213", "pa55-caster", "pa55-network", "pa55-ddns", "pin-4711", "puk-0815",
                               "pa55-gprs", "relay-pin"})
        EXPECT_FALSE(bytes.contains(secret)) << secret;
    EXPECT_EQ(query(u"//GNSS_Profiles/Profile03/NTRIP/Port"_s), "40000");
    // Tolerance elements count from 01 while profile elements count from 00, so Tolerance03 is
    // Modes[2] with its default of 0.03. Numbers of this kind are written with twelve decimals.
    EXPECT_EQ(query(u"//Profile03/Tolerances/Tolerance03/StdDevHorz"_s), "0.030000000000");
    EXPECT_EQ(query(u"//Profile03/Description"_s), "Rover Zürich");
    EXPECT_EQ(query(u"//GNSS_Profiles/Selected_Rover"_s), "3");

    // Returns the profiles by value, because the run that loaded them is gone when the lambda
    // ends.
    const std::vector<structProfileG2> written = [] {
        ProgramRun again;
        EXPECT_TRUE(succeeded(again.file.Load()));
        return again.config.profiles();
    }();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[3].NTRIP.Password.text(), "pa55-caster");
    EXPECT_EQ(written[3].Port.BluetoothPIN, "864213");
    EXPECT_EQ(written[3].Reference.Description, u"Süd Basis"_s);
    EXPECT_EQ(written[3].OmniSTAR.HPReferenceMask[11], 5);

    // A second, independent load must give equal records. The checks above pin single values, so
    // the comparison cannot pass merely because both loads lost the same field.
    ProgramRun loaded;
    ASSERT_TRUE(succeeded(loaded.file.Load()));
    EXPECT_EQ(loaded.config.selected(ProfileKind::Rover), 3);
    EXPECT_EQ(loaded.config.profiles(), written);
    EXPECT_EQ(names(loaded.config), QStringList({u"GNSS Rover Demo"_s, u"Rover Sample"_s,
                                                 u"Reference Sample"_s, u"Rover Zürich"_s}));
}

TEST(GnssProfilesFile, MissingElementsInheritTheProfileBeforeAndAGapEndsTheList)
{
    // Profile02 has no NTRIP element, Profile03 is absent, a password stands unprotected,
    // NorvikNet takes the place of NetServer, and one flag holds a word that is no truth value.
    // Each of these drives one of the checks below.
    TempHome::write(u"Settings.xml"_s, R"(<VSettings Version="2.2"><GNSS_Profiles>
<Selected_Rover>1</Selected_Rover><Selected_Reference>7</Selected_Reference>
<Profile00><Description>Demo</Description><Model>4194305</Model><Mode>32</Mode></Profile00>
<Profile01><Description>A</Description><Mode>4</Mode>
 <NTRIP><IPAddress>a.example</IPAddress><Port>2101</Port><Password>clear-text</Password></NTRIP>
 <NorvikNet><IPAddress>10.0.0.1</IPAddress><Port>9000</Port><BaseID>B7</BaseID></NorvikNet>
 <RawLogging><Active>maybe</Active></RawLogging></Profile01>
<Profile02><Description>B</Description><Mode>16</Mode></Profile02>
<Profile04><Description>lost</Description><Mode>4</Mode></Profile04>
</GNSS_Profiles></VSettings>)");
    ProgramRun run;
    ASSERT_TRUE(succeeded(run.file.Load()));
    const CGPSConfig& config = run.config;
    // Reading stops at the first missing number, so Profile04 is not reached. The name "Demo"
    // comes back as "GNSS Rover Demo".
    ASSERT_EQ(names(config), QStringList({u"GNSS Rover Demo"_s, u"A"_s, u"B"_s}));
    // Profile02 takes the address from Profile01, the profile read just before it, and not from
    // the defaults.
    EXPECT_EQ(config.profiles()[2].NTRIP.IPAddress.text(), "a.example");
    EXPECT_EQ(config.profiles()[1].NTRIP.Password.text(), "clear-text");
    EXPECT_EQ(config.profiles()[1].NetServer.BaseID.text(), "B7");
    EXPECT_FALSE(config.profiles()[1].RawLogging.Active);
    EXPECT_EQ(config.selected(ProfileKind::Rover), 1);
    // Loading does not check a selection against the list: 7 is kept although there are only three
    // profiles. A selection without an element, like the one for the demo kind, reads as 0.
    EXPECT_EQ(config.selected(ProfileKind::Reference), 7);
    EXPECT_EQ(config.selected(ProfileKind::Demo), 0);

    // Saving writes the present form: the password is protected, the NorvikNet values move to
    // NetServer, and the profile behind the gap is gone from the file.
    ASSERT_TRUE(run.file.Save());
    const QByteArray bytes = TempHome::read(CSettingsXML::defaultPath());
    EXPECT_FALSE(bytes.contains("clear-text"));
    EXPECT_FALSE(bytes.contains("NorvikNet"));
    EXPECT_FALSE(bytes.contains("lost"));
    EXPECT_EQ(query(u"//Profile01/NetServer/Port"_s), "9000");
}

TEST(GnssProfilesFile, AnEmptySectionEmptiesTheListAndNoSectionKeepsIt)
{
    // The samples give the first load something to lose. Without them a list left alone and a list
    // emptied would look the same.
    ProgramRun run;
    run.config.CreateSampleProfiles();
    TempHome::write(u"Settings.xml"_s, "<VSettings><Camera/></VSettings>");
    ASSERT_TRUE(succeeded(run.file.Load()));
    EXPECT_EQ(run.config.profiles().size(), 3u);

    // A section that is present but empty counts as a list of no profiles, unlike a file without
    // the section, and sets each selection to 0.
    TempHome::write(u"Settings.xml"_s, "<VSettings><GNSS_Profiles/></VSettings>");
    ASSERT_TRUE(succeeded(run.file.Load()));
    EXPECT_TRUE(run.config.profiles().empty());
    for (const int kind : {ProfileKind::Rover, ProfileKind::Reference, ProfileKind::Demo})
        EXPECT_EQ(run.config.selected(kind), 0);
}

TEST(GnssModelTable, HoldsEveryModelOnceAndItsTellingRows)
{
    const auto rows = G2ModelTable::rows();
    EXPECT_EQ(rows.size(), 146u);
    QSet<quint32> codes;
    for (const G2ModelRow& row : rows) {
        EXPECT_FALSE(codes.contains(row.code)) << std::hex << row.code;
        codes.insert(row.code);
        // `kinds` is a mask of profile kinds: 4 is rover alone, 20 is 16 + 4, reference and rover
        // together.
        EXPECT_TRUE(row.kinds == 4 || row.kinds == 20);
        // The upper half of a code names the make and the lower half the model, so a lower half of
        // 0 would be a make without a model.
        EXPECT_NE(row.code & 0xFFFF, 0u);
        // Every row needs a known make, but a make may be without rows, as 0x80810001 shows in the
        // next test.
        EXPECT_TRUE(
            std::ranges::any_of(G2ModelTable::makes(), [&](const G2Make& m) { return m.id == row.make(); }));
    }
    EXPECT_EQ(G2ModelTable::makes().size(), 40u);

    CGPSConfig config;
    ASSERT_EQ(config.SelectModel(0x00100800, 16), 0x00100800);
    EXPECT_EQ(config.model().linkKinds, 0x41Eu);
    EXPECT_EQ(config.model().antennas[0], 252);
    EXPECT_STREQ(config.model().portName(1), "Internal");
    // SelectModel returns an int so that -1 can report failure. Codes from 0x80000000 upwards
    // therefore come back negative, and the expected value needs the same cast.
    ASSERT_EQ(config.SelectModel(0x80480002, 4), static_cast<int>(0x80480002));
    EXPECT_EQ(config.model().fixedPort, 1u);
    EXPECT_EQ(config.model().defaultPort.baud, 9600);
}

TEST(GnssModelTable, SelectionFallsBackWithinTheMakeAndHonoursTheKind)
{
    CGPSConfig config;
    // The basic NMEA receiver is refused for reference profiles here, and nothing of its make
    // takes its place, hence -1.
    EXPECT_EQ(config.SelectModel(kNmeaBasicModel, ProfileKind::Reference), -1);
    EXPECT_EQ(config.SelectModel(0x00200080, ProfileKind::Rover), 0x00200001);     // no such model bit
    EXPECT_EQ(config.SelectModel(0x00200002, ProfileKind::Reference), 0x00200001); // rover only
    // Kind 0 asks for no particular kind, so the rover-only model is accepted as it is.
    EXPECT_EQ(config.SelectModel(0x00200002, 0), 0x00200002);
    EXPECT_EQ(config.SelectModel(0x80810001, 0), -1); // a make without rows
    EXPECT_EQ(config.model().code, 0x00200002u);      // unchanged by a failure

    // FillMakeList takes the kind from current.Mode, so the mode has to be set before the call.
    config.current.Mode = ProfileKind::Reference;
    QStringList makes;
    for (const G2Choice& make : config.FillMakeList())
        makes << make.text;
    for (const char* missing : {"NMEA", "DT Research", "Emlid", "Benchmark"})
        EXPECT_FALSE(makes.contains(QString::fromUtf8(missing))) << missing;
    EXPECT_EQ(makes.first(), "Javad");

    // Indices 0 to 9 give 2 shifted left by the index: 0 gives 2 and 9 gives 2 << 9 = 1024.
    // Anything outside that range gives bit 1, as 10 and -1 show.
    EXPECT_EQ(CGPSConfig::PortIndexToBit(0), 2u);
    EXPECT_EQ(CGPSConfig::PortIndexToBit(9), 1024u);
    EXPECT_EQ(CGPSConfig::PortIndexToBit(10), 1u);
    EXPECT_EQ(CGPSConfig::PortIndexToBit(-1), 1u);
}

TEST(GnssModelTable, ViewDebugOffersTheNmeaReceiverForReferenceProfilesOnceChosen)
{
    // The settings are not passed to the config, yet their viewDebug flag changes what SelectModel
    // accepts, so this object has to live through the whole test.
    ProgramSettings settings;
    settings.viewDebug = true;
    CGPSConfig config;
    // The flag alone is not enough. The reference request fails until the receiver has been chosen
    // for a rover, and then succeeds although its `kinds` is still 4.
    EXPECT_EQ(config.SelectModel(kNmeaBasicModel, ProfileKind::Reference), -1);
    EXPECT_EQ(config.SelectModel(kNmeaBasicModel, ProfileKind::Rover), kNmeaBasicModel);
    EXPECT_EQ(config.model().kinds, 4u);
    EXPECT_EQ(config.SelectModel(kNmeaBasicModel, ProfileKind::Reference), kNmeaBasicModel);
}

TEST(GnssModelTable, FormatListsFoldTheVariantsForRovers)
{
    CGPSConfig config;
    // 0x221F is 8192 + 512 + 16 + 8 + 4 + 2 + 1, seven formats. A rover is offered five, since
    // RTCM 3 (MSM) folds into RTCM 3 and CMR+ into CMR; a reference is offered all seven.
    ASSERT_EQ(config.SelectModel(0x00100800, 0), 0x00100800); // formats 0x221F
    // Captures config by reference and builds the list anew at each call, so it follows the
    // changes of mode and model below.
    const auto texts = [&] {
        QStringList list;
        for (const G2Choice& entry : config.FillCorrectionFormats())
            list << u"%1=%2"_s.arg(entry.text).arg(entry.value);
        return list;
    };
    config.current.Mode = ProfileKind::Rover;
    EXPECT_EQ(texts(),
              QStringList({u"RTCM 2=1"_s, u"RTCM 3=2"_s, u"CMR/CMR+=4"_s, u"Leica=16"_s, u"Leica 4G=512"_s}));
    config.current.Mode = ProfileKind::Reference;
    EXPECT_EQ(texts(), QStringList({u"RTCM 2=1"_s, u"RTCM 3=2"_s, u"RTCM 3 (MSM)=8192"_s, u"CMR=4"_s,
                                    u"CMR+=8"_s, u"Leica=16"_s, u"Leica 4G=512"_s}));
    ASSERT_EQ(config.SelectModel(0x80120001, 0), static_cast<int>(0x80120001)); // own format
    EXPECT_EQ(texts().last(), "RTCM 3 (BDS)=32768");
}

/// Logging in the receiver leads somewhere for every receiver that connects: the logging screen asks for a
/// name unless the driver names the file itself, and offers rates unless the driver's recording command
/// carries none.
TEST(GnssModelTable, ReceiverLoggingAsksForANameAndARate)
{
    // The bits of rawFormats that count here as logging inside the receiver. A row with none of
    // them is skipped.
    constexpr quint32 kInTheReceiver = 1 | 2 | 4;
    constexpr quint32 kOfferedRates = 0x7FF;
    int rows = 0;
    for (const G2ModelRow& row : G2ModelTable::rows()) {
        // A model code is all the factory gets. It returns null for some models, and those rows
        // are skipped because they cannot connect.
        const std::unique_ptr<G2Base> driver = CreateDriver({.model = row.code});
        if (!driver || (row.rawFormats & kInTheReceiver) == 0)
            continue;
        ++rows;
        // The two exceptions are recognised by the type of the driver, so a new driver that names
        // its own file or records at its own rate has to be added here.
        const bool namesItsFile = dynamic_cast<const G2ComNav*>(driver.get()) != nullptr;
        const bool recordsAtItsOwnRate = dynamic_cast<const G2Zarn*>(driver.get()) != nullptr;
        EXPECT_TRUE(namesItsFile || row.rawFileNameLimit > 0) << row.name;
        EXPECT_TRUE(recordsAtItsOwnRate || (row.rawRates & kOfferedRates) != 0) << row.name;
    }
    // Keeps the test from passing emptily if the factory or the table stopped giving rows to
    // check.
    EXPECT_GT(rows, 50);
}

TEST(GnssProfileList, SamplesNamesAndStoringBack)
{
    CGPSConfig config;
    config.CreateSampleProfiles();
    EXPECT_EQ(names(config), QStringList({u"GNSS Rover Demo"_s, u"Rover Sample"_s, u"Reference Sample"_s}));
    EXPECT_EQ(config.selected(ProfileKind::Demo), 0);
    EXPECT_EQ(config.selected(ProfileKind::Rover), 1);
    EXPECT_EQ(config.selected(ProfileKind::Reference), 2);

    config.SetDefaultProfile();
    // With the default model the name "Demo" is stored as "GNSS Rover Demo"; with model 0x00200001
    // below it stays as given.
    config.AddProfile(u"Demo"_s, ProfileKind::Rover);
    EXPECT_EQ(config.profiles().back().Description, "GNSS Rover Demo");
    config.current.Model = 0x00200001;
    config.AddProfile(u"Demo"_s, ProfileKind::Rover);
    EXPECT_EQ(config.profiles().back().Description, "Demo");

    // Selecting loads the profile into `current`. The new height reaches the list only through
    // StoreCurrentProfile.
    config.SelectProfile(1);
    config.current.Antenna.Height = 1.5;
    config.StoreCurrentProfile();
    EXPECT_EQ(config.profiles()[1].Antenna.Height, 1.5);
    // Storing needs the name in `current` to match the stored one. After the renaming nothing is
    // written, so the list keeps both the 1.5 and the old name.
    config.current.Description = u"Renamed"_s;
    config.current.Antenna.Height = 2.5;
    config.StoreCurrentProfile();
    EXPECT_EQ(config.profiles()[1].Antenna.Height, 1.5);
    EXPECT_EQ(config.profiles()[1].Description, "Rover Sample");

    CGPSConfig handheld;
    // This argument gives another set of samples: the demo and one handheld rover, with no
    // reference profile.
    handheld.CreateSampleProfiles(20);
    EXPECT_EQ(names(handheld), QStringList({u"GNSS Rover Demo"_s, u"QB-3 Handheld"_s}));
    EXPECT_EQ(handheld.profiles()[1].Port.Port, 3);
}

TEST(GnssProfileList, DeletingKeepsEveryKindOnItsOwnProfile)
{
    CGPSConfig config;
    config.CreateSampleProfiles();
    // The reference profile moves from index 2 to 1 and its selection has to follow. The only
    // rover is gone, so that selection becomes -1 rather than pointing at a neighbour of another
    // kind.
    config.DeleteProfile(1); // "Rover Sample"
    EXPECT_EQ(config.selected(ProfileKind::Reference), 1);
    config.SelectProfileOfKind(ProfileKind::Reference);
    EXPECT_EQ(config.current.Description, "Reference Sample");
    EXPECT_EQ(config.selected(ProfileKind::Rover), -1);
    EXPECT_TRUE(config.FillProfileList(ProfileKind::Rover).entries.empty());

    // A selection left pointing at a profile of another kind is never taken.
    config.setSelected(ProfileKind::Reference, 0);
    config.SelectProfileOfKind(ProfileKind::Reference);
    EXPECT_EQ(config.current.Description, "Reference Sample");
    EXPECT_EQ(config.current.Mode, ProfileKind::Reference);

    CGPSConfig many;
    many.CreateSampleProfiles();
    // The three rovers take indices 3, 4 and 5 behind the samples, so deleting index 4 removes
    // "R4" and moves "R5" into its place.
    for (const char* name : {"R3", "R4", "R5"})
        many.AddProfile(QString::fromUtf8(name), ProfileKind::Rover);
    many.setSelected(ProfileKind::Rover, 4);
    many.DeleteProfile(4);
    EXPECT_EQ(many.selected(ProfileKind::Rover), 4); // the next rover moved into its place
    EXPECT_EQ(many.selected(ProfileKind::Reference), 2);
    // Index 9 lies beyond the five remaining profiles. FillProfileList then chooses the last rover
    // and also loads it into `current`.
    many.setSelected(ProfileKind::Rover, 9);
    const G2ProfileChoices rovers = many.FillProfileList(ProfileKind::Rover);
    EXPECT_EQ(rovers.entries.size(), 3u);
    // `chosen` is an index into the whole profile list, not into the three entries returned, where
    // "R5" stands at position 2.
    EXPECT_EQ(rovers.chosen, 4);
    EXPECT_EQ(many.current.Description, "R5");
}

TEST(GnssProfileValidation, ReplacesWhatTheReceiverCannotServe)
{
    CGPSConfig config;
    config.current.Mode = ProfileKind::Reference;
    config.SelectModel(0x00200001, 0);
    // For a reference profile Validate sets each tolerance mode to the autonomous solution.
    config.Validate();
    for (const structToleranceG2& mode : config.current.Tolerances.Modes)
        EXPECT_EQ(mode.Solution, Solution::Autonomous);

    // Brings back the default solutions that the first Validate replaced, before the rover case is
    // set up.
    config.SetDefaultProfile();
    config.current.Mode = ProfileKind::Rover;
    config.SelectModel(kNmeaBasicModel, 0); // classes 0x8868
    config.current.Tolerances.Modes[0].Solution = Solution::RtkFixed;
    // This solution is not among the classes of the receiver, so Validate puts RtkFixed in its
    // place. Modes[0] asks for RtkFixed, which is among them, and keeps it.
    config.current.Tolerances.Modes[1].Solution = Solution::ModelFixed1;
    config.current.Tolerances.Modes[2].PostProcess = true;
    config.current.Antenna = {.Model = 105, .ModelOffset = 1};
    config.current.Correction.Mode = CorrectionLink::Radio;
    config.current.Mobile.Mode = 16;
    config.Validate();
    EXPECT_EQ(config.current.Tolerances.Modes[0].Solution, Solution::RtkFixed);
    EXPECT_EQ(config.current.Tolerances.Modes[1].Solution, Solution::RtkFixed);
    EXPECT_FALSE(config.current.Tolerances.Modes[2].PostProcess);
    // Antenna 105 gives way to 100, the user-defined one, and the measuring point goes back to 0
    // with it.
    EXPECT_EQ(config.current.Antenna.Model, 100);
    EXPECT_EQ(config.current.Antenna.ModelOffset, 0);
    EXPECT_EQ(config.current.Correction.Mode, CorrectionLink::None);
    EXPECT_EQ(config.current.Mobile.Mode, 1);

    config.SelectModel(0x80480002, 0); // built in: its port is fixed
    // Port and rate are both set to values the receiver does not have, so the check shows that
    // Validate restores the two together.
    config.current.Port = {.Port = 9, .Baud = 115200};
    config.Validate();
    EXPECT_EQ(config.current.Port.Port, 3);
    EXPECT_EQ(config.current.Port.Baud, 9600);
}

TEST(GnssAntennaHeight, ReducesToTheReferencePointAndThePhaseCentre)
{
    struct Case {
        int antenna;
        int point;
        double height;
        double entered, phaseCentre, referencePoint;
    };
    // Heights are in metres. For antenna 105 the phase centre lies 0.103 above the reference
    // point: 2.0605976 - 1.9575976. With a negative height the same offset points down: -1.500 -
    // 0.103 = -1.603. A slant shorter than the radius has no vertical part, so both reduced
    // heights are 0. For antenna 100 the mount adds 10 mm, giving 1.510, and the phase centre
    // another 90.6 mm.
    const Case cases[] = {
        {105, 1, 2.000, 2.000, 2.0605976, 1.9575976}, // slant to the height mark
        {105, 0, -1.500, -1.500, -1.6030, -1.500},    // inverted, on the axis
        {105, 1, 0.050, 0.050, 0.0, 0.0},             // slant shorter than the radius
        {105, 7, 2.000, 2.000, 2.000, 2.000},         // no such point: vertical to the mark, no offsets
        {999, 0, 2.000, 2.000, 2.000, 2.000},         // no such antenna: the same
        {999, 0, -1.250, -1.250, -1.250, -1.250},
        {100, 0, 1.500, 1.500, 1.5 + 0.0906 + 0.010, 1.510},
    };
    for (const Case& c : cases) {
        CGPSConfig config;
        // The User0 values are set in every case but count only for antenna 100. That 105 still
        // gives 0.103 and not 0.0906 shows they stay out of the other antennas.
        config.current.Antenna = {.Model = c.antenna,
                                  .ModelOffset = c.point,
                                  .Height = c.height,
                                  .User0APCL1 = 90.6,
                                  .User0OffsetDesc = u"Mount"_s,
                                  .User0OffsetVert = 10};
        // Names the failing case in the output: 10501 is antenna 105 with point 1.
        SCOPED_TRACE(c.antenna * 100 + c.point);
        EXPECT_NEAR(config.GetAntennaHeight(AntennaHeightKind::Entered), c.entered, 1e-7);
        EXPECT_NEAR(config.GetAntennaHeight(AntennaHeightKind::PhaseCentre), c.phaseCentre, 1e-7);
        EXPECT_NEAR(config.GetAntennaHeight(AntennaHeightKind::ReferencePoint), c.referencePoint, 1e-7);
        // A kind outside the three known ones gives 0 rather than the entered height.
        EXPECT_EQ(config.GetAntennaHeight(static_cast<AntennaHeightKind>(3)), 0.0);
        // An unknown antenna or an unknown point each turn the model off, which is why those cases
        // return the entered height unchanged.
        EXPECT_EQ(config.appliesAntennaModel(), c.antenna != 999 && c.point != 7);
    }

    CGPSConfig config;
    config.current.Antenna = {.Model = 100, .Height = 1.0, .User0APCL1 = 50.0};
    EXPECT_NEAR(config.GetAntennaHeight(AntennaHeightKind::PhaseCentre), 1.05, 1e-9);
    config.current.Antenna.User0APCL1 = 70.0;
    // Fetched after the change, so it shows that the table entry follows the profile. Only the L1
    // value is set here, and both frequencies report it.
    const G2Antenna* user = config.GetProfileAntenna();
    EXPECT_EQ(user->l1Offset, 70.0);
    EXPECT_EQ(user->l2Offset, 70.0);
}

TEST(GnssAntennaTable, IdsAreUniqueAndPublishedCalibrationsAreUsed)
{
    const G2AntennaList table;
    EXPECT_EQ(table.GetCount(), 164);
    QSet<int> ids;
    for (const G2Antenna& antenna : table.antennas()) {
        EXPECT_GE(antenna.id, 100);
        EXPECT_FALSE(ids.contains(antenna.id));
        ids.insert(antenna.id);
        EXPECT_FALSE(antenna.entries.empty());
    }
    const G2Antenna* zephyr = table.FindById(172);
    ASSERT_TRUE(zephyr);
    // The codes are padded with blanks to twenty characters, and a comparison has to include them.
    EXPECT_EQ(zephyr->ngsCode(), "TRM41249.00         ");
    EXPECT_EQ(zephyr->l1Offset, 52.6);
    EXPECT_EQ(zephyr->l2Offset, 60.3);
    EXPECT_EQ(table.FindById(201)->entries.size(), 4u);
    EXPECT_EQ(table.FindById(100)->ngsCode(), "USER_DEFINED        ");

    G2AntennaList list;
    // The second entry has no name and ends the list, so "c" and "d" are dropped although they
    // have names. GetEntry(1) then finds nothing.
    list.AddAntenna(300, u"T"_s, 0, 0, false, AntennaCalibration::NotStated, false, {}, {},
                    {{u"a"_s, 0, 0}, {{}, 1, 0}, {u"c"_s, 2, 0}, {u"d"_s, 3, 0}});
    EXPECT_EQ(list.FindById(300)->entries.size(), 1u);
    EXPECT_FALSE(list.FindById(300)->GetEntry(1));
}

TEST(GnssCorrectionServers, KeepTheirFieldsWithThePasswordProtected)
{
    {
        CSettingsXML file;
        G2CorrectionServerList servers;
        file.attach(SettingsSection::GnssCorrectionServers, servers);
        // Every field that should survive is set, along with a mountpoint that should not; the
        // reload below finds it empty.
        servers.AddCopy({.type = CorrectionServerType::NtripCaster,
                         .description = u"Home caster"_s,
                         .address = u"caster.example"_s,
                         .port = 40000,
                         .username = u"me"_s,
                         .password = u"caster-pa55"_s,
                         .gga = true,
                         .mountpoint = u"not kept"_s});
        servers.AddCopy(
            {.type = CorrectionServerType::IntRtkServer, .userId = u"U1"_s, .stationId = u"S2"_s});
        ASSERT_TRUE(file.Save());
    }
    EXPECT_FALSE(TempHome::read(CSettingsXML::defaultPath()).contains("caster-pa55"));
    EXPECT_EQ(query(u"//GNSS_Correction_Servers/Server00/Port"_s), "40000");

    CSettingsXML file;
    G2CorrectionServerList servers;
    file.attach(SettingsSection::GnssCorrectionServers, servers);
    ASSERT_TRUE(succeeded(file.Load()));
    ASSERT_EQ(servers.servers().size(), 2u);
    EXPECT_EQ(servers.servers()[0].password, "caster-pa55");
    EXPECT_TRUE(servers.servers()[0].gga);
    EXPECT_TRUE(servers.servers()[0].mountpoint.isEmpty());
    EXPECT_EQ(servers.CountOfType(CorrectionServerType::IntRtkServer), 1);
    // The index counts only servers of the given type: 0 finds the second server of the list, and
    // 1 is past the end and gives a null pointer.
    EXPECT_EQ(servers.GetOfType(0, CorrectionServerType::IntRtkServer)->stationId, "S2");
    EXPECT_EQ(servers.GetOfType(1, CorrectionServerType::IntRtkServer), nullptr);

    // A password that stands unprotected in the file is still read as it is.
    TempHome::write(u"Settings.xml"_s,
                    "<VSettings><GNSS_Correction_Servers><Server00><Type>1</Type>"
                    "<Password>plain</Password></Server00></GNSS_Correction_Servers></VSettings>");
    ASSERT_TRUE(succeeded(file.Load()));
    EXPECT_EQ(servers.servers().at(0).password, "plain");
}

TEST(GnssCorrectionServers, KeepTheRelayLoginsProtectedAndTheUploadPasswordByDefault)
{
    {
        CSettingsXML file;
        G2CorrectionServerList servers;
        file.attach(SettingsSection::GnssCorrectionServers, servers);
        EXPECT_EQ(servers.relayLogin().uploadPassword, "mb7tq4rk");
        // Only a login that differs from the defaults counts as contents.
        EXPECT_FALSE(servers.hasContents()) << "the defaults are not written";
        servers.setRelayLogin(
            {.clientUser = u"rover"_s, .clientPassword = u"cl1ent"_s, .uploadPassword = u"upl0ad"_s});
        ASSERT_TRUE(file.Save());
    }
    const QByteArray stored = TempHome::read(CSettingsXML::defaultPath());
    EXPECT_FALSE(stored.contains("cl1ent") || stored.contains("upl0ad"));
    EXPECT_EQ(query(u"//GNSS_Correction_Servers/Relay/ClientUser"_s), "rover");

    CSettingsXML file;
    G2CorrectionServerList servers;
    file.attach(SettingsSection::GnssCorrectionServers, servers);
    ASSERT_TRUE(succeeded(file.Load()));
    EXPECT_EQ(
        servers.relayLogin(),
        (RelayLogin{.clientUser = u"rover"_s, .clientPassword = u"cl1ent"_s, .uploadPassword = u"upl0ad"_s}));

    // The section is present but has no relay element. Loading must put the defaults back rather
    // than keep the login from the load before.
    TempHome::write(u"Settings.xml"_s, "<VSettings><GNSS_Correction_Servers/></VSettings>");
    ASSERT_TRUE(succeeded(file.Load()));
    EXPECT_EQ(servers.relayLogin(), RelayLogin{}) << "a file without them gives the defaults";
}

TEST(GnssToleranceSummary, IsJournalledOnlyWhenItChanges)
{
    CGPSConfig config;
    FakeJournal journal;
    // A reference to the mode selected in the next line, so later changes through `mode` change
    // what the summary reports.
    structToleranceG2& mode = config.current.Tolerances.Modes[2];
    config.current.Tolerances.Selected_Tolerance = 2;
    config.current.ElectronicBubble.Enable = false;
    const CGPSConfig::ToleranceSummary plain = config.toleranceSummary();
    // The pattern must match the whole text, so it also shows that no tilt field follows while the
    // bubble is off. The parts left open are the solution name and the two deviations.
    EXPECT_THAT(
        plain.realTime.toStdString(),
        testing::MatchesRegex("GNSS Profile Tolerance RT: Obs=5,Solution=[^,]+,Elev=10,PDOP=4.0,SVs=5,"
                              "RefID=Any,StdDevH=[^,]+,StdDevV=[^,]+"));
    EXPECT_EQ(plain.postProcessing, "GNSS Profile Tolerance PP: Not Active");

    // A station number is written with four digits, 12 as 0012, where the summary above said
    // "Any".
    config.current.Reference.ID = 12;
    config.current.ElectronicBubble = {.Enable = true, .TiltReject = false};
    EXPECT_TRUE(config.toleranceSummary().realTime.contains(u"RefID=0012"_s));
    EXPECT_TRUE(config.toleranceSummary().realTime.endsWith(u",Tilt=Off"_s));
    config.current.ElectronicBubble.TiltReject = true;
    config.current.ElectronicBubble.TiltRejectValue = 0.5;
    EXPECT_TRUE(config.toleranceSummary().realTime.endsWith(u",Tilt=0.50"_s));

    // The first call writes two notes, real time and then post-processing. The second finds the
    // same text and writes none.
    config.WriteToleranceSummary(journal);
    config.WriteToleranceSummary(journal);
    EXPECT_EQ(journal.records.size(), 2);
    mode.PostProcess = true;
    mode.PPUsage = 2;
    // Only the post-processing text has changed, yet both notes are written again: the count goes
    // from 2 to 4, with post-processing at index 3.
    config.WriteToleranceSummary(journal);
    ASSERT_EQ(journal.records.size(), 4);
    EXPECT_EQ(journal.records[3],
              "--GNSS Profile Tolerance PP: Usage=Manual Start,TimeLessThan5SV=30,"
              "TimeLessThan6SV=25,TimeLessThan7SV=20,TimeLessThan8SV=15,Time8OrMoreSV=10");
    mode.RealTime = false;
    config.WriteToleranceSummary(journal);
    EXPECT_EQ(journal.records[4], "--GNSS Profile Tolerance RT: Not Active");

    // The journal of another project gets the notes too, though nothing changed.
    struct Project : CTYBaseDoc {
        explicit Project(QString at) : folder(std::move(at)) {}
        QString folder;
        // Ends the test run at once if the summary ever asks the project for its files.
        CProjectFiles& projectFiles() override { std::abort(); }
        QString projectName() const override { return u"Job"_s; }
        QString GetProjectFolder() const override { return folder; }
        bool SaveProjectIni() override { return true; }
    };
    const qsizetype written = journal.records.size();
    {
        // Creating the project is enough for config to notice it. Of the two writes that follow
        // only the first adds notes, so the count grows by two.
        Project first(u"/a/"_s);
        config.WriteToleranceSummary(journal);
        config.WriteToleranceSummary(journal);
    }
    EXPECT_EQ(journal.records.size(), written + 2);
    // The first project is gone by now. Another folder counts as another journal, so the unchanged
    // summary is written once more.
    Project second(u"/b/"_s);
    config.WriteToleranceSummary(journal);
    EXPECT_EQ(journal.records.size(), written + 4);
}
