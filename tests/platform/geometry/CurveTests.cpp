/*
 * Checks arcs, stationing along lines and arcs, the curve solver and the spiral against
 * hand-worked figures and against numerical integration. Stations run along an element from its
 * start, and offsets are positive to the right of travel whichever way it bends. The factories and
 * the solver return an empty optional when their input describes no element. Points laid out with
 * pointAt are fed back to project, so a change to the sign or station rule of one has to be
 * matched in the other.
 */
#include "platform/geometry/Arcs.h"
#include "platform/geometry/Clothoid.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/CurveSolver.h"
#include "platform/geometry/StationCalc.h"
#include "support/Near.h"

#include <numbers>

using std::numbers::pi;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

namespace {

constexpr double kFar = 10'000'000.0;

TEST(Arcs, ShortAndLongWayRound)
{
    const Coord2 north{10, 0}, centre{0, 0}, west{0, -10};
    EXPECT_NEAR(shrtang(north, centre, west), 90, 1e-9);
    EXPECT_NEAR(arc_len(north, centre, west), 5 * pi, 1e-9);
    EXPECT_NEAR(arc_longLen(north, centre, west), 15 * pi, 1e-9);
    EXPECT_EQ(crvdir(north, centre, west), Turn::CounterClockwise);

    EXPECT_THAT(tsc3ptc_calc3PntCurve({kFar + 5, kFar}, {kFar + 4, kFar + 3}, {kFar - 3, kFar + 4}),
                Optional(IsAt(kFar, kFar)));
    // 0.1 and 0.3 have no exact double, so these points lie on one line only up to rounding; they
    // still have to count as straight.
    EXPECT_FALSE(tsc3ptc_calc3PntCurve({kFar, kFar}, {kFar + 0.1, kFar + 0.3}, {kFar + 0.2, kFar + 0.6}));
    EXPECT_FALSE(tsc3ptc_calc3PntCurve(north, north, west));
}

TEST(StationCalc, LineContinuesItsGradeBeyondTheEnds)
{
    const StationCalc line = StationCalc::line({0, 0, 10}, {100, 0, 20}).value();
    EXPECT_THAT(line.pointAt(150, 2), AllOf(IsAt(150, 2), HasElevation(25)));
    EXPECT_THAT(line.project({-5, -3}), Optional(IsStationOffset(-5, -3)));
    EXPECT_THAT(line.crossings({50, 10}, 45), ElementsAre(IsAt(40, 0)));
    // The lines would meet at station 150, past the end at 100: crossings stop at the ends, though
    // pointAt and project run on beyond them.
    EXPECT_THAT(line.crossings({150, 10}, 90), IsEmpty());
    EXPECT_FALSE(StationCalc::line({1, 1, 0}, {1, 1, 5}));
}

TEST(StationCalc, ArcOffsetsArePositiveToTheRightForBothHands)
{
    const Coord3 start{kFar + 10, kFar};
    const Coord3 end{kFar, kFar + 10};
    const auto right = StationCalc::arcAboutCentre(start, {kFar, kFar}, end, Turn::Clockwise).value();
    const auto left = StationCalc::arcAboutCentre(start, {kFar, kFar}, end, Turn::CounterClockwise).value();
    EXPECT_NEAR(right.delta(), 90, 1e-9);
    EXPECT_NEAR(left.delta(), 270, 1e-9);
    EXPECT_THAT(right.pointAt(5 * pi, 1), IsAt(kFar, kFar + 9));
    // After a quarter turn the left arc is west of its centre heading south, so its right-hand
    // side is outward: 10 + 1. On the other arc the same offset leads inward, 10 - 1.
    EXPECT_THAT(left.pointAt(5 * pi, 1), IsAt(kFar, kFar - 11));
    EXPECT_NEAR(left.directionAt(5 * pi), 180, 1e-9);
    for (const StationCalc& arc : {right, left}) {
        // -2 and length + 2 have to come back as they are, not wrapped round the circle.
        for (const double station : {-2.0, 0.0, 7.0, arc.length() + 2})
            EXPECT_THAT(arc.project(arc.pointAt(station, -3)), Optional(IsStationOffset(station, -3)));
    }
    EXPECT_THAT(right.crossings({kFar + 6, kFar}, 90), ElementsAre(IsAt(kFar + 6, kFar + 8)));
    EXPECT_FALSE(right.project({kFar, kFar}));
    EXPECT_FALSE(StationCalc::arcAboutCentre(start, start, end, Turn::Clockwise));
}

TEST(StationCalc, ThreePointArcPassesThroughItsMiddlePoint)
{
    const auto arc = StationCalc::arcThrough({10, 0, 1}, {0, -10, 7}, {0, 10, 3}).value();
    EXPECT_EQ(arc.turn(), Turn::CounterClockwise);
    EXPECT_NEAR(arc.length(), 15 * pi, 1e-9);
    // The grade breaks at the middle point: 1 to 7 over the first 5 pi, then 7 to 3 over 10 pi,
    // which makes 5 at station 10 pi.
    EXPECT_THAT(arc.pointAt(5 * pi), AllOf(IsAt(0, -10), HasElevation(7)));
    EXPECT_THAT(arc.pointAt(10 * pi), HasElevation(5));

    // 0.001 of bow on a chord of 1000 means a radius of 500 * 500 / 0.002 = 1.25e8. This is still
    // an arc, and its middle must not be flattened onto the chord.
    const auto nearlyStraight =
        StationCalc::arcThrough({kFar, kFar}, {kFar + 500, kFar + 0.001}, {kFar + 1000, kFar});
    EXPECT_THAT(nearlyStraight.value().pointAt(500), IsAt(kFar + 500, kFar + 0.001));
}

TEST(CurveSolver, EveryMethodFindsTheSameCurveFromItsOwnInputsAlone)
{
    using enum CurveMethod;
    using enum CurveInputMask;
    for (const CurveMethod method :
         {RadiusDelta, RadiusChord, RadiusLength, ArcDegreeDelta, ArcDegreeChord, ArcDegreeLength,
          ChordDegreeDelta, ChordDegreeChord, ChordDegreeLength, ChordDelta, LengthDelta, CentreEnd,
          CentreDelta, CentreChord, CentreLength}) {
        for (const Turn turn : {Turn::Clockwise, Turn::CounterClockwise}) {
            SCOPED_TRACE(static_cast<int>(method));
            const double side = turnSign(turn);
            // Hands a value over only if the method declares it as an input. A method that reads
            // anything else gets kUndefined, so a wrong declaration shows up as a failure.
            const auto given = [method](CurveInputMask input, double value) {
                return isInput(method, input) ? value : kUndefined;
            };
            // One curve for all methods: radius 200 and delta 60 give length 200 pi / 3, chord 2 *
            // 200 sin 30 = 200, and an end 200 sin 60 north and 200 (1 - cos 60) = 100 to the
            // side. The two degrees of curve are the angles over an arc of 100 and over a chord of
            // 100.
            const auto curve = solveCurve(method, {.start = {0, 0},
                                                   .centre = {given(Centre, 0), given(Centre, side * 200)},
                                                   .end = {given(End, 173.2050808), given(End, side * 100)},
                                                   .turn = turn,
                                                   .dirStart = given(StartDirection, 0),
                                                   .radius = given(Radius, 200),
                                                   .delta = given(Delta, 60),
                                                   .length = given(Length, 209.4395102),
                                                   .chord = given(Chord, 200),
                                                   .arcDegree = given(ArcDegree, 28.64788976),
                                                   .chordDegree = given(ChordDegree, 28.95502437)});
            ASSERT_TRUE(curve);
            EXPECT_NEAR(curve->length, 209.440, 0.0005);
            EXPECT_NEAR(curve->chord, 200.000, 0.0001);
            EXPECT_NEAR(curve->tangent, 115.470, 0.0005);
            EXPECT_NEAR(curve->external, 30.940, 0.0005);
            EXPECT_NEAR(curve->midOrdinate, 26.795, 0.0005);
            EXPECT_NEAR(difazm(0, curve->dirEnd), side * 60, 1e-6);
            EXPECT_THAT(curve->end, IsAt(173.2051, side * 100));
            EXPECT_THAT(curve->centre, IsAt(0, side * 200));
            EXPECT_THAT(curve->pi, IsAt(115.4701, 0));
        }
    }
}

TEST(CurveSolver, RefusesWhatAdmitsNoCurve)
{
    using enum CurveMethod;
    const Coord2 origin{0, 0};
    EXPECT_FALSE(solveCurve(RadiusDelta, {.start = origin, .dirStart = 0, .radius = 0, .delta = 60}));
    EXPECT_FALSE(solveCurve(RadiusDelta, {.start = origin, .radius = 10, .delta = 60}));
    // The chord exceeds the diameter, 20, and the length 63 below exceeds the circumference,
    // 62.83.
    EXPECT_FALSE(solveCurve(RadiusChord, {.start = origin, .dirStart = 0, .radius = 10, .chord = 20.1}));
    EXPECT_FALSE(solveCurve(RadiusLength, {.start = origin, .dirStart = 0, .radius = 10, .length = 63}));
    EXPECT_FALSE(solveCurve(LengthDelta, {.start = origin, .dirStart = 0, .delta = 0, .length = 5}));
    EXPECT_FALSE(solveCurve(ChordDelta, {.start = origin, .dirStart = 0}));
    EXPECT_FALSE(solveCurve(CentreEnd, {.start = origin, .centre = origin, .end = {5, 5}}));

    // A half circle is a valid curve, but its end tangents are parallel and never meet, so it has
    // no tangent length. A chord of 100 does not fit a diameter of 20, so chordDegree is undefined
    // too.
    const auto half = solveCurve(RadiusChord, {.start = origin, .dirStart = 0, .radius = 10, .chord = 20});
    EXPECT_THAT(half.value().end, IsAt(0, 20));
    EXPECT_EQ(half->tangent, kUndefined);
    EXPECT_EQ(half->chordDegree, kUndefined);
}

struct SpiralCase {
    double length, radiusStart, radiusEnd;
    Turn turn;
};

/// Walks the spiral in millimetre steps.
Coord2 walked(const SpiralCase& spiral, double direction, double distance)
{
    // The count is cut to a whole number and the step then worked out from it, so the steps add up
    // to the distance. The distance must reach 0.001, or there are no steps to divide by.
    const int steps = static_cast<int>(distance * 1000);
    const double step = distance / steps;
    Coord2 position{0, 0};
    for (int i = 0; i < steps; ++i) {
        const double s = (i + 0.5) * step;
        const double change = (1 / spiral.radiusEnd - 1 / spiral.radiusStart) / spiral.length;
        // Curvature changes evenly with s, and the heading is its integral. For 60 long, from
        // straight to radius 200, the end has turned 3600 / (2 * 12000) = 0.15 radians, the
        // 8.594367 degrees expected of theta() below.
        const double heading =
            direction * pi / 180 + turnSign(spiral.turn) * (s / spiral.radiusStart + change * s * s / 2);
        position = position + Coord2{std::cos(heading), std::sin(heading)} * step;
    }
    return position;
}

TEST(Clothoid, AgreesWithNumericalIntegrationAndInverts)
{
    // Spirals that tighten and that ease, with and without a straight end. The last turns 150 / (2
    // * 25) = 3 radians, where the first few terms of a series no longer suffice.
    const SpiralCase cases[] = {{60, kInfiniteRadius, 200, Turn::Clockwise},
                                {60, 200, kInfiniteRadius, Turn::CounterClockwise},
                                {90, 400, 150, Turn::CounterClockwise},
                                {90, 150, 400, Turn::Clockwise},
                                {150, kInfiniteRadius, 25, Turn::Clockwise}};
    for (const SpiralCase& each : cases) {
        const auto spiral =
            Clothoid::create({kFar, kFar}, 350, each.length, each.radiusStart, each.radiusEnd, each.turn)
                .value();
        for (const double station : {0.37 * each.length, each.length}) {
            const Coord2 expected = walked(each, 350, station);
            EXPECT_THAT(spiral.pointAt(station), IsAt(kFar + expected.north, kFar + expected.east, 1e-6));
            for (const double offset : {-12.0, 0.0, 7.0})
                EXPECT_THAT(spiral.project(spiral.pointAt(station, offset), 0.001),
                            Optional(IsStationOffset(station, offset)));
        }
    }
}

TEST(Clothoid, EndsAndDegenerateValues)
{
    const auto spiral = Clothoid::create({0, 0}, 0, 60, kInfiniteRadius, 200, Turn::Clockwise).value();
    EXPECT_NEAR(spiral.theta(), 8.594367, 1e-6);
    EXPECT_NEAR(spiral.constant(), std::sqrt(12000), 1e-9);
    EXPECT_THAT(spiral.pi(), IsAt(40.047, 0, 0.001));
    EXPECT_THAT(spiral.pointAt(-5), IsAt(-5, 0));
    // Past its end the spiral goes on as a circle: 100 further on it is still 200 from the centre,
    // the point 200 to the right of station 60.
    EXPECT_NEAR(dist(spiral.pointAt(160), spiral.pointAt(60, 200)), 200, 1e-6);
    // Unlike pointAt, project does not run on before the start.
    EXPECT_FALSE(spiral.project({-5, 1}, 0.001));
    // Near the start the offset is about s cubed / (6 * 60 * 200): 27000 / 72000 = 0.375.
    EXPECT_THAT(spiral.crossings({30, 50}, 90), ElementsAre(IsAt(30, 0.375, 0.001)));

    EXPECT_FALSE(Clothoid::create({0, 0}, 0, 0, kInfiniteRadius, 200, Turn::Clockwise));
    EXPECT_FALSE(Clothoid::create({0, 0}, 0, 60, kInfiniteRadius, kInfiniteRadius, Turn::Clockwise));
    EXPECT_FALSE(Clothoid::create({0, 0}, 0, 60, 0, 200, Turn::Clockwise));
    EXPECT_FALSE(Clothoid::create({0, 0}, 0, 1e12, kInfiniteRadius, 0.01, Turn::Clockwise));
}

} // namespace
