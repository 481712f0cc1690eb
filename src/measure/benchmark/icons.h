/*
 * Names the icon of the button that picks the benchmark.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId BenchmarkPick{"hand-index"};
} // namespace Icon
