#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// What a point record was measured or computed as.
inline constexpr TextId MeasTypeGnss{16044, "GNSS"};
inline constexpr TextId MeasTypeGnssStake{16045, "GNSS Stake"};
inline constexpr TextId MeasTypeStored{16046, "Stored"};
inline constexpr TextId MeasTypeAdjusted{16047, "Adjusted"};
inline constexpr TextId MeasTypeSideshot{16048, "Sideshot"};
inline constexpr TextId MeasTypeTraverse{16049, "Traverse"};
/// The export format whose description column carries the note after a ":".
/// Also the name of the import layout of those columns.
inline constexpr TextId FormatWithNote{21328, "Name, N, E, Z, Code"};
} // namespace Text
