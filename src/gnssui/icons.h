#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId SatelliteList{"list-ul"};
inline constexpr IconId SkyPlot{"bullseye"};
inline constexpr IconId SatelliteUsed{"circle-fill"};
inline constexpr IconId SatelliteTracked{"circle"};
} // namespace Icon
