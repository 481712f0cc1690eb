/*
 * Models a spiral whose curvature changes evenly from one end to the other, signed so that
 * clockwise is positive. Directions follow from the curvature in closed form, positions from
 * summing unit vectors along those directions. Projection and crossings search for stations where
 * a signed distance changes sign. Beyond either end the curve goes on with the curvature it has
 * there.
 */
#include "platform/geometry/Clothoid.h"

#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"

#include <algorithm>
#include <cmath>

namespace {

struct QuadraturePoint {
    double place; // in -1..1
    double weight;
};

/// Five-point Gauss-Legendre rule.
constexpr QuadraturePoint kQuadrature[] = {
    {-0.9061798459386640, 0.2369268850561891},
    {-0.5384693101056831, 0.4786286704993665},
    {0.0, 0.5688888888888889},
    {0.5384693101056831, 0.4786286704993665},
    {0.9061798459386640, 0.2369268850561891},
};

/// Over a stretch that turns by no more than this (radians), the rule errs by less than 1e-11 of its length.
constexpr double kLargestTurnPerStretch = 0.1;

/// Stations between `from` and `to` at which `value` changes sign.
template <typename Function>
std::vector<double> rootsOf(Function value, double from, double to)
{
    // On a range of 240 each step is 10 long, and forty halvings bring that down to about 1e-11.
    constexpr int kScanSteps = 24;
    constexpr int kBisections = 40;
    std::vector<double> roots;
    double previous = from;
    bool wasNegative = value(from) < 0.0;
    for (int step = 1; step <= kScanSteps; ++step) {
        const double station = std::lerp(from, to, static_cast<double>(step) / kScanSteps);
        const bool isNegative = value(station) < 0.0;
        if (isNegative != wasNegative) {
            double low = previous;
            double high = station;
            for (int i = 0; i < kBisections; ++i) {
                // The lower end keeps the sign found at the step's beginning, so the change stays
                // between the two.
                const double middle = (low + high) / 2.0;
                ((value(middle) < 0.0) == wasNegative ? low : high) = middle;
            }
            roots.push_back((low + high) / 2.0);
        }
        previous = station;
        wasNegative = isNegative;
    }
    return roots;
}

} // namespace

std::optional<Clothoid> Clothoid::create(Coord2 start, double direction, double length, double radiusStart,
                                         double radiusEnd, Turn turn)
{
    // Written as a negated comparison so that a radius that is not a number fails as well. An
    // infinite radius passes and gives curvature 0, a straight end.
    if (!start.IsDefined() || !defined(direction, length) || length < kLinearTolerance ||
        !(radiusStart > kLinearTolerance && radiusEnd > kLinearTolerance))
        return std::nullopt;
    Clothoid spiral;
    spiral.m_start = start;
    spiral.m_direction = direction;
    spiral.m_length = length;
    spiral.m_startCurvature = turnSign(turn) / radiusStart;
    spiral.m_endCurvature = turnSign(turn) / radiusEnd;
    // Two infinite radii turn by nothing and are refused here.
    if (spiral.theta() == 0.0 || spiral.theta() > kFullCircle)
        return std::nullopt;
    return spiral;
}

double Clothoid::theta() const
{
    // A length of 100 from an infinite radius to 200 turns by 100 * 0.005 / 2 = 0.25 radians,
    // about 14.32 degrees.
    return std::abs(toDegrees(turnedAt(m_length)));
}

double Clothoid::constant() const
{
    const double change = std::abs(m_endCurvature - m_startCurvature);
    // The same spiral gives the root of 100 / 0.005, about 141.42. Equal radii leave no change to
    // divide by.
    return change < kZeroTolerance ? kUndefined : std::sqrt(m_length / change);
}

Coord2 Clothoid::pi() const
{
    // At a half circle the end tangents are parallel and have no crossing to offer.
    if (theta() >= kHalfCircle)
        return {};
    return intersect(m_start, m_direction, pointAt(m_length), directionAt(m_length)).value_or(Coord2{});
}

double Clothoid::turnedAt(double station) const
{
    const double within = std::clamp(station, 0.0, m_length);
    const double curvature = std::lerp(m_startCurvature, m_endCurvature, within / m_length);
    // The mean curvature times the distance, plus the constant end curvature for any part beyond
    // the ends. In the example above, station 50 has turned 0.0625 radians, a quarter of the
    // whole.
    return within * (m_startCurvature + curvature) / 2.0 + (station - within) * curvature;
}

double Clothoid::directionAt(double station) const
{
    return defined(station) ? normang(m_direction + toDegrees(turnedAt(station))) : kUndefined;
}

Coord2 Clothoid::displacementAt(double station) const
{
    const double within = std::clamp(station, 0.0, m_length);
    const double sharpest = std::max(std::abs(m_startCurvature), std::abs(m_endCurvature));
    // The sharper end sets the number, so no stretch turns by more than the limit: 100 * 0.005 /
    // 0.1 gives 5, and one more makes 6. At station 0 a single stretch of no length remains.
    const int stretches = 1 + static_cast<int>(within * sharpest / kLargestTurnPerStretch);
    const double halfStretch = within / stretches / 2.0;
    Coord2 sum{0.0, 0.0};
    for (int i = 0; i < stretches; ++i) {
        for (const auto& [place, weight] : kQuadrature)
            sum = sum + unitVector(directionAt(halfStretch * (2 * i + 1 + place))) * (weight * halfStretch);
    }

    const double beyond = station - within;
    const double curvature = beyond < 0.0 ? m_startCurvature : m_endCurvature;
    // The part beyond is a circular arc, replaced by its chord, which runs along the direction at
    // its middle. Before the start both the distance and the chord are negative, which leads
    // backwards.
    const double chord = curvature == 0.0 ? beyond : 2.0 * std::sin(beyond * curvature / 2.0) / curvature;
    return sum + unitVector(directionAt(within + beyond / 2.0)) * chord;
}

Coord2 Clothoid::pointAt(double station, double offset) const
{
    if (!defined(station, offset))
        return {};
    return m_start + displacementAt(station) + rightOf(unitVector(directionAt(station))) * offset;
}

std::optional<StationOffset> Clothoid::project(Coord2 position, double tolerance) const
{
    if (!position.IsDefined())
        return std::nullopt;
    const Coord2 relative = position - m_start;
    // How far the position lies ahead of the curve point, measured along the tangent; zero where
    // it is square to the curve.
    const auto ahead = [&](double station) {
        return dot(unitVector(directionAt(station)), relative - displacementAt(station));
    };
    std::optional<StationOffset> best;
    // The range is widened so that a position square to an end is still found; the station may
    // thus lie slightly outside the spiral.
    for (const double station : rootsOf(ahead, -tolerance, m_length + tolerance)) {
        const double offset = cross(unitVector(directionAt(station)), relative - displacementAt(station));
        if (!best || std::abs(offset) < std::abs(best->offset))
            best = {station, offset};
    }
    return best;
}

std::vector<Coord2> Clothoid::crossings(Coord2 point, double azimuth) const
{
    std::vector<Coord2> found;
    if (!point.IsDefined() || !defined(azimuth))
        return found;
    const Coord2 direction = unitVector(azimuth);
    const Coord2 relative = point - m_start;
    // The signed distance of the curve point from the line; the curve crosses the line where the
    // sign changes.
    const auto aside = [&](double station) { return cross(direction, displacementAt(station) - relative); };
    for (const double station : rootsOf(aside, -kLinearTolerance, m_length + kLinearTolerance))
        found.push_back(pointAt(station));
    return found;
}
