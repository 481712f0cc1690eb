#pragma once

#include <QString>

/// Where the program's files are. No path ends in a separator.
///
/// What the program writes lies in the user's XDG folders, or all in $TESSALY_HOME when that is set.
/// Those folders are created when they are asked for.
namespace Paths {

/// The folder of the running program; read-only.
[[nodiscard]] QString programFolder();
/// A shipped file or folder, such as "help/Area.htm"; read-only.
[[nodiscard]] QString resource(const QString& name);

/// Settings: ~/.config/tessaly.
[[nodiscard]] QString settingsFolder();
[[nodiscard]] QString settingsFile(const QString& name);

/// Projects, user coordinate systems and traces: ~/.local/share/tessaly.
[[nodiscard]] QString dataFolder();
[[nodiscard]] QString dataFile(const QString& name);

} // namespace Paths
