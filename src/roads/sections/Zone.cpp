/*
 * Works out how wide a strip of a road template is at a station and how far it rises, and reads
 * and writes the strip with its rows. Width and rise come from the first row that covers the
 * station, or else from the zone's own values, and are interpolated between start and end. Rise is
 * the common measure: percent values are turned into it with the width at the station, so the
 * width has to be found first, and the slope is derived from both. Reading and writing share the
 * attribute tables, so a member added to a table is handled in both directions.
 */
#include "roads/sections/Zone.h"

#include "platform/landxml/Attribute.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPercent = 100.0;

constexpr std::tuple kRangeAttributes{
    Attribute{"staStart", &StationRange::staStart},
    Attribute{"staEnd", &StationRange::staEnd},
};

// A zone has the same width and slope members as its rows.

template <typename Element>
constexpr std::tuple kWidthAttributes{
    Attribute{"startWidth", &Element::startWidth},
    Attribute{"endWidth", &Element::endWidth},
};

template <typename Element>
constexpr std::tuple kVerticalAttributes{
    Attribute{"startVertValue", &Element::startVertValue},
    Attribute{"startVertType", &Element::startVertType},
    Attribute{"endVertValue", &Element::endVertValue},
    Attribute{"endVertType", &Element::endVertType},
};

constexpr auto kZoneAttributes =
    std::tuple_cat(std::tuple{Attribute{"priority", &Zone::priority}, Attribute{"category", &Zone::category}},
                   kRangeAttributes, kWidthAttributes<Zone>, kVerticalAttributes<Zone>);
constexpr auto kWidthRowAttributes = std::tuple_cat(kRangeAttributes, kWidthAttributes<ZoneWidth>);
constexpr auto kSlopeRowAttributes =
    std::tuple_cat(kRangeAttributes, kVerticalAttributes<ZoneSlope>,
                   std::tuple{Attribute{"parabolicStartStation", &ZoneSlope::parabolicStartStation},
                              Attribute{"parabolicEndStation", &ZoneSlope::parabolicEndStation}});
constexpr auto kCutFillRowAttributes =
    std::tuple_cat(kRangeAttributes, std::tuple{Attribute{"cutSlope", &ZoneCutFill::cutSlope},
                                                Attribute{"fillSlope", &ZoneCutFill::fillSlope}});

// The first match wins, so the order of the rows matters where they overlap. The pointer leads
// into the vector and holds only until that changes.
template <typename Row>
const Row* rowAt(const std::vector<Row>& rows, double station)
{
    // One station is enough for a row to be considered; covers() then decides about the end that
    // is missing.
    const auto found = std::ranges::find_if(rows, [station](const Row& row) {
        return (defined(row.staStart) || defined(row.staEnd)) && row.covers(station);
    });
    return found == rows.end() ? nullptr : &*found;
}

double orElse(double value, double fallback)
{
    return defined(value) ? value : fallback;
}

// Serves a zone and its rows alike. From 3 at the start to 5 at the end, a fraction of 0.5 gives
// 4; without an end width it stays 3 throughout, and without a start width it begins at 0.
template <typename Element>
double widthOf(const Element& element, double station)
{
    const double atStart = orElse(element.startWidth, 0.0);
    return std::lerp(atStart, orElse(element.endWidth, atStart), element.fractionAt(station));
}

// Both ends are converted with the width at the station asked for, not with the widths at the
// ends, so percent values are in effect interpolated as percent. With 2 % to 3 % and a width of 4,
// the ends are 0.08 and 0.12, and halfway the rise is 0.10.
template <typename Element>
double riseOf(const Element& element, double station, double width)
{
    // Settled before the conversion, so that an end value without a type is read in the start's
    // unit.
    const ZoneVertType endType =
        element.endVertType == ZoneVertType::None ? element.startVertType : element.endVertType;
    const double atStart = orElse(
        convertVertValue(element.startVertValue, element.startVertType, ZoneVertType::Rise, width), 0.0);
    const double atEnd =
        orElse(convertVertValue(element.endVertValue, endType, ZoneVertType::Rise, width), atStart);
    return std::lerp(atStart, atEnd, element.fractionAt(station));
}

// Rows are appended in the order of the file, which rowAt relies on to choose between overlapping
// ones.
template <typename Row, typename Table>
void readRows(const XmlElement& zone, const char* name, std::vector<Row>& rows, const Table& table)
{
    for (const XmlElement& child : zone.children) {
        if (child.is(name))
            readAttributes(child.attributes, rows.emplace_back(), table);
    }
}

template <typename Row, typename Table>
void writeRows(XmlWriter& out, const char* name, const std::vector<Row>& rows, const Table& table)
{
    for (const Row& row : rows) {
        startElement(out, name, row, table);
        out.end();
    }
}

} // namespace

// The names stand in the order of the enumerators, so a new enumerator needs its name at the same
// position. The parameter only selects the overload.
std::span<const char* const> xmlNames(ZoneVertType)
{
    static constexpr const char* kNames[] = {"", "slope", "vertical distance"};
    return kNames;
}

// A slope of 2 over a width of 3.5 is a rise of 0.07, and a rise of 0.15 over a width of 3 is a
// slope of 5. The width must be defined even when both types are the same.
double convertVertValue(double value, ZoneVertType from, ZoneVertType to, double width)
{
    if (!defined(value, width))
        return kUndefined;
    const bool fromRise = from == ZoneVertType::Rise;
    // Only Rise is told apart, so None counts as percent.
    if (fromRise == (to == ZoneVertType::Rise))
        return value;
    if (!fromRise)
        return value * width / kPercent;
    return std::abs(width) < kZeroTolerance ? 0.0 : value / width * kPercent;
}

double Zone::getWidthAtSta(double station) const
{
    if (!covers(station))
        return 0.0;
    // A row that is found answers alone: a width missing from it is not looked up in the zone.
    const ZoneWidth* row = rowAt(zonewidth, station);
    return row ? widthOf(*row, station) : widthOf(*this, station);
}

double Zone::getRiseAtSta(double station) const
{
    if (!covers(station))
        return 0.0;
    // The width may come from a row over a different stretch than the slope row, as the two lists
    // are searched separately.
    const double width = getWidthAtSta(station);
    const ZoneSlope* row = rowAt(zoneslope, station);
    return row ? riseOf(*row, station, width) : riseOf(*this, station, width);
}

// Goes by way of the rise, so values given as percent and as rise come out in one unit. Where the
// zone has no width the result is 0, even if it has a rise.
double Zone::getSlopeAtSta(double station) const
{
    return convertVertValue(getRiseAtSta(station), ZoneVertType::Rise, ZoneVertType::Slope,
                            getWidthAtSta(station));
}

const ZoneCutFill* Zone::getCutFillAtSta(double station) const
{
    return rowAt(zonecutfill, station);
}

// The rows hold stations on the same scale as the zone, so all of them have to move together;
// otherwise rows would cover other parts of the zone than before.
void Zone::shiftStations(double delta)
{
    shiftRange(delta);
    for (ZoneWidth& row : zonewidth)
        row.shiftRange(delta);
    for (ZoneCutFill& row : zonecutfill)
        row.shiftRange(delta);
    for (ZoneSlope& row : zoneslope) {
        row.shiftRange(delta);
        shiftStation(row.parabolicStartStation, delta);
        shiftStation(row.parabolicEndStation, delta);
    }
}

Zone Zone::read(const XmlElement& element)
{
    Zone zone;
    zone.features.keep(element, "ZoneMaterial");
    zone.features.keep(element, "ZoneCrossSectStructure");
    zone.readCommon(element);
    readAttributes(element.attributes, zone, kZoneAttributes);
    readRows(element, "ZoneWidth", zone.zonewidth, kWidthRowAttributes);
    readRows(element, "ZoneSlope", zone.zoneslope, kSlopeRowAttributes);
    readRows(element, "ZoneCutFill", zone.zonecutfill, kCutFillRowAttributes);
    return zone;
}

void Zone::toXml(XmlWriter& out) const
{
    writeStart(out, "Zone");
    writeAttributes(out, *this, kZoneAttributes);
    writeRows(out, "ZoneWidth", zonewidth, kWidthRowAttributes);
    writeRows(out, "ZoneSlope", zoneslope, kSlopeRowAttributes);
    writeRows(out, "ZoneCutFill", zonecutfill, kCutFillRowAttributes);
    writeEnd(out);
}

// The sign is dropped, so 25 and -25 both give 4. Zero is caught before the division.
double ZoneCutFill::percentToHV(double percent)
{
    constexpr double kPercent = 100.0;
    if (!defined(percent) || percent == 0.0)
        return kUndefined;
    return kPercent / std::abs(percent);
}
