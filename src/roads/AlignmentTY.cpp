/*
 * Answers geometric questions about a road alignment and edits it: station to point, point to
 * station and offset, design elevations, bearings, tangency, and reading and writing its XML
 * element. Internal stations run continuously from the start station by element length, and the
 * station equations only translate them for display. Horizontal queries walk the elements in order
 * or use a search grid, and heights come from the vertical alignment that the stored choices name.
 * Edits re-lay the chain of elements, and a move of the start also shifts whatever else is
 * recorded by station.
 */
#include "roads/AlignmentTY.h"

#include "platform/geometry/Cogo.h"
#include "platform/landxml/Attribute.h"
#include "roads/StationRange.h"
#include "roads/texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ranges>

namespace {

/// A smaller change of direction between two elements, in degrees, is no kink.
constexpr double kTangentTolerance = 0.00001;
// IntersectWithBearing keeps at most this many crossings, the nearest ones.
constexpr std::size_t kMostCrossings = 2;

/// An element that has a shape, with its place along the alignment.
struct PlacedElement {
    // Borrowed from the geometry, so a list of these must not outlive a change to the elements.
    const CoordGeomType* element;
    double startStation;
    double length;
};

// Elements without a positive length are left out, so the first and last entries are the real ends
// of the shape. Callers recognise those ends by address within the returned vector.
std::vector<PlacedElement> placedElements(const CoordGeomTY& geometry, double station)
{
    std::vector<PlacedElement> placed;
    placed.reserve(geometry.GetElementCount());
    for (const CoordGeomType& element : geometry.elements()) {
        const double length = element.getLength();
        if (length > 0.0)
            placed.push_back({&element, station, length});
        station += length;
    }
    return placed;
}

/// Shifts the stations of a "Superelevation" element: two attributes, and the children whose names end in
/// "Sta".
void shiftSuperelevation(XmlElement& element, double delta)
{
    // A text that gives no number is handed back unchanged.
    const auto shifted = [delta](const QString& text) {
        double station = kUndefined;
        parseXmlText(text, station);
        return defined(station) ? xmlText(station + delta) : text;
    };
    for (const char* name : {"staStart", "staEnd"}) {
        if (const auto text = element.attributes.xmlGetAttr(name))
            element.attributes.replace(name, shifted(*text));
    }
    for (XmlElement& child : element.children) {
        if (child.name.endsWith(u"Sta", Qt::CaseInsensitive))
            child.text = shifted(child.text);
    }
}

} // namespace

double AlignmentTY::StationToDistance(double station) const
{
    return defined(station) ? station - startStation() : kUndefined;
}

double AlignmentTY::DistanceToStation(double distance) const
{
    return defined(distance) ? distance + startStation() : kUndefined;
}

double AlignmentTY::InternalToDisplayStation(double station, StationSide side) const
{
    return staequation.toDisplay(station, side);
}

// One displayed station can stand for several internal ones, or none, so the result is a list; the
// search is bounded by the alignment's own start and end.
std::vector<double> AlignmentTY::FindInternalStations(double displayStation) const
{
    return staequation.toInternal(displayStation, startStation(), endStation());
}

std::vector<EquationSegment> AlignmentTY::BuildEquationSegments() const
{
    return staequation.segments(startStation(), endStation());
}

// Adds up element ends until one reaches the station, so a joint belongs to the element before it.
// From 100 with lengths 50 and 30, station 150 gives index 0 and 160 gives index 1; beyond 180
// plus the tolerance there is none. A station before the start is not refused: it gives index 0.
std::optional<std::size_t> AlignmentTY::GetElementIndexAtStation(double station) const
{
    double elementEnd = startStation();
    for (std::size_t index = 0; defined(station) && index < geometry.GetElementCount(); ++index) {
        elementEnd += geometry.GetElementAt(index)->getLength();
        if (station <= elementEnd + kElementEndTolerance)
            return index;
    }
    return std::nullopt;
}

// Merges the elements and the equations into one list by station. With elements 100 to 150 and 150
// to 200 and an equation at 150, the equation stands between the two. The merge relies on the
// equations being in order of internal station, and the items point into this alignment, so they
// go stale when it is edited.
std::vector<StationItem> AlignmentTY::BuildStationItems() const
{
    std::vector<StationItem> items;
    auto equation = staequation.all().begin();
    const auto addEquationsUpTo = [&](double station) {
        for (; equation != staequation.all().end() && DblLessEqual(equation->staInternal, station);
             ++equation)
            items.push_back({&*equation, equation->staInternal, equation->staInternal});
    };

    double station = startStation();
    for (const CoordGeomType& element : geometry.elements()) {
        addEquationsUpTo(station);
        items.push_back({&element, station, station + element.getLength()});
        station = items.back().endStation;
    }
    // Equations at or past the end of the last element have no element to stand before, so they
    // close the list.
    addEquationsUpTo(std::numeric_limits<double>::max());
    return items;
}

// The first element whose end reaches the station gives the point. In the extended case the end
// elements run on: from 100 with lengths 50 and 30, station 190 is taken at distance 40 on the
// last element, and station 90 at distance -10 on the first. An alignment with no shaped element
// gives no point.
std::optional<Coord3> AlignmentTY::getPntAtStationOffset(double station, double offset,
                                                         StationReach reach) const
{
    const auto placed = placedElements(geometry, startStation());
    const bool extended = reach == StationReach::Extended;
    if (!defined(station) || (!extended && DblLess(station, startStation())))
        return std::nullopt;
    for (const PlacedElement& each : placed) {
        const double distance = station - each.startStation;
        if (DblLessEqual(distance, each.length) || (extended && &each == &placed.back()))
            return each.element->getPntAtDistanceOffset(distance, offset);
    }
    return std::nullopt;
}

// Two routes lead to the answer: a walk over the shaped elements, or a grid search that takes feet
// only on elements that could matter. Both offer their feet to `consider` in element order, which
// decides between nearly equal offsets, so a change to one route must keep that order.
std::optional<StationOffset> AlignmentTY::getStationOffsetAtPnt(Coord2 position, StationReach reach,
                                                                double hintStation) const
{
    // Without a hint the distances are all 0, so the hint test in `consider` never refuses a foot.
    const auto fromHint = [hintStation](double station) {
        return defined(hintStation) ? std::abs(station - hintStation) : 0.0;
    };
    // A foot on an element counts while it lies on it; only a line at an end extends.
    const auto footOn = [&](const CoordGeomType& element, double startStation, double length, bool first,
                            bool last) -> std::optional<StationOffset> {
        const auto foot = element.getDistanceOffsetAtPnt(position);
        if (!foot)
            return std::nullopt;
        // The tolerance at both ends keeps a position opposite a joint from falling between two
        // elements through rounding. Unlike in getPntAtStationOffset, an end element that is not a
        // line does not extend here.
        const bool extends = reach == StationReach::Extended && element.kind() == GeometryKind::Line;
        const bool before = foot->station < -kElementEndTolerance && !(extends && first);
        const bool beyond = foot->station > length + kElementEndTolerance && !(extends && last);
        if (before || beyond)
            return std::nullopt;
        return StationOffset{startStation + foot->station, foot->offset};
    };
    std::optional<StationOffset> best;
    // Of the feet on the elements, the one with the smallest offset; of equals the earliest, and with a hint,
    // one that lies no further from it than the one it replaces.
    const auto consider = [&](const StationOffset& candidate) {
        // With hint 100 and a best foot at station 120 with offset 5, a foot at 180 with offset 2
        // is refused, because it lies 80 from the hint and not 20.
        if (!best || (DblLess(std::abs(candidate.offset), std::abs(best->offset)) &&
                      DblLessEqual(fromHint(candidate.station), fromHint(best->station))))
            best = candidate;
    };

    // The grid serves only searches without a hint: a hint can keep a foot with a large offset as
    // the answer, and that foot may lie far from the position.
    const auto* index = defined(hintStation) ? nullptr : geometry.searchIndex();
    if (!index) {
        const auto placed = placedElements(geometry, startStation());
        for (const PlacedElement& each : placed) {
            if (const auto foot = footOn(*each.element, each.startStation, each.length,
                                         &each == &placed.front(), &each == &placed.back()))
                consider(*foot);
        }
        return best;
    }

    // Without a hint the answer has the smallest offset, so it lies on an element near the position, and so
    // do the feet that could take its place when the elements are tried in order: the grid gives those
    // elements, and only their feet are then taken in order.
    const auto& list = index->entries;
    // The first and last elements with a length play the part of the front and back of the placed
    // list, as only they may extend. The backward loop needs no bound, since such an element is
    // known to exist by then.
    const auto firstShaped = std::ranges::find_if(list, [](const auto& e) { return e.length > 0.0; });
    if (firstShaped == list.end())
        return best;
    const auto first = static_cast<std::size_t>(firstShaped - list.begin());
    std::size_t last = list.size() - 1;
    while (!(list[last].length > 0.0))
        --last;

    struct Foot {
        std::size_t element;
        StationOffset at;
    };
    std::vector<Foot> feet;
    // Must stay sorted: the binary search and the set union in `tryFound` depend on it.
    std::vector<std::size_t> tried; // in order
    std::vector<std::size_t> found;
    std::vector<std::size_t> merged;
    // Takes the feet of the elements in `found` that were not tried before, then marks them as
    // tried and empties `found`. Duplicates are removed first, because an element may be both
    // first and last, or be unboxed as well.
    const auto tryFound = [&] {
        std::ranges::sort(found);
        const auto repeated = std::ranges::unique(found);
        found.erase(repeated.begin(), repeated.end());
        for (const std::size_t i : found) {
            if (std::ranges::binary_search(tried, i))
                continue;
            if (const auto foot = footOn(*geometry.GetElementAt(i), startStation() + list[i].startDistance,
                                         list[i].length, i == first, i == last))
                feet.push_back({i, *foot});
        }
        merged.clear();
        std::ranges::set_union(tried, found, std::back_inserter(merged));
        tried.swap(merged);
        found.clear();
    };
    const auto around = [position](double distance) {
        return PlanBox{position.north - distance, position.east - distance, position.north + distance,
                       position.east + distance};
    };

    // The ends may extend far beyond their boxes, and an element without a box may lie anywhere. Then the
    // cells around the position, wider and wider, until some element has a foot.
    found = index->unboxed;
    found.push_back(first);
    found.push_back(last);
    tryFound();
    // With a cell size of 50 the half-widths are 0, 50, 100, 200 and so on. The search stops at
    // the first foot, or once the square covers the whole grid and a wider one could add nothing.
    for (double distance = 0.0; feet.empty(); distance = distance > 0.0 ? 2.0 * distance : index->cellSize) {
        index->collect(around(distance), found);
        tryFound();
        if (index->rows == 0 || index->coversAll(around(distance)))
            break;
    }
    if (feet.empty())
        return best;

    // An element whose box lies further than `distance` has no foot within `distance - kElementEndTolerance`.
    // A foot more than the tolerance of comparison larger than every other foot taken never becomes the
    // answer, nor keeps another from becoming it: the feet are cut above the first such gap, once every foot
    // below it is known.
    const double nearest =
        std::ranges::min(feet, {}, [](const Foot& f) { return std::abs(f.at.offset); }).at.offset;
    std::vector<double> offsets;
    // The extra margin makes `unseen` exceed the nearest offset by twice the linear tolerance, so
    // the first pass can already test for a gap above the nearest foot.
    for (double distance = std::abs(nearest) + kElementEndTolerance + 2.0 * kLinearTolerance;;
         distance *= 2.0) {
        index->collect(around(distance), found);
        // The grid gives the elements of a square, while the bound needs only those within the
        // radius. The dropped ones are not marked as tried, so a wider pass can take them up
        // again.
        std::erase_if(found, [&](std::size_t i) {
            return list[i].box && list[i].box->squaredDistanceTo(position) > distance * distance;
        });
        tryFound();
        const double unseen = distance - kElementEndTolerance;
        offsets.clear();
        for (const Foot& foot : feet)
            offsets.push_back(std::abs(foot.at.offset));
        std::ranges::sort(offsets);
        std::optional<double> cut;
        // If the tolerance were 0.001, offsets 5.0000, 5.0008 and 9.0 would be cut at 5.0008, once
        // `unseen` reaches 5.0018. The first two are equal within the tolerance, so both must be
        // offered to `consider`.
        for (std::size_t j = 0; j < offsets.size() && offsets[j] + kLinearTolerance <= unseen; ++j) {
            if (j + 1 == offsets.size() || offsets[j + 1] - offsets[j] > kLinearTolerance) {
                cut = offsets[j];
                break;
            }
        }
        // No gap lies within the known range yet, so the radius doubles. This ends at the latest
        // when `unseen` has passed the largest offset by the tolerance.
        if (!cut)
            continue;
        // The feet were gathered pass by pass; `consider` keeps the earlier of nearly equal ones,
        // so element order has to be restored first.
        std::ranges::sort(feet, {}, &Foot::element);
        for (const Foot& foot : feet) {
            if (std::abs(foot.at.offset) <= *cut)
                consider(foot.at);
        }
        return best;
    }
}

// Measured from the centre line to a point 10 to the right at the same station, so it is the
// direction of positive offsets, not that of the road. Undefined where either point is missing.
double AlignmentTY::GetOffsetAzimuthAtStation(double station) const
{
    constexpr double kProbeOffset = 10.0;
    const auto centre = getPntAtStationOffset(station, 0.0);
    const auto right = getPntAtStationOffset(station, kProbeOffset);
    return centre && right ? azm(*centre, *right) : kUndefined;
}

std::vector<Coord2> AlignmentTY::IntersectWithBearing(Coord2 point, double azimuth) const
{
    std::vector<Coord2> crossings;
    for (const CoordGeomType& element : geometry.elements()) {
        for (const Coord2 crossing : element.getIntersect(point, azimuth)) {
            // A crossing at a joint is reported by both elements.
            const auto isSame = [crossing](Coord2 other) {
                return samePosition(other, crossing, kElementEndTolerance);
            };
            if (std::ranges::none_of(crossings, isSame))
                crossings.push_back(crossing);
        }
    }
    // The nearest crossings come first, and equally distant ones stay in element order. Distances
    // 40, 12 and 95 leave those at 12 and 40.
    std::ranges::stable_sort(crossings, {}, [point](Coord2 crossing) { return dist(point, crossing); });
    crossings.resize(std::min(crossings.size(), kMostCrossings));
    return crossings;
}

// The choice is held as names and looked up on each call, so no pointer into the profiles is
// stored. When the chosen profile is absent or lacks the name, the first profile that has it
// serves; null means that none does.
const ProfAlignTY* AlignmentTY::CurrentProfAlign() const
{
    // Vertical alignments of one name may stand in several profiles: the profile chosen tells them apart.
    if (const Profile* group = findByName(profiles, choices.ProfileGroup))
        if (const ProfAlignTY* found = findByName(group->profAligns, choices.ProfileName))
            return found;
    for (const Profile& profile : profiles | std::views::values) {
        if (const ProfAlignTY* found = findByName(profile.profAligns, choices.ProfileName))
            return found;
    }
    return nullptr;
}

// Profiles without a vertical alignment are passed over. When none has one, the earlier choice
// stays as it was.
bool AlignmentTY::SelectFirstProfAlign()
{
    for (const auto& [key, profile] : profiles) {
        if (!profile.profAligns.empty()) {
            SelectProfAlign(key, profile.profAligns.begin()->first);
            return true;
        }
    }
    return false;
}

// The names are not checked here; a name that matches nothing shows up later as a null from
// CurrentProfAlign.
void AlignmentTY::SelectProfAlign(const QString& profile, const QString& name)
{
    choices.ProfileGroup = profile;
    choices.ProfileName = name;
}

// Profiles are read by station, so the distance is converted first. Unlike GetDesignPoint, this
// gives no value where the profile has none.
std::optional<double> AlignmentTY::getElevAtDistance(double distance) const
{
    const ProfAlignTY* profile = CurrentProfAlign();
    return profile ? profile->getElevAtStation(DistanceToStation(distance)) : std::nullopt;
}

bool AlignmentTY::isOnRoad(double station) const
{
    return defined(station) && DblGreaterEqual(station, startStation()) &&
           station <= endStation() + kElementEndTolerance;
}

std::optional<Coord3> AlignmentTY::GetDesignPoint(double station, double offset) const
{
    // Stays 0 when there is no vertical alignment or it has no elements, so a road with plan
    // geometry alone still yields a point.
    std::optional<double> elevation = 0.0;
    if (const ProfAlignTY* profile = CurrentProfAlign(); profile && !profile->PVIElements.empty()) {
        elevation = profile->getElevAtStation(station);
        // Where the profile gives none, the road runs on level: at the elevation of its last element, and
        // before its first at that of the first.
        if (!elevation) {
            const PviElement& first = profile->PVIElements.front();
            // If the first element is at station 100 with elevation 20 and the last has elevation
            // 35, station 50 takes 20 and a station past the profile takes 35.
            const PviElement& end =
                defined(first.station) && station < first.station ? first : profile->PVIElements.back();
            if (defined(end.elevation))
                elevation = end.elevation;
        }
    }
    return elevation ? GetOffsetElevAtStation(station, {offset, *elevation}) : std::nullopt;
}

// The vertex carries its own elevation, so the profile plays no part here. Stations off the road
// give no point.
std::optional<Coord3> AlignmentTY::GetOffsetElevAtStation(double station, SectionVertex vertex,
                                                          double outwardOffset) const
{
    if (!isOnRoad(station) || !defined(vertex.position, outwardOffset))
        return std::nullopt;
    // The outward offset moves away from the centre line on either side: with 1.5, position -4
    // becomes -5.5 and 4 becomes 5.5. Position 0 counts as the right side.
    const double offset = vertex.position + (vertex.position < 0.0 ? -outwardOffset : outwardOffset);
    const auto position = getPntAtStationOffset(station, offset);
    return position ? std::optional(withElevation(*position, vertex.elevation)) : std::nullopt;
}

// Re-lays the chain from element `index`, starting at the end of the element before it. A bad
// index or an undefined angle changes nothing and returns false.
bool AlignmentTY::RotateElementsFrom(std::size_t index, double angle)
{
    if (index >= geometry.GetElementCount() || !defined(angle))
        return false;
    geometry.rechain(index, index > 0 ? geometry.GetElementAt(index - 1)->getEnd() : PointType{}, angle);
    return true;
}

// Without `force` only the start point and the stations are brought into line, and the result is
// empty. With it, kinks are turned out as well, and each turn made is reported.
std::vector<TangentCorrection> AlignmentTY::MakeTangential(bool force)
{
    CoordGeomType* first = geometry.GetElementAt(0);
    if (first && start.plan().IsDefined() && !samePosition(start.plan(), first->getStart().plan()))
        first->UpdateStart(start, 0.0);
    // Must come before the loop, because the corrections report the elements' stations.
    geometry.restation(startStation());

    std::vector<TangentCorrection> corrections;
    // The order matters: each kink is measured against a previous element that has already been
    // corrected.
    for (std::size_t index = 1; force && index < geometry.GetElementCount(); ++index) {
        const CoordGeomType& previous = *geometry.GetElementAt(index - 1);
        const CoordGeomType& element = *geometry.GetElementAt(index);
        // Two lines that meet at an angle form an intended corner, which is kept. A curve that
        // starts 2 degrees off the end direction of the line before it is turned by those 2
        // degrees.
        const bool isCorner = element.kind() == GeometryKind::Line && previous.kind() == GeometryKind::Line;
        const double kink = difazm(element.getDirStart(), previous.getDirEnd());
        if (isCorner || element.kind() == GeometryKind::Chain || DblEqual(kink, 0.0, kTangentTolerance))
            continue;
        if (RotateElementsFrom(index, kink))
            corrections.push_back({element.kind(), element.staStart, kink});
    }
    return corrections;
}

// Moves the alignment without turning it, and renumbers it from the new station. Undefined input
// is refused before anything changes.
bool AlignmentTY::MoveStart(double newStartStation, Coord2 position)
{
    if (!defined(newStartStation) || !position.IsDefined())
        return false;
    // Comes before `staStart` is set, since the shift is the difference from the old start. Moving
    // the start from 100 to 250 takes an equation at 180 to 330.
    shiftStations(newStartStation - startStation());
    staStart = newStartStation;
    // A start that has moved no longer lies at the point it referred to, so the reference is
    // dropped.
    if (!samePosition(start.plan(), position))
        start.pntRef.clear();
    start.SetCoords(withElevation(position, start.elev));
    geometry.rechain(0, start, 0.0);
    geometry.restation(staStart);
    return true;
}

// Leaves the start station and the elements' own stations alone; MoveStart sets those itself, and
// calling this by itself would put them out of step with the rest.
void AlignmentTY::shiftStations(double delta)
{
    staequation.shift(delta);
    for (Profile& profile : profiles | std::views::values)
        profile.shiftStations(delta);
    for (CrossSectTY& section : crossSects.sections)
        shiftStation(section.sta, delta);
    // Superelevation is held as raw XML, so its stations are changed in the text.
    for (XmlElement& element : m_superelevation.elements)
        shiftSuperelevation(element, delta);
}

AlignmentTY AlignmentTY::read(const XmlElement& element)
{
    AlignmentTY alignment;
    alignment.readElement(element, false);
    return alignment;
}

// Adds a further XML element to an alignment already read; its geometry is set aside instead of
// replacing the first.
void AlignmentTY::readMore(const XmlElement& element)
{
    readElement(element, true);
}

void AlignmentTY::readElement(const XmlElement& element, bool again)
{
    readCommon(element);
    readAttribute(element.attributes, "staStart", staStart);
    readAttribute(element.attributes, "oID", oID);
    start.readChild(element, "Start");
    m_superelevation.keep(element, "Superelevation");

    // Geometry of a further element of this name follows the geometry read before.
    for (const XmlElement& child : element.children) {
        // The comparison is by address, so only the first CoordGeom of the first element becomes
        // the geometry used in calculations. Others are kept to be written out again.
        if (!again && &child == element.child("CoordGeom"))
            geometry = CoordGeomTY::read(child);
        else if (child.is("CoordGeom"))
            m_furtherGeometry.push_back(CoordGeomTY::read(child));
        else if (child.is("StaEquation"))
            staequation.read(child);
        else if (child.is("Profile"))
            profiles[child.attributes.value("name", CLoadStr(Text::DefaultProfileName))].read(child);
        else if (child.is("CrossSects"))
            crossSects.read(child);
    }
}

void AlignmentTY::resolvePoints(const PointLookup& findPoint)
{
    start.resolve(findPoint);
    geometry.resolvePoints(findPoint);
}

void AlignmentTY::toXml(XmlWriter& out) const
{
    out.start("Alignment");
    writeAttribute(out, "name", name);
    // Computed from the geometry at the time of writing, so it follows any edit.
    writeAttribute(out, "length", getCoordGeomLength());
    writeAttribute(out, "staStart", staStart);
    writeAttribute(out, "desc", desc);
    writeAttribute(out, "oID", oID);
    writeAttribute(out, "state", state);

    start.toXml(out, "Start");
    // The main geometry has to precede the further ones, because reading takes the first CoordGeom
    // as the main one.
    geometry.toXml(out);
    for (const CoordGeomTY& further : m_furtherGeometry)
        further.toXml(out);
    staequation.toXml(out);
    for (const Profile& profile : profiles | std::views::values)
        profile.toXml(out);
    crossSects.toXml(out);
    m_superelevation.toXml(out);
    writeEnd(out);
}
