/*
 * Lays the zones of one side of a template next to each other, from the centre line outward, and
 * reads and writes them as a set. Each zone supplies only its own width and rise; edgesAt adds
 * these up, so a zone's position depends on all the zones inside it.
 */
#include "roads/sections/ZonesTY.h"

#include "platform/landxml/Attribute.h"

#include <algorithm>

namespace {

/// Width and rise of a zone.
SectionVertex extentOf(const Zone& zone, double station, ZoneValues values)
{
    if (values == ZoneValues::AtStation)
        return {zone.getWidthAtSta(station), zone.getRiseAtSta(station)};
    // Only the zone's own start values count here; its rows and its stations are not consulted.
    const double width = defined(zone.startWidth) ? zone.startWidth : 0.0;
    const double rise = convertVertValue(zone.startVertValue, zone.startVertType, ZoneVertType::Rise, width);
    return {width, defined(rise) ? rise : 0.0};
}

} // namespace

std::span<const char* const> xmlNames(SideOfRoad)
{
    static constexpr const char* kNames[] = {"", "right", "left", "both"};
    return kNames;
}

std::vector<ZoneEdges> ZonesTY::edgesAt(double station, ZoneValues values) const
{
    std::vector<ZoneEdges> edges;
    // The edges point to the zones in this set, so they must not outlive it or a change to its
    // list.
    for (const Zone& zone : zones)
        edges.push_back({&zone});
    // An empty priority sorts before any number, so such zones lie innermost. Zones of equal
    // priority keep their order in the list.
    std::ranges::stable_sort(edges, {}, [](const ZoneEdges& each) { return each.zone->priority; });

    const double outward = side == SideOfRoad::Left ? -1.0 : 1.0;
    SectionVertex edge{0.0, 0.0};
    for (ZoneEdges& each : edges) {
        const auto [width, rise] = extentOf(*each.zone, station, values);
        each.inner = edge;
        // On the left, widths of 3.5 and 1.5 with rises of -0.07 and -0.06 put the outer edges at
        // -3.5, -0.07 and then at -5, -0.13.
        edge = {edge.position + outward * width, edge.elevation + rise};
        each.outer = edge;
    }
    return edges;
}

ZonesTY ZonesTY::read(const XmlElement& element)
{
    ZonesTY set;
    set.features.keep(element, "ZoneHinge");
    set.readCommon(element);
    readAttribute(element.attributes, "side", set.side);
    for (const XmlElement& child : element.children) {
        if (child.is("Zone"))
            set.zones.push_back(Zone::read(child));
    }
    return set;
}

void ZonesTY::toXml(XmlWriter& out) const
{
    writeStart(out, "Zones");
    writeAttribute(out, "side", side);
    for (const Zone& zone : zones)
        zone.toXml(out);
    writeEnd(out);
}
