/*
 * Checks which settings go out to the instrument and what of the profiles and targets survives in
 * the settings file. The fixture plays successive program runs: one driver saves, a fresh one
 * loads, and the test compares the two or reads the file with a separate program. Hand-written
 * files test the other direction, where incomplete, unusable or older content has to end in usable
 * defaults. Targets are edited in a copy of the collection and reach the driver only through
 * replaceTargets. The free tests need no file and call the command builder or the target
 * collection directly.
 */
#include "DriverTest.h"

#include "instrument/models/TsModelTable.h"
#include "instrument/ts/SettingsCommands.h"
#include "platform/base/Files.h"

namespace {

// Corrections and Display sends what was changed, in the instrument's order: the ppm before the refraction
// and the atmosphere, the switches last; temperature and pressure go as one pair when either changed.
TEST(InstrumentCorrections, TheTextCommandInstrumentIsSentOnlyWhatChanged)
{
    const ModelEntry& model = *TsModelTable::find(TsModel::Flinta20);
    const InstrumentSettings from{.Temperature = 20,
                                  .Pressure = 1013,
                                  .Ppm = 0,
                                  .RefractionCoeff = 0.13,
                                  .Illumination = 3,
                                  .HzCorrection = 1,
                                  .Compensator = 1};
    InstrumentSettings to = from;
    EXPECT_TRUE(settingsChanges(model, from, to).isEmpty());
    to.Pressure = 990;
    to.Ppm = -7.5;
    to.Compensator = 0;
    // Only the pressure changed, but it goes out with the unchanged temperature as 20.0,990.0. The
    // ppm comes first although it was set second.
    EXPECT_EQ(settingsChanges(model, from, to),
              (QByteArrayList{"set/ppm/-7.500000\r\n", "set/temp_pressure/20.0,990.0\r\n",
                              "set/compensator/0\r\n"}));
    to = from;
    // The fields are set here in another order than the commands come out, so the result shows the
    // instrument's order and not that of the assignments.
    to.RefractionCoeff = 0.2;
    to.HzCorrection = 0;
    to.Illumination = 5;
    EXPECT_EQ(settingsChanges(model, from, to),
              (QByteArrayList{"set/refraction_coeff/0.20000\r\n", "set/hz_correction/0\r\n",
                              "set/display_illumination/5\r\n"}));
}

// Adds program restarts to the driver fixture. The driver of the base class stays alive beside the
// one in m_run.
class InstrumentSettingsFile : public DriverTest {
protected:
    /// Saves, and loads the file into a driver that knows nothing, as a new run does.
    T2& restart()
    {
        // Saves through instance() and not through the fixture's driver, because after a first
        // restart the running driver is the one in m_run.
        EXPECT_TRUE(T2::instance().CommitProfiles());
        return start();
    }

    // Loads the file as it stands, without saving first. The call destroys the run before it, so a
    // reference returned by an earlier start or restart must not be used afterwards.
    T2& start()
    {
        m_run.reset();
        m_run.emplace();
        EXPECT_TRUE(succeeded(m_run->file.Load()));
        return m_run->driver;
    }

    // Replaces the whole settings file with the given text before loading, so nothing saved
    // earlier plays a part.
    T2& startWith(const QByteArray& xml)
    {
        EXPECT_TRUE(succeeded(replaceFile(CSettingsXML::defaultPath(), xml)));
        return start();
    }

    // Reads one value from the saved file with xmllint, independently of the program's own reader.
    // XPath's string() gives the first match, or an empty text when nothing matches, so a mistyped
    // path shows up as an empty value.
    static QByteArray query(const QString& path)
    {
        return runProgram(u"xmllint"_s,
                          {u"--xpath"_s, u"string(%1)"_s.arg(path), CSettingsXML::defaultPath()})
            .trimmed();
    }

private:
    // Members are destroyed in reverse order, so the driver goes before the file object it was
    // loaded from.
    struct Run {
        CSettingsXML file;
        T2 driver;
    };
    std::optional<Run> m_run;
};

TEST_F(InstrumentSettingsFile, AFirstSaveNeitherSwapsTheConnectedModelNorLosesTheProfile)
{
    const SimulatedTotalStation station;
    driver.forceModelAndPort(TsModel::NorvikOnboard, {.Port = 4, .Baud = 115200});
    ASSERT_TRUE(driver.Connect());
    driver.GetTsProfile().edmMaximum = 500;
    ASSERT_TRUE(driver.CommitProfiles());
    // Saving for the first time must not put the profile's own model in place of the one that is
    // connected.
    EXPECT_EQ(driver.GetModelCode(), TsModel::NorvikOnboard);
    expectTheShot(driver.Measure());

    // start and not restart: a second save would hide what the first one left out.
    T2& next = start();
    EXPECT_EQ(next.GetCurrentProfileName(), "Sample");
    EXPECT_EQ(next.GetTsProfile().edmMaximum, 500);
    // The first save also writes profiles that were not touched here, for both kinds of
    // instrument.
    EXPECT_EQ(query(u"//TS_Profiles/Profile[@Index=0]/Description"_s), "Total Station Demo");
    EXPECT_EQ(query(u"//Disto_Profiles/Profile[@Index=1]/Description"_s), "Disto S910");
}

TEST_F(InstrumentSettingsFile, AProfileSurvivesWholeAndTheForcedLinkStaysOutOfIt)
{
    ASSERT_TRUE(driver.AddTsProfile(u"Tavrin Süd"_s));
    // A profile name can be used once; the second attempt is refused.
    EXPECT_FALSE(driver.AddTsProfile(u"Tavrin Süd"_s));
    ASSERT_TRUE(driver.SelectModel(TsModel::TavrinT1, true));
    // Each field gets a value of its own choosing, so that one lost or exchanged in the file shows
    // in the comparison below.
    driver.SetPortSetting(LinkIndex::Secondary, {kBluetoothPort, 1200, 7, 2, kOddParity, 1, u"Pole"_s,
                                                 u"RC"_s, u"0x0012AB"_s, u"864213"_s, u"p"_s});
    CProfileT2& profile = driver.GetTsProfile();
    profile.applyPrismOffsets = false;
    profile.backsightPrismOffset = -0.03;
    profile.edmTimeoutSec = 12;
    profile.search = {SearchMode::PowerWindow, 10, 20, 30, 40, true};
    profile.radio = {RadioKind::Modem, 2, 3, 4};
    profile.locator.SetHeight(2, 0.75);
    profile.instrumentPassword = u"sesame"_s;
    // A copy, since the profile has to be compared with one loaded by a later driver.
    const CProfileT2 expected = profile;

    // The first restart saves and loads the profile, then a link is forced on the new driver. The
    // second restart saves while that link is in force, and the profile must come back without it.
    restart().forceModelAndPort(TsModel::NorvikOnboard, {.Port = 4, .Baud = 115200});
    EXPECT_TRUE(restart().GetTsProfile() == expected);
    EXPECT_EQ(query(u"//TS_Profiles/Profile[@Index=2]/Model"_s), "-2147483647");
    // XPath heeds letter case, so the element name has to be written exactly as it stands in the
    // file.
    EXPECT_EQ(query(u"//TS_Profiles/Profile[@Index=2]/EDM/TimeOUt"_s), "12");
    const QByteArray file = *readFile(CSettingsXML::defaultPath());
    // Neither the PIN nor the password may stand in the file in the form it was entered.
    EXPECT_FALSE(file.contains("864213") || file.contains("sesame"));
}

TEST_F(InstrumentSettingsFile, UnusableProfilesAreDroppedAndTheSelectionStaysOnItsOwn)
{
    // The selection is the number 2, counted with the profile that gets dropped. It has to follow
    // the robot to its new place, or another model would be selected.
    T2& next = startWith(R"(<VSettings Version="1"><TS_Profiles><Selected_TS>2</Selected_TS>
        <Profile><Description>None</Description><Model>-2004353024</Model></Profile>
        <Profile><Description>Other</Description><Model>65538</Model></Profile>
        <Profile><Description>Robot</Description><Model>65537</Model><PrismOffset Apply="yes"/>
          <Port COMSetting="0"><Baud>19200</Baud><BluetoothPIN>0000</BluetoothPIN></Port><Port><Baud>1</Baud></Port>
          <Radio><Connection>10</Connection></Radio></Profile></TS_Profiles>
        <Disto_Profiles><Profile><Model>65537</Model></Profile></Disto_Profiles></VSettings>)");
    EXPECT_EQ(next.GetModelName(), "TPS Robot (GeoCOM)");
    EXPECT_TRUE(next.CanTurn());
    // The first Port element gives the primary link; what it does not name keeps its default. The
    // baud rate of 1 in the second must not get in.
    EXPECT_TRUE(next.GetPortSetting(LinkIndex::Primary) ==
                (COMSetting{.Baud = 19200, .BluetoothPIN = u"0000"_s}));
    // "yes" is not taken as true, and the unknown connection 10 falls back to the cable.
    EXPECT_FALSE(next.GetTsProfile().applyPrismOffsets);
    EXPECT_EQ(next.GetTsProfile().radio.GetConnection(), RadioKind::Cable);
    // Two of the three profiles in the file remain.
    EXPECT_EQ(next.profiles().choices(InstrumentType::TotalStation).size(), 2U);
    // The model of this Disto profile is the robot's number, which is no Disto, so the sample
    // profile stands in its place.
    EXPECT_EQ(next.profiles().choices(InstrumentType::Disto).front().name, "Disto Sample");
}

TEST_F(InstrumentSettingsFile, DeletingATargetMovesNoProfileToAnotherTarget)
{
    CTargetCollection edited = driver.targets();
    const int first = edited.AddTarget({.Name = u"First"_s});
    const int second =
        edited.AddTarget({.Name = u"Zweites Prisma ä"_s, .PrismConstant = -30, .Height = 1.8288});
    // The current targets are indices, which is why deleting a target could move a profile to its
    // neighbour.
    edited.setCurrentIndex(TargetSide::Foresight, second);
    edited.setCurrentIndex(TargetSide::Backsight, first);
    driver.SelectModel(TsModel::TpsRobot);
    driver.replaceTargets(edited);
    // Brings the chosen targets into the profile, which has to hold them before another one is
    // added.
    driver.SyncCurrentProfile();

    driver.AddTsProfile(u"Other"_s);
    edited = driver.targets();
    EXPECT_FALSE(edited.removeTarget(2, TargetFamily::Generic)) << "a built-in target";
    ASSERT_TRUE(edited.removeTarget(first, TargetFamily::Generic));
    ASSERT_TRUE(edited.removeTarget(47, TargetFamily::Generic)) << "this one is back after a restart";
    // 46 and 3 both lie below the removed entries, so these indices still mean the same targets.
    edited.GetTarget(46).PrismConstant = -41;
    edited.GetTarget(3).PrismConstant = 99;
    driver.replaceTargets(edited);

    T2& next = restart();
    // Goes back to the profile that had the two user targets.
    next.SelectTsProfile(1);
    EXPECT_EQ(next.GetCurrentTarget(TargetSide::Foresight).Name, u"Zweites Prisma ä"_s);
    // The backsight's own target was deleted, so the side falls back to a built-in one and not to
    // the target that moved up.
    EXPECT_EQ(next.GetCurrentTarget(TargetSide::Backsight).Name, "Leica Round Prism");
    EXPECT_EQ(next.targets().GetTarget(46).PrismConstant, -41);
    // The constant of target 46 may be changed and is kept; target 3 returns to its built-in 23.1
    // instead of 99.
    EXPECT_EQ(next.targets().GetTarget(3).PrismConstant, 23.1);
    // XPath counts from 1, so Target[53] is index 52, the first place after the 52 built-in
    // targets.
    EXPECT_EQ(query(u"//Target[53]/Height"_s), "1.828800");
    EXPECT_EQ(query(u"//Target[53]/PrismConstant"_s), "-30.000000");
}

// A saved built-in target keeps the built-in constant and picture and takes the saved height and EDM mode,
// except the targets its family lets the user change; a name that differs only in letter case is a new one.
TEST_F(InstrumentSettingsFile, SavedBuiltInTargetsKeepTheirConstantsUnlessTheUserMayChangeThem)
{
    // Builds one saved target. The family number goes into the Manufacturer attribute; the other
    // values differ from the built-in ones, so it shows which side won.
    const auto target = [](const char* name, int family, int icon) {
        return u"<Target Name=\"%1\" Manufacturer=\"%2\"><Type>0</Type><Height>1.25</Height>"
               "<PrismConstant>-12.5</PrismConstant><Icon>%3</Icon><Define>3</Define><EdmMode>4</EdmMode>"
               "</Target>"_s.arg(QLatin1String(name))
                   .arg(family)
                   .arg(icon);
    };
    const QString saved = target("Leica 360 Prism", 1, 4) + target("Leica Round Prism", 6, 4) +
                          target("Reflective Tape", 6, 4) + target("Leica User2", 5, 4) +
                          target("Mini Prism", 2, 4) + target("leica 360 prism", 1, 4);
    // The collection is copied out of the driver, so it does not depend on how long that run
    // lives.
    const CTargetCollection targets =
        startWith(
            u"<VSettings Version=\"2.2\"><TargetCollection>%1</TargetCollection></VSettings>"_s.arg(saved)
                .toUtf8())
            .targets();

    struct Case {
        int index;
        double constant;
        TargetIcon icon;
        TargetType type;
    };
    // Each index lies in the family the target was saved under: 42, for instance, belongs to
    // family 6, which starts at 40. Where the target is taken whole, the saved type 0 and icon 4
    // come out as Prism and UserDefined.
    const Case cases[] = {
        {3, 23.1, TargetIcon::Prism360, TargetType::Prism},      // family 1: built in
        {40, 0.0, TargetIcon::Circular, TargetType::Prism},      // family 6, a family-1 name: built in
        {42, -12.5, TargetIcon::UserDefined, TargetType::Prism}, // family 6 tape: whole
        {36, -12.5, TargetIcon::UserDefined, TargetType::Prism}, // family 5 user prism: whole
        {14, 17.5, TargetIcon::Mini, TargetType::Prism},         // family 2: built in
    };
    // Five saved targets merge into built-in ones and one is added: 52 + 1.
    ASSERT_EQ(targets.GetCount(), 53);
    for (const Case& c : cases) {
        const CTarget& merged = targets.GetTarget(c.index);
        EXPECT_EQ(merged.PrismConstant, c.constant) << merged.Name.toStdString();
        EXPECT_EQ(merged.Icon, c.icon) << merged.Name.toStdString();
        EXPECT_EQ(merged.Type, c.type) << merged.Name.toStdString();
        // Height and EDM mode come from the file in all five cases, whether or not the constant
        // does.
        EXPECT_EQ(merged.Height, 1.25) << merged.Name.toStdString();
        EXPECT_EQ(merged.EdmMode, 4) << merged.Name.toStdString();
    }
    EXPECT_EQ(targets.GetTarget(52).Name, "leica 360 prism");
    EXPECT_EQ(targets.GetTarget(52).PrismConstant, -12.5);
}

// Without a version, the target list itself is the root of the file.
TEST_F(InstrumentSettingsFile, ReadsTheTargetsOfAFileWithoutAVersion)
{
    const CTargetCollection targets = startWith(R"(<TargetCollection>
        <Target Name="Old" IsLeica="1"/><Target Name="a.b"/>
        <Target Name=" Wall "><Type>rl</Type><PrismConstant>2.5</PrismConstant><PrismDefine>2.0</PrismDefine></Target>
        </TargetCollection>)")
                                          .targets();
    // Of the three targets only Wall is added. Its name loses the spaces around it, the type "rl"
    // becomes Reflectorless, and the icon follows from the type.
    ASSERT_EQ(targets.GetCount(), 53);
    EXPECT_TRUE(targets.GetTarget(52) == (CTarget{.Name = u"Wall"_s,
                                                  .Type = TargetType::Reflectorless,
                                                  .Icon = TargetIcon::Reflectorless,
                                                  .PrismConstant = 2.5}));
}

TEST(Targets, EachFamilyStartsOnItsOwnPrismAndEachTypeOnAFittingEdmMode)
{
    const CTargetCollection targets;
    const int firsts[] = {0, 2, 11, 18, 24, 31, 40, 46};
    for (int family = 0; family < std::ssize(firsts); ++family)
        EXPECT_EQ(targets.GetFirstTargetIndex(static_cast<TargetFamily>(family)), firsts[family]);
    // Positions count within the family: it starts at 2, so 8 gives 10, its last target. Position
    // 9 would be 11, where the next family begins, and gives nothing.
    EXPECT_EQ(targets.GetVisibleTargetIndex(8, TargetFamily::GeoCom), 10);
    EXPECT_EQ(targets.GetVisibleTargetIndex(9, TargetFamily::GeoCom), std::nullopt);

    const ModelRow robot(*TsModelTable::find(TsModel::TpsRobot));
    const auto modeOf = [&robot](TargetType type, int stored) {
        CTarget target{.Type = type, .EdmMode = stored};
        target.EnsureEdmMode(robot);
        return robot.edmModeName(target.EdmMode);
    };
    // A stored mode that fits the type is kept, as 2 is here. Modes 5 and 12 do not fit a prism
    // and turn into its standard mode; -1 stands for none chosen yet.
    EXPECT_EQ(modeOf(TargetType::Prism, 2), "IR Fast");
    EXPECT_EQ(modeOf(TargetType::Prism, 5), "IR Standard");
    EXPECT_EQ(modeOf(TargetType::Prism, 12), "IR Standard");
    EXPECT_EQ(modeOf(TargetType::Tape, -1), "IR Tape");
    EXPECT_EQ(modeOf(TargetType::Reflectorless, 0), "RL Standard");
}

} // namespace
