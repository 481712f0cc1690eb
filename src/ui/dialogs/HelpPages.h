#pragma once

#include <QString>

/// The full path of a help page given by file name (in any letter case) or by path; empty when there is none.
[[nodiscard]] QString findHelpPage(const QString& page);

/// Opens a help page with the desktop's opener, or says that it is missing.
void openHelpPage(const QString& page);
