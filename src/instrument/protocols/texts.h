/*
 * Pairs a catalogue number with an English pattern for each line of information about an
 * instrument. The reply parsers hand an entry to CLoadStr and fill its places with arg, so the
 * places in a pattern have to match the values its callers supply. Some entries have the same
 * wording under different numbers, which makes the number the thing that tells them apart.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId InfoVersionLabel{15564, "Version: %1"};
inline constexpr TextId InfoSerialOfRobot{16560, "Serial Number: %1"};
// Only "%1" is a place to fill; the percent sign after it is printed as it stands.
inline constexpr TextId InfoBatteryLevel{16562, "Battery Level: %1%"};
inline constexpr TextId InfoRadioModel{34900, "Radio Model: %1"};
// Needs two values; with only one, the text "%2" would stay visible.
inline constexpr TextId InfoRadioVersion{34901, "Radio Version: %1 %2"};
inline constexpr TextId InfoSoftware{34905, "Software: %1"};
inline constexpr TextId InfoBatteryCharge{35009, "Battery: %1%"};
inline constexpr TextId InfoFirmwareNumber{35010, "Firmware: %1"};
inline constexpr TextId InfoInstrumentNumber{35512, "Instrument Number: %1"};
inline constexpr TextId InfoModel{35517, "Model: %1"};
inline constexpr TextId InfoSerialNumber{35518, "Serial Number: %1"};
inline constexpr TextId InfoRomVersion{35519, "ROM Version: %1"};
inline constexpr TextId InfoEdmVersion{35520, "EDM Version: %1"};
inline constexpr TextId InfoServerVersion{35523, "GeoCOM Version: %1.%2"};
inline constexpr TextId InfoSystemVersion{35524, "Firmware: %1.%2"};
inline constexpr TextId InfoBatteryCapacity{35525, "Battery: %1%"};
inline constexpr TextId InfoBatteryVoltage{35526, "Battery: %1 V"};
inline constexpr TextId InfoBatteryRemaining{35527, "Battery: %1%"};
inline constexpr TextId InfoGsiVersion{35528, "Firmware: %1"};
inline constexpr TextId InfoFirmwareText{35534, "Firmware: %1"};
// Has no percent sign of its own, because the caller appends one to the value.
inline constexpr TextId InfoBatteryPower{47010, "Battery Power: %1"};
inline constexpr TextId InfoEncoderFirmware{47011, "TruAngle Firmwave: %1"};
inline constexpr TextId InfoEncoderDate{47012, "TruAngle FW Date: %1"};
inline constexpr TextId InfoLaserModel{47013, "Laser Model: %1"};
inline constexpr TextId InfoLaserFirmware{47014, "Laser Firmware: %1"};
inline constexpr TextId InfoLaserDate{47015, "Laser FM Date: %1"};
inline constexpr TextId InfoLaserSerial{47016, "Laser SN: %1"};
} // namespace Text
