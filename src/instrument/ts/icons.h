/*
 * Names the icons of the total-station functions, so that code refers to a function and the
 * picture for it is chosen here. Changing a string changes the icon wherever its constant is used.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId TsGuideLight{"lightbulb"};
inline constexpr IconId TsLaserPointer{"brightness-high"};
inline constexpr IconId TsAtr{"crosshair-atr"};
// Easily confused with the arrow of TsSetAngle: this one stands for repeated measurement, that one
// for turning to an angle.
inline constexpr IconId TsContinuous{"arrow-repeat"};
inline constexpr IconId TsLevel{"record-circle"};
inline constexpr IconId TsBasicMeasure{"rulers"};
inline constexpr IconId TsSetAngle{"arrow-clockwise"};
inline constexpr IconId TsJoystick{"joystick"};
inline constexpr IconId TsInformation{"info-circle"};
inline constexpr IconId TsEdmSettings{"sliders"};
inline constexpr IconId TsTolerances{"plus-slash-minus"};
inline constexpr IconId TsSearchSettings{"binoculars"};
inline constexpr IconId TsCorrections{"thermometer-half"};
inline constexpr IconId TsAutoLocation{"bullseye"};
inline constexpr IconId TsDisconnect{"plug"};
inline constexpr IconId TsMakeAndModel{"usb-plug"};
inline constexpr IconId TsOtherMode{"circle"};
} // namespace Icon
