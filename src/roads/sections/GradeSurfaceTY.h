#pragma once

#include "platform/landxml/PointType.h"
#include "roads/sections/CrossSectTY.h"
#include "roads/sections/ZonesTY.h"

class AlignmentTY;

/// The box around the outer edges of a template's zones at a station, heights from the centre line: the
/// least offset from the left side's zones, the greatest from the right side's. A side without zones leaves
/// its end at kNoExtent beyond the other, and a template without any its heights too.
struct SectionExtents {
    static constexpr double kNoExtent = 99999999.0;

    double minOffset = kNoExtent;
    double maxOffset = -kNoExtent;
    double minHeight = kNoExtent;
    double maxHeight = -kNoExtent;
};

/// A road template: the zones left and right of the alignment that it names.
struct GradeSurfaceTY : NamedElement {
    QString alignmentRef;
    std::vector<ZonesTY> zoneSets;

    // Carried from file to file.
    QString stationAlignmentRef;
    QString surfaceType;
    QString surfaceRef;
    PointType start;

    /// The design section at an internal station: one surface with the centre line and the outer edge of each
    /// zone of the first left and the first right set, from left to right. Nothing where the alignment has no
    /// design elevation. The alignment's own sections are not touched.
    [[nodiscard]] std::optional<CrossSectTY> BuildCrossSection(const AlignmentTY& alignment,
                                                               double station) const;

    [[nodiscard]] SectionExtents ComputeSectionExtents(double station, ZoneValues values) const;

    /// Follows a change of the alignment's start station.
    void shiftStations(double delta);

    [[nodiscard]] static GradeSurfaceTY read(const XmlElement& element);
    void toXml(XmlWriter& out) const;
};
