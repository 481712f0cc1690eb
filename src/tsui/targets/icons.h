/*
 * Names the pictures for buttons in the target dialogs.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId TargetDefaultHeight{"arrow-counterclockwise"};
inline constexpr IconId TargetCopy{"files"};
} // namespace Icon
