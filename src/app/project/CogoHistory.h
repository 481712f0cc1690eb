#pragma once

#include "platform/base/Status.h"

/// "CogoCalcs.txt": the results of every calculation made in the open project.
namespace CogoHistory {

/// Adds the text, with the time in front. Nothing happens without a project.
Status append(const QString& results);

void ShowCogoHistory();

} // namespace CogoHistory
