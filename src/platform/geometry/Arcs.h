#pragma once

// Circular arcs given by their start, centre and end. The radius is the distance from the centre to the
// start. Undefined positions give undefined results. For stations and offsets along an arc, see StationCalc.

#include "platform/geometry/Angles.h"

#include <optional>

/// Central angle of the shorter arc, in [0, 180].
[[nodiscard]] double shrtang(Coord2 start, Coord2 centre, Coord2 end);

/// Length of the shorter arc.
[[nodiscard]] double arc_len(Coord2 start, Coord2 centre, Coord2 end);

/// Length of the longer arc.
[[nodiscard]] double arc_longLen(Coord2 start, Coord2 centre, Coord2 end);

/// The way the shorter arc turns; a half circle counts as clockwise.
[[nodiscard]] Turn crvdir(Coord2 start, Coord2 centre, Coord2 end);

/// The way the arc from `start` through `onArc` to `end` turns.
[[nodiscard]] Turn turnThrough(Coord2 start, Coord2 onArc, Coord2 end);

/// Centre of the circle through three points; nothing when they lie on one line or two of them coincide.
[[nodiscard]] std::optional<Coord2> tsc3ptc_calc3PntCurve(Coord2 start, Coord2 onArc, Coord2 end);
