/*
 * Names the symbol for starting the base average again.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId RestartAverage{"arrow-counterclockwise"};
} // namespace Icon
