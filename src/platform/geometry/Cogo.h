#pragma once

// Inverse and traverse in the plane. Nothing here knows a grid scale: a caller that compares ground with grid
// applies it. An undefined input gives an undefined result.

#include "platform/geometry/Angles.h"
#include "platform/geometry/Pnt.h"
#include "platform/geometry/Tolerance.h"

/// Azimuth from `from` to `to` in degrees, clockwise from grid north, in [0, 360). Coincident points give 0.
[[nodiscard]] double azm(Coord2 from, Coord2 to);

/// Horizontal distance.
[[nodiscard]] double dist(Coord2 a, Coord2 b);

/// Spatial distance; the horizontal one when either elevation is undefined.
[[nodiscard]] double slopeDist(Coord3 a, Coord3 b);

/// Elevation of `to` above `from`.
[[nodiscard]] double heightDifference(Coord3 from, Coord3 to);

/// True when both positions are defined and lie within `tolerance` of each other in plan.
[[nodiscard]] bool samePosition(Coord2 a, Coord2 b, double tolerance = kLinearTolerance);

/// The nameless point at a horizontal distance along an azimuth. It keeps the elevation of `from`.
[[nodiscard]] Pnt dcalc_trav(Coord3 from, double azimuth, double distance);

/// The value a fraction of the way from `a` to `b`; fractions outside 0..1 extrapolate.
[[nodiscard]] double interpolate(double a, double b, double fraction);

/// A zenith angle (degrees, face one) with a slope distance.
struct ZenithAndSlope {
    double zenith = kUndefined;
    double slope = kUndefined;
};

namespace CCogo {

/// The plan position at a distance along an azimuth.
[[nodiscard]] Coord2 Traverse2D(Coord2 from, double azimuth, double distance);

/// The nameless point at a slope distance along an azimuth and a zenith angle. A negative distance goes
/// backwards. Instrument and target heights are the caller's; see `calc_pt` for a whole shot.
[[nodiscard]] Pnt Traverse3D(Coord3 from, double azimuth, double zenith, double slopeDistance);

/// Zenith angle and slope distance of a horizontal distance and a height difference. No distance at all is
/// level.
[[nodiscard]] ZenithAndSlope ConvertToVASD(double horizontal, double vertical);

/// Zenith angle of the line from `from` to `to`; level (90) when either elevation is undefined.
[[nodiscard]] double ComputeVerticalAngle(Coord3 from, Coord3 to);

/// True when `point` lies strictly left of the directed line.
[[nodiscard]] bool IsLeft(Coord2 lineStart, Coord2 lineEnd, Coord2 point);

} // namespace CCogo
