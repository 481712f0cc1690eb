#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ZoneInward{"arrow-up"};
inline constexpr IconId ZoneOutward{"arrow-down"};
} // namespace Icon
