/*
 * Names the icons for the dialog's sight, measure and store buttons.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId AngleOffsetSightPoint{"eye"};
inline constexpr IconId AngleOffsetMeasurePrism{"bullseye"};
inline constexpr IconId AngleOffsetStore{"save"};
} // namespace Icon
