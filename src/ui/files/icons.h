#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId BrowseDevice{"hdd"};
inline constexpr IconId BrowseView{"eye"};
} // namespace Icon
