#pragma once

#include "roads/AlignmentTY.h"
#include "roads/sections/GradeModelTY.h"

#include <list>

/// A named group of alignments.
struct Alignments : NamedElement {
    NameMap<AlignmentTY> alignments;
};

/// All the roads of one LandXML document. Pointers to what it holds stay good until that is erased.
class RoadDesign {
public:
    NameMap<Alignments> alignmentGroups;
    std::list<GradeModelTY> gradeModels;

    /// True for the elements that `read` takes: "Alignments", "Roadways" and "GradeModel", in any letter
    /// case.
    [[nodiscard]] static bool reads(const QString& elementName);
    /// Adds one such element with everything in it.
    void read(const XmlElement& element);
    /// Looks up the points that are referred to by name. Call it at the end of a file, which may list its
    /// points last. Chains keep the lookup.
    void resolvePoints(const PointLookup& findPoint);

    /// The alignment groups, then the roadways that refer to them.
    void writeAlignments(XmlWriter& out) const;
    void writeGradeModels(XmlWriter& out) const;

    /// The first alignment of that name in any group, or null.
    [[nodiscard]] AlignmentTY* FindAlignment(const QString& name);
    [[nodiscard]] const AlignmentTY* FindAlignment(const QString& name) const;
    /// Every alignment, group by group.
    [[nodiscard]] std::vector<AlignmentTY*> allAlignments();
    [[nodiscard]] std::vector<const AlignmentTY*> allAlignments() const;

    /// A new, empty alignment in a group, which is made when missing. Null when some alignment has that name
    /// already.
    AlignmentTY* AttachToGroup(const QString& groupName, const QString& name);

    /// `AlignmentTY::MoveStart`, with the zones of the alignment's templates shifted too.
    bool MoveStart(AlignmentTY& alignment, double newStartStation, Coord2 position);

    /// The template's section on the alignment that it names; nothing when there is no such alignment. With
    /// `addToAlignment` it also joins the alignment's cross sections, unless there is one at that station
    /// already.
    std::optional<CrossSectTY> BuildCrossSection(const GradeSurfaceTY& surface, double station,
                                                 bool addToAlignment);

private:
    FeatureCollection m_roadways; // carried from file to file
};
