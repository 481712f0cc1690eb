#pragma once

#include "platform/base/IconId.h"

namespace Icon {

// The kinds of attribute in the attribute dialog
inline constexpr IconId GisNumeric{"123"};
inline constexpr IconId GisText{"fonts"};
inline constexpr IconId GisList{"list-ul"};
inline constexpr IconId GisYesNo{"check2-square"};
inline constexpr IconId GisFixed{"lock"};
inline constexpr IconId GisDefaults{"arrow-counterclockwise"};
inline constexpr IconId GisValues{"card-list"};

} // namespace Icon
