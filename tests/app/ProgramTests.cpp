/*
 * Drives the program through its screens and checks what it shows, what its shared objects hold
 * and what it leaves in the settings and project files. The fixture names are aliases of one
 * class, so they group the tests without giving them different behaviour. A test usually starts
 * the program with boot or bootWithProject, taps and types through ui, and then reads the files
 * back or asks singletons such as CTYBaseApp and CTDSRaw. A message has to be answered before the
 * steps behind it can go on, so the order of taps and answers is part of each test. One test runs
 * the program as a separate process instead, to see its exit code.
 */
#include "app/CTessalyApp.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/CTopoToolbar1.h"
#include "app/link/CDlgReconnect.h"
#include "app/menu/CMenuApp.h"
#include "app/project/Projects.h"
#include "app/startup/RunningStatus.h"
#include "instrument/ts/COrientate.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/base/Paths.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseDoc.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/Product.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "services/TraverseCtrlBase.h"
#include "support/ChildProcess.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLockFile>
#include <QTest>

#include <csignal>
#include <optional>

using Startup = AppTest;
using ProjectManager = AppTest;
using Menus = AppTest;
using TopoStrip = AppTest;
using ScreenShell = AppTest;
using ViewPanel = AppTest;

namespace {

QString openProjectName()
{
    // The document is looked up with find first, so that having no project open gives an empty
    // name. The tests compare with "" to show that nothing is open.
    return CTYBaseDoc::find() ? CTYBaseDoc::instance().projectName() : QString();
}

} // namespace

// Nothing is listed at a first start, so Open is disabled and Exit has no project to return to.
// The running mark must change from YES to NO on the way out, and the settings written must name
// the projects folder.
TEST_F(Startup, LeavingTheFirstProjectManagerEndsTheProgram)
{
    boot();
    EXPECT_TRUE(settingsFile("Status.ini").contains("StatusRunning=YES"));
    EXPECT_FALSE(ui.isEnabled("Open"));
    ui.tap("Exit");
    EXPECT_FALSE(isRunning());
    EXPECT_TRUE(settingsFile("Status.ini").contains("StatusRunning=NO"));
    EXPECT_TRUE(settingsFile("Quillby.ini").contains("TY Projects/"));
}

TEST_F(Startup, SecondInstanceIsRefusedAndWritesNothing)
{
    // The claim is held by this object until the test ends, so it has to be made before launch.
    // The refused start must write no ini or xml file, because the copy already running uses the
    // same settings folder.
    SingleInstance first;
    ASSERT_TRUE(first.claim());
    launch();
    ui.answer("already running");
    EXPECT_FALSE(isRunning());
    EXPECT_THAT(QDir(Paths::settingsFolder()).entryList({"*.ini", "*.xml"}), testing::IsEmpty());
}

// A copy killed without warning leaves its lock behind, naming its process; after the device restarts that
// number may be this program's own. A lock written before the process it names started is taken over.
TEST_F(Startup, ALockWhoseProcessNumberWasTakenAgainIsTakenOver)
{
    const QString path = Paths::settingsFile("AppAlreadyRunningTY.lock");
    QDir().mkpath(QFileInfo(path).path());
    QByteArray left;
    {
        // A real lock is taken so that its bytes name this very process, which is also the one the
        // program runs in here. The content is read inside the block because QLockFile removes its
        // file when it goes out of scope.
        QLockFile lock(path);
        ASSERT_TRUE(lock.tryLock());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        left = file.readAll();
    }
    QFile file(path);
    // The saved bytes go back as a plain file that nobody holds. They are flushed before the time
    // is set, since a later write would move the modification time forward again.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(left) == left.size() && file.flush());
    // One hour back, 3600 seconds, puts the lock before the start of this process. Its process
    // number matches a living process, so the age is what tells it from a lock in use.
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();

    boot();
    EXPECT_TRUE(isRunning());
}

TEST_F(Startup, UnreadableSettingsAreKeptAndReported)
{
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // four control bytes, the six letters of "binary" and the last byte make 11.
    const QByteArray garbage("\x01\x02\0\0binary\xff", 11);
    // TempHome::write is given a path relative to the temporary home, so the absolute settings
    // path is converted first.
    TempHome::write(QDir(TempHome::path()).relativeFilePath(Paths::settingsFile("Quillby.ini")), garbage);
    launch();
    ui.answer("default settings are in use");
    EXPECT_EQ(settingsFile("Quillby.ini.damaged"), garbage);
}

TEST_F(Startup, FailedSaveIsReportedAndKeepsTheFile)
{
    bootWithProject();
    const QByteArray before = settingsFile("Quillby.ini");
    // Starts as true so that the false expected below can come only from the call.
    bool saved = true;
    {
        // The disk is full only inside this block, so the checks after it run under normal
        // conditions. The contents read before it are the measure for the file being kept.
        const FullDisk full(1000);
        ui.run([&] { saved = CTYBaseApp::instance().SaveIniSettings(); });
        // A message about Settings.xml may or may not come first. It is cleared here if it does,
        // so that the one about Quillby.ini can be answered below.
        if (ui.shows("Settings.xml"))
            ui.tap("OK");
    }
    ui.answer("Quillby.ini");
    EXPECT_FALSE(saved);
    EXPECT_EQ(settingsFile("Quillby.ini"), before);
}

TEST_F(Startup, TerminationSavesFromUnderAnyDialog)
{
    bootWithProject();
    // Two changes made in memory, each bound for another file: the interval for the program's
    // settings, the note for the project's ini. Finding both on disk shows that both saves took
    // place.
    ProgramSettings::instance().pointIdInterval = 5;
    TraverseCtrlBase::instance().GetTscStat().job.note1 = "Wet ground";
    menu({"Survey Tools", "COGO History"});
    // The signal arrives while the history dialog is still open. The test then waits for the
    // program to end, since the files can be checked only after the saves.
    std::raise(SIGTERM);
    ui.waitUntil([this] { return !isRunning(); });
    EXPECT_TRUE(settingsFile("Quillby.ini").contains("PointIDInterval=5"));
    EXPECT_TRUE(projectFile(".ini").contains("Note1=Wet ground"));
}

// On a desktop the window's close button ends the program as Exit does: the settings and the project saved,
// the program marked as no longer running.
TEST_F(Startup, ClosingTheWindowEndsTheProgramAndSaves)
{
    bootWithProject();
    ProgramSettings::instance().pointIdInterval = 5;
    TraverseCtrlBase::instance().GetTscStat().job.note1 = "Dry ground";
    ui.run([] { CMainFrame::instance().close(); });
    ui.waitUntil([this] { return !isRunning(); });
    EXPECT_TRUE(settingsFile("Quillby.ini").contains("PointIDInterval=5"));
    EXPECT_TRUE(projectFile(".ini").contains("Note1=Dry ground"));
    EXPECT_TRUE(settingsFile("Status.ini").contains("StatusRunning=NO"));
}

// The program on its own, started as the device starts it: the system's shutdown ends it from its first
// screen with its own exit code, its settings written and its running mark cleared.
TEST(Program, TheSystemsShutdownEndsTheProgramCleanly)
{
    // There is no fixture here, so the test makes its own home. It is declared before the child
    // process and therefore destroyed after it, which keeps the folder in place as long as the
    // program object exists.
    TempHome home;
    ChildProcess program;
    ASSERT_TRUE(program.start(QStringLiteral(TESSALY_PROGRAM), {}));
    // The settings file that a first start writes shows that the program is up and listening.
    const QString settings = Paths::settingsFile("Quillby.ini");
    for (int waited = 0; !TempHome::read(settings).contains("[SETTINGS]"); waited += 50) {
        ASSERT_LT(waited, 30'000) << "no settings written";
        // The wait for the child is also the pause between two looks at the file. If the child
        // ends early the test fails at once with its error output, instead of using up the 30
        // seconds, which are 600 rounds of 50 ms.
        ASSERT_FALSE(program.waitForFinished(50)) << program.readAllStandardError().toStdString();
    }
    const QString status = Paths::settingsFile("Status.ini");
    EXPECT_TRUE(TempHome::read(status).contains("StatusRunning=YES"));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished()) << "still running";
    EXPECT_TRUE(program.exitedNormally());
    EXPECT_EQ(program.exitCode(), EXIT_SUCCESS) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(TempHome::read(status).contains("StatusRunning=NO"));
    EXPECT_TRUE(TempHome::read(settings).contains("FirstLoadLanguage=1")) << "no language was chosen";
}

// Short of memory, the program warns before large work with "Keep warning me" ticked and reports the memory
// short; left ticked, the next check warns again; unticked, every later check says there is memory enough and
// asks nothing. No machine has 10^15 KB, so the threshold below is never met.
TEST_F(Startup, LowMemoryWarnsUntilKeepWarningMeIsUnticked)
{
    bootWithProject();
    constexpr double kMoreThanAnyMachineKB = 1e15;
    // Empty means that the check has not returned yet, which is the case while its warning is
    // open. A plain bool could not tell that from an answer of false.
    std::optional<bool> enough;
    const auto check = [&] {
        // The answer of the check before is cleared, or the wait after the next one would be over
        // at once with the old value.
        enough.reset();
        ui.run([&] { enough = CTYBaseApp::instance().CheckLowMemory(kMoreThanAnyMachineKB, true); });
    };
    const char* const warning = "Less than 1000000000000000 KB of memory is free.";
    check();
    ui.expectTitle("Low Memory");
    ui.expectText(warning);
    EXPECT_TRUE(ui.isChecked("Keep warning me"));
    ui.tap("OK");
    ui.waitUntil([&] { return enough.has_value(); }, u"the check's answer"_s);
    EXPECT_EQ(enough, false);

    // The second check must warn again because the box was left ticked. Unticking it here takes
    // effect from the next check on, so this one still answers false.
    check();
    ui.expectText(warning);
    ui.tap("Keep warning me");
    ui.tap("OK");
    ui.waitUntil([&] { return enough.has_value(); }, u"the check's answer"_s);
    EXPECT_EQ(enough, false);

    check();
    ui.waitUntil([&] { return enough.has_value(); }, u"the check's answer"_s);
    EXPECT_EQ(enough, true) << "no more warnings, and no more refusals";
    EXPECT_FALSE(ui.shows("Low Memory"));
}

TEST_F(ProjectManager, NothingCarriesOverFromOneProjectToTheNext)
{
    // The values set for A live in three different objects: the unit in GetUtility, the crew in
    // the traverse control and the code in the application. A new project has to reset each of
    // them, so forgetting one would show in B.
    bootWithProject("A");
    GetUtility().project.length = UnitLength::UsFoot;
    TraverseCtrlBase::instance().GetTscStat().job.crewMembers = "Ann";
    CTYBaseApp::instance().SetTopoCode("EP");

    createProject("B");
    EXPECT_EQ(GetUtility().project.length, UnitLength::Metre);
    EXPECT_EQ(CTYBaseApp::instance().GetTopoCode(), "No Code");
    // B gets a crew of its own, so that "Ann" further down must have been read back from A's file
    // and cannot be a value left in memory.
    TraverseCtrlBase::instance().GetTscStat().job.crewMembers = "Bob";

    openProject("A");
    EXPECT_EQ(TraverseCtrlBase::instance().GetTscStat().job.crewMembers, "Ann");
    EXPECT_TRUE(settingsFile("Quillby.ini").contains("RecentProject=A"));
}

TEST_F(ProjectManager, TheKeypadOpensTheLastProjectOnlyWhenItIsListed)
{
    // Gives the caption of the button that has the keyboard focus, the one that the keypad would
    // press, or an empty text when the focus is on something else.
    const auto focusedCaption = [] {
        const auto* button = qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
        return button ? button->text() : QString();
    };
    // An ini file in a folder of the same name is enough to be listed as a project, even when it
    // is empty. This one was never opened, so New keeps the focus.
    TempHome::write(
        QDir(TempHome::path()).relativeFilePath(Projects::GetDefaultProjectsFolder() + "Lot7/Lot7.ini"), "");
    boot();
    EXPECT_EQ(focusedCaption(), "New") << "a project is listed, but it is not the last one";

    createProject("A");
    menu({"Project Manager"});
    ui.expectTitle("Project Manager");
    EXPECT_EQ(focusedCaption(), "Open");
}

// The projects folder button lists the projects of the folder chosen; a folder whose path is not plain
// letters is refused and the list stays. A double tap opens the project tapped.
TEST_F(ProjectManager, AnotherProjectsFolderListsItsProjectsAndADoubleTapOpensOne)
{
    TempHome::write("Other/Farm/Farm.ini", "");
    // The refused folder does hold a project, Weide, so the refusal must come from the letters of
    // its path and not from an empty list.
    TempHome::write(u"Other/Grüne/Weide/Weide.ini"_s, "");
    // Reads the names from column 1 of the grid as it stands at the moment of the call, so each
    // use sees the folder chosen last.
    const auto listed = [this] {
        QStringList names;
        const QAbstractItemModel& rows = *ui.grid().model();
        for (int row = 0; row < rows.rowCount(); ++row)
            names << rows.index(row, 1).data().toString();
        return names;
    };
    bootWithProject("A");
    menu({"Project Manager"});
    ui.expectTitle("Project Manager");
    EXPECT_EQ(listed(), QStringList{u"A"_s});
    ui.tap("Projects folder");
    ui.tap("Other");
    ui.tap("Select");
    ui.expectTitle("Project Manager");
    EXPECT_EQ(listed(), QStringList{u"Farm"_s});

    ui.tap("Projects folder");
    ui.tap(u"Grüne"_s);
    ui.tap("Select");
    ui.answer("plain letters", "OK");
    EXPECT_EQ(listed(), QStringList{u"Farm"_s});

    ui.doubleTap("Farm");
    ui.settle();
    EXPECT_EQ(openProjectName(), "Farm");
}

TEST_F(ProjectManager, CancelledReviewLeavesTheProjectUntouched)
{
    bootWithProject("A");
    // Creating B leaves A closed, so A's ini can be edited on disk without the open project
    // writing over it.
    createProject("B");
    const QString iniPath = projectFolder("A") + "A.ini";
    IniFile ini = *IniFile::load(iniPath);
    // Names a drawing that the test never creates. If the review saved the project with this entry
    // changed or dropped, the comparison of the bytes below would show it.
    ini.setText("LAYERS", "File00", "site.dxf");
    ASSERT_TRUE(succeeded(ini.save(iniPath)));
    const QByteArray before = TempHome::read(iniPath);

    menu({"Project Manager", "A", "Review", "Cancel"});
    ui.expectTitle("Project Manager");
    // B was open before the review began. Cancelling neither opens A nor brings B back, which is
    // why Exit then ends the program instead of returning to the map.
    EXPECT_EQ(openProjectName(), "");
    EXPECT_EQ(TempHome::read(iniPath), before);

    ui.tap("Exit");
    EXPECT_FALSE(isRunning()) << "there is no project to go back to";
    EXPECT_EQ(TempHome::read(iniPath), before);
}

TEST_F(ProjectManager, AJournalChosenInTheReviewIsCopiedInUnlessTheProjectHasOneOfItsName)
{
    bootWithProject("A");
    const QString elsewhere = Projects::GetDefaultProjectsFolder() + "field.raw";
    ASSERT_TRUE(succeeded(replaceFile(elsewhere, "--From the field\r\n")));
    // Chooses the same outside journal on each call, so the two runs differ only in whether the
    // project already has a file of that name. The No leaves the points as they are.
    const auto reviewWithTheFieldJournal = [this] {
        menu({"Project Manager", "A", "Review", "Choose Raw File"});
        ui.doubleTap("field.raw");
        ui.tap("Accept");
        ui.answer("Compute the points again", "No");
    };

    // A file of that name in the project would be lost: it stays, and so does the project's own journal.
    const QString clash = projectFolder("A") + "field.raw";
    ASSERT_TRUE(succeeded(replaceFile(clash, "--Kept\r\n")));
    reviewWithTheFieldJournal();
    ui.answer("already has a file named field.raw");
    EXPECT_EQ(TempHome::read(clash), "--Kept\r\n");
    EXPECT_TRUE(projectFile(".ini").contains("RAW=A.raw"));
    EXPECT_EQ(CTDSRaw::instance().GetRawFile(), projectFolder("A") + "A.raw");

    ASSERT_TRUE(QFile::remove(clash));
    reviewWithTheFieldJournal();
    EXPECT_EQ(ui.title(), "");
    EXPECT_TRUE(projectFile(".ini").contains("RAW=field.raw"));
    EXPECT_EQ(CTDSRaw::instance().GetRawFile(), clash);
    // The copied line must be followed directly by a line that the program itself added, which
    // shows that writing continues at the end of the copy. The source file is compared afterwards
    // and must not have grown.
    EXPECT_TRUE(TempHome::read(clash).contains("--From the field\r\n--Tessaly"))
        << "the project goes on in it";
    EXPECT_EQ(TempHome::read(elsewhere), "--From the field\r\n");

    // One of the project's own files is used where it lies.
    ASSERT_TRUE(succeeded(replaceFile(projectFolder("A") + "old.raw", "--Old\r\n")));
    // The list is taken after old.raw was put there, so an equal list at the end proves that no
    // second copy was made.
    const QStringList files = QDir(projectFolder("A")).entryList(QDir::Files);
    menu({"Project Manager", "A", "Review", "Choose Raw File", "A"});
    ui.doubleTap("old.raw");
    ui.tap("Accept");
    ui.answer("Compute the points again", "No");
    EXPECT_TRUE(projectFile(".ini").contains("RAW=old.raw"));
    EXPECT_EQ(CTDSRaw::instance().GetRawFile(), projectFolder("A") + "old.raw");
    EXPECT_EQ(QDir(projectFolder("A")).entryList(QDir::Files), files);
}

TEST_F(ProjectManager, AMissingGisLibraryIsDroppedAndAMissingCodeLibraryStartsFromItsHeader)
{
    bootWithProject("A");
    // B is created so that A is closed while its files are changed by hand.
    createProject("B");
    const QString ini = projectFolder("A") + "A.ini";
    QByteArray settings = TempHome::read(ini);
    // Without this check a changed ini layout would make the replacement do nothing, and the test
    // would pass without a missing library ever being named.
    ASSERT_TRUE(settings.contains("FEATURELIST=\n"));
    settings.replace("FEATURELIST=\n", "FEATURELIST=gone.fea\n");
    ASSERT_TRUE(succeeded(replaceFile(ini, settings)));
    ASSERT_TRUE(QFile::remove(projectFolder("A") + "A_automap.csv"));

    openProject("A");
    EXPECT_TRUE(projectFile(".ini").contains("FEATURELIST=\n"));
    // The trailing line end is trimmed before the split, because it would otherwise count as a
    // second, empty line. One entry then means that the header stands alone.
    const QList<QByteArray> codes = projectFile("_automap.csv").trimmed().split('\n');
    EXPECT_EQ(codes.size(), 1);
    EXPECT_TRUE(codes.value(0).startsWith("KEY,DESC TEXT,")) << codes.value(0).toStdString();
}

TEST_F(ProjectManager, ANewProjectStartsFromACopyOfTheChosenJournal)
{
    boot();
    const QString elsewhere = Projects::GetDefaultProjectsFolder() + "field.raw";
    // One record for point 7 at N 5010, E 2020. The same two numbers are expected from the point
    // store at the end, so the journal must have been both copied and computed.
    ASSERT_TRUE(succeeded(replaceFile(elsewhere, "SP,PN7,N 5010.0000,E 2020.0000,EL101.0000,--GATE\n")));
    ui.tap("New");
    ui.type("Quarry");
    ui.tap("Project Settings");
    ui.tap("Project Files");
    ui.tap("Choose Raw File");
    ui.doubleTap("field.raw");
    ui.tap("Accept");
    ui.answer("Compute the points again", "Yes");
    ui.answer("replace points of the same name", "No");
    ui.expectTitle("Project Settings");
    ui.tap("OK");
    ui.expectTitle("New Project");
    ui.tap("OK");
    // This question may or may not follow, so it is answered only when it is there.
    if (ui.shows("store the point that the instrument stands on"))
        ui.tap("No");

    EXPECT_EQ(CTDSRaw::instance().GetRawFile(), projectFolder("Quarry") + "field.raw");
    const std::optional<Pnt> gate = CSvPnts::instance().GetPointCoords("7");
    ASSERT_TRUE(gate) << "the copied journal's point was computed into the project";
    EXPECT_EQ(gate->north, 5010.0);
    EXPECT_EQ(gate->east, 2020.0);
}

TEST_F(ProjectManager, ANewJournalGoesOnFromTheSetupOfTheEarlierOne)
{
    bootWithProject("A");
    // The station is stored with the same coordinates as the OC record below, so that the setup
    // read from the journal refers to a point the project has.
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5000, 2000, 100, "1", {}})); });
    for (const QString line :
         {"OC,OP1,N 5000.0000,E 2000.0000,EL100.0000,--", "BK,OP1,BP0,BS0.00000,BC0.00000"})
        ASSERT_TRUE(CTDSRaw::instance().WriteRawLine(line));

    menu({"Project Manager", "A", "Review", "Dated Name", "Accept"});
    ui.expectTitle("Last Setup");
    // The setup is already in place while the question is still open. The new journal starts
    // without these records, so they must have come from the earlier one.
    EXPECT_EQ(TraverseCtrlBase::instance().GetSetup().occupiedName, "1");
    ui.tap("Yes");
    const QString journal = CTDSRaw::instance().GetRawFile();
    // Only the start of the name is compared, since the rest depends on the day the test runs.
    EXPECT_TRUE(fileNameOf(journal).startsWith("A_")) << journal.toStdString();
    EXPECT_TRUE(projectFile(".ini").contains("RAW=" + fileNameOf(journal).toUtf8()));
    // This still reads A.raw, the earlier journal. Its last line must remain the BK record written
    // above, as later records belong in the new file.
    EXPECT_TRUE(projectFile(".raw").endsWith("\nBK,OP1,BP0,BS0.00000,BC0.00000\n"))
        << "nothing more goes there";
}

TEST_F(ProjectManager, WithTheAssistantOnAndNoInstrumentAnsweringOnlyAProjectWithASetupAsksAboutIt)
{
    bootWithProject("Bare");
    createProject("Station");
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5000, 2000, 100, "1", {}})); });
    for (const QString line :
         {"OC,OP1,N 5000.0000,E 2000.0000,EL100.0000,--", "BK,OP1,BP0,BS0.00000,BC0.00000"})
        ASSERT_TRUE(CTDSRaw::instance().WriteRawLine(line));
    // A total station on a port where nothing answers.
    ProgramSettings& settings = ProgramSettings::instance();
    // The type is set directly and nothing is connected, so opening a project has to cope with an
    // instrument that gives no answer.
    settings.instrumentType = InstrumentType::TotalStation;
    settings.useAssistantOnOpen = true;

    // Cleared before each opening, so that a question asked earlier cannot be the reason for the
    // silence here.
    settings.setupAsked = false;
    menu({"Project Manager", "Bare", "Open"});
    EXPECT_EQ(openProjectName(), "Bare");
    EXPECT_FALSE(ui.shows("still set up as it was last time")) << ui.title().toStdString();
    EXPECT_FALSE(TraverseCtrlBase::instance().GetSetup().GetOccupiedPnt());

    settings.setupAsked = false;
    menu({"Project Manager", "Station", "Open"});
    ui.expectTitle("Last Setup");
    EXPECT_TRUE(ui.shows("still set up as it was last time"));
    EXPECT_EQ(TraverseCtrlBase::instance().GetSetup().occupiedName, "1");
    ui.tap("Yes");
    EXPECT_EQ(openProjectName(), "Station");
}

// A tap on the Project heading sorts the list by name, a second tap the other way; F2 starts a new project.
TEST_F(ProjectManager, SortsByNameAndStartsANewProjectOnF2)
{
    // The projects are made in an order that is neither ascending nor descending, so each expected
    // list can come only from the sort.
    bootWithProject("Bare");
    createProject("Zulu");
    createProject("Alpha");
    menu({"Project Manager"});
    CGridCtrl& list = ui.grid();
    const auto names = [&list] {
        QStringList shown;
        for (int row = 0; row < list.GetRowCount(); ++row)
            shown << list.GetItemText(row, 1);
        return shown;
    };
    const auto tapNameHeading = [&] {
        ui.run([&list] {
            QHeaderView& header = *list.horizontalHeader();
            // The middle of column 1's heading in viewport coordinates: a section that starts at
            // 40 and is 200 wide is clicked at x 140. The click goes to the viewport because that
            // is the widget in a header view that receives the mouse.
            const QPoint at(header.sectionViewportPosition(1) + header.sectionSize(1) / 2,
                            header.height() / 2);
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
        });
        ui.settle();
    };
    tapNameHeading();
    EXPECT_EQ(names(), QStringList({"Alpha", "Bare", "Zulu"}));
    tapNameHeading();
    EXPECT_EQ(names(), QStringList({"Zulu", "Bare", "Alpha"}));

    ui.press(Qt::Key_F2);
    ui.expectTitle("New Project");
    ui.closeAll();
}

TEST_F(ProjectManager, DeletesAnyProjectButTheOpenOne)
{
    bootWithProject("Old");
    createProject("Current");
    menu({"Project Manager"});
    // Taps column 0 of the row with the given name. Only row 0 is looked at and row 1 is taken
    // otherwise, so this works just while the list holds these two projects and must not be used
    // after the deletion.
    const auto tapBin = [this](const QString& name) {
        CGridCtrl& list = ui.grid();
        const int row = list.GetItemText(0, 1) == name ? 0 : 1;
        ui.tap(*list.viewport(), list.visualRect(list.model()->index(row, 0)).center());
    };
    tapBin("Current");
    ui.answer("cannot be deleted");
    tapBin("Old");
    ui.answer("Delete the project 'Old'", "Yes");
    EXPECT_FALSE(QDir(projectFolder("Old")).exists());
    EXPECT_EQ(ui.grid().GetRowCount(), 1);

    // The address of the document is kept to show that Open did not close the project and load it
    // again.
    const CTYBaseDoc* before = CTYBaseDoc::find();
    ui.tap("Open");
    EXPECT_EQ(ui.title(), "") << "opening the open project only returns to the map";
    EXPECT_EQ(CTYBaseDoc::find(), before);
}

TEST_F(Menus, BackClimbsTheStackAndExitAsks)
{
    bootWithProject("Lot7");
    menu({"Calculations"});
    EXPECT_TRUE(ui.isEnabled("Offset Intersection"));
    ui.tap("Rotate/Translate");
    ui.press(Qt::Key_F1);
    ui.expectTitle("Rotate/Translate");
    ui.press(Qt::Key_Escape);
    ui.tap("Back");
    ui.expectTitle("Project: Lot7");
    // Answering No must leave the menu where it was, since Map View is tapped on it next.
    ui.tap("Exit");
    ui.tap("No");
    ui.tap("Map View");
    EXPECT_EQ(ui.title(), "");

    menu({"Exit", "Yes"});
    EXPECT_FALSE(isRunning());
}

TEST_F(Menus, HeldMenuComesBackOnlyAfterTheHoldIsCleared)
{
    bootWithProject();
    CMenuApp& pages = CMenuApp::instance();
    pages.PushPage(MenuPage::Survey);
    pages.SetHold(true);
    // The page is on the stack but the hold is set, so this resume has to leave the map free.
    ui.run([&] { pages.postResume(); });
    EXPECT_EQ(ui.title(), "");

    pages.SetHold(false);
    // Both resumes are made in one go, before the menu is looked at. A single Back must then reach
    // the map, which it would not if each resume had opened a menu.
    ui.run([&] {
        pages.postResume();
        pages.postResume();
    });
    ui.expectTitle("Survey Tools");
    ui.tap("Back");
    EXPECT_EQ(ui.title(), "") << "a second resume must not stack a second menu";
}

TEST_F(Menus, ClosingTheOffsetIntersectionBringsNoPageBack)
{
    bootWithProject();
    // A page waits on the stack, as it does while a tool has the screen.
    CMenuApp::instance().PushPage(MenuPage::Survey);
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::OffsetIntersection); });
    ui.tap("Close");
    ui.settle();
    EXPECT_EQ(ui.title(), "");
    // The waiting page stays hidden, and the toolbar must still return to the topo strip, or the
    // map would be left with the strip of a closed tool.
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Topo);
}

TEST_F(TopoStrip, LineModeTogglesAndTheTypedIdIsTaken)
{
    bootWithProject();
    EXPECT_EQ(ui.value("Next ID"), "1");
    ui.tap("Spline");
    EXPECT_EQ(CTYBaseApp::instance().GetLineMode(), FigureLineMode::Spline);
    EXPECT_TRUE(ui.shows("<New line>"));
    // The line modes exclude each other, so Arc releases Spline. A second tap on the active mode
    // turns it off and leaves none.
    ui.tap("Arc");
    EXPECT_FALSE(ui.isChecked("Spline"));
    ui.tap("Arc");
    EXPECT_EQ(CTYBaseApp::instance().GetLineMode(), FigureLineMode::None);

    ui.type("Next ID", "CP100");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(TraverseCtrlBase::instance().GetNextPointId(), "CP100");
}

// The menu button of the topo strip, and that of the mini strip, open the main menu.
TEST_F(TopoStrip, TheMenuButtonsOfTheFullAndTheMiniStripOpenTheMainMenu)
{
    bootWithProject("Lot7");
    // The button is found by its tooltip among the children of the full strip alone, so a menu
    // button elsewhere in the window cannot be taken by mistake.
    QAbstractButton* menuButton = nullptr;
    for (QAbstractButton* button :
         CMainFrame::instance().findStrip<CTopoToolbar1>()->findChildren<QAbstractButton*>())
        if (button->toolTip() == u"Menu"_s)
            menuButton = button;
    ASSERT_TRUE(menuButton);
    ui.tap(*menuButton);
    ui.expectTitle("Project: Lot7");
    ui.tap("Map View");

    ui.tap("Mini strip");
    ui.tap(GetProductName() + u" Menu"_s);
    ui.expectTitle("Project: Lot7");
    ui.tap("Map View");
    ui.tap("Full");
    EXPECT_EQ(CMainFrame::instance().GetToolbarMode(), ToolbarMode::Topo);
}

// The view panel: Extents shows every point and keeps the view before it for Previous; its second set dims
// the drawing, opens and closes the 3D strip, and opens the display settings and the help pages.
TEST_F(ViewPanel, ExtentsPreviousDim3DDisplayAndHelp)
{
    bootWithProject();
    MapViewBase& view = MapViewBase::instance();
    // Goes from survey coordinates to the scene and from there to a pixel under the projection of
    // the moment. The same point therefore gives different pixels before and after a zoom.
    const auto pixel = [&view](Coord3 at) {
        return *view.projection().toPixel(*MapModelBase::instance().toScene(at));
    };
    const QRectF area = view.widget()->rect();
    ui.run([&view] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5000, 1000, 50, u"2"_s, u"CP"_s}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5100, 1100, 50, u"3"_s, u"CP"_s}));
        view.ZoomExtents();
        // The map is centred on point 2 and then zoomed in six steps. Point 3 lies 100 north and
        // 100 east of it and so moves off the screen, which gives Extents something to bring back.
        view.RecenterOnPoint({5000, 1000, 50});
        for (int step = 0; step < 6; ++step)
            view.ZoomStep(1);
    });
    // The pixel of point 2 in the zoomed view is kept, to be compared after Previous. The
    // tolerance there allows for rounding only, so both the centre and the scale must be restored.
    const QPointF zoomedIn = pixel({5000, 1000, 50});
    EXPECT_FALSE(area.contains(pixel({5100, 1100, 50}))) << "point 3 is off the zoomed-in map";
    ui.tap("Extents");
    EXPECT_TRUE(area.contains(pixel({5000, 1000, 50})));
    EXPECT_TRUE(area.contains(pixel({5100, 1100, 50})));

    ui.tap("More");
    ui.tap("Previous");
    EXPECT_NEAR(QLineF(pixel({5000, 1000, 50}), zoomedIn).length(), 0, 1e-6);
    EXPECT_FALSE(area.contains(pixel({5100, 1100, 50})));

    // The state is read first and not assumed, so the test holds whether the drawing starts dimmed
    // or not.
    const bool dimmed = view.isDrawingDimmed();
    ui.tap("Dim");
    EXPECT_NE(view.isDrawingDimmed(), dimmed);
    ui.tap("Dim");
    EXPECT_EQ(view.isDrawingDimmed(), dimmed);

    ui.tap("3D");
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Control3D);
    ui.tap("3D");
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Topo);

    ui.tap("Display");
    ui.expectTitle("Program Settings");
    ui.tap("Cancel");

    ui.tap("Help");
    ui.tap("View controls");
    ui.expectTitle("View controls");
    EXPECT_TRUE(ui.shows(u"the arrow keys move the map"_s));
    ui.tap("Close");
}

TEST_F(ScreenShell, MainWindow)
{
    bootWithProject("Lot7");
    ui.checkScreen();
    ui.tap("More");
    ui.tap("Mini strip");
    ui.checkScreen("mini");
    ui.tap("View");
    // More brought up the set of buttons with Previous before the strip was made small. View must
    // fold the panel away, so the button can no longer be showing.
    EXPECT_FALSE(ui.shows("Previous"));
    ui.tap("Full");
    EXPECT_EQ(CMainFrame::instance().GetToolbarMode(), ToolbarMode::Topo);
}

TEST_F(ScreenShell, ProjectManager)
{
    boot();
    ui.checkScreen("empty");
    createProject("Harbour Road");
    createProject("Lot7");
    menu({"Project Manager"});
    ui.checkScreen();
}

TEST_F(ScreenShell, MenuPages)
{
    bootWithProject("Lot7");
    // Walks the pages by number from 0 to SetupChoice, so a page added after that one would not be
    // covered until this limit is moved. The number also names the screen checked, which means
    // that reordering the pages changes which picture belongs to which page.
    for (int number = 0; number <= static_cast<int>(MenuPage::SetupChoice); ++number) {
        const auto page = static_cast<MenuPage>(number);
        // These two pages need an instrument and are checked in the InstrumentMenuPages test,
        // after the demo rover has been connected.
        if (page == MenuPage::Staking || page == MenuPage::MeasureModes)
            continue;
        ui.run([page] { CMenuApp::instance().showPage(page); });
        ui.checkScreen(QString::number(number));
        // The stack is emptied before the page is closed, so that no earlier page can come back
        // and cover the next one.
        CMenuApp::instance().ClearPageStack();
        ui.closeAll();
    }
}

TEST_F(ScreenShell, ReconnectAndHistory)
{
    bootWithProject();
    // The dialog is built directly, as no instrument is connected that could be lost. The angle
    // brackets in the name must appear as typed and not be taken for markup.
    CDlgReconnect reconnect("<Total Station> Sample");
    ui.checkScreen(reconnect, "reconnect");

    CTYBaseApp::instance().AppendCogoHistory("Inverse 1 to 2: 45.000 m");
    menu({"Survey Tools", "COGO History"});
    ui.expectText("Inverse 1 to 2");
    ui.checkScreen("history");
}

TEST_F(ScreenShell, StorePoint)
{
    bootWithProject();
    menu({"Survey Tools", "Key In Points"});
    ui.expectTitle("Store Point");
    ui.checkScreen();
}

// The pages that only a connected instrument opens: the rover's modes and staking.
TEST_F(ScreenShell, InstrumentMenuPages)
{
    bootWithProject();
    // The demo profile is connected through the normal selection page, so the instrument pages are
    // reached in the state that a connected rover leaves behind.
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap("Demo");
    ui.choose("Profile", "GNSS Rover Demo");
    ui.tap("Connect");
    for (const MenuPage page : {MenuPage::MeasureModes, MenuPage::Staking}) {
        ui.run([page] { CMenuApp::instance().showPage(page); });
        ui.checkScreen(QString::number(static_cast<int>(page)));
        CMenuApp::instance().ClearPageStack();
        ui.closeAll();
    }
}
