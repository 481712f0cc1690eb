/*
 * Holds the offset tool's captions and messages as constants, each pairing a catalogue number with
 * its English wording. The numbers do not run in order, so the number of a new text cannot be
 * worked out from its neighbour's.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId OffsetToolCompute{32127, "Compute"};
inline constexpr TextId OffsetToolPointAt{32103, "Station/offset to point"};
inline constexpr TextId OffsetToolStationOf{32104, "Point to station/offset"};
inline constexpr TextId OffsetToolFigure{32105, "Offset the figure"};
inline constexpr TextId OffsetToolPickPrompt{32106, "Tap the point, or type its name"};
inline constexpr TextId OffsetToolStartStation{32131, "Start station"};
inline constexpr TextId OffsetToolStation{32132, "Station"};
inline constexpr TextId OffsetToolPoint{32133, "Point"};
inline constexpr TextId OffsetToolOffset{32128, "Offset"};
inline constexpr TextId OffsetToolLeft{32124, "Left"};
inline constexpr TextId OffsetToolRight{47960, "Right"};
inline constexpr TextId OffsetToolBoth{32113, "Both"};
inline constexpr TextId OffsetToolLine{47962, "Line"};
inline constexpr TextId OffsetToolReverse{47963, "Reverse"};
inline constexpr TextId OffsetToolStore{32125, "Store"};
inline constexpr TextId OffsetToolClose{32126, "Close"};
inline constexpr TextId OffsetToolLimitTitle{32120, "Offset Too Large"};
// The adjacent literals are joined without a separator, so each piece but the last must end in its
// own space.
inline constexpr TextId OffsetToolLimit{32121,
                                        "The offset reaches the centre of an arc of the figure, where the "
                                        "offset arc would turn inside out. Type a smaller offset."};
// Both side sentences begin with a space so that either can be appended straight after the full
// stop of OffsetToolLimit.
inline constexpr TextId OffsetToolLimitLeft{32122, " The limit is on the left side."};
inline constexpr TextId OffsetToolLimitRight{32123, " The limit is on the right side."};
} // namespace Text
