/*
 * Names the target pictures as compile-time icon ids, so that a misspelt constant fails to compile
 * where a misspelt string would not.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId Target360{"target-360"};
inline constexpr IconId Target360Mini{"target-360-mini"};
inline constexpr IconId TargetCircular{"target-circular"};
inline constexpr IconId TargetMini{"target-mini"};
inline constexpr IconId TargetReflectorless{"target-reflectorless"};
inline constexpr IconId TargetTape{"target-tape"};
inline constexpr IconId TargetUserDefined{"target-user"};
} // namespace Icon
