#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId KerrowReceivingData{47210, "Receiving data"};
inline constexpr TextId KerrowNotReceivingData{47211, "Not receiving data"};
inline constexpr TextId KerrowDisconnected{47212, "Disconnected"};
inline constexpr TextId KerrowNoData{47213, "No data"};
inline constexpr TextId KerrowPowerNotPresent{47215, "Not Present"};
inline constexpr TextId KerrowPowerInUse{47216, "In Use"};
inline constexpr TextId KerrowPowerStandBy{47217, "Stand By"};
inline constexpr TextId KerrowCorrectionPortBusy{
    47218, "The controller port %1 that takes the corrections to the receiver cannot be opened. Check the "
           "internet data port of the profile."};
} // namespace Text
