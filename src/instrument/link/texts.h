/*
 * Ties catalogue numbers to English texts for the Bluetooth search, for opening a Bluetooth port
 * and for the notice about the communication trace. Callers name a constant and need neither the
 * number nor the wording.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId BluetoothSearching{16078, "Searching for Bluetooth devices..."};
inline constexpr TextId BluetoothPortOpening{26440, "Connecting to the Bluetooth device..."};
inline constexpr TextId BluetoothSearchTitle{27086, "Bluetooth Search"};
inline constexpr TextId TraceIsOn{
    27087, "The communication trace is on: all traffic with the instrument is being recorded."};
inline constexpr TextId BluetoothNoneFound{
    27088, "No Bluetooth device was found. Switch the device on, make it visible and search again."};
// The two literals join into one text, so the blank before the break keeps the words apart.
inline constexpr TextId BluetoothSearchFailed{27089, "The Bluetooth search failed. Check that this computer "
                                                     "has a Bluetooth adapter and that it is switched on."};
inline constexpr TextId BluetoothSelectDevice{27090, "Select Bluetooth Device"};
inline constexpr TextId BluetoothSearchAgain{27091, "Search Again"};
} // namespace Text
