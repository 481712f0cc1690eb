#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ResectionStore{"save"};
inline constexpr IconId ResectionList{"list-ul"};
inline constexpr IconId ResectionClose{"x-lg"};
} // namespace Icon
