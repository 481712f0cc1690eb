/*
 * Ties the inverse tool's report icon to the name "file-text".
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId InverseReport{"file-text"};
} // namespace Icon
