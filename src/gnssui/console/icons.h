/*
 * Names the symbols on the console's send and clear buttons.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ConsoleSend{"send"};
inline constexpr IconId ConsoleClear{"eraser"};
} // namespace Icon
