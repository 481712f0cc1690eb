#pragma once

/// Below this a value counts as zero.
inline constexpr double kZeroTolerance = 1e-12;
/// Lengths closer than this are the same length, and positions the same position.
inline constexpr double kLinearTolerance = 1e-6;

// Comparisons within a tolerance. All are strict: a difference of exactly `tolerance` does not pass.

[[nodiscard]] constexpr bool DblLess(double a, double b, double tolerance = kLinearTolerance)
{
    return a - b < -tolerance;
}

[[nodiscard]] constexpr bool DblGreater(double a, double b, double tolerance = kLinearTolerance)
{
    return a - b > tolerance;
}

[[nodiscard]] constexpr bool DblLessEqual(double a, double b, double tolerance = kLinearTolerance)
{
    return a - b < tolerance;
}

[[nodiscard]] constexpr bool DblGreaterEqual(double a, double b, double tolerance = kLinearTolerance)
{
    return a - b > -tolerance;
}

[[nodiscard]] constexpr bool DblEqual(double a, double b, double tolerance = kLinearTolerance)
{
    return DblLessEqual(a, b, tolerance) && DblGreaterEqual(a, b, tolerance);
}
