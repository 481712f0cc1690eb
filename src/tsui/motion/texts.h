/*
 * Pairs each text of the joystick and the angle dialog with its catalogue number and its English
 * wording.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The joystick
inline constexpr TextId JoystickTitle{15246, "Joystick"};
inline constexpr TextId JoystickStop{25657, "Stop"};
// With "Left" for %1 and 2 for %2 this reads "Left, speed 2".
inline constexpr TextId JoystickMove{25658, "%1, speed %2"};
inline constexpr TextId JoystickUp{25659, "Up"};
inline constexpr TextId JoystickDown{25660, "Down"};
inline constexpr TextId JoystickLeft{25661, "Left"};
inline constexpr TextId JoystickRight{25662, "Right"};

// Turning to an angle
inline constexpr TextId SetAngleTitle{25649, "Turn to Angle"};
inline constexpr TextId SetAngleTurnTo{25651, "Turn To"};
inline constexpr TextId SetAngleTurnBy{25652, "Turn By"};
inline constexpr TextId SetAngleQuarterRight{25653, "90° Right"};
inline constexpr TextId SetAngleQuarterLeft{25654, "90° Left"};
inline constexpr TextId SetAngleChangeFace{25655, "Change Face"};
inline constexpr TextId SetAngleHorizontal{25656, "Horizontal angle"};
// The numbers do not run in the order of the lines: 25657 to 25662 belong to the joystick above,
// so a new text has to be checked against both groups.
inline constexpr TextId SetAngleZenith{25663, "Zenith angle"};
inline constexpr TextId SetAngleTurningTo{15792, "Turning to the angles"};
inline constexpr TextId SetAngleTurningBy{15793, "Turning by the angles"};
inline constexpr TextId SetAngleTurningLeft{15794, "Turning 90° left"};
inline constexpr TextId SetAngleTurningRight{15795, "Turning 90° right"};
inline constexpr TextId SetAngleChangingFace{15796, "Changing face"};
// Handed to the driver's ShowOperationError when a turn fails, whichever button started it.
inline constexpr TextId SetAngleFailed{16126, "Turn Instrument"};
} // namespace Text
