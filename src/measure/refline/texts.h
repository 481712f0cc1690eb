/*
 * Catalogue entries for the reference line's title, buttons, sighting prompts and field labels,
 * each pairing a number with its English text.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId RefLineTitle{15050, "Reference Line"};
inline constexpr TextId RefLineStore{49479, "Store"};
inline constexpr TextId RefLineMap{15052, "Map"};
inline constexpr TextId RefLineSightStart{15053, "Sight the start point of the line and measure."};
inline constexpr TextId RefLineSightEnd{15054, "Sight the end point of the line and measure."};
// The %1 stands for a value that has to be filled in before display, so another wording of this
// text needs the same placeholder.
inline constexpr TextId RefLineError{49470, "Error: %1"};
inline constexpr TextId RefLineHeight{49471, "Instrument height"};
inline constexpr TextId RefLineBearing{49472, "Bearing"};
inline constexpr TextId RefLineStartOffset{49473, "Start to first mark"};
inline constexpr TextId RefLineSpacing{49474, "Mark spacing"};
inline constexpr TextId RefLineEndOffset{49475, "Second mark to end"};
inline constexpr TextId RefLineMeasureStart{49476, "Measure start"};
inline constexpr TextId RefLineMeasureEnd{49477, "Measure end"};
} // namespace Text
