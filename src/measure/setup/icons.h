/*
 * Names the pictures for the station and backsight setup steps.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId SetupStation{"triangle-fill"};
inline constexpr IconId SetupBacksight{"bullseye"};
} // namespace Icon
