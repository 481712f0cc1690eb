#pragma once

#include "services/ToolbarMode.h"

class QKeyEvent;

/// Runs the command that the key is bound to, if the mode and the instrument allow it. True when it took the
/// key.
bool OnHardwareKey(const QKeyEvent& key, ToolbarMode mode);

/// Runs the command chosen for the topography strip's user button.
void RunUserButtonCommand();

/// Lets the user change the shortcuts. True when the changes were confirmed.
bool editKeyMap();
