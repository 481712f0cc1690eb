#include "model/automap/AutomapCollectionTY.h"
#include "model/dialogs/project/CNewProjEngine.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Paths.h"
#include "raw/journal/RawFile.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "ui/units/CSurveyUtility.h"

#include <QDir>

namespace {

class NewProject : public AppTest {
protected:
    void SetUp() override { boot(); }

    /// The new-project page, with `name` typed.
    void startNewProject(const QString& name)
    {
        ui.tap("New");
        ui.expectTitle("New Project");
        ui.type(name);
    }

    /// What the open project's journal gains when the settings page `page` is confirmed, with `field` set to
    /// `text` unless it is empty.
    QByteArray journalledBySettings(const QString& page, const QString& field = {}, const QString& text = {})
    {
        const qsizetype before = projectFile(".raw").size();
        menu({"Settings", page});
        if (!field.isEmpty())
            ui.type(field, text);
        ui.tap("OK");
        return projectFile(".raw").mid(before);
    }
};

using ScreenNewProject = NewProject;

} // namespace

TEST_F(NewProject, RefusesNamesThatCannotBeFolders)
{
    // Whichever of them the name holds, the message names all thirteen.
    constexpr const char* kAllRefused = "cannot hold these characters: ? ' , * / | \\ . : ; \" < > ";
    CNewProjEngine engine;
    ASSERT_TRUE(succeeded(engine.Prepare(projectFolder("").chopped(1) + u'/')));
    const struct {
        QString name;
        const char* refusal; ///< part of the message; empty when the name is taken
    } kNames[] = {
        {"", "Type a name"},      {"Lot.7", kAllRefused},          {"a/b?c", kAllRefused},
        {"Café.1", "no accents"}, {"Lot 7 ", "ends with a space"},
    };
    for (const auto& [name, refusal] : kNames) {
        const std::optional<QString> message = engine.ValidateProjectName(name);
        ASSERT_TRUE(message) << name.toStdString();
        EXPECT_TRUE(message->contains(QString::fromUtf8(refusal))) << message->toStdString();
    }
    EXPECT_FALSE(engine.ValidateProjectName("Lot 7"));

    // A project of that name in another letter case is the same project.
    ASSERT_TRUE(QDir().mkpath(projectFolder("Site4")));
    for (const char* taken : {"Site4", "SITE4", "site4"}) {
        const std::optional<QString> message = engine.ValidateProjectName(taken);
        ASSERT_TRUE(message) << taken;
        EXPECT_TRUE(message->contains(u"already a project or file named \"%1\""_s.arg(taken)))
            << message->toStdString();
    }
}

TEST_F(NewProject, TheSummaryNamesOnlyWhatDiffersFromTheUsual)
{
    CNewProjEngine engine;
    ASSERT_TRUE(succeeded(engine.Prepare(projectFolder("").chopped(1) + u'/')));
    engine.SetProjectName("Site4");
    EXPECT_FALSE(engine.BuildSummary().contains("Raw file Site4")) << engine.BuildSummary().toStdString();
    engine.files.SetRawFile(engine.files.projectFolder() + "Site4.rae");
    EXPECT_FALSE(engine.BuildSummary().contains("Raw file Site4"));
    engine.files.SetRawFile(engine.files.projectFolder() + "Monday.raw");
    EXPECT_TRUE(engine.BuildSummary().contains("Raw file Monday.raw"));

    // The angle unit is named beside the distances and the directions, whichever of its forms is chosen.
    for (const auto& [unit, line] : {std::pair{UnitAngle::DegMinSec, "Angles in degrees\n"},
                                     {UnitAngle::Degrees, "Angles in degrees\n"},
                                     {UnitAngle::Gon, "Angles in gons\n"},
                                     {UnitAngle::Radian, "Angles in radians\n"}}) {
        engine.units.angle = unit;
        EXPECT_TRUE(engine.BuildSummary().contains(line)) << engine.BuildSummary().toStdString();
    }
}

// The coordinate system is the last project's and the units are the defaults: a grid in US survey feet
// (0.304800609601219 m, as projinfo gives EPSG:2227) beside distances in metres is said, and nothing where
// they agree or the system is UTM in metres.
TEST_F(NewProject, TheSummarySaysWhenTheGridCountsInAnotherUnitThanTheDistances)
{
    CNewProjEngine engine;
    ASSERT_TRUE(succeeded(engine.Prepare(projectFolder("").chopped(1) + u'/')));
    const QString apart = u"The grid of EPSG:2227 counts in US survey feet; the project keeps the distances "
                          u"above (Units and Scale changes them)\n"_s;
    const struct {
        const char* system;
        UnitLength length;
        bool said;
    } kCases[] = {{"EPSG:2227", UnitLength::Metre, true},
                  {"EPSG:2227", UnitLength::Foot, true},
                  {"EPSG:2227", UnitLength::UsFoot, false},
                  {"EPSG:2227", UnitLength::UsFootInch, false},
                  {"UTM83-11", UnitLength::Metre, false}};
    for (const auto& [system, length, said] : kCases) {
        SCOPED_TRACE(system);
        engine.coordSys.name = QString::fromUtf8(system);
        engine.units.length = length;
        const QString summary = engine.BuildSummary();
        EXPECT_EQ(summary.contains(u"counts in"_s), said) << summary.toStdString();
        if (said) {
            EXPECT_TRUE(summary.contains(apart)) << summary.toStdString();
        }
    }
    engine.coordSys.name = u"UTM83-11"_s;
    engine.units.length = UnitLength::UsFoot;
    EXPECT_TRUE(engine.BuildSummary().contains(u"The grid of UTM83-11 counts in metres;"_s))
        << engine.BuildSummary().toStdString();
}

// The project manager's New, after a project in a system of US survey feet, with the default units in metres.
TEST_F(ScreenNewProject, TheSummaryOfAProjectInFeetSaysItsDistancesAreInMetres)
{
    ProgramSettings::instance().datumHorz = u"EPSG:2227"_s;
    GetUtility().defaults.length = UnitLength::Metre;
    startNewProject("Bay");
    EXPECT_TRUE(ui.shows(u"Distances in metres"_s));
    EXPECT_TRUE(ui.shows(u"counts in US survey feet"_s));
    ui.checkScreen(u"grid-unit"_s);
    ui.tap("Cancel");
}

TEST_F(NewProject, SettingsChosenForTheProjectReachIt)
{
    startNewProject("Quarry");
    ui.tap("Project Settings");
    ui.tap("Units and Scale");
    ui.choose("Distance", "US survey feet");
    ui.type("Scale factor", "0.9996");
    ui.tap("OK");
    ui.tap("Job Information");
    ui.type("Crew", "Ann and Bob");
    ui.tap("OK");
    ui.tap("OK");
    ui.expectText("US survey feet");
    ui.expectText("0.999600");
    ui.tap("OK");
    if (ui.shows("store the point that the instrument stands on"))
        ui.tap("No");
    EXPECT_EQ(GetUtility().project.length, UnitLength::UsFoot);
    EXPECT_DOUBLE_EQ(GetUtility().project.scaleFactor, 0.9996);
    // The staking tolerance of 0.03 m that the program starts with is 0.10 US survey feet here.
    EXPECT_EQ(GetUtility().formatMetres(ProgramSettings::instance().staking.tolerance), "0.100'");
    EXPECT_EQ(TraverseCtrlBase::instance().GetTscStat().job.crewMembers, "Ann and Bob");
    EXPECT_TRUE(QDir(projectFolder("Quarry")).exists());
    // The job information chosen for the project is journalled in the project's own journal.
    const QByteArray journal = TempHome::read(projectFolder("Quarry") + "Quarry.raw");
    EXPECT_TRUE(journal.contains("--Crew: Ann and Bob\n--Instrument: \n")) << journal.toStdString();
}

// The decimals chosen for distances and angles are the project's: 12.34567 m shows as 12.35m with two, and
// 10.5° as 10°30'00.0" to a tenth of a second.
TEST_F(NewProject, TheDecimalsChosenForTheProjectAreItsOwn)
{
    startNewProject("Decimals");
    ui.tap("Project Settings");
    ui.tap("Units and Scale");
    ui.choose("Distance decimals", "2");
    ui.choose("Angle precision", "0.1\"");
    ui.tap("OK");
    ui.tap("OK");
    ui.tap("OK");
    if (ui.shows("store the point that the instrument stands on"))
        ui.tap("No");
    const CSurveyUtility& units = GetUtility();
    EXPECT_EQ(units.project.lengthPrecision, 2);
    EXPECT_EQ(units.FormatLength(12.34567), "12.35m");
    EXPECT_EQ(units.FormatAngle(10.5), "10°30'00.0\"");
}

// The files page is shown afresh at each visit, from what the project is to get.
TEST_F(NewProject, ARawFileToCopyStaysChosenWhenTheFilesPageIsShownAgain)
{
    ASSERT_TRUE(putInDataFolder("Field.raw", "--Field day\n"));
    startNewProject("Site");
    chooseJournalToStartFrom(ui, "Field.raw");
    ui.tap("Accept");
    ui.answer("Compute the points again", "No");

    ui.tap("Project Files");
    EXPECT_EQ(ui.value("Raw file"), "Field.raw");
    ui.tap("Accept");
    ui.answer("Compute the points again", "No");
    ui.tap("OK");
    ui.expectText("Starts from the raw file Field.raw");
}

// The project goes on in the copy of the journal it starts from, so the copy's encipherment holds: Encipher
// cannot be changed against it, and the copy's points are computed either way.
TEST_F(NewProject, TheJournalToStartFromKeepsItsEncipherment)
{
    const QString peg = u"SP,PN7,N 100.0000,E 200.0000,EL10.0000,--PEG"_s;
    for (const bool enciphered : {false, true}) {
        SCOPED_TRACE(enciphered ? "enciphered" : "plain");
        const QString file = enciphered ? u"Field.rae"_s : u"Field.raw"_s;
        const QString project = enciphered ? u"Secret"_s : u"Open"_s;
        RawFile source(ProgramSettings::instance().dataPath + file, enciphered,
                       ProgramSettings::instance().rawCipherKey.toUtf8());
        ASSERT_TRUE(source.append(peg, Encoding::Utf8, SyncedAppender::Sync::Now));
        source.close();

        startNewProject(project);
        ui.tap("Project Settings");
        ui.tap("Project Files");
        if (enciphered)
            ui.tap("Encipher");
        ui.tap("Start from a copy of");
        ui.tap(file);
        ui.tap("Open");
        ui.tap("Encipher");
        ui.answer(enciphered ? "which is enciphered" : "which is not enciphered");
        EXPECT_EQ(ui.isChecked("Encipher"), enciphered);
        ui.tap("Accept");
        if (enciphered)
            ui.answer("Encipher the raw file", "Yes");
        ui.answer("Compute the points again", "Yes");
        ui.answer("replace", "No");
        ui.tap("OK");
        ui.tap("OK");
        if (ui.shows("store the point that the instrument stands on"))
            ui.tap("No");

        const std::optional<Pnt> point = CSvPnts::instance().GetPointCoords(u"7"_s);
        ASSERT_TRUE(point);
        EXPECT_NEAR(point->north, 100, 5e-5);
        EXPECT_NEAR(point->east, 200, 5e-5);
        // Every record of the project's journal reads back with the copy's encipherment.
        const Result<RawFile::Contents> journal = RawFile(projectFolder(project) + file, enciphered,
                                                          ProgramSettings::instance().rawCipherKey.toUtf8())
                                                      .read();
        ASSERT_TRUE(journal);
        EXPECT_FALSE(journal->damageAt);
        ASSERT_GT(journal->lines.size(), 1);
        EXPECT_EQ(journal->lines.front(), peg);
        exitProgram();
        boot();
    }
}

TEST_F(NewProject, JobInformationIsJournalledWholeWhenAnyOfItChanges)
{
    createProject("Job");
    EXPECT_EQ(journalledBySettings("Job Information", "Crew", "Ann and Bob"),
              "--Crew: Ann and Bob\n--Instrument: \n--Serial number: \n--Temperature: \n--Pressure: \n"
              "--PPM: \n--Note 1: \n--Note 2: \n");
    // The page shows what the project holds, so changing one text keeps the others.
    EXPECT_EQ(journalledBySettings("Job Information", "Note 2", "Rain from noon"),
              "--Crew: Ann and Bob\n--Instrument: \n--Serial number: \n--Temperature: \n--Pressure: \n"
              "--PPM: \n--Note 1: \n--Note 2: Rain from noon\n");
    EXPECT_EQ(journalledBySettings("Job Information"), "") << "nothing changed, nothing journalled";
    EXPECT_EQ(TraverseCtrlBase::instance().GetTscStat().job.crewMembers, "Ann and Bob");

    // A new project starts with the job information of the one open.
    menu({"Project Manager", "New"});
    ui.type("Next");
    ui.tap("Project Settings");
    ui.tap("Job Information");
    EXPECT_EQ(ui.value("Crew"), "Ann and Bob");
    EXPECT_EQ(ui.value("Note 2"), "Rain from noon");
}

TEST_F(NewProject, TheStakingToleranceIsARoundValueOfTheNewProjectsUnit)
{
    double& tolerance = ProgramSettings::instance().staking.tolerance;
    const struct {
        double before;
        UnitLength length;
        double after;
    } cases[] = {
        {0.03, UnitLength::Foot, 0.03048},
        {0.03048, UnitLength::UsFootInch, 0.1 * 1200 / 3937},
        {0.1 * 1200 / 3937, UnitLength::Metre, 0.03},
        {0.03, UnitLength::Metre, 0.03},
        {0.05, UnitLength::Foot, 0.05}, // chosen by the surveyor: kept
    };
    for (const auto& c : cases) {
        tolerance = c.before;
        CNewProjEngine engine;
        engine.units.length = c.length;
        engine.ApplyToNewProject();
        EXPECT_NEAR(tolerance, c.after, 1e-12) << c.before;
    }
}

TEST_F(NewProject, AZeroScaleIsRefused)
{
    startNewProject("Quarry");
    ui.tap("Project Settings");
    ui.tap("Units and Scale");
    ui.type("Scale factor", "0");
    ui.tap("OK");
    ui.answer("greater than 0");
    ui.expectTitle("Units and Scale");
}

TEST_F(ScreenNewProject, Pages)
{
    startNewProject("Quarry");
    ui.checkScreen("name");
    ui.tap("Project Settings");
    ui.tap("Units and Scale");
    ui.checkScreen("units");
    ui.tap("Cancel");
    ui.tap("Project Files");
    ui.checkScreen("files");
    ui.tap("Cancel");
    ui.tap("Job Information");
    ui.checkScreen("job");
}

TEST_F(NewProject, ADatedRawNameTakesTheProgramsTime)
{
    FakeClock clock;
    clock.setNow(QDateTime(QDate(2021, 3, 7), QTime(14, 5, 9)));
    startNewProject("Site4");
    ui.tap("Project Settings");
    ui.tap("Project Files");
    ui.tap("Dated Name");
    EXPECT_EQ(ui.value("Raw file"), "Site4_2021-03-07_140509.raw");
}

// A field refused as the button's press takes the focus from it leaves the page open with the old value.
TEST_F(NewProject, ARefusedFieldStopsTheButtonThatTookItsFocus)
{
    startNewProject("Quarry");
    ui.tap("Project Settings");
    ui.tap("Units and Scale");
    ui.type("Scale factor", "abc");
    ui.tap("OK");
    ui.answer("abc");
    ui.expectTitle("Units and Scale");
    EXPECT_EQ(ui.value("Scale factor"), "1.000000");
}

TEST_F(NewProject, UnitsChangedForAnOpenProjectAreJournalledOnce)
{
    createProject("Job");
    const QByteArray written = journalledBySettings("Units and Scale", "Scale factor", "0.9996");
    EXPECT_EQ(written.count("MO,"), 1) << written.toStdString();
    EXPECT_TRUE(written.startsWith("MO,AD0,")) << written.toStdString();
    EXPECT_TRUE(written.contains(",SF0.999600,")) << written.toStdString();
}

TEST_F(NewProject, TheNameOfAProjectInAnotherLetterCaseIsTaken)
{
    createProject("Site4");
    menu({"Project Manager", "New"});
    ui.expectTitle("New Project");
    ui.type("SITE4");
    ui.tap("OK");
    ui.answer("There is already a project or file named \"SITE4\"");
    ui.expectTitle("New Project");
}

// The files page leaves the names it showed in the record; those still named after the project follow a name
// typed afterwards, while a name chosen for a file stays.
TEST_F(NewProject, FilesNamedAfterTheProjectFollowItsNewName)
{
    startNewProject("Site");
    ui.tap("Project Settings");
    ui.tap("Project Files");
    ui.tap("Accept");
    ui.tap("OK");
    ui.type("Project Name", "Other");
    ui.tap("Project Settings");
    ui.tap("Cancel");
    EXPECT_FALSE(ui.shows("Raw file Site.raw"));
    EXPECT_FALSE(ui.shows("Code library Site_automap.csv"));
    ui.tap("OK");
    if (ui.shows("store the point that the instrument stands on"))
        ui.tap("No");
    for (const char* file : {"Other.raw", "Other_automap.csv"})
        EXPECT_TRUE(QFile::exists(projectFolder("Other") + file)) << file;
    EXPECT_FALSE(QFile::exists(projectFolder("Other") + "Site.raw"));

    CNewProjEngine engine;
    ASSERT_TRUE(succeeded(engine.Prepare(projectFolder("").chopped(1) + u'/')));
    engine.SetProjectName("Site");
    const QString folder = engine.files.projectFolder();
    engine.files.SetRawEncrypt(RawEncrypt::Enciphered);
    engine.files.SetRawFile(folder + "SITE.rae");
    engine.files.SetAutomapFile(folder + "Monday.csv");
    engine.SetProjectName("Yard");
    EXPECT_EQ(engine.files.GetRawFile(CProjectFiles::Form::Name), "Yard.rae");
    EXPECT_EQ(engine.files.GetAutomapFile(CProjectFiles::Form::Name), "Monday.csv");
}

// The system chosen on the new project's Coordinate System page is in the summary and becomes the job's, with
// its geoid; Cancel on the settings menu forgets it.
TEST_F(NewProject, TheCoordinateSystemChosenForTheProjectIsItsOwn)
{
    const QString before = ProgramSettings::instance().jobCoordSys;
    ASSERT_NE(before, u"UTM84-11N"_s);
    const auto chooseUtm11 = [&] {
        ui.tap("Project Settings");
        ui.tap("Coordinate System");
        ui.expectTitle("Coordinate System");
        ui.choose("Group", "UTM, WGS84");
        ui.tap("UTM84-11N");
        ui.choose("Geoid", "EGM96");
        ui.tap("OK");
    };
    startNewProject("Pit");
    chooseUtm11();
    ui.tap("Cancel");
    EXPECT_FALSE(ui.shows("Coordinate system UTM84-11N")) << "cancelled";
    chooseUtm11();
    ui.tap("OK");
    ui.expectText("Coordinate system UTM84-11N");
    ui.tap("OK");
    if (ui.shows("store the point that the instrument stands on"))
        ui.tap("No");
    EXPECT_EQ(ProgramSettings::instance().jobCoordSys, u"UTM84-11N"_s);
    EXPECT_TRUE(ProgramSettings::instance().jobGeoidName.contains(u"EGM96"_s, Qt::CaseInsensitive))
        << ProgramSettings::instance().jobGeoidName.toStdString();
    const QByteArray journal = TempHome::read(projectFolder("Pit") + "Pit.raw");
    EXPECT_TRUE(journal.contains("CS,CO3,ZGEPSG,ZNUTM84-11N,DN")) << journal.toStdString();
}

// The files page chooses a code library to copy the codes from and a feature library: the summary names
// both, and the new project's code library holds the copied codes.
TEST_F(NewProject, TheCodeAndFeatureLibrariesChosenOnTheFilesPageReachTheProject)
{
    ASSERT_TRUE(putInDataFolder("Road codes.csv", "KEY,DESC TEXT\nFE,Fence\nTR,Tree\n"));
    ASSERT_TRUE(putInDataFolder("Kerbs.fea", "$F1,\nKerb,,2,,,,,\n1,Material,10,\n"));
    startNewProject("Lane");
    ui.tap("Project Settings");
    ui.tap("Project Files");
    ui.tap("Choose Library");
    ui.tap("Road codes.csv");
    ui.tap("Open");
    EXPECT_TRUE(ui.isChecked("Copy the codes from"));
    ui.tap("Choose Features");
    ui.tap("Kerbs.fea");
    ui.tap("Open");
    EXPECT_TRUE(ui.value("Feature library").endsWith(u"/Kerbs.fea"_s)) << "the whole path";
    ui.tap("Accept");
    ui.tap("OK");
    ui.expectText("Codes copied from Road codes.csv");
    ui.expectText("Feature library Kerbs.fea");
    ui.tap("OK");
    if (ui.shows("store the point that the instrument stands on"))
        ui.tap("No");
    EXPECT_EQ(AutomapCollectionTY::instance().codes(), (QStringList{u"FE"_s, u"TR"_s}));
}

// Unticked after a library was chosen, the codes are not copied: the code library's name can be typed again
// and the new project starts with none of the library's codes.
TEST_F(NewProject, ACodeLibraryUntickedIsNotCopied)
{
    ASSERT_TRUE(putInDataFolder("Road codes.csv", "KEY,DESC TEXT\nFE,Fence\nTR,Tree\n"));
    startNewProject("Lane");
    ui.tap("Project Settings");
    ui.tap("Project Files");
    ui.tap("Choose Library");
    ui.tap("Road codes.csv");
    ui.tap("Open");
    EXPECT_FALSE(ui.isEnabled("Code library")) << "named after the library copied";
    ui.tap("Copy the codes from");
    EXPECT_FALSE(ui.isChecked("Copy the codes from"));
    EXPECT_TRUE(ui.isEnabled("Code library"));
    ui.tap("Accept");
    ui.tap("OK");
    EXPECT_FALSE(ui.shows("Codes copied from Road codes.csv"));
    ui.tap("OK");
    if (ui.shows("store the point that the instrument stands on"))
        ui.tap("No");
    EXPECT_FALSE(AutomapCollectionTY::instance().codes().contains(u"FE"_s));
    EXPECT_FALSE(AutomapCollectionTY::instance().codes().contains(u"TR"_s));
}

// Save as Default on the units page makes the units those that new projects start with, from the next start
// of the program on too; the project being made takes them as well.
TEST_F(NewProject, UnitsSavedAsDefaultAreThoseOfNewProjects)
{
    ASSERT_NE(GetUtility().defaults.length, UnitLength::UsFoot);
    startNewProject("Plot");
    ui.tap("Project Settings");
    ui.tap("Units and Scale");
    ui.choose("Distance", "US survey feet");
    ui.tap("Save as Default");
    ui.answer("New projects start with these units.");
    ui.tap("OK");
    ui.expectText("US survey feet");
    ui.tap("OK");
    if (ui.shows("store the point that the instrument stands on"))
        ui.tap("No");
    EXPECT_EQ(GetUtility().project.length, UnitLength::UsFoot);
    EXPECT_EQ(GetUtility().defaults.length, UnitLength::UsFoot);
    restart();
    EXPECT_EQ(GetUtility().defaults.length, UnitLength::UsFoot) << "kept in the program's settings";
}
