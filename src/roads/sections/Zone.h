#pragma once

#include "platform/landxml/NamedElement.h"
#include "roads/StationRange.h"

#include <optional>
#include <span>
#include <vector>

/// What a zone's vertical value is.
enum class ZoneVertType {
    None,
    Slope, ///< Percent, positive upward going out from the centre line.
    Rise,  ///< Length units over the zone's width.
};

[[nodiscard]] std::span<const char* const> xmlNames(ZoneVertType);

/// A vertical value of one type expressed as the other. A rise over no width is a slope of 0.
[[nodiscard]] double convertVertValue(double value, ZoneVertType from, ZoneVertType to, double width);

/// A width that changes linearly over a stretch. A missing end value is the start value.
struct ZoneWidth : StationRange {
    double startWidth = kUndefined;
    double endWidth = kUndefined;
};

/// A vertical value that changes linearly over a stretch. A missing end value or type is the start's.
struct ZoneSlope : StationRange {
    double startVertValue = kUndefined;
    ZoneVertType startVertType = ZoneVertType::None;
    double endVertValue = kUndefined;
    ZoneVertType endVertType = ZoneVertType::None;
    // Carried from file to file.
    double parabolicStartStation = kUndefined;
    double parabolicEndStation = kUndefined;
};

/// The slopes from a zone's outer edge to the ground over a stretch, as the file and the editor hold them: in
/// percent, rise per hundred of run.
struct ZoneCutFill : StationRange {
    double cutSlope = kUndefined;
    double fillSlope = kUndefined;

    /// The slopes as stakeout uses them: horizontal run per unit of rise (H:V), that is 100 / percent, so
    /// that 50 % is 2:1. Undefined for an undefined slope or one of 0, which never reaches the ground.
    [[nodiscard]] double cutHV() const { return percentToHV(cutSlope); }
    [[nodiscard]] double fillHV() const { return percentToHV(fillSlope); }
    [[nodiscard]] static double percentToHV(double percent);
};

/// One strip of a road template: a lane, a shoulder, a kerb. Outside its stations it has neither width nor
/// rise.
struct Zone : NamedElement, StationRange {
    std::optional<int> priority; ///< Zones lie outward from the centre line in rising order of this.
    QString category;
    double startWidth = kUndefined;
    double endWidth = kUndefined;
    double startVertValue = kUndefined;
    ZoneVertType startVertType = ZoneVertType::None;
    double endVertValue = kUndefined;
    ZoneVertType endVertType = ZoneVertType::None;

    // Within its stretch, the first row that covers a station holds over the values above. A row that has no
    // stations yet covers nothing.
    std::vector<ZoneWidth> zonewidth;
    std::vector<ZoneSlope> zoneslope;
    std::vector<ZoneCutFill> zonecutfill;

    [[nodiscard]] double getWidthAtSta(double station) const;
    /// Height of the outer edge over the inner one.
    [[nodiscard]] double getRiseAtSta(double station) const;
    /// The same in percent of the width.
    [[nodiscard]] double getSlopeAtSta(double station) const;
    /// Null when no row covers the station.
    [[nodiscard]] const ZoneCutFill* getCutFillAtSta(double station) const;

    /// Follows a change of the alignment's start station.
    void shiftStations(double delta);

    [[nodiscard]] static Zone read(const XmlElement& element);
    void toXml(XmlWriter& out) const;
};
