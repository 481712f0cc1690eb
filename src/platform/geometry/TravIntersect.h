#pragma once
// One new point from known points and typed values: a traverse leg, or an intersection of directions and
// distances. Directions are azimuths from grid north in degrees, as the caller has turned them from the
// project's direction setting; a turned angle is an angle and is never turned so.

#include "platform/geometry/Pnt.h"

#include <vector>

enum class TravIntersectMode {
    TraverseDirDist = 1,  ///< from A along a direction for a distance
    IntersectDirDist = 5, ///< a direction from A with a distance from B: none, one or two points
    IntersectDistDist = 6,
    IntersectDirDir = 8,
    TraverseAngleDist = 9, ///< an angle turned clockwise at A from the line to B, and a distance
};

/// What is typed. kUndefined where nothing is.
struct TravIntersectInput {
    Coord3 a;
    Coord3 b;
    double directionA = kUndefined; ///< TraverseAngleDist: the turned angle
    double directionB = kUndefined;
    double distanceA = kUndefined;
    double distanceB = kUndefined; ///< the leg's distance in the traverse modes
};

/// True when the mode's inputs are all there.
[[nodiscard]] bool hasTravIntersectInputs(TravIntersectMode mode, const TravIntersectInput& input);
/// The forward azimuth of TraverseAngleDist, kUndefined until A, B and the angle are known.
[[nodiscard]] double forwardAzimuth(const TravIntersectInput& input);
/// The candidates, nameless: none where the lines or circles do not meet or an input is missing, two where a
/// circle is cut. A traverse point keeps A's elevation; so does an intersection, whose figures are plane.
[[nodiscard]] std::vector<Pnt> computeTravIntersect(TravIntersectMode mode, const TravIntersectInput& input);
