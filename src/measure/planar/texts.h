/*
 * Holds the wording of the vertical plane dialog, its map prompts and the message for a sight that
 * cannot be projected.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId PlanarTitle{23743, "Vertical Plane"};
inline constexpr TextId PlanarFirstPoint{23744, "First point"};
inline constexpr TextId PlanarSecondPoint{23745, "Second point"};
// Each row's button has its own number although the wording is the same, so the two can be worded
// apart.
inline constexpr TextId PlanarPickFirst{23746, "Pick"};
inline constexpr TextId PlanarPickSecond{23747, "Pick"};
inline constexpr TextId PlanarPickFirstPrompt{25978, "Pick the first point of the plane"};
inline constexpr TextId PlanarPickSecondPrompt{25979, "Pick the second point of the plane"};
inline constexpr TextId PlanarNotReached{23748,
                                         "The sight does not reach the plane: it runs along it, away from "
                                         "it or straight up. Sight a point on the plane in front of the "
                                         "instrument."};
} // namespace Text
