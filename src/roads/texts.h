#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId DefaultProfileName{27849, "Profile"};
inline constexpr TextId DefaultProfAlignName{27850, "Vertical alignment"};
inline constexpr TextId DefaultProfSurfName{27851, "Ground profile"};
inline constexpr TextId DefaultGradeSurfaceName{27855, "Template %1"};
} // namespace Text
