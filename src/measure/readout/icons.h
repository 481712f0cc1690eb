/*
 * Constant ids for the icons of paging and text size.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ReadoutNextPage{"arrow-right"};
inline constexpr IconId ReadoutLarger{"zoom-in"};
inline constexpr IconId ReadoutSmaller{"zoom-out"};
} // namespace Icon
