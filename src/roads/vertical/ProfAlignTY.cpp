/*
 * Computes the design elevation along a road from a list of PVIs, finds its key points and
 * extents, checks the list and converts it from and to LandXML. Straight grades run between
 * neighbouring PVIs, and a curve at a PVI replaces them over its own stretch; curveAt builds such
 * a curve from the element and the grades on both sides. Nothing is cached, so a change to the
 * list takes effect with the next call. The calculations take the list to be in order along the
 * road, which reading does not enforce but FindInvalidElement checks.
 */
#include "roads/vertical/ProfAlignTY.h"

#include "platform/landxml/Attribute.h"

#include <algorithm>
#include <cmath>

namespace {

/// The end grades reach this far beyond the first and last PVI.
constexpr double kEndReach = 0.01;
/// PVIs closer than this have no grade between them.
constexpr double kShortestGrade = 1e-5;
/// Curves that overlap by no more than this only touch: their values were rounded.
constexpr double kTouchTolerance = 0.001;

/// The LandXML element of each PviKind.
constexpr const char* kElementNames[] = {"PVI", "ParaCurve", "UnsymParaCurve", "CircCurve"};

// One table serves all kinds of element; when writing, asWritten first narrows the element to the
// sizes of its kind.
constexpr std::tuple kPviAttributes{
    Attribute{"length", &PviElement::length},       Attribute{"lengthIn", &PviElement::lengthIn},
    Attribute{"lengthOut", &PviElement::lengthOut}, Attribute{"radius", &PviElement::radius},
    Attribute{"desc", &PviElement::desc},
};

// Gives nothing for an element of another name, which lets the caller pass in every child.
std::optional<PviElement> readPvi(const XmlElement& element)
{
    const auto* name =
        std::ranges::find_if(kElementNames, [&](const char* each) { return element.is(each); });
    if (name == std::end(kElementNames))
        return std::nullopt;
    // The position of the name is the kind, so kElementNames must keep the order of PviKind.
    // Writing uses the same relation the other way round.
    PviElement pvi{.kind = static_cast<PviKind>(name - kElementNames)};
    readAttributes(element.attributes, pvi, kPviAttributes);
    // The text holds station, then elevation: "100 25.5" gives station 100 and elevation 25.5.
    // With fewer than two numbers the element is still returned, without a place taken from the
    // file.
    if (const std::vector<double> numbers = parseXmlNumbers(element.text); numbers.size() >= 2) {
        pvi.station = numbers[0];
        pvi.elevation = numbers[1];
    }
    return pvi;
}

/// The element with just the sizes that LandXML asks of its kind.
PviElement asWritten(const PviElement& pvi, const VerticalCurve& curve)
{
    // Begins with a new element, so that sizes belonging to another kind are not carried into the
    // file.
    PviElement written{.desc = pvi.desc};
    if (pvi.kind == PviKind::ParaCurve) {
        written.length = pvi.length;
    } else if (pvi.kind == PviKind::UnsymParaCurve) {
        written.lengthIn = pvi.lengthIn;
        written.lengthOut = pvi.lengthOut;
    } else if (pvi.kind == PviKind::CircCurve) {
        // A circular curve is defined by its radius here, so its length is taken from the computed
        // curve and not from the stored member.
        written.length = curve.lengthIn() + curve.lengthOut();
        written.radius = pvi.radius;
    }
    return written;
}

} // namespace

// A plain ratio, not percent: from 10 at station 100 to 12 at station 200 the grade is 0.02.
// Swapping the two elements gives the same result.
double ProfAlignTY::GradeBetween(const PviElement& a, const PviElement& b)
{
    if (!defined(a.station, a.elevation, b.station, b.elevation) ||
        std::abs(b.station - a.station) < kShortestGrade)
        return kUndefined;
    return (b.elevation - a.elevation) / (b.station - a.station);
}

// The index must lie within the list, as it is not checked. The first element has no grade before
// it and the last none after it, and those are passed as undefined.
VerticalCurve ProfAlignTY::curveAt(std::size_t index) const
{
    const PviElement& pvi = PVIElements[index];
    return {pvi, index > 0 ? GradeBetween(PVIElements[index - 1], pvi) : kUndefined,
            index + 1 < PVIElements.size() ? GradeBetween(pvi, PVIElements[index + 1]) : kUndefined};
}

std::optional<double> ProfAlignTY::getElevAtStation(double station) const
{
    // The size is tested before front() and back(), which need a list that is not empty.
    if (!defined(station) || PVIElements.size() < 2 || station < PVIElements.front().station - kEndReach ||
        station > PVIElements.back().station + kEndReach)
        return std::nullopt;

    // Finds the end of the stretch that holds the station, staying between 1 and the last index.
    // With PVIs at 0, 100 and 200, station 150 gives 2; 200.005 also gives 2 and -0.005 gives 1,
    // so the end grades are extended.
    std::size_t ahead = 1;
    while (ahead + 1 < PVIElements.size() && station > PVIElements[ahead].station)
        ++ahead;
    // A stretch can be covered by the curve at either of its ends, so both are tried before the
    // straight grade.
    for (const VerticalCurve& curve : {curveAt(ahead), curveAt(ahead - 1)}) {
        if (!curve.holds(station))
            continue;
        const double elevation = curve.elevationAt(station);
        // A curve that holds the station but has no elevation there ends the search; the straight
        // grade would be wrong on it.
        return defined(elevation) ? std::optional(elevation) : std::nullopt;
    }
    const PviElement& behind = PVIElements[ahead - 1];
    const double grade = GradeBetween(behind, PVIElements[ahead]);
    if (!defined(grade))
        return std::nullopt;
    // With 10 at station 100 and a grade of 0.02, station 150 lies at 11.
    return behind.elevation + grade * (station - behind.station);
}

std::vector<ProfileKeyPoint> ProfAlignTY::keyPoints() const
{
    std::vector<ProfileKeyPoint> points;
    const std::size_t count = PVIElements.size();
    if (count < 2)
        return points;
    // An end is high when it lies above its only neighbour; at equal height it counts as low.
    const auto addEnd = [&points](const PviElement& end, const PviElement& neighbour) {
        if (defined(end.station, end.elevation))
            points.push_back({end.station, end.elevation, end.elevation > neighbour.elevation});
    };

    addEnd(PVIElements[0], PVIElements[1]);
    for (std::size_t index = 1; index + 1 < count; ++index) {
        // Every break of grade between its neighbours' heights counts, high where it lies above the one
        // before: a bare break at itself, a curve where it turns, or, where it climbs or falls throughout,
        // at its end.
        const PviElement& pvi = PVIElements[index];
        const double before = PVIElements[index - 1].elevation;
        const double after = PVIElements[index + 1].elevation;
        // A PVI level with either neighbour is left out. At 12 between 10 and 14 it does count,
        // and as high, because only the height before it decides that.
        if (!defined(pvi.station, pvi.elevation) || pvi.elevation == before || pvi.elevation == after)
            continue;
        const bool high = pvi.elevation > before;
        const VerticalCurve curve = curveAt(index);
        // A curve without length is treated as a bare break, since it has no stretch on which to
        // turn.
        if (pvi.kind == PviKind::PVI || curve.lengthIn() + curve.lengthOut() == 0.0) {
            points.push_back({pvi.station, pvi.elevation, high});
            continue;
        }
        // The turning point lies on the curve, not at the PVI, so both its station and its
        // elevation are taken from the curve. Without one the curve's end is used, and if no
        // elevation can be found there the PVI adds no point.
        if (const double station = curve.turningStation(); defined(station)) {
            points.push_back({station, curve.elevationAt(station), high});
        } else if (const std::optional<double> end = getElevAtStation(curve.endStation())) {
            points.push_back({curve.endStation(), *end, high});
        }
    }
    addEnd(PVIElements[count - 1], PVIElements[count - 2]);
    return points;
}

std::optional<ProfileExtents> ProfAlignTY::ComputeExtents() const
{
    std::optional<ProfileExtents> box;
    for (const PviElement& pvi : PVIElements) {
        if (!defined(pvi.station, pvi.elevation))
            continue;
        // The first usable PVI starts the box as a single point, so no artificial limits are
        // needed. PVIs at 0, 10 and 100, 14 and 200, 12 give stations 0 to 200 and elevations 10
        // to 14.
        const ProfileExtents was =
            box.value_or(ProfileExtents{pvi.station, pvi.station, pvi.elevation, pvi.elevation});
        box = {std::min(was.minStation, pvi.station), std::max(was.maxStation, pvi.station),
               std::min(was.minElevation, pvi.elevation), std::max(was.maxElevation, pvi.elevation)};
    }
    return box;
}

std::optional<std::size_t> ProfAlignTY::FindInvalidElement() const
{
    // Checked for the whole list first, because the comparisons below need every station and
    // elevation.
    for (std::size_t index = 0; index < PVIElements.size(); ++index) {
        if (!defined(PVIElements[index].station, PVIElements[index].elevation))
            return index;
    }
    // Compares each element with the one before. A clash between 2 and 3 returns 2, while one
    // between 0 and 1 returns 1. Curves ending at 120.0005 and starting at 120 only touch; an end
    // at 120.01 is an overlap.
    for (std::size_t index = 1; index < PVIElements.size(); ++index) {
        // Stations that are equal or closer than the shortest grade count as out of order too,
        // since no grade can be computed between them.
        const bool inOrder = PVIElements[index].station - PVIElements[index - 1].station >= kShortestGrade;
        // Of two that clash the earlier is named, unless that is the start of the profile.
        if (!inOrder || curveAt(index - 1).endStation() > curveAt(index).startStation() + kTouchTolerance)
            return std::max<std::size_t>(1, index - 1);
    }
    return std::nullopt;
}

ProfAlignTY ProfAlignTY::read(const XmlElement& element)
{
    ProfAlignTY profile;
    profile.readCommon(element);
    // Elements stay in the order of the file and are not sorted by station.
    for (const XmlElement& child : element.children) {
        if (const auto pvi = readPvi(child))
            profile.PVIElements.push_back(*pvi);
    }
    return profile;
}

void ProfAlignTY::toXml(XmlWriter& out) const
{
    writeStart(out, "ProfAlign");
    for (std::size_t index = 0; index < PVIElements.size(); ++index) {
        const PviElement& pvi = PVIElements[index];
        startElement(out, kElementNames[static_cast<int>(pvi.kind)], asWritten(pvi, curveAt(index)),
                     kPviAttributes);
        // Station first, then elevation, as readPvi expects them.
        const double place[] = {pvi.station, pvi.elevation};
        out.text(xmlText(std::span(place)));
        out.end();
    }
    writeEnd(out);
}
