/*
 * Builds one line or arc and converts between positions and station and offset along it.
 * Three-point arcs are made by arcAboutCentre, which starts from line, so they share its check on
 * the ends and its chord fields. A defined radius is what marks a piece as an arc, and the other
 * methods branch on it. pointAt goes from station to position and project goes back; crossings
 * filters its candidates through project and covers.
 */
#include "platform/geometry/StationCalc.h"

#include "platform/geometry/Arcs.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"

#include <algorithm>
#include <cmath>

namespace {

/// A crossing this far beyond an end still counts.
constexpr double kCrossingTolerance = 0.00005;

} // namespace

std::optional<StationCalc> StationCalc::line(Coord3 start, Coord3 end)
{
    const double length = dist(start, end);
    if (!defined(length) || length < kLinearTolerance)
        return std::nullopt;
    StationCalc calc;
    calc.m_start = start;
    calc.m_end = end;
    calc.m_length = length;
    calc.m_startDirection = azm(start, end);
    return calc;
}

std::optional<StationCalc> StationCalc::arcAboutCentre(Coord3 start, Coord2 centre, Coord3 end, Turn turn)
{
    // The chord check in line also rejects equal ends, so a full circle cannot be made here.
    auto calc = line(start, end);
    if (!calc || !centre.IsDefined() || samePosition(centre, start) || samePosition(centre, end))
        return std::nullopt;
    const double radial = azm(centre, start);
    calc->m_centre = centre;
    calc->m_radius = dist(centre, start);
    calc->m_turn = turn;
    // Just the direction to the end counts, not its distance from the centre. With radius 100 and
    // a sweep of 90 degrees the length is 157.08.
    calc->m_length = calc->m_radius * toRadians(sweepAngle(radial, azm(centre, end), turn));
    // The tangent stands at a right angle to the radial: with a radial of 0 and a clockwise turn
    // the arc sets out at azimuth 90.
    calc->m_startDirection = normang(radial + turnSign(turn) * kRightAngle);
    // The length is tested again because ends on one ray from the centre can have a long chord and
    // yet no sweep.
    return defined(calc->m_length) && calc->m_length >= kLinearTolerance ? calc : std::nullopt;
}

std::optional<StationCalc> StationCalc::arcThrough(Coord3 start, Coord3 onArc, Coord3 end)
{
    const auto centre = tsc3ptc_calc3PntCurve(start, onArc, end);
    auto calc = centre ? arcAboutCentre(start, *centre, end, turnThrough(start, onArc, end)) : std::nullopt;
    if (!calc)
        return std::nullopt;
    const auto middle = calc->project(onArc);
    // Strict bounds keep both divisors in elevationAt above zero. Without a usable middle
    // elevation the arc keeps the plain run from start to end.
    if (middle && !onArc.Is2d() && middle->station > 0.0 && middle->station < calc->m_length) {
        calc->m_middleStation = middle->station;
        calc->m_middleElevation = onArc.elev;
    }
    return calc;
}

double StationCalc::slopeLength() const
{
    const double rise = heightDifference(m_start, m_end);
    return defined(rise) ? std::hypot(m_length, rise) : m_length;
}

double StationCalc::delta() const
{
    return isArc() ? toDegrees(m_length / m_radius) : 0.0;
}

double StationCalc::elevationAt(double station) const
{
    if (m_start.Is2d() || m_end.Is2d())
        return kUndefined;
    // With length 100, a middle station of 40 and elevations 10, 14 and 11, station 70 is halfway
    // through the second part and gets 12.5.
    if (!defined(m_middleStation))
        return interpolate(m_start.elev, m_end.elev, station / m_length);
    if (station <= m_middleStation)
        return interpolate(m_start.elev, m_middleElevation, station / m_middleStation);
    return interpolate(m_middleElevation, m_end.elev,
                       (station - m_middleStation) / (m_length - m_middleStation));
}

Coord3 StationCalc::pointAt(double station, double offset) const
{
    if (!defined(station, offset))
        return {};
    // Along the chord from the start: going out from the centre would lose precision on a very flat arc.
    const double chord = isArc() ? 2.0 * m_radius * std::sin(station / (2.0 * m_radius)) : station;
    // The chord to a station points along the tangent at half that station. A quarter arc of
    // radius 100 gives a chord of 141.42, turned 45 degrees from the start direction.
    const Coord2 onLine = m_start.plan() + unitVector(directionAt(station / 2.0)) * chord;
    return withElevation(onLine + rightOf(unitVector(directionAt(station))) * offset, elevationAt(station));
}

double StationCalc::directionAt(double station) const
{
    if (!defined(station))
        return kUndefined;
    if (!isArc())
        return m_startDirection;
    return normang(m_startDirection + turnSign(m_turn) * toDegrees(station / m_radius));
}

std::optional<StationOffset> StationCalc::project(Coord2 position) const
{
    if (!position.IsDefined() || samePosition(position, m_centre))
        return std::nullopt;
    if (!isArc()) {
        const Coord2 direction = unitVector(m_startDirection);
        const Coord2 relative = position - m_start.plan();
        return StationOffset{dot(direction, relative), cross(direction, relative)};
    }
    const double sign = turnSign(m_turn);
    // Angles are measured from the middle of the arc, so that the jump between plus and minus 180
    // degrees falls opposite it, as far from one end as from the other. On a quarter arc the start
    // lies at -45 degrees, which brings the station back to 0.
    const double middleRadial = directionAt(m_length / 2.0) - sign * kRightAngle;
    const double fromMiddle = sign * difazm(middleRadial, azm(m_centre, position));
    return StationOffset{m_length / 2.0 + m_radius * toRadians(fromMiddle),
                         sign * (m_radius - dist(m_centre, position))};
}

bool StationCalc::covers(double station, double tolerance) const
{
    return station >= -tolerance && station <= m_length + tolerance;
}

std::vector<Coord2> StationCalc::crossings(Coord2 point, double azimuth) const
{
    std::vector<Coord2> found;
    if (!isArc()) {
        if (const auto crossing = intersect(m_start, m_startDirection, point, azimuth))
            found.push_back(*crossing);
    } else if (const auto pair = intersectLineCircle(point, azimuth, m_centre, m_radius)) {
        found.push_back(pair->first);
        // A line that touches the circle gives the same position twice; it is kept once.
        if (!samePosition(pair->first, pair->second))
            found.push_back(pair->second);
    }
    std::erase_if(found, [this](Coord2 crossing) {
        const auto foot = project(crossing);
        return !foot || !covers(foot->station, kCrossingTolerance);
    });
    return found;
}

std::vector<Coord3> StationCalc::vertices(int steps) const
{
    std::vector<Coord3> result{m_start};
    // A line skips the loop. The end is added as stored rather than computed, so the last vertex
    // carries no rounding.
    for (int step = 1; isArc() && step < steps; ++step)
        result.push_back(pointAt(m_length * step / steps));
    result.push_back(m_end);
    return result;
}

std::optional<StationOffset> stacalc_lineDistOff(Coord2 start, Coord2 end, Coord2 position)
{
    const auto calc = StationCalc::line(withElevation(start, kUndefined), withElevation(end, kUndefined));
    return calc ? calc->project(position) : std::nullopt;
}
