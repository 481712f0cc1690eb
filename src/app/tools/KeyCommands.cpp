#include "app/tools/KeyCommands.h"

// PENDING(ui): the table of key commands

bool OnHardwareKey(const QKeyEvent&, ToolbarMode)
{
    return false;
}

void RunUserButtonCommand() {}
