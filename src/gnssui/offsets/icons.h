#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId GnssOccupy{"record-circle"};
inline constexpr IconId GnssLinePoints{"arrow-left-right"};
inline constexpr IconId StoreOffset{"save"};
} // namespace Icon
