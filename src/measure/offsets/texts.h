#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId OffsetFromInstrument{16459, "Seen from the instrument"};
inline constexpr TextId OffsetFromTarget{16460, "Seen from the target"};
inline constexpr TextId OffsetForward{16461, "Forward"};
inline constexpr TextId OffsetBack{16462, "Back"};
inline constexpr TextId OffsetRight{15107, "Right"};
inline constexpr TextId OffsetLeft{15108, "Left"};
inline constexpr TextId OffsetUp{16463, "Up"};
inline constexpr TextId OffsetDown{16464, "Down"};
inline constexpr TextId OffsetGnssHorizontal{16471, "H"};
inline constexpr TextId OffsetGnssVertical{16472, "V"};
inline constexpr TextId OffsetForwardShort{16473, "F"};
inline constexpr TextId OffsetBackShort{16474, "B"};
inline constexpr TextId OffsetRightShort{16475, "R"};
inline constexpr TextId OffsetLeftShort{16476, "L"};
inline constexpr TextId OffsetUpShort{16477, "U"};
inline constexpr TextId OffsetDownShort{16478, "D"};
} // namespace Text
