#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Shared by the calculation tools
inline constexpr TextId CogoNoSuchPoint{22534, "The project has no point \"%1\"."};
} // namespace Text
