/*
 * Names the icon of the button that resets the backsight.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId CheckResetBacksight{"arrow-repeat"};
} // namespace Icon
