#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ChooserOk{"check-lg"};
inline constexpr IconId ChooserCancel{"x-lg"};
inline constexpr IconId ChooserList{"list-ul"};
inline constexpr IconId ChooserNew{"plus-circle"};
} // namespace Icon
