#pragma once

#include "ui/keypad/CKeypadControl.h"

/// The codes of the text keypad's keys.
enum class KeypadCode {
    Character = 0,
    Calculator = 1,
    Space = 2,
    Backspace = 3,
    Enter = 4,
    Cancel = 5,
    Ok = 6,
    Shift = CKeypadControl::kShiftCode,
    Symbols = CKeypadControl::kAlternateCode,
    Control = 9,
    Alt = 10,
    Escape = 11,
    Filler = CKeypadControl::kFillerCode,
    Numeric = 256,
    Alpha = 257,
    Add = 258,
    Subtract = 259,
    Multiply = 260,
    Divide = 261,
    Equals = 262,
};

/// A set of keys. The first is the filler over which the text is edited.
struct KeypadLayout {
    int columns = 0;
    int rows = 0;
    std::vector<KeypadKey> keys;
};

[[nodiscard]] KeypadLayout alphanumericKeypad();
[[nodiscard]] KeypadLayout numericKeypad(bool landscape);
