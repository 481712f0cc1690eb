#pragma once

#include "roads/PntList2D.h"
#include "roads/sections/Zone.h"

enum class SideOfRoad { None, Right, Left, Both };

[[nodiscard]] std::span<const char* const> xmlNames(SideOfRoad);

/// Which widths and vertical values a template is shown with.
enum class ZoneValues {
    AtStart,   ///< Each zone's own start values, whatever the station.
    AtStation, ///< Those that hold at the station.
};

/// Where a zone lies in a section: offsets signed (left negative), heights over the centre line.
struct ZoneEdges {
    const Zone* zone;
    SectionVertex inner;
    SectionVertex outer;
};

/// The zones of one side of a road template. Any side but the left counts as the right.
struct ZonesTY : NamedElement {
    SideOfRoad side = SideOfRoad::None;
    std::vector<Zone> zones;

    /// The zones from the centre line outward.
    [[nodiscard]] std::vector<ZoneEdges> edgesAt(double station,
                                                 ZoneValues values = ZoneValues::AtStation) const;

    [[nodiscard]] static ZonesTY read(const XmlElement& element);
    void toXml(XmlWriter& out) const;
};
