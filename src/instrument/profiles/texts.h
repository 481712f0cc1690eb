/*
 * Holds the texts for the auto-location state, its heights and the demo profile; `%1` in a height
 * label takes the formatted height.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId LocatorAutomatic{15574, "Auto-location on"};
inline constexpr TextId LocatorManual{15575, "Auto-location off"};
inline constexpr TextId LocatorHeightA{15576, "Height A: %1"};
inline constexpr TextId LocatorHeightB{15577, "Height B: %1"};
inline constexpr TextId LocatorHeightC{15578, "Height C: %1"};
inline constexpr TextId DemoProfileName{16541, "Total Station Demo"};
} // namespace Text
