/*
 * Pairs number and English wording for the texts of two groups of offset dialogs: the general
 * offsets, and the distance offset of a single shot. Every constant is a `TextId`, so code passes
 * the constant around and neither the number nor the words. Being `inline constexpr`, the
 * constants can be included by several sources without clashing at link time. No number occurs
 * twice here, and a new entry has to keep it so.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId OffsetFromInstrument{16459, "Seen from the instrument"};
inline constexpr TextId OffsetFromTarget{16460, "Seen from the target"};
inline constexpr TextId OffsetForward{16461, "Forward"};
inline constexpr TextId OffsetBack{16462, "Back"};
// Right and left lie outside the run of numbers around them, so an id cannot be had by counting on
// from the line above.
inline constexpr TextId OffsetRight{15107, "Right"};
inline constexpr TextId OffsetLeft{15108, "Left"};
inline constexpr TextId OffsetUp{16463, "Up"};
inline constexpr TextId OffsetDown{16464, "Down"};
inline constexpr TextId OffsetGnssHorizontal{16471, "H"};
inline constexpr TextId OffsetGnssVertical{16472, "V"};
// The one-letter forms are entries of their own, not cut from the long words.
inline constexpr TextId OffsetForwardShort{16473, "F"};
inline constexpr TextId OffsetBackShort{16474, "B"};
inline constexpr TextId OffsetRightShort{16475, "R"};
inline constexpr TextId OffsetLeftShort{16476, "L"};
inline constexpr TextId OffsetUpShort{16477, "U"};
inline constexpr TextId OffsetDownShort{16478, "D"};

// The offsets dialogs
inline constexpr TextId OffsetsTitle{16413, "Offsets"};
inline constexpr TextId OffsetsInputError{16445, "Offset Entry"};
inline constexpr TextId OffsetsEvery{15525, "Every Point"};
inline constexpr TextId OffsetsNextOnly{16456, "Next Only"};
inline constexpr TextId OffsetsOff{16451, "Off"};
inline constexpr TextId OffsetsFromInstrument{16457, "From Instrument"};
inline constexpr TextId OffsetsFromTarget{16458, "From Target"};
inline constexpr TextId OffsetsZero{16470, "Zero"};
inline constexpr TextId OffsetsForwardBack{16481, "Forward/back"};
inline constexpr TextId OffsetsRightLeft{16482, "Right/left"};
inline constexpr TextId OffsetsUpDown{16483, "Up/down"};
inline constexpr TextId OffsetsDirection{16494, "Direction"};
inline constexpr TextId OffsetsHorizontal{16495, "Horizontal distance"};
inline constexpr TextId OffsetsVertical{16496, "Vertical distance"};

// The distance offset of a single shot
inline constexpr TextId DistOffsetTitle{20962, "Distance Offsets"};
inline constexpr TextId DistOffsetStore{20963, "Store"};
inline constexpr TextId DistOffsetAlong{20964, "Along the sight"};
inline constexpr TextId DistOffsetAcross{20965, "Across the sight"};
inline constexpr TextId DistOffsetHeight{20966, "Height"};
// Words used above come again here under other ids, so changing one group leaves the other as it
// is.
inline constexpr TextId DistOffsetRight{20967, "Right"};
inline constexpr TextId DistOffsetLeft{20968, "Left"};
inline constexpr TextId DistOffsetForward{20969, "Forward"};
inline constexpr TextId DistOffsetBack{20970, "Back"};
inline constexpr TextId DistOffsetUp{20971, "Up"};
inline constexpr TextId DistOffsetDown{20972, "Down"};
inline constexpr TextId DistOffsetFromInstrument{20973, "Seen from the instrument"};
inline constexpr TextId DistOffsetFromTarget{20974, "Seen from the prism"};
// The two literals join into one text; the space ending the first keeps "them" and "and" apart.
inline constexpr TextId DistOffsetOnInstrument{
    20975, "These offsets put the point on the instrument itself. Check them "
           "and measure again."};
} // namespace Text
