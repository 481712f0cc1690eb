/*
 * Works out the curve that rounds a PVI, its elevations and its turning station. The constructor
 * reduces each kind to two horizontal lengths, with a radius above 0 marking a circular curve, and
 * the other methods go by these without looking at the kind again. Lengths of 0 leave the two
 * grades meeting in a point.
 */
#include "roads/vertical/VerticalCurve.h"

#include <algorithm>
#include <cmath>

namespace {

double sizeOf(double value)
{
    return defined(value) ? std::abs(value) : 0.0;
}

/// Length along a grade per unit of run.
double secant(double grade)
{
    return std::hypot(1.0, grade);
}

} // namespace

VerticalCurve::VerticalCurve(const PviElement& pvi, double gradeIn, double gradeOut)
    : m_station(pvi.station), m_elevation(pvi.elevation), m_gradeIn(gradeIn), m_gradeOut(gradeOut)
{
    if (pvi.kind == PviKind::ParaCurve) {
        m_lengthIn = m_lengthOut = sizeOf(pvi.length) / 2.0;
    } else if (pvi.kind == PviKind::UnsymParaCurve && sizeOf(pvi.lengthIn) > 0.0 &&
               sizeOf(pvi.lengthOut) > 0.0) {
        m_lengthIn = sizeOf(pvi.lengthIn);
        m_lengthOut = sizeOf(pvi.lengthOut);
    } else if (pvi.kind == PviKind::CircCurve && defined(gradeIn, gradeOut)) {
        m_radius = sizeOf(pvi.radius);
        // The tangent runs along the grade, so the secants below turn it into horizontal lengths.
        // Radius 1000 between grades 0.03 and -0.02 gives about 25 on each side.
        const double tangent = m_radius * std::tan(std::abs(std::atan(gradeOut) - std::atan(gradeIn)) / 2.0);
        m_lengthIn = tangent / secant(gradeIn);
        m_lengthOut = tangent / secant(gradeOut);
    }
}

bool VerticalCurve::holds(double station) const
{
    return station > startStation() && station < endStation();
}

double VerticalCurve::middleGrade() const
{
    // Callers make sure that the curve has a length, since the sum is the divisor.
    return (m_gradeIn * m_lengthIn + m_gradeOut * m_lengthOut) / (m_lengthIn + m_lengthOut);
}

double VerticalCurve::elevationAt(double station) const
{
    if (!defined(m_gradeIn, m_gradeOut))
        return kUndefined;
    const double fromPvi = station - m_station;
    if (!holds(station))
        return m_elevation + fromPvi * (fromPvi < 0.0 ? m_gradeIn : m_gradeOut);
    return m_radius > 0.0 ? ElevOnCircCurve(station) : ElevOnParaCurve(station);
}

double VerticalCurve::ElevOnCircCurve(double station) const
{
    // The chord from the start of an arc has the mean of the two tangents' inclinations.
    const double run = station - startStation();
    const double startInclination = std::atan(m_gradeIn);
    // The sine of the inclination changes evenly with the run, by `run / m_radius`. The clamp
    // below keeps rounding from pushing it out of the range of `asin`.
    const double sine = std::sin(startInclination) + (isCrest() ? -run : run) / m_radius;
    const double inclination = std::asin(std::clamp(sine, -1.0, 1.0));
    return m_elevation - m_lengthIn * m_gradeIn + run * std::tan((startInclination + inclination) / 2.0);
}

double VerticalCurve::ElevOnParaCurve(double station) const
{
    // Each half of the parabola leaves its grade line by the square of the distance from its outer end.
    const double fromPvi = station - m_station;
    if (fromPvi < 0.0) {
        const double run = station - startStation();
        return m_elevation + fromPvi * m_gradeIn +
               (middleGrade() - m_gradeIn) * run * run / (2.0 * m_lengthIn);
    }
    // With grades 0.03 and -0.01 and lengths of 50, the middle grade is 0.01, so the curve at the
    // PVI lies 0.02 * 2500 / 100 = 0.5 below it.
    const double run = endStation() - station;
    return m_elevation + fromPvi * m_gradeOut +
           (m_gradeOut - middleGrade()) * run * run / (2.0 * m_lengthOut);
}

double VerticalCurve::turningStation() const
{
    if (!defined(m_gradeIn, m_gradeOut) || m_gradeIn * m_gradeOut >= 0.0)
        return kUndefined;
    if (m_lengthIn == 0.0)
        return m_station;
    if (m_radius > 0.0)
        return startStation() + m_radius * std::abs(m_gradeIn) / secant(m_gradeIn);
    // The sign of the middle grade tells which half holds the turn. With 0.03, -0.01 and lengths
    // of 50 it is 0.01, still climbing, so the turn comes 50 * 0.01 / 0.02 = 25 after the PVI.
    const double middle = middleGrade();
    if (m_gradeIn * middle <= 0.0)
        return startStation() + m_lengthIn * m_gradeIn / (m_gradeIn - middle);
    return m_station + m_lengthOut * middle / (middle - m_gradeOut);
}
