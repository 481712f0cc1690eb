#pragma once

#include "platform/geometry/Pnt.h"

/// One total-station observation: angles in decimal degrees, lengths in the project's unit.
struct Shot {
    double horizontal = kUndefined; ///< Horizontal circle reading (or an azimuth), clockwise.
    double zenith = kUndefined;     ///< Zenith angle: below 180 in face one, above it in face two.
    double slope = kUndefined;      ///< Slope distance.
    double targetHeight = 0.0;

    [[nodiscard]] bool hasAngles() const { return defined(horizontal) && defined(zenith); }
    /// True when both angles and the distance are known.
    [[nodiscard]] bool IsDefined() const { return hasAngles() && defined(slope); }
    [[nodiscard]] bool isFaceTwo() const;
    bool operator==(const Shot&) const = default;
};

/// Where an instrument stands and how its circle is turned.
struct StationSetup {
    Coord3 occupied;
    double instrumentHeight = 0.0;
    /// With both left at 0, a shot's horizontal angle is its azimuth.
    double backsightAzimuth = 0.0;
    double backsightCircle = 0.0; ///< The face-one circle reading on the backsight.
};

/// Horizontal distance of a shot; never negative, in either face.
[[nodiscard]] double hdist(const Shot& shot);

/// Height of the target above the telescope; positive when aiming upward. The target height is not applied.
[[nodiscard]] double vdist(const Shot& shot);

/// The same observation as face one reads it.
[[nodiscard]] Shot toFaceOne(const Shot& shot);

/// The shot with the zenith angle and slope distance of a horizontal distance and a height difference, in the
/// face that the shot was taken in.
[[nodiscard]] Shot withDistances(const Shot& shot, double horizontalDistance, double verticalDistance);

/// The nameless ground point that a shot of either face reaches; undefined when the shot or the station is.
/// It has no elevation when the station has none, or when either height is undefined.
[[nodiscard]] Pnt calc_pt(const Shot& shot, const StationSetup& setup);

/// The face-one shot that would measure `design`: the inverse of `calc_pt`. It is level when an elevation or
/// a height is undefined.
[[nodiscard]] Shot shotcalc_shotToPnt(const StationSetup& setup, Coord3 design, double targetHeight);
