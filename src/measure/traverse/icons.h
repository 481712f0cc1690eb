/*
 * Names the cursor icon of the buttons that pick closing points.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId TraversePick{"cursor"};
} // namespace Icon
