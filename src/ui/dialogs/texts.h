/*
 * Texts of the dialogs, each a number with its English wording. ResultsShortened ends in a blank
 * line to set it apart from what follows.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId HelpPageMissing{26298, "The help page could not be opened."};
inline constexpr TextId HeaderBattery{41010, "Battery Status"};
inline constexpr TextId HeaderKeypad{41011, "Keypad"};
inline constexpr TextId HeaderCalculator{41012, "Calculator"};
inline constexpr TextId ResultsTitle{21654, "Results"};
inline constexpr TextId ResultsShortened{21656, "(The file is too long to show. This is its end.)\n\n"};
} // namespace Text
