/*
 * Names the icons for the start label and the other station labels.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId AlignmentStart{"record-circle"};
inline constexpr IconId AlignmentStation{"plus"};
} // namespace Icon
