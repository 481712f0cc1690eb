#pragma once

#include "platform/geometry/Coord.h"

#include <span>
#include <vector>

/// Vertices of the smooth curve through `points`, with `steps` chords between each point and the next.
///
/// The curve is a centripetal Catmull-Rom spline, which neither loops nor overshoots between unevenly spaced
/// points. `before` and `after` are neighbours that steer its ends; where one is undefined, the end chord is
/// continued instead. Elevations run linearly from point to point. `StationPath::through` gives stations and
/// offsets along the result.
[[nodiscard]] std::vector<Coord3> splineThrough(std::span<const Coord3> points, int steps, Coord2 before = {},
                                                Coord2 after = {});
