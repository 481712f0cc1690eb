/*
 * Pairs fixed numbers with English texts for directions, axes and units, as compile-time
 * constants. Some texts occur twice, such as "N" and "E", so the number tells two entries apart,
 * not the text.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// A bearing takes the first and the last character of its quadrant.
inline constexpr TextId QuadrantNorthEast{25053, "NE"};
// An azimuth of 135 degrees is the bearing S 45 E, which takes its S and its E from here, so the
// order of the letters matters.
inline constexpr TextId QuadrantSouthEast{25054, "SE"};
inline constexpr TextId QuadrantSouthWest{25055, "SW"};
inline constexpr TextId QuadrantNorthWest{25056, "NW"};
inline constexpr TextId HemisphereNorth{25057, "N"};
inline constexpr TextId HemisphereSouth{25058, "S"};
inline constexpr TextId HemisphereEast{25059, "E"};
inline constexpr TextId HemisphereWest{25060, "W"};

inline constexpr TextId AxisNorthing{41900, "Northing"};
inline constexpr TextId AxisEasting{41901, "Easting"};
inline constexpr TextId AxisElevation{41902, "Elevation"};
inline constexpr TextId AxisNorthingShort{41903, "N"};
inline constexpr TextId AxisEastingShort{41904, "E"};
inline constexpr TextId AxisElevationShort{41905, "Z"};

// The units that a project can choose
inline constexpr TextId UnitMetres{23593, "Metres"};
// An international foot is 0.3048 m and a US survey foot 1200/3937 m: at a coordinate of 1,000,000
// feet the two differ by about 2 feet.
inline constexpr TextId UnitFeet{23595, "International feet"};
inline constexpr TextId UnitUsFeet{23596, "US survey feet"};
inline constexpr TextId UnitDecimalFeet{23600, "Decimal feet"};
inline constexpr TextId UnitFeetInches{23601, "Feet and inches"};
inline constexpr TextId UnitDegrees{23602, "Degrees"};
inline constexpr TextId UnitGon{23603, "Gon"};
inline constexpr TextId UnitRadians{23604, "Radians"};
inline constexpr TextId DirectionNorthAzimuth{23590, "North azimuth"};
inline constexpr TextId DirectionSouthAzimuth{23591, "South azimuth"};
inline constexpr TextId DirectionBearing{23592, "Quadrant bearing"};
} // namespace Text
