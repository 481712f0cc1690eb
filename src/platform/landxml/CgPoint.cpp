/*
 * Converts a point to and from a Pnt and reads and writes it as a LandXML element. The base type
 * handles the shared attributes, the table those of this type, and the zone number is treated
 * apart because 0 means none.
 */
#include "platform/landxml/CgPoint.h"

#include "platform/geometry/Cogo.h"
#include "platform/landxml/Attribute.h"

#include <algorithm>

namespace {

constexpr std::tuple kAttributes{
    Attribute{"oID", &CgPoint::oID},
    Attribute{"surveyOrder", &CgPoint::surveyOrder},
    Attribute{"pntSurv", &CgPoint::pntSurv},
};

} // namespace

void CgPoint::Init(const Pnt& point)
{
    name = point.name;
    code = point.desc;
    desc = point.desc;
    note = point.note;
    SetCoords(point);
}

Pnt CgPoint::getPnt() const
{
    return {north, east, elev, name, code.isEmpty() ? desc : code, note, name};
}

double CgPoint::Distance(Coord3 to, DistanceMode mode) const
{
    return mode == DistanceMode::Spatial ? slopeDist(coords(), to) : dist(plan(), to);
}

void CgPoint::OnStartElement(const XmlAttributes& attributes)
{
    PointType::OnStartElement(attributes);
    readAttributes(attributes, *this, kAttributes);
    // Read into an optional so that a missing attribute leaves the present zone unchanged. A
    // negative number becomes 0.
    std::optional<int> zone;
    readAttribute(attributes, "zoneNumber", zone);
    zoneNumber = std::max(0, zone.value_or(zoneNumber));
}

void CgPoint::toXml(XmlWriter& out) const
{
    out.start("CgPoint");
    writePointAttributes(out);
    writeAttributes(out, *this, kAttributes);
    if (zoneNumber > 0)
        writeAttribute(out, "zoneNumber", std::optional(zoneNumber));
    out.text(coordinateText(coords()));
    out.end();
}
