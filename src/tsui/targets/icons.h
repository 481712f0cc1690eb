#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId TargetDefaultHeight{"arrow-counterclockwise"};
} // namespace Icon
