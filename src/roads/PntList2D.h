#pragma once

#include <vector>

class XmlWriter;
struct XmlElement;

/// A vertex of a line in a vertical plane.
struct SectionVertex {
    double position; ///< The offset in a cross section, the station in a profile.
    double elevation;
};

using PntList2D = std::vector<SectionVertex>;

/// The "PntList2D" children of an element. A number without a partner is dropped.
[[nodiscard]] std::vector<PntList2D> readPntLists(const XmlElement& parent);
void writePntLists(XmlWriter& out, const std::vector<PntList2D>& lists);
