#pragma once

#include "platform/geometry/Coord.h"

#include <optional>
#include <span>
#include <vector>

/// One occupation of a tilted pole whose tip stays on the target: where the antenna was, and how far the pole
/// leaned. Project units and degrees.
struct TiltObservation {
    Coord3 antenna; ///< the grid position, its elevation already reduced by the vertical pole length
    double tilt = 0;
};

/// The horizontal circle on which the tip of a tilted pole lies.
struct TiltCircle {
    Coord2 centre;
    double radius = 0;
    double tipElevation = 0;
};

/// The circle of an observation with a pole of `poleLength` (project units).
[[nodiscard]] TiltCircle tiltCircle(const TiltObservation& observation, double poleLength);

/// Where two tilt circles cross: `candidates` 1 when they touch (within kTiltTouch), else 2. `first` lies
/// right of the line from the first centre to the second. `foot` and `foot` + `along` lie on their radical
/// axis, the line through both candidates, which is the common tangent where they touch. Nothing when they
/// do not meet or are the same circle.
struct TiltCrossing {
    Coord2 first;
    Coord2 second;
    int candidates = 2;
    Coord2 foot;
    Coord2 along;
};
/// Circles this close to touching (project units) touch: a sine rounds the radii by more than an exact test
/// allows.
inline constexpr double kTiltTouch = 1e-9;
[[nodiscard]] std::optional<TiltCrossing> crossTiltCircles(const TiltCircle& a, const TiltCircle& b);

/// The tip: its candidates in plan and the mean tip elevation of the circles.
struct TiltTip {
    Coord2 first;
    Coord2 second; ///< the other candidate; as `first` when there is one
    int candidates = 1;
    double elevation = 0;
};

/// The tip from two circles (their crossing) or three (the mean of the pairwise intersections of the three
/// lines through each pair's crossings: the radical centre). Nothing for another count, for circles that do
/// not meet, and for lines that do not cross.
[[nodiscard]] std::optional<TiltTip> tiltTip(std::span<const TiltCircle> circles);
