#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ManualShotTitle{21483, "Manual Shot"};
inline constexpr TextId ManualShotHorizontal{21484, "Horizontal angle"};
inline constexpr TextId ManualShotZenith{21485, "Zenith angle"};
inline constexpr TextId ManualShotSlope{21486, "Slope distance"};
} // namespace Text
