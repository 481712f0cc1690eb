/*
 * Names the images for the shortcut dialog's clear, user button and defaults commands.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId KeyMapClear{"eraser"};
inline constexpr IconId KeyMapUserButton{"star-fill"};
inline constexpr IconId KeyMapDefaults{"arrow-counterclockwise"};
} // namespace Icon
