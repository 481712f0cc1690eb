/*
 * Names the pictures for the buttons of the joystick and of the angle dialog, so that both take
 * them from one place.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId JoystickStop{"stop-fill"};
inline constexpr IconId JoystickUp{"chevron-up"};
inline constexpr IconId JoystickDown{"chevron-down"};
inline constexpr IconId JoystickLeft{"chevron-left"};
inline constexpr IconId JoystickRight{"chevron-right"};
// The shape of the chevron tells the speed: single, then double, then barred for the fastest. Each
// speed has all four directions, so a further speed needs four icons.
inline constexpr IconId JoystickUpFaster{"chevron-double-up"};
inline constexpr IconId JoystickDownFaster{"chevron-double-down"};
inline constexpr IconId JoystickLeftFaster{"chevron-double-left"};
inline constexpr IconId JoystickRightFaster{"chevron-double-right"};
inline constexpr IconId JoystickUpFastest{"chevron-bar-up"};
inline constexpr IconId JoystickDownFastest{"chevron-bar-down"};
inline constexpr IconId JoystickLeftFastest{"chevron-bar-left"};
inline constexpr IconId JoystickRightFastest{"chevron-bar-right"};
inline constexpr IconId TurnTo{"bullseye"};
inline constexpr IconId TurnBy{"arrow-clockwise"};
inline constexpr IconId QuarterRight{"arrow-90deg-right"};
inline constexpr IconId QuarterLeft{"arrow-90deg-left"};
inline constexpr IconId ChangeFace{"arrow-repeat"};
} // namespace Icon
