/*
 * Gathers the roads of a LandXML document, finds them by name across their groups and writes them
 * out again. `read` files each element as it comes, and `resolvePoints` then passes the point
 * lookup on to the alignments. Grade surfaces refer to their alignment by name, which
 * `FindAlignment` looks up at each use, so moving an alignment or building a section from a
 * surface goes through here.
 */
#include "roads/RoadDesign.h"

#include <ranges>

namespace {

// The caller gives `Alignment` as const or not to suit the groups. The pointers come in the order
// of the group keys, then of the alignment keys.
template <typename Alignment, typename Groups>
std::vector<Alignment*> alignmentsOf(Groups& groups)
{
    std::vector<Alignment*> all;
    for (auto& group : groups | std::views::values) {
        for (Alignment& alignment : group.alignments | std::views::values)
            all.push_back(&alignment);
    }
    return all;
}

// Groups are tried in the order of their keys: when "A" and "B" both hold "Main", the one in "A"
// is found.
template <typename Alignment, typename Groups>
Alignment* alignmentNamed(Groups& groups, const QString& name)
{
    for (auto& group : groups | std::views::values) {
        if (Alignment* found = findByName(group.alignments, name))
            return found;
    }
    return nullptr;
}

// May run on a group that is already filled, since `read` picks the group by its name; the further
// alignments then join those it has.
void readGroup(Alignments& group, const XmlElement& element)
{
    group.readCommon(element);
    for (const XmlElement& child : element.children) {
        if (!child.is("Alignment"))
            continue;
        // One alignment to a name in a group: a further element of that name adds to it.
        const QString name = child.attributes.value("name");
        if (AlignmentTY* known = findByName(group.alignments, name))
            known->readMore(child);
        else
            group.alignments.emplace(name, AlignmentTY::read(child));
    }
}

} // namespace

bool RoadDesign::reads(const QString& elementName)
{
    // An element with nothing but the name, so that names are compared just as in `read`.
    const XmlElement element{elementName};
    return element.is("Alignments") || element.is("Roadways") || element.is("GradeModel");
}

void RoadDesign::read(const XmlElement& element)
{
    if (element.is("Alignments"))
        readGroup(alignmentGroups[element.attributes.value("name")], element);
    else if (element.is("GradeModel"))
        gradeModels.push_back(GradeModelTY::read(element));
    else if (element.is("Roadways"))
        m_roadways.elements.push_back(element);
}

void RoadDesign::resolvePoints(const PointLookup& findPoint)
{
    for (AlignmentTY* alignment : allAlignments())
        alignment->resolvePoints(findPoint);
}

void RoadDesign::writeAlignments(XmlWriter& out) const
{
    for (const Alignments& group : alignmentGroups | std::views::values) {
        group.writeStart(out, "Alignments");
        for (const AlignmentTY& alignment : group.alignments | std::views::values)
            alignment.toXml(out);
        group.writeEnd(out);
    }
    m_roadways.toXml(out);
}

void RoadDesign::writeGradeModels(XmlWriter& out) const
{
    for (const GradeModelTY& model : gradeModels)
        model.toXml(out);
}

AlignmentTY* RoadDesign::FindAlignment(const QString& name)
{
    return alignmentNamed<AlignmentTY>(alignmentGroups, name);
}

const AlignmentTY* RoadDesign::FindAlignment(const QString& name) const
{
    return alignmentNamed<const AlignmentTY>(alignmentGroups, name);
}

std::vector<AlignmentTY*> RoadDesign::allAlignments()
{
    return alignmentsOf<AlignmentTY>(alignmentGroups);
}

std::vector<const AlignmentTY*> RoadDesign::allAlignments() const
{
    return alignmentsOf<const AlignmentTY>(alignmentGroups);
}

AlignmentTY* RoadDesign::AttachToGroup(const QString& groupName, const QString& name)
{
    // Must come before the group is indexed, which makes a missing one: a name that is taken then
    // leaves no empty group behind.
    if (FindAlignment(name))
        return nullptr;
    Alignments& group = alignmentGroups[groupName];
    group.name = groupName;
    AlignmentTY& alignment = group.alignments[name];
    alignment.name = name;
    return &alignment;
}

bool RoadDesign::MoveStart(AlignmentTY& alignment, double newStartStation, Coord2 position)
{
    // Kept before the move replaces it. A start moved from 100 to 250 shifts the templates by 150.
    const double oldStartStation = alignment.startStation();
    if (!alignment.MoveStart(newStartStation, position))
        return false;
    for (GradeModelTY& model : gradeModels) {
        for (GradeSurfaceTY& surface : model.surfaces | std::views::values) {
            // Compares the alignment itself, not its name: a surface that refers to "Main" follows
            // the first "Main" found, and stays put when one of that name in a later group moves.
            if (FindAlignment(surface.alignmentRef) == &alignment)
                surface.shiftStations(newStartStation - oldStartStation);
        }
    }
    return true;
}

std::optional<CrossSectTY> RoadDesign::BuildCrossSection(const GradeSurfaceTY& surface, double station,
                                                         bool addToAlignment)
{
    AlignmentTY* alignment = FindAlignment(surface.alignmentRef);
    if (!alignment)
        return std::nullopt;
    auto section = surface.BuildCrossSection(*alignment, station);
    // The alignment gets a copy. Where it has a section at the station already, that one stays and
    // the newly built one is still returned.
    if (section && addToAlignment && !alignment->crossSects.FindAtStation(station))
        alignment->crossSects.sections.push_back(*section);
    return section;
}
