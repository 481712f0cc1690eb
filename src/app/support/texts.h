/*
 * Names the texts for the instrument's battery and the low memory warning.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId BatteryOfInstrument{16537, "Instrument"};
inline constexpr TextId BatteryNoInformation{16538, "%1 battery: no information."};
// The trailing space matters: BatteryReport appends the percentage or level sentence directly to
// this one.
inline constexpr TextId BatteryIsCharging{22051, "%1 battery is charging. "};
// %1 takes the label and %2 the number, filled in that order.
inline constexpr TextId BatteryPercentLeft{22052, "%1 battery: %2 % left."};
inline constexpr TextId BatteryIsHigh{22053, "%1 battery is well charged."};
inline constexpr TextId BatteryIsLow{22054, "%1 battery is low."};
inline constexpr TextId BatteryIsCritical{22055, "%1 battery is nearly empty."};
inline constexpr TextId BatteryIsAbsent{22056, "%1 has no battery."};

inline constexpr TextId LowMemoryTitle{22027, "Low Memory"};
// MemoryWatch fills in the threshold, not the amount that is free.
inline constexpr TextId LowMemoryWarning{
    22026, "Less than %1 KB of memory is free. Close other programs or remove map layers."};
inline constexpr TextId LowMemoryKeepWarning{22029, "Keep warning me"};
} // namespace Text
