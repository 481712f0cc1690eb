/*
 * Holds the title text of the keypad colour dialog.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId KeypadColourTitle{41050, "Key Pad Color"};
} // namespace Text
