#pragma once

#include "instrument/ts/TsScreens.h"

/// Whether the program has the dialog; the driver's menus show the others disabled.
[[nodiscard]] bool hasInstrumentDialog(TsDialog dialog);
/// Runs it modally; true when it was confirmed. False for a dialog that the program lacks.
bool runInstrumentDialog(TsDialog dialog);
