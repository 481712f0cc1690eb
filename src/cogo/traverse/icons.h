/*
 * Names the numbered circle icons that stand for two solutions.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId SolutionOne{"1-circle"};
inline constexpr IconId SolutionTwo{"2-circle"};
} // namespace Icon
