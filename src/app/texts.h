/*
 * Names messages about a second copy, leaving the program and an unusable settings file.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId AlreadyRunning{21985, "Tessaly is already running."};
inline constexpr TextId ExitQuestion{19041, "Are you sure you want to exit %1?"};
inline constexpr TextId ProgramIniSetAside{
    55030, "%1\nThe file was kept as %2, and the default settings are in use."};
// Unlike the text above, this one names no kept copy and warns that changes will be lost.
inline constexpr TextId ProgramIniKept{
    55031, "%1\nThe default settings are in use, and changes to them will not be saved."};
} // namespace Text
