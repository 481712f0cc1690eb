/*
 * Solves a triangle from three known parts and returns the results that really close.
 * solveTriangle checks that the inputs are there, solutions fills in the other parts by the sine
 * and cosine laws without judging them, and isTriangle then drops what is impossible. The area is
 * computed last, for accepted triangles.
 */
#include "platform/geometry/Triangle.h"

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// The three angles of a solved triangle may miss pi by rounding, and by no more.
constexpr double kAngleSumTolerance = 4.85e-7;

/// The side opposite `y`, from a known angle `x` and the side opposite it.
double sinLawSide(double x, double sideX, double y)
{
    return std::sin(y) / (std::sin(x) / sideX);
}

/// The acute angle opposite `sideY`, from a known angle `x` and the side opposite it.
double sinLawAngle(double x, double sideX, double sideY)
{
    // asin gives NaN when the ratio passes 1, that is when the side opposite the known angle is
    // too short to reach. It never gives more than a right angle, so the caller has to derive the
    // obtuse solution.
    return std::asin(std::sin(x) / sideX * sideY);
}

/// The angle opposite `r`.
double cosLawAngle(double p, double q, double r)
{
    // Sides that cannot meet give NaN: for 1, 2 and 5 the cosine opposite the 5 would be -5.
    return std::acos((q * q + p * p - r * r) / (p * q * 2));
}

/// The side opposite the angle `r` between the sides `p` and `q`.
double cosLawSide(double p, double q, double r)
{
    return std::sqrt(q * q + p * p - std::cos(r) * p * q * 2);
}

bool isTriangle(const TriangleParts& t)
{
    for (double angle : {t.A, t.B, t.C})
        if (std::isnan(angle) || angle <= 0.0)
            return false;
    for (double side : {t.a, t.b, t.c})
        if (std::isnan(side) || side <= 0.0)
            return false;
    // This also catches an included angle over pi. For C = 4 the cosine law solves the triangle
    // with 2.283 instead, and the three angles then add up to about 4.86.
    return std::abs(pi - (t.A + t.B + t.C)) <= kAngleSumTolerance;
}

/// Heron's formula.
double areaOf(const TriangleParts& t)
{
    const double s = (t.a + t.b + t.c) * 0.5;
    return std::sqrt((s - t.a) * (s - t.b) * (s - t.c) * s);
}

std::vector<TriangleParts> solutions(TriangleCase known, TriangleParts t)
{
    switch (known) {
    case TriangleCase::ThreeSides:
        t.A = cosLawAngle(t.b, t.c, t.a);
        t.B = cosLawAngle(t.a, t.c, t.b);
        t.C = cosLawAngle(t.a, t.b, t.c);
        return {t};
    case TriangleCase::AngleSideAngle:
        // The third angle comes first, because the known side c lies opposite it and the sine law
        // needs that pair.
        t.C = pi - t.A - t.B;
        t.a = sinLawSide(t.C, t.c, t.A);
        t.b = sinLawSide(t.C, t.c, t.B);
        return {t};
    case TriangleCase::SideTwoAngles:
        t.C = pi - t.A - t.B;
        t.b = sinLawSide(t.A, t.a, t.B);
        t.c = sinLawSide(t.A, t.a, t.C);
        return {t};
    case TriangleCase::TwoSidesIncluded:
        // Side c has to come first: both angles below are computed from all three sides.
        t.c = cosLawSide(t.a, t.b, t.C);
        t.A = cosLawAngle(t.b, t.c, t.a);
        t.B = cosLawAngle(t.a, t.c, t.b);
        return {t};
    case TriangleCase::TwoSidesOppositeFirst: {
        t.B = sinLawAngle(t.A, t.a, t.b);
        t.C = pi - t.A - t.B;
        t.c = sinLawSide(t.A, t.a, t.C);
        TriangleParts second = t;
        // An angle and its supplement have the same sine. With A = 30 degrees, a = 6 and b = 10, B
        // is 56.44 or 123.56 degrees and both fit. With a = 12 the second B is 155.38 degrees,
        // which leaves C at -5.38, and isTriangle drops it.
        second.B = pi - t.B;
        second.C = pi - t.A - second.B;
        second.c = sinLawSide(t.A, t.a, second.C);
        return {t, second};
    }
    }
    return {};
}

} // namespace

std::array<TrianglePart, 3> triangleInputs(TriangleCase known)
{
    using enum TrianglePart;
    switch (known) {
    case TriangleCase::ThreeSides: return {a, b, c};
    case TriangleCase::AngleSideAngle: return {A, c, B};
    case TriangleCase::SideTwoAngles: return {a, A, B};
    case TriangleCase::TwoSidesIncluded: return {a, C, b};
    case TriangleCase::TwoSidesOppositeFirst: return {a, b, A};
    }
    return {a, b, c};
}

bool isTriangleSide(TrianglePart part)
{
    return part == TrianglePart::a || part == TrianglePart::b || part == TrianglePart::c;
}

double& triangleValue(TriangleParts& parts, TrianglePart part)
{
    switch (part) {
    case TrianglePart::a: return parts.a;
    case TrianglePart::b: return parts.b;
    case TrianglePart::c: return parts.c;
    case TrianglePart::A: return parts.A;
    case TrianglePart::B: return parts.B;
    case TrianglePart::C: break;
    }
    return parts.C;
}

std::vector<TriangleParts> solveTriangle(TriangleCase known, const TriangleParts& given)
{
    // A copy, because triangleValue hands out a writable reference and cannot take the const
    // input.
    TriangleParts t = given;
    for (TrianglePart part : triangleInputs(known))
        if (!defined(triangleValue(t, part)))
            return {};
    std::vector<TriangleParts> found;
    for (TriangleParts solution : solutions(known, t)) {
        if (!isTriangle(solution))
            continue;
        solution.area = areaOf(solution);
        found.push_back(solution);
    }
    return found;
}

double validTriangleSide(double side)
{
    return defined(side) && side > 0.0 ? side : kUndefined;
}

double validTriangleAngle(double radians)
{
    return defined(radians) && radians > 0.0 && radians < pi ? radians : kUndefined;
}
