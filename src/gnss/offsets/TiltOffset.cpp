/*
 * Finds the tip of a leaning pole from where its antenna stood. Each observation puts the tip on a
 * circle round the antenna, pairs of circles are crossed, and tiltTip turns the crossings into a
 * result. Two circles leave up to two candidates; a third settles the position through the lines
 * that belong to each pair. A step without a solution ends the whole calculation with nothing.
 */
#include "gnss/offsets/TiltOffset.h"

#include "platform/geometry/Angles.h"

#include <array>
#include <cmath>

namespace {

constexpr int kPair = 2;
constexpr int kTriple = 3;
/// Lines whose determinant is not above this are taken as parallel.
constexpr double kParallel = 1e-8;

/// Where the line through a0 and a1 meets the line through b0 and b1.
std::optional<Coord2> crossLines(Coord2 a0, Coord2 a1, Coord2 b0, Coord2 b1)
{
    const double ax = a1.east - a0.east;
    const double ay = a1.north - a0.north;
    const double bx = b1.east - b0.east;
    const double by = b1.north - b0.north;
    const double determinant = ax * by - ay * bx;
    if (std::abs(determinant) <= kParallel)
        return std::nullopt;
    // A fraction of the way from a0 to a1, free to fall outside 0 to 1 because whole lines are
    // meant, not segments.
    const double t = ((b0.east - a0.east) * by - (b0.north - a0.north) * bx) / determinant;
    return Coord2{a0.north + t * ay, a0.east + t * ax};
}

} // namespace

TiltCircle tiltCircle(const TiltObservation& observation, double poleLength)
{
    // The antenna elevation comes in already lowered by the full pole, so the pole is added back
    // before its upright part is taken off: a pole of 2 at 30 degrees gives radius 1 and a tip 2 -
    // 1.732 = 0.268 above that elevation.
    return {.centre = {observation.antenna.north, observation.antenna.east},
            .radius = poleLength * sinDeg(observation.tilt),
            .tipElevation = observation.antenna.elev + poleLength - poleLength * cosDeg(observation.tilt)};
}

std::optional<TiltCrossing> crossTiltCircles(const TiltCircle& a, const TiltCircle& b)
{
    const double dx = b.centre.east - a.centre.east;
    const double dy = b.centre.north - a.centre.north;
    const double d = std::hypot(dx, dy);
    // Equal centres leave here, before the divisions by d; the other two tests catch circles too
    // far apart and one lying inside the other.
    if (d == 0 || d > a.radius + b.radius + kTiltTouch || d < std::abs(a.radius - b.radius) - kTiltTouch)
        return std::nullopt;
    // Distance from a's centre to the radical axis, negative when the axis lies behind that
    // centre. Radii 5 and 5 with centres 6 apart give along 3 and across 4.
    const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2 * d);
    // Circles let through by the touch tolerance can make the difference slightly negative, which
    // the clamp turns into 0.
    const double across = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
    const double px = a.centre.east + along * dx / d;
    const double py = a.centre.north + along * dy / d;
    const bool touching = std::abs(d - (a.radius + b.radius)) <= kTiltTouch ||
                          std::abs(d - std::abs(a.radius - b.radius)) <= kTiltTouch;
    TiltCrossing crossing{.first = {py - across * dx / d, px + across * dy / d},
                          .second = {py + across * dx / d, px - across * dy / d},
                          .foot = {py, px},
                          .along = {-dx / d, dy / d}};
    if (touching) {
        crossing.candidates = 1;
        crossing.first = crossing.second = crossing.foot;
    }
    return crossing;
}

std::optional<TiltTip> tiltTip(std::span<const TiltCircle> circles)
{
    if (circles.size() == kPair) {
        const auto crossing = crossTiltCircles(circles[0], circles[1]);
        if (!crossing)
            return std::nullopt;
        return TiltTip{.first = crossing->first,
                       .second = crossing->candidates == 1 ? crossing->first : crossing->second,
                       .candidates = crossing->candidates,
                       .elevation = (circles[0].tipElevation + circles[1].tipElevation) / kPair};
    }
    if (circles.size() != kTriple)
        return std::nullopt;
    // Used twice: first as pairs of circles, then as pairs of the crossings these gave.
    constexpr std::array<std::array<int, 2>, kTriple> kPairs{{{0, 1}, {0, 2}, {1, 2}}};
    std::array<TiltCrossing, kTriple> crossings;
    for (size_t i = 0; i < kPairs.size(); ++i) {
        const auto crossing = crossTiltCircles(circles[kPairs[i][0]], circles[kPairs[i][1]]);
        if (!crossing)
            return std::nullopt;
        crossings[i] = *crossing;
    }
    double north = 0;
    double east = 0;
    for (size_t i = 0; i < kPairs.size(); ++i) {
        const auto [j, k] = kPairs[i];
        // The radical axes, not the lines through the candidates: those are undefined where circles touch.
        const TiltCrossing& p = crossings[j];
        const TiltCrossing& q = crossings[k];
        const auto at = crossLines(p.foot, {p.foot.north + p.along.north, p.foot.east + p.along.east}, q.foot,
                                   {q.foot.north + q.along.north, q.foot.east + q.along.east});
        if (!at)
            return std::nullopt;
        north += at->north;
        east += at->east;
    }
    const Coord2 tip{north / kTriple, east / kTriple};
    return TiltTip{
        .first = tip,
        .second = tip,
        .candidates = 1,
        .elevation = (circles[0].tipElevation + circles[1].tipElevation + circles[2].tipElevation) / kTriple};
}
