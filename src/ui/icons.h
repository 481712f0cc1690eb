/*
 * Gives shared pictures one compile-time constant apiece, built from a text key, so that screens
 * name the constant instead of repeating the key. Being inline, a constant is the same object in
 * all the sources that include it.
 */
#pragma once

#include "platform/base/IconId.h"

/// Pictures that screens all over the program share.
namespace Icon {
inline constexpr IconId Ok{"check-lg"};
inline constexpr IconId Cancel{"x-lg"};
inline constexpr IconId Back{"arrow-left"};
inline constexpr IconId Next{"arrow-right"};
inline constexpr IconId Help{"question-circle"};
inline constexpr IconId Add{"plus-lg"};
inline constexpr IconId Edit{"pencil"};
inline constexpr IconId Delete{"trash3"};
inline constexpr IconId Calculator{"calculator"};
inline constexpr IconId Keypad{"keyboard"};
inline constexpr IconId More{"three-dots-vertical"};
inline constexpr IconId SubMenu{"chevron-right"};
inline constexpr IconId DropDown{"chevron-down"};
inline constexpr IconId Folder{"folder"};
inline constexpr IconId PickOnMap{"geo-alt"};
} // namespace Icon
