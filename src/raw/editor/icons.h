/*
 * Names the icons of the raw editor's commands as compile-time constants, so that their users
 * share one spelling.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId RawInsertHeights{"rulers"};
inline constexpr IconId RawInsertLine{"text-indent-left"};
inline constexpr IconId RawAppendLine{"journal-plus"};
inline constexpr IconId RawMap{"map"};
inline constexpr IconId RawLines{"list-ul"};
inline constexpr IconId RawRecompute{"arrow-repeat"};
} // namespace Icon
