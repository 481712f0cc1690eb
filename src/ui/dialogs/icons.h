/*
 * Names the icons of the title bar and the prompts; the battery has one picture for each state it
 * can show.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId HeaderBatteryHigh{"battery-full"};
inline constexpr IconId HeaderBatteryLow{"battery-half"};
inline constexpr IconId HeaderBatteryEmpty{"battery"};
inline constexpr IconId HeaderBatteryCharging{"battery-charging"};
inline constexpr IconId PromptMessage{"info-circle"};
inline constexpr IconId PromptQuestion{"question-circle"};
} // namespace Icon
