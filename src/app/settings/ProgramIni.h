#pragma once

#include "platform/base/IniFile.h"

class ProgramSettings;
struct UnitSettings;

/// Where "Quillby.ini" lies.
[[nodiscard]] QString programIniPath();

/// Takes every usable key of "Quillby.ini". A key that is missing or unusable keeps the present value.
void readProgramIni(const IniFile& ini, ProgramSettings& settings, UnitSettings& defaultUnits);

/// The whole of "Quillby.ini".
[[nodiscard]] IniFile writeProgramIni(ProgramSettings settings, UnitSettings defaultUnits);
