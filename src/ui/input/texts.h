/*
 * Holds the captions and messages for typed values and point names that could not be read, each
 * with its catalogue number.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// %1 takes the refused text. The two examples are the same bearing, as 1 is the northeast
// quadrant.
inline constexpr TextId BearingNotUnderstood{
    15591,
    "\"%1\" is not a bearing.\nEnter it as N45.3015E, or with the quadrant 1 to 4 in front: 145.3015."};
inline constexpr TextId StationNotUnderstood{15592, "This is not a station or a distance: "};
inline constexpr TextId InputNotUnderstood{15593,
                                           "This is not a value, or names a point that does not exist: "};
inline constexpr TextId DistanceRecallTitle{15594, "Distance"};
inline constexpr TextId DirectionRecallTitle{15595, "Direction or Angle"};
inline constexpr TextId RecallPointMissingTitle{25072, "Point Not Found"};
inline constexpr TextId RecallPointMissing{25073, "The project has no point of this name."};
} // namespace Text
