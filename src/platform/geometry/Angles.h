#pragma once

// Angles are decimal degrees, azimuths clockwise from grid north. An undefined angle gives an undefined
// result, except in the plain unit conversions and the sine and cosine.

#include "platform/geometry/Coord.h"

#include <numbers>

inline constexpr double kRightAngle = 90.0;
inline constexpr double kHalfCircle = 180.0;
inline constexpr double kFullCircle = 360.0;
inline constexpr double kDegreesPerGon = 0.9;

/// The way an arc or a spiral bends, seen along it. The numbers are stored in files.
enum class Turn { Clockwise = 1, CounterClockwise = 2 };

/// +1 for clockwise (azimuths grow along the curve), -1 for counter-clockwise.
[[nodiscard]] constexpr double turnSign(Turn turn)
{
    return turn == Turn::Clockwise ? 1.0 : -1.0;
}

[[nodiscard]] constexpr Turn opposite(Turn turn)
{
    return turn == Turn::Clockwise ? Turn::CounterClockwise : Turn::Clockwise;
}

[[nodiscard]] constexpr double toRadians(double degrees)
{
    return degrees * (std::numbers::pi / kHalfCircle);
}

[[nodiscard]] constexpr double toDegrees(double radians)
{
    return radians * (kHalfCircle / std::numbers::pi);
}

/// Sine and cosine of degrees; exact at the multiples of 90, so that due east has no northing.
[[nodiscard]] double sinDeg(double degrees);
[[nodiscard]] double cosDeg(double degrees);

/// Both at once, the same as `sinDeg` and `cosDeg` give, for half the reduction.
struct SineCosine {
    double sine;
    double cosine;
};
[[nodiscard]] SineCosine sinCosDeg(double degrees);

/// The angle brought into [0, 360).
[[nodiscard]] double normang(double angle);

/// The opposite direction, in [0, 360).
[[nodiscard]] double rvrs_azm(double azimuth);

/// The turn from direction `a` to direction `b`: b - a in (-180, 180], positive clockwise.
[[nodiscard]] double difazm(double a, double b);

/// The angle passed when turning from direction `a` to direction `b` the given way, in [0, 360).
[[nodiscard]] double sweepAngle(double a, double b, Turn turn);

/// Degrees, minutes and seconds packed as ddd.mmss (12.3045 is 12°30'45") to decimal degrees.
[[nodiscard]] double ddms2d(double packed);

/// The vector of length 1 along an azimuth.
[[nodiscard]] Coord2 unitVector(double azimuth);

/// The azimuth of a vector, in [0, 360); 0 for the null vector.
[[nodiscard]] double azimuthOf(Coord2 vector);
