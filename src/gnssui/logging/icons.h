/*
 * Names the icons for logging actions, so that dialogs share constants instead of strings.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId LoggingStart{"record-circle"};
inline constexpr IconId LoggingStop{"stop-circle"};
inline constexpr IconId LoggingFiles{"folder2-open"};
inline constexpr IconId LoggingFormatMemory{"hdd"};
} // namespace Icon
