/*
 * Names the arrow icon for repeating a Bluetooth search.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId BluetoothSearchAgain{"arrow-repeat"};
} // namespace Icon
