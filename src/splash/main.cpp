#include "platform/base/Memory.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "splash/CSplashDlg.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace {

/// Desktop entries go to the user's menu and desktop, or beside everything else under TESSALY_HOME.
QStringList shortcutFolders()
{
    const QString home = qEnvironmentVariable("TESSALY_HOME");
    if (!home.isEmpty())
        return {home + u"/applications"_s, home + u"/Desktop"_s};
    QStringList folders{QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)};
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (QFileInfo(desktop).isDir() && desktop != QDir::homePath())
        folders << desktop;
    return folders;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    LaunchEnvironment environment{
        .launcher = QCoreApplication::applicationFilePath(),
        .dataFolder = Paths::dataFolder(),
        .shortcutFolders = shortcutFolders(),
        .availableMemoryKB = availableMemoryKB,
        .start = [](const QString& program, const QStringList& arguments, QString* reason) {
            QProcess process;
            process.setProgram(program);
            process.setArguments(arguments);
            const bool started = process.startDetached();
            if (!started && reason)
                *reason = process.errorString();
            return started;
        }};
    CSplashDlg splash(std::move(environment));
    QObject::connect(&splash, &CSplashDlg::finished, &application,
                     [&](bool started) { application.exit(started ? 0 : 1); });
    // Without a window manager a full-screen request alone leaves the window at its small size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        splash.setGeometry(screen->geometry());
    splash.showFullScreen();
    return application.exec();
}
