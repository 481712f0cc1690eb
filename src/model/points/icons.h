/*
 * Ties the picture of a listed point to its state or role; related states share a shape, as with
 * the flag for a point to stake and the filled flag for a staked one.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ListedOccupiedPoint{"triangle-fill"};
inline constexpr IconId ListedBacksightPoint{"bullseye"};
inline constexpr IconId ListedMeasuredPoint{"record-circle"};
inline constexpr IconId ListedPointToStake{"flag"};
inline constexpr IconId ListedStakedPoint{"flag-fill"};
inline constexpr IconId ListedCalculatedPoint{"calculator"};
inline constexpr IconId ListedEnteredPoint{"keyboard"};
inline constexpr IconId ListedControlPoint{"triangle"};
inline constexpr IconId ListedAsStakedPoint{"check2-circle"};
} // namespace Icon
