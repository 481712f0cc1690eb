#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"

#include <optional>

/// A vertical plane through two points, measured on by angles alone: the shot that reaches the plane along
/// the measured direction and zenith angle, its target height 0. None for a sight within 0.1 degree of the
/// zenith, along the plane, or towards a plane that lies behind the instrument. `orientation` turns a circle
/// reading into an azimuth; grid lengths, as the plane points are.
[[nodiscard]] std::optional<Shot> ProjectShotToPlane(const Shot& shot, Coord2 station, double orientation,
                                                     Coord2 planeA, Coord2 planeB);
