#pragma once
// The geometry of one leg between two known points: a straight line, or an arc. Nothing here knows a grid
// scale; the caller multiplies lengths by it.

#include "platform/geometry/Angles.h"
#include "platform/geometry/Coord.h"

#include <optional>

/// A straight leg. Values that need elevations are kUndefined when either end has none.
struct LineLeg {
    double azimuth = kUndefined;      ///< degrees from grid north, [0, 360)
    double horizontal = kUndefined;   ///< never negative
    double slope = kUndefined;        ///< spatial distance
    double heightDiff = kUndefined;   ///< to-elevation minus from-elevation
    double zenith = kUndefined;       ///< degrees; kUndefined when the two points coincide in space
    double gradePercent = kUndefined; ///< kUndefined also when the leg has no horizontal length
    double dNorth = kUndefined;
    double dEast = kUndefined;
    double turned = kUndefined; ///< clockwise from the back direction of the previous leg, [0, 360)
};

/// A circular arc leg from its start to its end.
struct ArcLeg {
    Coord2 centre;
    Turn turn = Turn::Clockwise;
    double chordAzimuth = kUndefined;
    double chord = kUndefined;
    double radius = kUndefined;
    double length = kUndefined; ///< along the arc in its sense, over 180 degrees where it sweeps so
    double sweep = kUndefined;  ///< the central angle in its sense, degrees in [0, 360)
    double turned = kUndefined; ///< to the chord, as for a line leg
};

/// The azimuth before the first leg: its turned angle is then its own direction.
inline constexpr double kNoPreviousLeg = 180.0;

/// The straight leg from `from` to `to`, after a leg along `previousAzimuth`.
[[nodiscard]] LineLeg inverseLine(Coord3 from, Coord3 to, double previousAzimuth = kNoPreviousLeg);
/// The leg with its plan lengths multiplied by a scale factor: the slope distance, zenith angle and grade
/// follow the scaled horizontal distance; the height difference is no length on the grid and stays.
[[nodiscard]] LineLeg atScale(const LineLeg& leg, double scale);
/// The arc from `from` about `centre` to `to`, turning `turn`. Nothing when the radius is zero.
[[nodiscard]] std::optional<ArcLeg> inverseArcAbout(Coord2 from, Coord2 centre, Coord2 to, Turn turn,
                                                    double previousAzimuth = kNoPreviousLeg);
/// The arc from `from` through `onArc` to `to`; it turns the way that passes `onArc`. Nothing when the three
/// lie on one line or two of them coincide.
[[nodiscard]] std::optional<ArcLeg> inverseArcThrough(Coord2 from, Coord2 onArc, Coord2 to,
                                                      double previousAzimuth = kNoPreviousLeg);
