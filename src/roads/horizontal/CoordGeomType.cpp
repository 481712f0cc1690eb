/*
 * Provides what the horizontal elements share: reading and writing of common attributes and end
 * points, the moving of points, and the plan box. Derived elements call these from their own read,
 * write and update methods.
 */
#include "roads/horizontal/CoordGeomType.h"

#include "platform/geometry/Cogo.h"
#include "platform/landxml/Attribute.h"

namespace {

constexpr std::tuple kAttributes{
    Attribute{"staStart", &CoordGeomType::staStart},
    Attribute{"oID", &CoordGeomType::oID},
};

} // namespace

// The array is static, so the returned span stays valid.
std::span<const char* const> xmlNames(Turn)
{
    static constexpr const char* kNames[] = {"", "cw", "ccw"};
    return kNames;
}

void CoordGeomType::readShared(const XmlElement& element)
{
    readCommon(element);
    readAttributes(element.attributes, *this, kAttributes);
    m_start.readChild(element, "Start");
    m_end.readChild(element, "End");
}

// Leaves the element open; the caller adds its children and closes it.
void CoordGeomType::writeShared(XmlWriter& out, const char* elementName) const
{
    writeStart(out, elementName);
    writeAttributes(out, *this, kAttributes);
}

void CoordGeomType::moveStartTo(const PointType& start)
{
    if (!start.plan().IsDefined())
        return;
    // `place` comes first because it keeps the old elevation and clears the reference of a point
    // that moves; the given elevation and name are then set on top.
    place(m_start, start.plan());
    if (defined(start.elev))
        m_start.elev = start.elev;
    if (!start.pntRef.isEmpty())
        m_start.pntRef = start.pntRef;
}

void CoordGeomType::place(PointType& point, Coord2 position)
{
    // A recomputed point that lands where it was keeps its reference to a named point.
    if (samePosition(point.plan(), position))
        return;
    point.SetCoords(withElevation(position, point.elev));
    point.pntRef.clear();
}

PlanBox PlanBox::around(std::initializer_list<Coord2> points)
{
    // Starts inside out, so that the first point sets all four sides.
    PlanBox box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const Coord2 point : points) {
        box.minNorth = std::min(box.minNorth, point.north);
        box.minEast = std::min(box.minEast, point.east);
        box.maxNorth = std::max(box.maxNorth, point.north);
        box.maxEast = std::max(box.maxEast, point.east);
    }
    return box;
}
