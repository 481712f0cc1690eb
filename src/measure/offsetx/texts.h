/*
 * Holds the wording of the offset intersection strip, with separate captions for the fields of
 * each line.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The two prompts are for the point chooser; the buttons that open it share the single caption
// OffsetXPick for both lines.
inline constexpr TextId OffsetXFirst{23359, "Pick the first point"};
inline constexpr TextId OffsetXSecond{23360, "Pick the second point"};
inline constexpr TextId OffsetXStore{23361, "Store"};
inline constexpr TextId OffsetXClose{23362, "Close"};
inline constexpr TextId OffsetXPoint1{23363, "Point 1"};
inline constexpr TextId OffsetXPoint2{23364, "Point 2"};
inline constexpr TextId OffsetXDirection1{23365, "Direction 1"};
inline constexpr TextId OffsetXOffset1{23366, "Offset 1"};
inline constexpr TextId OffsetXDirection2{23368, "Direction 2"};
inline constexpr TextId OffsetXOffset2{23369, "Offset 2"};
inline constexpr TextId OffsetXPick{23367, "Pick"};
} // namespace Text
