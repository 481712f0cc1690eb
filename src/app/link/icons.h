#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ReconnectNow{"plug"};
inline constexpr IconId ReconnectNot{"slash-circle"};
inline constexpr IconId ReconnectOther{"tool-measure-modes"};
inline constexpr IconId InstrumentConnect{"plug"};
inline constexpr IconId InstrumentDisconnect{"plug-fill"};
inline constexpr IconId ProfileNew{"plus-lg"};
inline constexpr IconId ProfileDelete{"trash"};
inline constexpr IconId ProfileConfigure{"gear"};
} // namespace Icon
