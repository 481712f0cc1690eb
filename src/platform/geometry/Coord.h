#pragma once

#include "platform/base/Defined.h"

#include <cmath>

/// A plan position, or the difference of two, in the project's length unit. A `Pnt` and a `Coord3` convert to
/// it implicitly, so every function that takes a `Coord2` takes those too.
struct Coord2 {
    double north = kUndefined;
    double east = kUndefined;

    [[nodiscard]] bool IsDefined() const { return defined(north, east); }
    bool operator==(const Coord2&) const = default;
};

/// A position without name or texts, for bulk work. The elevation may be undefined.
struct Coord3 {
    double north = kUndefined;
    double east = kUndefined;
    double elev = kUndefined;

    /// True when the plan position is known; says nothing about the elevation.
    [[nodiscard]] bool IsDefined() const { return plan().IsDefined(); }
    [[nodiscard]] bool Is2d() const { return !defined(elev); }
    [[nodiscard]] Coord2 plan() const { return {north, east}; }
    operator Coord2() const { return plan(); }
    bool operator==(const Coord3&) const = default;
};

[[nodiscard]] inline Coord3 withElevation(Coord2 plan, double elev)
{
    return {plan.north, plan.east, elev};
}

// Vector arithmetic. These do not look for undefined values: the caller has done that.

[[nodiscard]] inline Coord2 operator+(Coord2 a, Coord2 b)
{
    return {a.north + b.north, a.east + b.east};
}

[[nodiscard]] inline Coord2 operator-(Coord2 a, Coord2 b)
{
    return {a.north - b.north, a.east - b.east};
}

[[nodiscard]] inline Coord2 operator*(Coord2 v, double factor)
{
    return {v.north * factor, v.east * factor};
}

[[nodiscard]] inline double dot(Coord2 a, Coord2 b)
{
    return a.north * b.north + a.east * b.east;
}

/// Positive when `b` points to the right of `a`.
[[nodiscard]] inline double cross(Coord2 a, Coord2 b)
{
    return a.north * b.east - a.east * b.north;
}

[[nodiscard]] inline double magnitude(Coord2 v)
{
    return std::hypot(v.north, v.east);
}

/// `v` turned a quarter turn clockwise.
[[nodiscard]] inline Coord2 rightOf(Coord2 v)
{
    return {-v.east, v.north};
}
