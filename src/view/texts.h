/*
 * Pairs catalogue numbers with English wording for the map view's own prompts and labels.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId MapPanPrompt{22156, "Drag to move the map"};
inline constexpr TextId MapZoomPrompt{22157, "Drag up to zoom in, down to zoom out"};
inline constexpr TextId MapZoomWindowPrompt{22158, "Drag a window to zoom to"};
inline constexpr TextId MapOrbitPrompt{22162, "Drag to turn the view"};
// North is a single letter, while the three other directions are written as words.
inline constexpr TextId MapNorthLetter{28265, "N"};
inline constexpr TextId MapEastUp{28266, "East"};
inline constexpr TextId MapSouthUp{28267, "South"};
inline constexpr TextId MapWestUp{28268, "West"};
inline constexpr TextId MultiplePoints{46000, "Multiple Points"};
// The placeholder takes the number of megabytes.
inline constexpr TextId MapFreeMemory{46001, "%1 MB free"};
} // namespace Text
