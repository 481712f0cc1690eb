/*
 * Icon identifiers as inline compile-time constants, so many sources can include them.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId FieldPointList{"list-ul"};
inline constexpr IconId FieldInverse{"rulers"};
} // namespace Icon
