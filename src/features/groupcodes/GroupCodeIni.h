#pragma once

#include "features/groupcodes/CGroupCodeCollect.h"

class IniFile;

// A project's code groups in its INI file: the groups CODEGROUPS, CODEGROUP01, CODEGROUP02, ...

/// A file that names no group count gives the built-in groups. Refused names and codes are passed over.
[[nodiscard]] CGroupCodeCollect readGroupCodes(const IniFile& ini);
/// Replaces those groups of the file.
void writeGroupCodes(IniFile& ini, const CGroupCodeCollect& collection);
