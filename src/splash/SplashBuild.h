#pragma once

#include <QString>

/// What this build of the launcher starts and shows.
namespace SplashBuild {

inline constexpr char kMainProgram[] = "TYNorvikOB";
inline constexpr char kProduct[] = "Tessaly";
/// The pieces of the version shown on the splash; an empty one adds nothing.
inline constexpr const char* kVersionPieces[] = {"9.3.", "24.", "0", ""};
/// A waiting copy of the main program, beside the launcher.
inline constexpr char kPendingEnding[] = ".ex_";
/// While this file exists in the data folder, the device is serviced and nothing is started.
inline constexpr char kServiceFile[] = "Startup/Service";
/// Where a pending copy is installed, in the data folder.
inline constexpr char kInstallFolder[] = "bin";
inline constexpr double kLeastFreeMemoryMB = 12.0;

/// "9.3.24.0"
[[nodiscard]] QString version();

} // namespace SplashBuild
