#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"

#include <initializer_list>
#include <optional>

// The points that the line tools compute from measured points of a line. Plan coordinates and elevations
// in the project unit, directions in degrees clockwise from grid north. None where the lines do not meet
// within reach of what was measured (see `withinReach`): nearly parallel lines that cross kilometres away.

/// Whether `computed` lies no farther from the nearest of the `measured` points than ten times the greatest
/// distance between two of them. False for no measured points.
[[nodiscard]] bool withinReach(Coord2 computed, std::initializer_list<Coord2> measured);

/// The elevation at `at` of the line through `first` and `second`, by the signed distance of its foot along
/// the line: interpolated between the points, extrapolated beyond either. Undefined when either point has no
/// elevation; a line of no length gives `first`'s.
[[nodiscard]] double elevationOnLine(const Pnt& first, const Pnt& second, Coord2 at);

/// Where the line through `first1` and `second1` meets the line through `first2` and `second2`, at the mean
/// of the two lines' elevations there.
[[nodiscard]] std::optional<Pnt> intersectMeasuredLines(const Pnt& first1, const Pnt& second1,
                                                        const Pnt& first2, const Pnt& second2);

/// Where the sight from `station` along `sightAzimuth` meets the line through `first` and `second`.
[[nodiscard]] std::optional<Pnt> sightOnLine(const Pnt& first, const Pnt& second, Coord2 station,
                                             double sightAzimuth);

/// The foot of the perpendicular from `point` onto the line through `first` and `second`.
[[nodiscard]] std::optional<Pnt> perpendicularFoot(const Pnt& first, const Pnt& second, Coord2 point);

/// Offsets from a measured line, each with its sign: along the line (following its slope) from the first
/// measured point, across it, and up.
struct LineOffsets {
    double along = 0;
    double across = 0; ///< positive away from the instrument, beyond the line
    double up = 0;
};

/// The offset point of a line measured by two shots. The direction along the line runs as the two points lie
/// clockwise from the instrument, whichever was measured first; the along offset starts at the first.
[[nodiscard]] Pnt offsetFromLine(const Shot& firstShot, const Pnt& first, const Shot& secondShot,
                                 const Pnt& second, Coord2 station, const LineOffsets& offsets);
