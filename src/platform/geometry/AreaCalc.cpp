#include "platform/geometry/AreaCalc.h"

#include "platform/geometry/Cogo.h"

#include <cmath>

namespace {

Coord3 flat(Coord2 position)
{
    return withElevation(position, kUndefined);
}

/// The area between an arc and its chord.
double segmentArea(const StationCalc& arc)
{
    // The difference of the angle and its sine is lost to rounding on a very flat arc; its series is not.
    constexpr double kFlatAngle = 1e-3;
    const double angle = toRadians(arc.delta());
    const double excess = angle < kFlatAngle ? angle * angle * angle / 6.0 : angle - std::sin(angle);
    return arc.radius() * arc.radius() * excess / 2.0;
}

} // namespace

AreaCalc::AreaCalc(Coord2 first) : m_first(first), m_last(first) {}

void AreaCalc::addLine(Coord2 next)
{
    if (!m_first.IsDefined())
        m_first = m_last = next;
    else if (const auto line = StationCalc::line(flat(m_last), flat(next)))
        add(*line);
}

void AreaCalc::addArc(Coord2 centre, Coord2 end, Turn turn)
{
    if (const auto arc = StationCalc::arcAboutCentre(flat(m_last), centre, flat(end), turn))
        add(*arc);
    else
        addLine(end);
}

void AreaCalc::add3ptArc(Coord2 onArc, Coord2 end)
{
    if (const auto arc = StationCalc::arcThrough(flat(m_last), flat(onArc), flat(end))) {
        add(*arc);
    } else {
        addLine(onArc);
        addLine(end);
    }
}

void AreaCalc::add(const StationCalc& piece)
{
    if (!m_first.IsDefined())
        m_first = m_last = piece.start();
    // Triangles that fan out from the first corner, so that large coordinates cost no precision.
    m_signedArea += cross(m_last - m_first, piece.end().plan() - m_first) / 2.0;
    if (piece.isArc())
        m_signedArea += turnSign(piece.turn()) * segmentArea(piece);
    m_length += piece.length();
    m_last = piece.end();
}

bool AreaCalc::isClosed() const
{
    return m_length > 0.0 && samePosition(m_first, m_last);
}

AreaResult AreaCalc::closeArea() const
{
    if (!m_first.IsDefined())
        return {};
    return {std::abs(m_signedArea), m_length + dist(m_last, m_first)};
}
