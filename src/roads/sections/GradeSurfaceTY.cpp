#include "roads/sections/GradeSurfaceTY.h"

#include "platform/landxml/Attribute.h"
#include "roads/AlignmentTY.h"

#include <algorithm>
#include <cmath>

namespace {

/// An edge this close to the centre line stands in for it.
constexpr double kOnCentreLine = 0.001;

constexpr std::tuple kAttributes{
    Attribute{"alignmentRef", &GradeSurfaceTY::alignmentRef},
    Attribute{"stationAlignmentRef", &GradeSurfaceTY::stationAlignmentRef},
    Attribute{"surfaceType", &GradeSurfaceTY::surfaceType},
    Attribute{"surfaceRef", &GradeSurfaceTY::surfaceRef},
    Attribute{"name", &GradeSurfaceTY::name},
    Attribute{"desc", &GradeSurfaceTY::desc},
    Attribute{"state", &GradeSurfaceTY::state},
};

/// Appends the outer edges of one side's zones, going outward, and takes over that side's cut and fill
/// slopes. The left side also gives the centre line, unless one of its edges lies on it; the right side's
/// zones start from the point that the left side gives.
void AddSectionPoints(CrossSectSurfTY& surface, const std::vector<ZonesTY>& sets, SideOfRoad side,
                      double station, double centreElevation)
{
    const auto set = std::ranges::find(sets, side, &ZonesTY::side);
    if (set == sets.end())
        return;
    PntList2D& line = surface.lines.front();
    const bool givesCentre =
        side == SideOfRoad::Left && std::ranges::none_of(set->edgesAt(station), [](const ZoneEdges& each) {
            return std::abs(each.outer.position) < kOnCentreLine;
        });
    if (givesCentre)
        line.push_back({0.0, centreElevation});
    if (set->zones.empty())
        return;
    const std::vector<ZoneEdges> edges = set->edgesAt(station);
    for (const ZoneEdges& each : edges)
        surface.lines.front().push_back({each.outer.position, centreElevation + each.outer.elevation});
    if (const ZoneCutFill* slopes = edges.back().zone->getCutFillAtSta(station)) {
        // The template holds percent; the section, like stakeout, run over rise.
        (side == SideOfRoad::Left ? surface.leftSlopes : surface.rightSlopes) = {slopes->cutHV(),
                                                                                 slopes->fillHV()};
    }
}

} // namespace

std::optional<CrossSectTY> GradeSurfaceTY::BuildCrossSection(const AlignmentTY& alignment,
                                                             double station) const
{
    const auto centre = alignment.GetDesignPoint(station, 0.0);
    if (!centre)
        return std::nullopt;

    CrossSectTY section;
    section.sta = station;
    CrossSectSurfTY& surface = section.surfaces.emplace_back();
    surface.name = name;
    surface.generated = true;
    PntList2D& line = surface.lines.emplace_back();

    // Built from left to right and sorted stably, so that the two ends of a vertical face keep their order.
    AddSectionPoints(surface, zoneSets, SideOfRoad::Left, station, centre->elev);
    std::ranges::reverse(line);
    AddSectionPoints(surface, zoneSets, SideOfRoad::Right, station, centre->elev);
    std::ranges::stable_sort(line, {}, &SectionVertex::position);
    return section;
}

SectionExtents GradeSurfaceTY::ComputeSectionExtents(double station, ZoneValues values) const
{
    SectionExtents box;
    for (const ZonesTY& set : zoneSets) {
        for (const ZoneEdges& each : set.edgesAt(station, values)) {
            const auto [offset, height] = each.outer;
            if (set.side == SideOfRoad::Left)
                box.minOffset = std::min(box.minOffset, offset);
            else
                box.maxOffset = std::max(box.maxOffset, offset);
            box.minHeight = std::min(box.minHeight, height);
            box.maxHeight = std::max(box.maxHeight, height);
        }
    }
    return box;
}

void GradeSurfaceTY::shiftStations(double delta)
{
    for (ZonesTY& set : zoneSets) {
        for (Zone& zone : set.zones)
            zone.shiftStations(delta);
    }
}

GradeSurfaceTY GradeSurfaceTY::read(const XmlElement& element)
{
    GradeSurfaceTY surface;
    readAttributes(element.attributes, surface, kAttributes);
    surface.features.keep(element);
    surface.start.readChild(element, "Start");
    for (const XmlElement& child : element.children) {
        if (child.is("Zones"))
            surface.zoneSets.push_back(ZonesTY::read(child));
    }
    return surface;
}

void GradeSurfaceTY::toXml(XmlWriter& out) const
{
    startElement(out, "GradeSurface", *this, kAttributes);
    start.toXml(out, "Start");
    for (const ZonesTY& set : zoneSets)
        set.toXml(out);
    writeEnd(out);
}
