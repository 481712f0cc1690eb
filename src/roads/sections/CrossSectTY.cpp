/*
 * Reads, writes and searches one cross section, whose surfaces each hold one or more lines of
 * offset and elevation. Searches go through surfaces and lines in stored order, and the first
 * match wins. Surfaces are found by their label, which is put together on each call from name and
 * description.
 */
#include "roads/sections/CrossSectTY.h"

#include "platform/geometry/Tolerance.h"
#include "platform/landxml/Attribute.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::tuple kAttributes{
    Attribute{"sta", &CrossSectTY::sta},
    Attribute{"angleSkew", &CrossSectTY::angleSkew},
    Attribute{"areaCut", &CrossSectTY::areaCut},
    Attribute{"areaFill", &CrossSectTY::areaFill},
    Attribute{"centroidCut", &CrossSectTY::centroidCut},
    Attribute{"centroidFill", &CrossSectTY::centroidFill},
    Attribute{"desc", &CrossSectTY::desc},
    Attribute{"name", &CrossSectTY::name},
    Attribute{"sectType", &CrossSectTY::sectType},
    Attribute{"volumeCut", &CrossSectTY::volumeCut},
    Attribute{"volumeFill", &CrossSectTY::volumeFill},
};

} // namespace

QString CrossSectSurfTY::label() const
{
    return desc.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, desc);
}

std::optional<SectionVertex> CrossSectSurfTY::getOffsetElevAt(std::size_t index) const
{
    for (const PntList2D& line : lines) {
        if (index < line.size())
            return line[index];
        // Makes the index relative to the next line: with lines of 4 and 3 vertices, index 5
        // becomes 1 in the second.
        index -= line.size();
    }
    return std::nullopt;
}

std::optional<double> CrossSectSurfTY::elevationAt(double offset) const
{
    for (const PntList2D& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const SectionVertex& to = line[i];
            // The first vertex is paired with itself. The product below is then a square and never
            // negative, so only the equality test can match it.
            const SectionVertex& from = line[i > 0 ? i - 1 : 0];
            // Negative only when the offset lies strictly between the two, whichever way the line
            // runs. A vertical step never passes, which also keeps the division from having a zero
            // divisor. From -5 at 100 to 5 at 102, offset 0 gives -25, a fraction of 0.5 and
            // elevation 101.
            if ((offset - from.position) * (offset - to.position) < 0.0)
                return std::lerp(from.elevation, to.elevation,
                                 (offset - from.position) / (to.position - from.position));
            // At a vertical step the vertex that comes first in the line decides.
            if (DblEqual(offset, to.position))
                return to.elevation;
        }
    }
    return std::nullopt;
}

const CrossSectSurfTY* CrossSectTY::FindSurfaceByLabel(const QString& label) const
{
    const auto found = std::ranges::find(surfaces, label, &CrossSectSurfTY::label);
    return found == surfaces.end() ? nullptr : &*found;
}

CrossSectTY CrossSectTY::read(const XmlElement& element)
{
    CrossSectTY section;
    readAttributes(element.attributes, section, kAttributes);
    for (const XmlElement& child : element.children) {
        if (!child.is("CrossSectSurf"))
            continue;
        // The reference holds only until the next surface is added, since the vector may then move
        // its elements.
        CrossSectSurfTY& surface = section.surfaces.emplace_back();
        surface.readCommon(child);
        surface.lines = readPntLists(child);
    }
    section.features.keep(element, "DesignCrossSectSurf");
    section.features.keep(element);
    return section;
}

void CrossSectTY::toXml(XmlWriter& out) const
{
    startElement(out, "CrossSect", *this, kAttributes);
    for (const CrossSectSurfTY& surface : surfaces) {
        surface.writeStart(out, "CrossSectSurf");
        writePntLists(out, surface.lines);
        surface.writeEnd(out);
    }
    writeEnd(out);
}
