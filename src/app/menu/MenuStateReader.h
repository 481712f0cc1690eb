#pragma once

#include "app/menu/MenuPages.h"

class G2Base;

/// Asks the instruments and tools for what `page` depends on.
[[nodiscard]] MenuState readMenuState(MenuPage page);

/// Adds what the rover's measure modes depend on: whether the receiver records raw data already (which may
/// ask it, behind the wait cursor) and whether it measures tilted. `driver` is null while none is connected;
/// `active` tells whether the connected one sends.
void readReceiverState(MenuState& state, G2Base* driver, bool active);
