/*
 * Gives the icons of the project dialogs compile-time names, each built from a text key, so
 * callers name a constant, not a string.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId FilesChoose{"folder2-open"};
inline constexpr IconId FilesDated{"calendar-date"};
inline constexpr IconId ProjectSettings{"sliders"};
inline constexpr IconId ProjectUnits{"rulers"};
inline constexpr IconId ProjectCoordSys{"globe2"};
inline constexpr IconId ProjectFiles{"files"};
inline constexpr IconId ProjectJob{"card-text"};
inline constexpr IconId UnitsSaveDefault{"save"};
} // namespace Icon
