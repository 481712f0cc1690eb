#pragma once

#include <QString>

/// The full path of a help page given by file name (in any letter case) or by path; empty when there is none.
[[nodiscard]] QString findHelpPage(const QString& page);

/// Shows a help page, or says that it is missing.
void openHelpPage(const QString& page);
