/*
 * Supplies the wording of the Bluetooth device list and its entry form, each constant pairing a
 * catalogue number with English text. Code that shows one of the character messages has to fill in
 * %1 with the characters concerned. The numbers have gaps and the last one lies far from the rest,
 * so none can be derived from its neighbour.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId BtNameMissing{15895, "Enter a name for the device."};
inline constexpr TextId BtAddressMissing{15898, "The device has no address."};
inline constexpr TextId BtAddressCharacters{15899, "The address cannot contain any of these characters:\n%1"};
// The limit is written out in the text, here and in the PIN and parameter messages, so a changed
// limit needs changed wording too.
inline constexpr TextId BtAddressTooLong{15900, "The address can have at most 25 characters."};
inline constexpr TextId BtPinCharacters{15901, "The PIN cannot contain any of these characters:\n%1"};
inline constexpr TextId BtPinTooLong{15902, "The PIN can have at most 25 characters."};
inline constexpr TextId BtParamCharacters{15903, "The parameter cannot contain any of these characters:\n%1"};
inline constexpr TextId BtParamTooLong{15904, "The parameter can have at most 50 characters."};
inline constexpr TextId BtSearching{15905, "Searching for Bluetooth devices..."};
inline constexpr TextId BtNewDevice{15906, "New Bluetooth Device"};
inline constexpr TextId BtEditDevice{15907, "Edit Bluetooth Device"};
inline constexpr TextId BtInvalidEntry{15908, "Bluetooth Device"};
inline constexpr TextId BtDeviceList{15909, "Bluetooth Devices"};
inline constexpr TextId BtUserName{15910, "Name"};
inline constexpr TextId BtDeviceName{15911, "Bluetooth ID"};
inline constexpr TextId BtPin{15912, "PIN"};
inline constexpr TextId BtAdd{15916, "Add"};
inline constexpr TextId BtEdit{15917, "Edit"};
inline constexpr TextId BtDelete{15918, "Delete"};
inline constexpr TextId BtNameTaken{15919, "Another device has this name already."};
inline constexpr TextId BtNoDevices{41070, "No devices yet. Switch the instrument on and tap Add."};
} // namespace Text
