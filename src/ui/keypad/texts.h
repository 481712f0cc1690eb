/*
 * Defines the keypad's title as a numbered text with English wording.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId KeypadTitle{15035, "Keypad"};
} // namespace Text
