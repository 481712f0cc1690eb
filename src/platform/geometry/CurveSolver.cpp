/*
 * Completes a circular curve in three steps: `solveRadius` finds the radius, `solveDelta` uses it
 * to find the central angle, and `completeCurve` derives the other values from these two, the
 * start point and the start direction. The bits of the method decide which known value a step
 * reads. The helpers report impossible input through the number they return, and `solveCurve`
 * turns that into an empty result.
 */
#include "platform/geometry/CurveSolver.h"

#include "platform/geometry/Cogo.h"

#include <algorithm>
#include <cmath>

namespace {

using enum CurveInputMask;

bool isPositive(double value)
{
    return defined(value) && value > 0.0;
}

double radiusOfChord(double chord, double delta)
{
    return chord / (2.0 * sinDeg(delta / 2.0));
}

/// The central angle of the shorter arc over a chord; undefined when the chord does not fit.
double deltaOfChord(double chord, double radius)
{
    if (!isPositive(chord) || DblGreater(chord, 2.0 * radius))
        return kUndefined;
    // The clamp keeps `asin` in its domain when the comparison above lets a chord pass that is a
    // hair longer than the diameter. Radius 100 and chord 100 give 2 * asin(0.5), or 60 degrees.
    return 2.0 * toDegrees(std::asin(std::min(1.0, chord / (2.0 * radius))));
}

/// The radius; not positive, or not finite, when the known values give none.
double solveRadius(CurveMethod method, const CircularCurve& known)
{
    if (isInput(method, Radius))
        return known.radius;
    // This has to come before the chord and length cases: `CentreChord` and `CentreLength` carry
    // those bits too, and would otherwise be combined with a delta that is not among their inputs.
    if (isInput(method, Centre))
        return dist(known.centre, known.start);
    if (isInput(method, ArcDegree))
        return kDegreeOfCurveBase / toRadians(known.arcDegree);
    if (isInput(method, ChordDegree)) {
        // At 180 degrees the base chord is a diameter and the radius is 50, the smallest circle
        // that can hold a chord of 100.
        const bool possible = isPositive(known.chordDegree) && known.chordDegree <= kHalfCircle;
        return possible ? radiusOfChord(kDegreeOfCurveBase, known.chordDegree) : kUndefined;
    }
    return isInput(method, Chord) ? radiusOfChord(known.chord, known.delta)
                                  : known.length / toRadians(known.delta);
}

double solveDelta(CurveMethod method, const CircularCurve& known, double radius)
{
    if (isInput(method, Delta))
        return known.delta;
    if (isInput(method, Length))
        return toDegrees(known.length / radius);
    if (isInput(method, Chord))
        return deltaOfChord(known.chord, radius);
    // An end on the centre marks no ray, so there is no angle to sweep to.
    if (samePosition(known.centre, known.end))
        return kUndefined;
    return sweepAngle(azm(known.centre, known.start), azm(known.centre, known.end), known.turn);
}

CircularCurve completeCurve(Coord2 start, double direction, Turn turn, double radius, double delta)
{
    const double sign = turnSign(turn);
    const double halfDelta = delta / 2.0;
    CircularCurve curve{.start = start,
                        .centre = CCogo::Traverse2D(start, direction + sign * kRightAngle, radius),
                        .turn = turn,
                        .dirStart = normang(direction),
                        .dirEnd = normang(direction + sign * delta),
                        .radius = radius,
                        .delta = delta,
                        .length = radius * toRadians(delta),
                        .chord = 2.0 * radius * sinDeg(halfDelta),
                        .chordDirection = normang(direction + sign * halfDelta),
                        .arcDegree = toDegrees(kDegreeOfCurveBase / radius),
                        .chordDegree = deltaOfChord(kDegreeOfCurveBase, radius),
                        .midOrdinate = radius * (1.0 - cosDeg(halfDelta))};
    // The end is computed from the chord and not copied from the input, so it lies on the circle
    // even if the given end did not. Heading 0, clockwise, radius 100 and delta 90 give a chord of
    // 141.42 along 45, ending 100 north and 100 east.
    curve.end = CCogo::Traverse2D(start, curve.chordDirection, curve.chord);
    // At half a circle the end tangents are parallel, and the tangent length has no finite value.
    if (DblLess(delta, kHalfCircle)) {
        curve.tangent = radius * std::tan(toRadians(halfDelta));
        curve.external = radius / cosDeg(halfDelta) - radius;
        curve.pi = CCogo::Traverse2D(start, direction, curve.tangent);
    }
    return curve;
}

} // namespace

std::optional<CircularCurve> solveCurve(CurveMethod method, const CircularCurve& known)
{
    const double radius = solveRadius(method, known);
    // The radius is tested before `solveDelta` runs, because that divides by it.
    if (!known.start.IsDefined() || !isPositive(radius) || radius < kLinearTolerance)
        return std::nullopt;
    const double delta = solveDelta(method, known, radius);
    // The tangent is square to the ray from the centre to the start: a start due north of the
    // centre, turning clockwise, heads 90.
    const double direction = isInput(method, Centre)
                                 ? azm(known.centre, known.start) + turnSign(known.turn) * kRightAngle
                                 : known.dirStart;
    if (!isPositive(delta) || delta >= kFullCircle || !defined(direction))
        return std::nullopt;
    return completeCurve(known.start, direction, known.turn, radius, delta);
}
