#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ReconnectNow{"plug"};
inline constexpr IconId ReconnectNot{"slash-circle"};
inline constexpr IconId ReconnectOther{"tool-measure-modes"};
} // namespace Icon
