/*
 * Names the pictures that go with staking actions, each constant holding an icon name as a string.
 * Changing the picture of an action means editing its string here, and whatever refers to the
 * constant stays as it is. Being inline constexpr, the constants can be included in many source
 * files without clashing definitions.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId StakeNext{"skip-forward"};
inline constexpr IconId StakeReport{"file-text"};
inline constexpr IconId StakeSettings{"gear"};
inline constexpr IconId StakeExit{"x-lg"};
inline constexpr IconId StakeStore{"save"};
inline constexpr IconId StakeGuidance{"compass"};
inline constexpr IconId StakeList{"list-ol"};
// Single chevrons mark a step between points and double chevrons a step between vertices, so the
// two kinds of step stay distinguishable when shown together.
inline constexpr IconId StakePrevious{"chevron-left"};
inline constexpr IconId StakeNextPoint{"chevron-right"};
inline constexpr IconId StakeNearest{"geo-alt"};
inline constexpr IconId StakeRepeat{"arrow-repeat"};
inline constexpr IconId StakeListAdd{"plus-circle"};
inline constexpr IconId StakeListPick{"hand-index"};
inline constexpr IconId StakeListRemove{"dash-circle"};
inline constexpr IconId StakeListClear{"trash"};
inline constexpr IconId StakeListUp{"arrow-up"};
inline constexpr IconId StakeListDown{"arrow-down"};
inline constexpr IconId StakeListStake{"flag"};
inline constexpr IconId StakeLineSelect{"bezier2"};
inline constexpr IconId StakeLineLeft{"arrow-left"};
inline constexpr IconId StakeLineRight{"arrow-right"};
inline constexpr IconId StakeSlope{"triangle"};
inline constexpr IconId StakeZoomIn{"zoom-in"};
inline constexpr IconId StakeZoomOut{"zoom-out"};
inline constexpr IconId StakeResetView{"arrows-fullscreen"};
inline constexpr IconId StakeMap{"map"};
inline constexpr IconId StakeInstrument{"tool-occupy-point"};
inline constexpr IconId StakeSectionView{"rulers"};
inline constexpr IconId StakeNextVertex{"chevron-double-right"};
inline constexpr IconId StakePreviousVertex{"chevron-double-left"};
} // namespace Icon
