#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId HelpPageMissing{26298, "The help page could not be opened."};
inline constexpr TextId HeaderBattery{41010, "Battery Status"};
inline constexpr TextId HeaderKeypad{41011, "Keypad"};
inline constexpr TextId HeaderCalculator{41012, "Calculator"};
} // namespace Text
