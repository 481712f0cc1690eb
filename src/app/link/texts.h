#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ReconnectTitle{15892, "Reconnect"};
inline constexpr TextId ReconnectCarryOn{15893, "Continue Without Connecting"};
inline constexpr TextId ReconnectChooseOther{15894, "Select Instrument"};
inline constexpr TextId ReconnectAutomatically{55020, "Reconnect without asking"};
inline constexpr TextId ReconnectCheckingLink{15811, "Checking the link to the instrument..."};
} // namespace Text
