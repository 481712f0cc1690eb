/*
 * Answers every query about length, direction, position and crossings from the one shape that the
 * derived element builds. Without a shape the length is 0, the directions are undefined and the
 * other answers are empty.
 */
#include "roads/horizontal/SegmentElement.h"

double SegmentElement::getLength() const
{
    return m_shape ? m_shape->length() : 0.0;
}

double SegmentElement::getDirStart() const
{
    return m_shape ? m_shape->directionAt(0.0) : kUndefined;
}

double SegmentElement::getDirEnd() const
{
    // Distances run from 0 at the start, so the full length is the end.
    return m_shape ? m_shape->directionAt(m_shape->length()) : kUndefined;
}

std::optional<Coord3> SegmentElement::getPntAtDistanceOffset(double distance, double offset) const
{
    if (!m_shape || !defined(distance, offset))
        return std::nullopt;
    return m_shape->pointAt(distance, offset);
}

std::optional<StationOffset> SegmentElement::getDistanceOffsetAtPnt(Coord2 position) const
{
    return m_shape ? m_shape->project(position) : std::nullopt;
}

std::vector<Coord2> SegmentElement::getIntersect(Coord2 point, double azimuth) const
{
    return m_shape ? m_shape->crossings(point, azimuth) : std::vector<Coord2>();
}
