/*
 * Checks how the splash picture is placed, the steps that prepare and start the main program, and
 * the window that shows both. The Launch fixture replaces prompts, the memory reading and the
 * process start with lambdas that record their calls, so PrepareAndStart works on files in a
 * temporary home while no process starts. One test runs the launcher executable itself with a
 * shell script as its program. The window tests connect to the finished signal, show the splash
 * and wait for the outcome.
 */
#include "platform/base/Files.h"
#include "splash/CSplashDlg.h"
#include "splash/LaunchSteps.h"
#include "splash/SplashLayout.h"
#include "support/ChildProcess.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

TEST(SplashLayout, StretchesOverNarrowScreensAndKeepsProportionsOtherwise)
{
    // A screen narrower than the picture is filled by stretching: 240x320 on 240x400 becomes
    // 240x400. Otherwise the proportions stay: 320x240 on 800x480 takes the full width and gets
    // 800 * 240 / 320 = 600 rows, more than the screen shows, while 240x320 on 480x480 takes the
    // full height and is 360 wide. The text point does not grow with the screen; only stretching
    // moves it, from 56 to 66 down.
    const struct {
        QSize picture, screen;
        QRect placed;
        bool fullScreen;
        QPoint text;
    } cases[] = {
        {{240, 320}, {240, 400}, {0, 0, 240, 400}, true, {80, 66}},
        {{240, 320}, {240, 320}, {0, 0, 240, 320}, false, {80, 56}},
        {{240, 320}, {480, 800}, {0, 0, 480, 800}, true, {80, 66}},
        {{240, 320}, {480, 640}, {0, 0, 480, 640}, false, {80, 56}},
        {{320, 240}, {640, 480}, {0, 0, 640, 480}, false, {144, 61}},
        {{320, 240}, {800, 480}, {0, 0, 800, 600}, false, {144, 61}},
        {{240, 320}, {480, 480}, {0, 0, 360, 480}, false, {80, 56}},
    };
    for (const auto& c : cases) {
        const SplashLayout layout = SplashLayout::of(c.picture, c.screen);
        EXPECT_EQ(layout.picture, c.placed) << c.screen.width() << "x" << c.screen.height();
        EXPECT_EQ(layout.fullScreen, c.fullScreen);
        EXPECT_EQ(layout.versionText, c.text);
    }
}

/// A launcher in a folder of the test's home, with a record of what it did.
struct Launch : testing::Test {
    Launch()
    {
        // The lambdas capture the fixture and read freeKB, answerYes and startWorks when they are
        // called, so a test can change these between two launches without building the environment
        // again.
        environment = {.launcher = TempHome::path(u"program folder/SplashNorvikOB"_s),
                       .dataFolder = TempHome::path(u"data"_s),
                       .shortcutFolders = {TempHome::path(u"applications"_s), TempHome::path(u"Desktop"_s)},
                       .availableMemoryKB = [this] { return freeKB; },
                       .askYesNo =
                           [this](const QString& question) {
                               // Questions and messages go into the same list, so an empty list
                               // proves that the user saw neither.
                               told << question;
                               return answerYes;
                           },
                       .tell = [this](const QString& message) { told << message; },
                       .start =
                           [this](const QString& program, const QStringList& arguments, QString* reason) {
                               // An attempt is recorded even when it then fails, as the program
                               // and its arguments joined by spaces.
                               started << program + u' ' + arguments.join(u' ');
                               if (!startWorks)
                                   *reason = u"No such file"_s;
                               return startWorks;
                           }};
    }

    QString programFolder() const { return TempHome::path(u"program folder"_s); }
    // A waiting copy ends up here in the data folder, without its .ex_ ending, and not beside the
    // launcher.
    QString installed() const { return TempHome::path(u"data/bin/TYNorvikOB"_s); }

    // Built before the constructor body runs, which asks TempHome for the paths of the
    // environment.
    TempHome home;
    LaunchEnvironment environment;
    // 512 MB, far above the 12 MB minimum, so a test that leaves this alone is not asked about
    // memory.
    std::optional<double> freeKB = 512.0 * 1024;
    bool answerYes = true;
    bool startWorks = true;
    QStringList told;
    QStringList started;
};

TEST_F(Launch, StartsTheProgramBesideItWithItsFolderAndMakesShortcuts)
{
    TempHome::write(u"program folder/TYNorvikOB"_s, "program");
    // With a program already beside the launcher, the waiting copy is neither installed nor
    // started.
    TempHome::write(u"program folder/TYNorvikOB.ex_"_s, "newer");
    EXPECT_TRUE(PrepareAndStart(environment));
    EXPECT_THAT(started, ElementsAre(programFolder() + u"/TYNorvikOB "_s + programFolder()));
    EXPECT_FALSE(QFileInfo::exists(installed()));
    EXPECT_THAT(told, IsEmpty());
    for (const char* folder : {"applications", "Desktop"}) {
        const QByteArray entry = TempHome::read(QString::fromLatin1(folder) + u"/Tessaly.desktop"_s);
        // The entry names the launcher and not the program, so a start from the shortcut goes
        // through the launch steps again. The quotes are needed because the folder's name contains
        // a space.
        EXPECT_THAT(entry.toStdString(), HasSubstr("Exec=\"" + environment.launcher.toStdString() + "\"\n"));
    }
}

// The launcher on its own, as the device starts it from its folder: it makes its desktop entries, starts the
// main program beside it with that folder, and ends with success. The program here is a stand-in that notes
// what it was given. The splash stays up for its fifteen seconds.
TEST(Launcher, OnItsOwnMakesItsEntriesAndStartsTheProgramBesideIt)
{
    TempHome home;
    const QString folder = TempHome::path(u"program folder"_s);
    const QString launcher = folder + u"/SplashNorvikOB"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    // The launcher looks for the program in its own folder, so it is copied next to the script.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALY_LAUNCHER), launcher));
    // The script writes its first argument without a line end, so the file can be compared with
    // the folder's name as it is.
    const QString program = TempHome::write(u"program folder/TYNorvikOB"_s,
                                            "#!/bin/sh\nprintf '%s' \"$1\" > \"$TESSALY_HOME/started\"\n");
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    ChildProcess child;
    ASSERT_TRUE(child.start(launcher, {}, {u"QT_QPA_PLATFORM=offscreen"_s}));
    ASSERT_TRUE(child.waitForFinished(60'000)) << "still running";
    EXPECT_TRUE(child.exitedNormally());
    EXPECT_EQ(child.exitCode(), EXIT_SUCCESS) << child.readAllStandardError().toStdString();
    // The script runs as a process of its own and may write after the launcher has ended. An empty
    // file counts as not written yet, because the shell creates it before printf fills it.
    for (int waited = 0; TempHome::read(u"started"_s).isEmpty(); waited += 50) {
        ASSERT_LT(waited, 10'000) << "the program was not started";
        QThread::msleep(50);
    }
    EXPECT_EQ(TempHome::read(u"started"_s), folder.toUtf8());
    for (const char* shortcuts : {"applications", "Desktop"}) {
        const QByteArray entry = TempHome::read(QString::fromLatin1(shortcuts) + u"/Tessaly.desktop"_s);
        EXPECT_THAT(entry.toStdString(), HasSubstr("Exec=\"" + launcher.toStdString() + "\"\n")) << shortcuts;
    }
}

TEST_F(Launch, InstallsAWaitingCopyOnceAndStartsIt)
{
    // Only the waiting copy exists here, which is the case in which it gets installed.
    const QString pending = TempHome::write(u"program folder/TYNorvikOB.ex_"_s, "version 2");
    EXPECT_TRUE(PrepareAndStart(environment));
    EXPECT_THAT(started, ElementsAre(installed() + u' ' + programFolder()));
    EXPECT_EQ(TempHome::read(installed()), "version 2");
    EXPECT_TRUE(QFileInfo(installed()).isExecutable());

    // The contents would be equal after a needless second install, so the inode is compared: a
    // file put in place of the old one would have another.
    struct stat first {};
    ASSERT_EQ(stat(QFile::encodeName(installed()).constData(), &first), 0);
    EXPECT_TRUE(PrepareAndStart(environment));
    struct stat second {};
    ASSERT_EQ(stat(QFile::encodeName(installed()).constData(), &second), 0);
    EXPECT_EQ(first.st_ino, second.st_ino) << "an unchanged copy was installed again";

    // One character longer than "version 2", so the change shows in the size even if both files
    // carry the same time.
    TempHome::write(u"program folder/TYNorvikOB.ex_"_s, "version 3!");
    EXPECT_TRUE(PrepareAndStart(environment));
    EXPECT_EQ(TempHome::read(installed()), "version 3!");
    EXPECT_THAT(told, IsEmpty());
    Q_UNUSED(pending)
}

TEST_F(Launch, StartsNothingWithoutAProgramWhileServicedOrOnRefusal)
{
    // Neither a program nor a waiting copy exists yet, so the launch ends with a message.
    EXPECT_FALSE(PrepareAndStart(environment));
    EXPECT_THAT(told, ElementsAre("Tessaly not installed. Please re-install."));

    TempHome::write(u"program folder/TYNorvikOB"_s, "program");
    // 11.5 MB is under the minimum and is told in whole megabytes, as 11.0. The single entry in
    // told is the question itself: after No, nothing more is said.
    freeKB = 11.5 * 1024;
    answerYes = false;
    told.clear();
    EXPECT_FALSE(PrepareAndStart(environment));
    ASSERT_EQ(told.size(), 1);
    EXPECT_THAT(told[0].toStdString(), HasSubstr("memory space is 11.0MB"));

    freeKB = 12.0 * 1024;
    told.clear();
    // The file is empty; its presence alone stops the launch, without a word to the user.
    TempHome::write(u"data/Startup/Service"_s, "");
    // Removes an entry that the launches above may have made, so that its absence afterwards shows
    // that this launch made none.
    QFile::remove(TempHome::path(u"applications/Tessaly.desktop"_s));
    EXPECT_FALSE(PrepareAndStart(environment));
    EXPECT_THAT(told, IsEmpty());
    EXPECT_FALSE(QFileInfo::exists(TempHome::path(u"applications/Tessaly.desktop"_s)));
    // The list is not cleared in between, so this covers all three launches.
    EXPECT_THAT(started, IsEmpty());
}

TEST_F(Launch, AFailedStartIsReported)
{
    TempHome::write(u"program folder/TYNorvikOB"_s, "program");
    startWorks = false;
    EXPECT_FALSE(PrepareAndStart(environment));
    ASSERT_EQ(told.size(), 1);
    // One message carries both the failure and the reason that the start function handed back.
    EXPECT_THAT(told[0].toStdString(), HasSubstr("could not be started"));
    EXPECT_THAT(told[0].toStdString(), HasSubstr("No such file"));
}

TEST(DesktopEntry, IsValidForAPathWithAwkwardCharacters)
{
    TempHome home;
    const QString path =
        TempHome::write(u"Tessaly.desktop"_s, desktopEntry(u"/opt/my \"tools\"/50% $off\\SplashNorvikOB"_s));
    // The validator prints nothing for a valid entry; the test needs this tool on the machine.
    EXPECT_EQ(runProgram(u"desktop-file-validate"_s, {path}), "");
    // Two layers of escaping add up. Quoting puts a backslash before a quote, dollar or backslash
    // and doubles the percent sign; the entry's string rules then double every backslash. A single
    // backslash in the path thus becomes four, and a quote gets two in front.
    EXPECT_THAT(TempHome::read(path).toStdString(),
                HasSubstr(R"(Exec="/opt/my \\"tools\\"/50%% \\$off\\\\SplashNorvikOB")"));
}

TEST(SplashWindow, StartsAfterItsWaitsAndCloses)
{
    TempHome home;
    FakeClock clock;
    TempHome::write(u"folder/TYNorvikOB"_s, "program");
    QStringList started;
    // The memory reading gives no value, and an unknown amount raises no question, so the launch
    // needs no prompts.
    CSplashDlg splash({.launcher = TempHome::path(u"folder/SplashNorvikOB"_s),
                       .dataFolder = TempHome::path(u"data"_s),
                       .availableMemoryKB = [] { return std::optional<double>(); },
                       .start =
                           [&](const QString& program, const QStringList&, QString*) {
                               started << program;
                               return true;
                           }});
    std::optional<bool> finished;
    // Connected before the window is shown, so the signal cannot be missed.
    QObject::connect(&splash, &CSplashDlg::finished, [&](bool ok) { finished = ok; });
    splash.resize(800, 480);
    splash.show();
    // The version is written in white where the layout puts it, on the dark picture.
    const QImage shown = splash.grab().toImage();
    // The scan covers 120 by 16 pixels around the layout's text point (144, 61) for a landscape
    // picture; more than 40 of the 1920 must be bright.
    int white = 0;
    for (int x = 144; x < 264; ++x)
        for (int y = 48; y < 64; ++y)
            white += qGray(shown.pixel(x, y)) > 200;
    EXPECT_GT(white, 40);
    ASSERT_TRUE(eventually([&] { return finished.has_value(); }));
    EXPECT_TRUE(*finished);
    EXPECT_THAT(started, ElementsAre(TempHome::path(u"folder/TYNorvikOB"_s)));
    EXPECT_FALSE(splash.isVisible());
}

/// Answers the splash's own question by tapping `button` once it shows, from inside the question's own loop;
/// `asked` takes the question's text.
void answerWhenAsked(CSplashDlg& splash, const QString& button, QString& asked)
{
    // The timer belongs to the splash and ends with it. It keeps a reference to `asked`, which
    // must therefore live as long as the timer runs.
    auto* poll = new QTimer(&splash);
    QObject::connect(poll, &QTimer::timeout, &splash, [&splash, button, &asked, poll] {
        for (QPushButton* candidate : splash.findChildren<QPushButton*>())
            if (candidate->isVisible() && candidate->text() == button) {
                // Read before the click, which may take the question down. The first label found
                // counts as the question's text, so another label ahead of it would be read
                // instead.
                if (const QLabel* text = splash.findChild<QLabel*>())
                    asked = text->text();
                // Stopped before the click, since the click can run further code and a later tick
                // must not press a button again.
                poll->stop();
                candidate->click();
                return;
            }
    });
    poll->start(10);
}

// Without a host's own prompts the splash asks and tells in its window: 11.5 MiB free is told as 11.0 and
// No starts nothing, Yes starts the program; a missing program is told and OK ends the launch.
TEST(SplashWindow, AsksAndTellsInItsOwnWindow)
{
    struct Case {
        bool installed;
        const char* button;
        const char* told;
        bool starts;
    };
    const Case cases[] = {
        {true, "No", "Available free memory space is 11.0MB and a minimum of 12MB is required", false},
        {true, "Yes", "Available free memory space is 11.0MB and a minimum of 12MB is required", true},
        {false, "OK", "Tessaly not installed. Please re-install.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new home for each case, so the program written for the first two is absent in the
        // third.
        TempHome home;
        FakeClock clock;
        if (c.installed)
            TempHome::write(u"folder/TYNorvikOB"_s, "program");
        QStringList started;
        // Neither askYesNo nor tell is given, which makes the splash use its own window. Without a
        // program the memory is unknown, so the only thing told is the missing installation.
        CSplashDlg splash(
            {.launcher = TempHome::path(u"folder/SplashNorvikOB"_s),
             .dataFolder = TempHome::path(u"data"_s),
             .availableMemoryKB =
                 [installed = c.installed] { return installed ? std::optional(11.5 * 1024) : std::nullopt; },
             .start =
                 [&](const QString& program, const QStringList&, QString*) {
                     started << program;
                     return true;
                 }});
        std::optional<bool> finished;
        QObject::connect(&splash, &CSplashDlg::finished, [&](bool ok) { finished = ok; });
        splash.resize(800, 480);
        QString asked;
        // Must be set up before the wait below: the question runs its own loop, and the test could
        // not get past it to press a button.
        answerWhenAsked(splash, QString::fromLatin1(c.button), asked);
        splash.show();
        ASSERT_TRUE(eventually([&] { return finished.has_value(); }));
        EXPECT_THAT(asked.toStdString(), HasSubstr(c.told));
        EXPECT_EQ(*finished, c.starts);
        EXPECT_EQ(started.size(), c.starts ? 1 : 0);
    }
}

} // namespace
