/*
 * Declares the captions of the level dialog as numbered English texts.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId LevelTitle{25498, "Level Instrument"};
// This and LevelNormal caption the same button, which shows the present view and not the one a tap
// leads to.
inline constexpr TextId LevelMirrored{15541, "Seen from the front"};
inline constexpr TextId LevelNormal{15542, "Seen from behind"};
inline constexpr TextId LevelCheckBeforeMeasuring{25499, "Check the level before each measurement"};
inline constexpr TextId LevelLaserPointer{25500, "Laser pointer"};
inline constexpr TextId LevelPlummet{25501, "Laser plummet"};
inline constexpr TextId LevelPlummetIntensity{25502, "Plummet brightness"};
inline constexpr TextId LevelSensitivity{25503, "Bubble sensitivity"};
inline constexpr TextId LevelAcross{25504, "Across"};
inline constexpr TextId LevelAlong{25505, "Along"};
// %1 takes the step from 1 to 3, so step 2 reads "Level 2".
inline constexpr TextId LevelStep{25506, "Level %1"};
} // namespace Text
