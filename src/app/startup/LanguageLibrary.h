#pragma once

#include "platform/base/Status.h"

class IniFile;

/// Loads the language library that the program settings name, before any text is shown. A bare file name is
/// looked for in the settings folder and beside the program. After a failure the language is English, and so
/// is the message.
Status LoadResourceDlls(const IniFile& programIni);
