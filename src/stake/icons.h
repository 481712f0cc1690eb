#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId StakeNext{"skip-forward"};
inline constexpr IconId StakeReport{"file-text"};
inline constexpr IconId StakeSettings{"gear"};
inline constexpr IconId StakeExit{"x-lg"};
inline constexpr IconId StakeStore{"save"};
inline constexpr IconId StakeList{"list-ol"};
inline constexpr IconId StakePrevious{"chevron-left"};
inline constexpr IconId StakeNextPoint{"chevron-right"};
inline constexpr IconId StakeNearest{"geo-alt"};
inline constexpr IconId StakeRepeat{"arrow-repeat"};
} // namespace Icon
