#include "roads/vertical/VerticalCurve.h"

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
    return (m_gradeIn * m_lengthIn + m_gradeOut * m_lengthOut) / (m_lengthIn + m_lengthOut);
}

double VerticalCurve::circleCentreStation() const
{
    return startStation() + (isCrest() ? 1.0 : -1.0) * m_radius * m_gradeIn / secant(m_gradeIn);
}

double VerticalCurve::elevationAt(double station) const
{
    if (!defined(m_gradeIn, m_gradeOut))
        return kUndefined;
    const double fromPvi = station - m_station;
    if (!holds(station))
        return m_elevation + fromPvi * (fromPvi < 0.0 ? m_gradeIn : m_gradeOut);

    if (m_radius > 0.0) {
        const double fromCentre = station - circleCentreStation();
        const double overStart =
            std::sqrt(std::abs(m_radius * m_radius - fromCentre * fromCentre)) - m_radius / secant(m_gradeIn);
        return m_elevation - m_lengthIn * m_gradeIn + (isCrest() ? overStart : -overStart);
    }

    // Each half of the parabola leaves its grade line by the square of the distance from its outer end.
    if (fromPvi < 0.0) {
        const double run = station - startStation();
        return m_elevation + fromPvi * m_gradeIn +
               (middleGrade() - m_gradeIn) * run * run / (2.0 * m_lengthIn);
    }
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
        return circleCentreStation();
    const double middle = middleGrade();
    if (m_gradeIn * middle <= 0.0)
        return startStation() + m_lengthIn * m_gradeIn / (m_gradeIn - middle);
    return m_station + m_lengthOut * middle / (middle - m_gradeOut);
}
