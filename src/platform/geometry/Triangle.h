#pragma once
// Plane triangles from three known parts. Vertices A, B and C; side a lies opposite A, b opposite B and c
// opposite C. Sides are in any one length unit, angles in radians.

#include "platform/geometry/Coord.h"

#include <array>
#include <vector>

/// Which three parts are known, in the order in which they are typed.
enum class TriangleCase {
    ThreeSides,           ///< a, b, c
    AngleSideAngle,       ///< A, c, B
    SideTwoAngles,        ///< a, A, B
    TwoSidesIncluded,     ///< a, C, b
    TwoSidesOppositeFirst ///< a, b, A: none, one or two triangles
};

/// The parts of a triangle; kUndefined where a part is not known.
struct TriangleParts {
    double a = kUndefined;
    double b = kUndefined;
    double c = kUndefined;
    double A = kUndefined;
    double B = kUndefined;
    double C = kUndefined;
    double area = kUndefined;
};

/// Which part of a triangle.
enum class TrianglePart { a, b, c, A, B, C };

/// The three parts that a case takes, in the order in which they are typed.
[[nodiscard]] std::array<TrianglePart, 3> triangleInputs(TriangleCase known);
[[nodiscard]] bool isTriangleSide(TrianglePart part);
[[nodiscard]] double& triangleValue(TriangleParts& parts, TrianglePart part);

/// Every triangle that the case's three parts of `known` give, with all parts and the area filled in. A
/// solution with an angle that is not positive is no triangle and is left out; an empty list means that the
/// parts are missing or make no triangle.
[[nodiscard]] std::vector<TriangleParts> solveTriangle(TriangleCase known, const TriangleParts& given);

/// A side of 0 or less is no side: kUndefined.
[[nodiscard]] double validTriangleSide(double side);
/// An angle outside (0, pi) is no angle of a triangle: kUndefined.
[[nodiscard]] double validTriangleAngle(double radians);
