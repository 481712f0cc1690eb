#pragma once

#include "app/menu/MenuPages.h"

/// Asks the instruments and tools for what `page` depends on.
[[nodiscard]] MenuState readMenuState(MenuPage page);
