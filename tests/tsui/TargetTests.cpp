/*
 * Drives the target dialogs by taps and typed text, as a user would, and checks what ends up in
 * the driver, the application settings and the saved XML. Tests on the Targets fixture start with
 * the driver connected to a simulated total station; some then disconnect to pick another model,
 * and with it another target family. Dialog edits are checked in the driver after the manager's
 * OK, and in the file only after CommitProfiles, so that order matters in each test. The prism
 * constant parser is tested directly, without any dialog.
 */
#include "instrument/DriverTest.h"
#include "platform/base/Files.h"
#include "tsui/targets/CTargetHeightDefaults.h"
#include "tsui/targets/CTargetListDlg.h"
#include "tsui/targets/CTargetManager.h"
#include "tsui/targets/TargetConstants.h"
#include "ui/controls/CGridCtrl.h"

namespace {

class Targets : public DriverTest {
protected:
    // The connection is checked with EXPECT because GoogleTest's ASSERT macros return from the
    // function and cannot be used in a constructor. A failed connection is therefore reported, but
    // the test body still runs.
    Targets()
    {
        station.switchCompensatorOff();
        driver.forceModelAndPort(TsModel::NorvikOnboard, {.Port = 4, .Baud = 115200});
        ui.run([this] { EXPECT_TRUE(driver.Connect()); });
    }

    /// Creates a target through the manager's target list, and makes it the foresight target.
    void createTarget(const QString& name, const QString& constant, const QString& height = {})
    {
        // Storing a new target does not select it here: after the list is closed, the target menu
        // is opened a second time and the name picked from it. An empty height leaves the field as
        // the dialog filled it; otherwise the text is read in the project's length unit, so a
        // caller sets that unit first.
        CTargetManager manager;
        ui.open(manager);
        ui.tap(ui.control("Target"));
        ui.tap("Target List");
        ui.tap("New");
        ui.type("Name", name);
        ui.type("Prism constant", constant);
        ui.tap("Store");
        ui.tap("Close");
        ui.tap(ui.control("Target"));
        ui.tap(name);
        EXPECT_EQ(ui.value("Target"), name);
        if (!height.isEmpty())
            ui.type("Target height", height);
        ui.tap("OK");
        EXPECT_EQ(ui.result(), DialogResult::Ok);
    }

    static QByteArray query(const QString& path)
    {
        // XPath's string() gives the text of the first match, or an empty string when nothing
        // matches, so a missing element shows up as a failed comparison with the expected text.
        // The trim takes off the line end that xmllint prints. This reads the file on disk, so
        // CommitProfiles has to come first.
        return runProgram(u"xmllint"_s,
                          {u"--xpath"_s, u"string(%1)"_s.arg(path), CSettingsXML::defaultPath()})
            .trimmed();
    }

    SimulatedTotalStation station;
};

TEST_F(Targets, ANewPrismKeepsItsMetresAndConstantAndCorrectsTheDistance)
{
    // Feet are set before the height is typed, so the 6 entered below means 6 x 0.3048 = 1.8288 m.
    // The target holds metres whatever the project shows.
    utility.project.length = UnitLength::Foot;
    createTarget(u"Pole30"_s, u"-30"_s, u"6"_s);
    const CTarget& current = driver.targets().GetCurrentTarget(TargetSide::Foresight);
    EXPECT_EQ(current.Name, "Pole30");
    EXPECT_NEAR(current.Height, 1.8288, 1e-9);
    EXPECT_EQ(current.PrismConstant, -30);

    ASSERT_TRUE(driver.CommitProfiles());
    // The file also holds metres and millimetres, written with six decimals, even though the
    // project is still in feet at this point.
    EXPECT_EQ(query(u"//TargetCollection/Target[@Name='Pole30']/Height"_s), "1.828800");
    EXPECT_EQ(query(u"//TargetCollection/Target[@Name='Pole30']/PrismConstant"_s), "-30.000000");

    utility.project.length = UnitLength::Metre;
    station.sight(0, 90, 100);
    const std::optional<Shot> shot = driver.Measure();
    ASSERT_TRUE(shot);
    // The constant is in millimetres and is added to the distance: 100 - 0.030 = 99.970 m.
    EXPECT_NEAR(shot->slope, 99.970, 1e-6);
}

TEST_F(Targets, DeletingAnEarlierTargetKeepsTheCurrentOneThroughARestart)
{
    createTarget(u"First"_s, u"0"_s);
    // Second is created last and so is the current foresight target when First is deleted. Targets
    // are addressed by index, and removing an earlier one moves those behind it, so the current
    // choice has to follow its target and not its old number. The constant is typed with its unit,
    // which the parser accepts.
    createTarget(u"Second"_s, u"-17.5mm"_s);

    CTargetManager manager;
    ui.open(manager);
    ui.tap(ui.control("Target"));
    ui.tap("Target List");
    ui.tap("First");
    ui.tap("Delete");
    ui.answer("First", "Yes");
    ui.tap("Close");
    EXPECT_EQ(ui.value("Target"), "Second");
    ui.tap("OK");
    ASSERT_TRUE(driver.CommitProfiles());

    // The settings are read back from disk before the new object syncs its current targets, so the
    // checks that follow depend on what CommitProfiles wrote. The deletion has to survive as well
    // as the selection.
    CSettingsXML file;
    ASSERT_TRUE(file.Load());
    T2 next;
    next.SyncCurrentTargets();
    EXPECT_EQ(next.targets().GetCurrentTarget(TargetSide::Foresight).Name, "Second");
    EXPECT_FALSE(next.targets().FindTarget(u"First"_s, TargetFamily::Generic));
}

// A constant or a name that OK refuses is told under the target caption, and the dialog stays open on it.
TEST_F(Targets, ARefusedConstantOrNameIsToldUnderTheTargetCaption)
{
    CTargetManager manager;
    ui.open(manager);
    ui.tap(ui.control("Target"));
    ui.tap("Target List");
    ui.tap("New");
    ui.type("Name", u"Pole"_s);
    // The letter stands between digits, and the parser takes a unit only at the end, so this is no
    // number of millimetres.
    ui.type("Prism constant", u"3m5"_s);
    ui.tap("Store");
    ui.expectTitle(u"Target"_s);
    ui.answer("Constant must be a number of millimetres");
    ui.expectTitle(u"New Target"_s);

    // The constant is made valid first, so that the name is the only thing left to refuse.
    ui.type("Prism constant", u"-5"_s);
    ui.type("Name", u"AVeryLongPoleName"_s); // 17 characters
    ui.tap("Store");
    ui.expectTitle(u"Target"_s);
    ui.tap("OK");
    ui.expectTitle(u"New Target"_s);
    // Only the name is typed again. Store then succeeds with the -5 entered before, which shows
    // that a refusal leaves the other fields of the dialog alone.
    ui.type("Name", u"Pole"_s);
    ui.tap("Store");
    ui.expectTitle(u"Target List"_s);
    EXPECT_TRUE(ui.shows(u"Pole"_s));
    ui.tap("Close");
    ui.tap("Cancel");
}

// A height that cannot be read is told under the caption of its kind, and the old value stays.
TEST_F(Targets, AnUnreadableHeightIsToldUnderItsOwnCaption)
{
    CTargetManager manager;
    ui.open(manager);
    const QString height = ui.value("Target height");
    // The first element spells out std::pair so that the list's type can be deduced; the braces
    // after it convert to that type. Both members decay to const char*, so texts of different
    // lengths fit.
    for (const auto& [field, caption] :
         {std::pair{"Target height", "Target Height"}, {"Temporary height", "Temporary Height"}}) {
        SCOPED_TRACE(field);
        // The temporary height field is disabled until its switch is on, and typing needs it
        // enabled.
        if (!ui.control(field).isEnabled())
            ui.tap("Use a temporary height");
        ui.type(field, u"1.2q"_s);
        ui.tap("OK");
        ui.expectTitle(QString::fromUtf8(caption));
        // This OK closes the message, while the one before it was the manager's own. The target
        // height has its old value back by the second pass; a bad text left there would be in the
        // way of the temporary height's check.
        ui.tap("OK");
        ui.expectTitle(manager.title());
    }
    EXPECT_EQ(ui.value("Target height"), height);
    ui.tap("Cancel");

    // The defaults dialog is opened on its own here. Its reflectorless height is reported under
    // the target height caption, since only the temporary height has a caption of its own.
    CTargetHeightDefaults defaults;
    ui.open(defaults);
    ui.type("Reflectorless height", u"1.2q"_s);
    ui.tap("OK");
    ui.expectTitle(u"Target Height"_s);
    ui.tap("OK");
    ui.expectTitle(u"Height Defaults"_s);
    ui.tap("Cancel");
}

// The defaults' OK keeps the three heights and the generic family's prism constant switch at once, and the
// manager's default-height button then gives a prism target the prism height typed there.
TEST_F(Targets, HeightDefaultsAreKeptOnOkAndGivenByTheDefaultButton)
{
    ASSERT_EQ(driver.GetTargetFamily(), TargetFamily::Generic);
    // Switched off beforehand, so that finding it on later proves the dialog set it.
    driver.GetTsProfile().applyPrismOffsets = false;
    CTargetManager manager;
    ui.open(manager);
    ui.tap("Height Defaults");
    ui.type("Prism height", u"1.65"_s);
    ui.type("Reflectorless height", u"0.2"_s);
    ui.type("Temporary height", u"2.1"_s);
    ui.setChecked("Apply prism constants in the program", true);
    ui.tap("OK");
    ui.expectTitle(manager.title());
    // The manager is still open here, so these values were stored by the defaults dialog's OK and
    // do not wait for the manager's.
    EXPECT_DOUBLE_EQ(app.settings.heightPrism, 1.65);
    EXPECT_DOUBLE_EQ(app.settings.heightRL, 0.2);
    EXPECT_DOUBLE_EQ(app.settings.heightTemp, 2.1);
    EXPECT_TRUE(driver.GetTsProfile().applyPrismOffsets);

    ASSERT_EQ(driver.targets().GetCurrentTarget(TargetSide::Foresight).Type, TargetType::Prism);
    // A height other than the default is typed first, so that 1.650m can only come from the
    // button.
    ui.type("Target height", u"1.3"_s);
    ui.tap("Use the default prism height");
    EXPECT_EQ(ui.value("Target height"), u"1.650m"_s);
    ui.tap("Cancel");
}

// Each side keeps the target chosen while it was shown, and OK makes both the current ones; the temporary
// height's button gives the default typed for it.
TEST_F(Targets, EachSideKeepsItsOwnTargetAndTheTemporaryDefaultIsAtHand)
{
    const TargetFamily family = driver.GetTargetFamily();
    // Collects the indices of the family's targets that have a name, because the menu entries are
    // tapped by name. Two are needed to give the sides different targets.
    std::vector<int> own;
    for (int i = 0; i < driver.targets().GetCount(); ++i)
        if (driver.targets().GetTarget(i).Manufacturer == family &&
            !driver.targets().GetTarget(i).Name.isEmpty())
            own.push_back(i);
    ASSERT_GE(own.size(), 2u);
    const QString back = driver.targets().GetTarget(own[1]).Name;
    const QString fore = driver.targets().GetTarget(own[0]).Name;
    app.settings.heightTemp = 2.25;

    CTargetManager manager;
    ui.open(manager);
    // The backsight is chosen first and looked at again after the foresight has been changed,
    // which would reveal a choice shared between the sides. Nothing is compared with the driver
    // until the single OK has applied both.
    ui.tap("Backsight");
    ui.tap(ui.control("Target"));
    ui.tap(back);
    ui.tap("Foresight");
    ui.tap(ui.control("Target"));
    ui.tap(fore);
    // The temporary height is the foresight's.
    ui.setChecked("Use a temporary height", true);
    ui.tap("Use the default temporary height");
    EXPECT_EQ(ui.value("Temporary height"), u"2.250m"_s);
    ui.tap("Backsight");
    EXPECT_EQ(ui.value("Target"), back);
    ui.tap("OK");
    EXPECT_EQ(driver.targets().currentIndex(TargetSide::Backsight), own[1]);
    EXPECT_EQ(driver.targets().currentIndex(TargetSide::Foresight), own[0]);
}

// A temporary height checked on OK measures with that height; unchecked later, the shots go back to the
// height they took before it.
TEST_F(Targets, ATemporaryHeightIsUsedUntilItIsUncheckedAgain)
{
    // Sets the source that unchecking has to return to, so the last check does not depend on the
    // driver's starting state.
    driver.SetTargetSource(TargetSource::Foresight);
    CTargetManager manager;
    ui.open(manager);
    ui.setChecked("Use a temporary height", true);
    ui.type("Temporary height", u"1.234"_s);
    ui.tap("OK");
    EXPECT_EQ(driver.targetSource(), TargetSource::Temporary);
    EXPECT_DOUBLE_EQ(driver.GetTargetHeight(TargetSource::Temporary), 1.234);

    // A second dialog is opened to show that the temporary height is read back from the driver and
    // not remembered by the first one.
    CTargetManager again;
    ui.open(again);
    EXPECT_EQ(ui.value("Temporary height"), u"1.234m"_s);
    ui.setChecked("Use a temporary height", false);
    ui.tap("OK");
    EXPECT_EQ(driver.targetSource(), TargetSource::Foresight);
}

// The EDM mode menu offers the modes that suit the target; the one chosen goes with it on OK.
TEST_F(Targets, AnEdmModeChosenGoesWithTheTarget)
{
    CTargetManager manager;
    ui.open(manager);
    const QString before = ui.value("EDM mode");
    ui.tap("EDM mode");
    ui.expectTitle("EDM mode");
    int chosen = -1;
    // Walks the mode numbers until an empty name marks the end, and stops at the first mode that
    // differs from the present one and is offered in the open menu. Modes that are not offered are
    // skipped, so the number found need not be next to the old one. It stays -1 if there is none.
    for (int i = 0; chosen < 0 && !driver.GetEdmModeName(i).isEmpty(); ++i)
        if (driver.GetEdmModeName(i) != before && ui.shows(driver.GetEdmModeName(i)))
            chosen = i;
    ASSERT_GE(chosen, 0) << "no other mode offered";
    ui.tap(driver.GetEdmModeName(chosen));
    ui.expectTitle(manager.title());
    EXPECT_EQ(ui.value("EDM mode"), driver.GetEdmModeName(chosen));
    ui.tap("OK");
    // The target stores the mode's number, the same one that GetEdmModeName takes.
    EXPECT_EQ(driver.targets().GetCurrentTarget(TargetSide::Foresight).EdmMode, chosen);
}

// A copy of a built-in prism is the user's own, with the prism's constant, and a copy under a name that is
// taken is refused.
TEST_F(Targets, ACopyOfABuiltInPrismIsTheUsersOwnWithItsConstant)
{
    driver.Disconnect();
    driver.SelectModel(TsModel::TpsRobot, true);
    const TargetFamily family = driver.GetTargetFamily();
    const std::optional<int> round = driver.targets().FindTarget(u"Leica Round Prism"_s, family);
    ASSERT_TRUE(round);
    const double constant = driver.targets().GetTarget(*round).PrismConstant;
    CTargetManager manager;
    ui.open(manager);
    ui.tap(ui.control("Target"));
    ui.tap("Target List");
    // The first pass stores the copy; the second repeats the same steps and must meet the message
    // about the name being taken.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        ui.tap("Leica Round Prism");
        ui.tap("Copy");
        ui.type("Name", u"Round copy"_s);
        ui.tap("Store");
        if (!first)
            ui.answer(u"already a target named \"Round copy\""_s);
    }
    ui.tap("Close");
    ui.tap("OK");
    // The copy is looked up in the generic family, although the prism it was made from belongs to
    // the family of the selected model.
    const std::optional<int> copy = driver.targets().FindTarget(u"Round copy"_s, TargetFamily::Generic);
    ASSERT_TRUE(copy);
    EXPECT_EQ(driver.targets().GetTarget(*copy).PrismConstant, constant);
    EXPECT_EQ(driver.targets().GetTarget(*copy).Icon, TargetIcon::UserDefined);
    // FindTarget returns a single index and would not reveal a duplicate, so the matches are
    // counted over the whole collection; each comparison adds 0 or 1.
    int copies = 0;
    for (int i = 0; i < driver.targets().GetCount(); ++i)
        copies += driver.targets().GetTarget(i).Name == u"Round copy"_s;
    EXPECT_EQ(copies, 1);
}

TEST(PrismConstant, IsMillimetresWithAnOptionalSignAndUnit)
{
    // The parser returns an optional, and an empty one never equals a number, so this also fails
    // when a valid text is refused. The unit may be in capitals.
    for (const auto& [text, value] :
         {std::pair{"-34.4", -34.4}, {"+17.5", 17.5}, {"17.5MM", 17.5}, {"0", 0.0}})
        EXPECT_EQ(parsePrismConstant(QString::fromLatin1(text)), value) << text;
    // Refused are another unit, a second decimal point, a sign inside the number, a space before
    // the unit, a decimal comma, text without digits and anything ahead of the number.
    for (const char* text : {"17.5m", "1.2.3", "17-5", "17.5 mm", "17,5", "", "mm", "m17"})
        EXPECT_FALSE(parsePrismConstant(QString::fromLatin1(text))) << text;
}

} // namespace

namespace {

using ScreenTargets = Targets;

// The alias gives these screen checks a suite name of their own, so a test filter can pick or skip
// them, while the fixture stays the same. Each label belongs to the dialog in front at that
// moment, so taps and labels must be kept in step.
TEST_F(ScreenTargets, ManagerListNewTargetAndHeightDefaults)
{
    CTargetManager manager;
    ui.open(manager);
    ui.checkScreen(u"manager"_s);
    ui.tap("Height Defaults");
    ui.checkScreen(u"heights"_s);
    ui.tap("Cancel");
    ui.tap(ui.control("Target"));
    ui.tap("Target List");
    ui.checkScreen(u"list"_s);
    ui.tap("New");
    ui.checkScreen(u"new"_s);
    ui.tap("Cancel");
    ui.tap("Close");
    ui.tap("Cancel");
}

} // namespace

namespace {

TEST_F(Targets, AFamilyStartsOnItsOwnFirstTargetAndTheOneShownIsTheOneApplied)
{
    driver.Disconnect();
    driver.SelectModel(TsModel::PellamPR1, true);
    ASSERT_EQ(driver.GetTargetFamily(), TargetFamily::Pellam);
    CTargetManager manager;
    ui.open(manager);
    const int first = driver.targets().GetFirstTargetIndex(TargetFamily::Pellam);
    EXPECT_EQ(ui.value("Target"), driver.targets().GetTarget(first).Name);
    EXPECT_EQ(ui.value("Prism constant"), "-40.0mm");
    // Nothing was chosen in the dialog, so OK has to apply the target it was showing from the
    // start.
    ui.tap("OK");
    EXPECT_EQ(driver.targets().currentIndex(TargetSide::Foresight), first);
    EXPECT_EQ(driver.targets().GetTarget(first).Manufacturer, TargetFamily::Pellam);
}

} // namespace

namespace {

TEST_F(Targets, TheOlderGeoComFamilyEditsOnlyItsThreeUserPrisms)
{
    driver.Disconnect();
    driver.SelectModel(TsModel::Tps1100, true);
    ASSERT_EQ(driver.GetTargetFamily(), TargetFamily::Tps1100);
    CTargetManager manager;
    ui.open(manager);
    ui.tap(ui.control("Target"));
    ui.tap("Target List");
    // This family's list is fixed: nothing can be added, a built-in prism cannot be edited, and a
    // user prism can be edited but neither deleted nor copied.
    EXPECT_FALSE(ui.isEnabled("New"));
    ui.tap("Leica Round Prism");
    EXPECT_FALSE(ui.isEnabled("Edit")) << "built in";
    ui.tap("Leica User2");
    EXPECT_TRUE(ui.isEnabled("Edit"));
    EXPECT_FALSE(ui.isEnabled("Delete"));
    EXPECT_FALSE(ui.isEnabled("Copy"));
    ui.tap("Edit");
    ui.type("Constant", "5");
    ui.tap("Store");
    ui.tap("Close");
    ui.tap("OK");
    // The edited prism stays in its own family, unlike a copy, which is found under the generic
    // one.
    const std::optional<int> user2 = driver.targets().FindTarget(u"Leica User2"_s, TargetFamily::Tps1100);
    ASSERT_TRUE(user2);
    EXPECT_EQ(driver.targets().GetTarget(*user2).PrismConstant, 5);
}

} // namespace

namespace {

using TargetListHeadings = DriverTest;

} // namespace

// The constant column says whose convention the stored constant follows: the three families that store it
// above the absolute one, the two robot families of that make, and plain "Constant" for the rest, the
// family 4 instruments among them.
TEST_F(TargetListHeadings, TheConstantColumnFollowsTheFamily)
{
    const struct {
        TargetFamily family;
        const char* heading;
        bool absolute;
    } cases[] = {{TargetFamily::GeoCom, "Constant (Leica)", true},
                 {TargetFamily::Tps1100, "Constant (Leica)", true},
                 {TargetFamily::BriskoRobot, "Constant (Hollin)", false},
                 {TargetFamily::Brisko, "Constant (Hollin)", false},
                 {TargetFamily::Flinta, "Constant", false},
                 {TargetFamily::Generic, "Constant", false},
                 {TargetFamily::Pellam, "Constant", false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.heading);
        int current = 0;
        // The family is passed in directly, so the headings can be checked without selecting a
        // model or connecting.
        CTargetListDlg list(driver.targets(), current, each.family);
        ui.open(list);
        const auto* grid = list.findChild<CGridCtrl*>();
        ASSERT_TRUE(grid);
        const auto heading = [grid](int column) {
            return grid->model()->headerData(column, Qt::Horizontal).toString();
        };
        EXPECT_EQ(heading(3), QString::fromLatin1(each.heading));
        // Columns 0 to 3 are present for every family here, with the constant in column 3.
        // Families that store a relative constant get column 4 for the absolute value, which makes
        // five.
        EXPECT_EQ(grid->GetColumnCount(), each.absolute ? 5 : 4);
        if (each.absolute) {
            EXPECT_EQ(heading(4), u"Absolute constant"_s);
        }
        ui.tap("Close");
    }
}
