#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The L-band status that the receiver's diagnostic sentence gives.
inline constexpr TextId LBandStatusError{47200, "Error"};
inline constexpr TextId LBandStatusNoLock{47201, "No Lock"};
inline constexpr TextId LBandStatusExcellent{47202, "Excellent Data"};
inline constexpr TextId LBandStatusPoor{47203, "Poor Data"};
inline constexpr TextId LBandServiceOmniStar{47204, "OmniSTAR"};
// The stages of an L-band operation, on the task's wait box.
inline constexpr TextId LBandReadingFrequency{47260, "Reading the L-band frequency"};
inline constexpr TextId LBandSettingFrequency{47261, "Setting the L-band frequency"};
inline constexpr TextId LBandStartingService{47262, "Starting the L-band service"};
} // namespace Text
