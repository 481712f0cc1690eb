/*
 * Keeps a straight element as two end points and derives everything else from them. Each change to
 * a point ends in Validate, which rebuilds the shape that the base class answers from, the box and
 * the shape epoch together. While the ends give no shape there is no box, and UpdateStart does
 * nothing.
 */
#include "roads/horizontal/LineTY.h"

#include "platform/geometry/Cogo.h"
#include "platform/landxml/Attribute.h"

LineTY LineTY::read(const XmlElement& element)
{
    LineTY line;
    line.readShared(element);
    line.Validate();
    return line;
}

void LineTY::SetStartEnd(Coord3 start, Coord3 end)
{
    m_start = {start.north, start.east, start.elev};
    m_end = {end.north, end.east, end.elev};
    Validate();
}

void LineTY::UpdateEnd(double direction, double length)
{
    // An undefined result leaves the end where it was.
    if (const Coord2 end = CCogo::Traverse2D(m_start.plan(), direction, length); end.IsDefined())
        place(m_end, end);
    Validate();
}

void LineTY::SetEndPoint(const PointType& end)
{
    m_end = end;
    Validate();
}

void LineTY::UpdateStart(const PointType& start, double rotation)
{
    if (!m_shape)
        return;
    moveStartTo(start);
    // The shape is rebuilt only in Validate, so this direction and length are still those from
    // before the move.
    UpdateEnd(getDirStart() + rotation, getLength());
}

void LineTY::resolvePoints(const PointLookup& findPoint)
{
    m_start.resolve(findPoint);
    m_end.resolve(findPoint);
    Validate();
}

void LineTY::toXml(XmlWriter& out) const
{
    writeShared(out, "Line");
    // Measured between the points in plan, so a difference in elevation does not lengthen it.
    writeAttribute(out, "length", dist(m_start.plan(), m_end.plan()));
    m_start.toXml(out, "Start");
    m_end.toXml(out, "End");
    writeEnd(out);
}

void LineTY::Validate()
{
    m_shape = StationCalc::line(m_start.coords(), m_end.coords());
    m_box = m_shape ? std::optional(PlanBox::around({m_start.plan(), m_end.plan()})) : std::nullopt;
    ShapeEpoch::bump();
}
