/*
 * Gives the road editors' icons compile-time constants, each wrapping the name of a picture, so
 * that callers refer to a constant and the picture can be changed in one place.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId ZoneInward{"arrow-up"};
inline constexpr IconId ZoneOutward{"arrow-down"};
} // namespace Icon

namespace Icon {
inline constexpr IconId ElementStart{"play-circle"};
inline constexpr IconId ElementEnd{"stop-circle"};
inline constexpr IconId Preview{"eye"};
inline constexpr IconId CurveJoint{"circle"};
inline constexpr IconId DeleteAllZones{"trash3-fill"};
inline constexpr IconId ChainPoint{"record-circle"};
inline constexpr IconId ChainArcPoint{"bezier2"};
inline constexpr IconId ChainPointMissing{"question-diamond"};
} // namespace Icon
