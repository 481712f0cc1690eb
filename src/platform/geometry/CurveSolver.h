#pragma once

#include "platform/geometry/Angles.h"

#include <optional>

/// Which values of a curve are known, besides its start point and its turn. Each number is a set of bits, one
/// for a known value. The methods without a centre also need the start direction.
enum class CurveMethod {
    RadiusDelta = 0xC19,
    RadiusChord = 0x859,
    RadiusLength = 0x839,
    ArcDegreeDelta = 0xD09,
    ArcDegreeChord = 0x949,
    ArcDegreeLength = 0x929,
    ChordDegreeDelta = 0xE09,
    ChordDegreeChord = 0xA49,
    ChordDegreeLength = 0xA29,
    ChordDelta = 0xC49,
    LengthDelta = 0xC29,
    CentreEnd = 0x00F,
    CentreDelta = 0xC0B,
    CentreChord = 0x84B,
    CentreLength = 0x82B,
};

/// The bits of a `CurveMethod`.
enum class CurveInputMask {
    Start = 1 << 0,
    Centre = 1 << 1,
    End = 1 << 2,
    Rotation = 1 << 3,
    Radius = 1 << 4,
    Length = 1 << 5,
    Chord = 1 << 6,
    ArcDegree = 1 << 8,
    ChordDegree = 1 << 9,
    Delta = 1 << 10,
    StartDirection = 1 << 11,
};

[[nodiscard]] constexpr bool isInput(CurveMethod method, CurveInputMask value)
{
    return (static_cast<int>(method) & static_cast<int>(value)) != 0;
}

/// The degree of a curve is the central angle of an arc, or of a chord, of this many length units.
inline constexpr double kDegreeOfCurveBase = 100.0;

/// Every value of a circular curve. Angles and directions are degrees.
struct CircularCurve {
    Coord2 start;
    Coord2 centre;
    Coord2 end;
    Coord2 pi; ///< Where the end tangents meet; undefined from half a circle on, as are `tangent` and
               ///< `external`.
    Turn turn = Turn::Clockwise;
    double dirStart = kUndefined;
    double dirEnd = kUndefined;
    double radius = kUndefined;
    double delta = kUndefined;
    double length = kUndefined;
    double chord = kUndefined;
    double chordDirection = kUndefined;
    double arcDegree = kUndefined;
    double chordDegree = kUndefined; ///< Undefined when the base chord does not fit into the circle.
    double tangent = kUndefined;
    double external = kUndefined;
    double midOrdinate = kUndefined;
};

/// Completes a curve from the values that `method` names; the others are ignored. A chord gives the shorter
/// arc. A centre decides the start direction, and with a centre the end point only marks the ray on which the
/// curve stops. Nothing when the values admit no curve of more than no length and less than a full circle.
[[nodiscard]] std::optional<CircularCurve> solveCurve(CurveMethod method, const CircularCurve& known);
