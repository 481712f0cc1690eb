#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId LogNameRefused{
    47620, "The receiver cannot take that name: leave out commas, semicolons, asterisks, quotes and bars."};
} // namespace Text
