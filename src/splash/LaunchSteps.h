#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/// What the launcher needs of the system, so that each step can be tried without one.
struct LaunchEnvironment {
    QString launcher;            ///< This program's own path.
    QString dataFolder;          ///< Where the service file and an installed copy of the main program lie.
    QStringList shortcutFolders; ///< Each gets a desktop entry that starts the launcher.
    std::function<std::optional<double>()> availableMemoryKB;
    std::function<bool(const QString& question)> askYesNo;
    std::function<void(const QString& message)> tell;
    /// Starts a program with its arguments; false with the reason when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments, QString* reason)> start;
};

/// Prepares the device and starts the main program: desktop entries for the launcher, the free memory
/// check, the installation of a waiting copy of the main program. Each failure that stops the start has
/// been told to the user. True when the main program was started.
bool PrepareAndStart(const LaunchEnvironment& environment);

/// The desktop entry that starts `program`.
[[nodiscard]] QByteArray desktopEntry(const QString& program);

/// Where the main program lies that the launcher starts, installing a waiting copy first; nothing when
/// there is none (the user has been told). The program folder is where the launcher lies.
[[nodiscard]] std::optional<QString> mainProgram(const LaunchEnvironment& environment);
