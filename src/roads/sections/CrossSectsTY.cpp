/*
 * Holds the cross sections of an alignment in file order and finds them by station or by surface
 * label. Because nothing sorts them, the neighbour searches look at every section. What the
 * searches return are pointers into the collection, valid only as long as the sections and their
 * surfaces stay in place.
 */
#include "roads/sections/CrossSectsTY.h"

#include "platform/landxml/Attribute.h"

#include <algorithm>

namespace {

constexpr std::tuple kAttributes{
    Attribute{"calcMethod", &CrossSectsTY::calcMethod},
    Attribute{"curveCorrection", &CrossSectsTY::curveCorrection},
    Attribute{"swellFactor", &CrossSectsTY::swellFactor},
    Attribute{"shrinkFactor", &CrossSectsTY::shrinkFactor},
};

/// The nearest section in a direction along the road: +1 ahead, -1 back.
const CrossSectTY* nearestBeyond(const std::deque<CrossSectTY>& sections, double station, double direction)
{
    const CrossSectTY* nearest = nullptr;
    for (const CrossSectTY& section : sections) {
        // The factor lets one test serve both ways. Back from 100 among 60, 80 and 120, 60 is
        // taken first, 80 replaces it as nearer, and 120 is on the wrong side. A section at the
        // station itself gives 0 and is passed over.
        if (defined(section.sta) && (section.sta - station) * direction > 0.0 &&
            (!nearest || (section.sta - nearest->sta) * direction < 0.0))
            nearest = &section;
    }
    return nearest;
}

} // namespace

const CrossSectTY* CrossSectsTY::FindAtStation(double station) const
{
    const auto found = std::ranges::find(sections, station, &CrossSectTY::sta);
    return found == sections.end() ? nullptr : &*found;
}

const CrossSectTY* CrossSectsTY::FindNextAfter(double station) const
{
    return nearestBeyond(sections, station, 1.0);
}

const CrossSectTY* CrossSectsTY::FindPreviousBefore(double station) const
{
    return nearestBeyond(sections, station, -1.0);
}

QStringList CrossSectsTY::CollectCrossSectSurfNames() const
{
    QStringList labels;
    for (const CrossSectTY& section : sections) {
        for (const CrossSectSurfTY& surface : section.surfaces)
            labels.append(surface.label());
    }
    // Keeps the first of equal labels, and so the order of appearance.
    labels.removeDuplicates();
    return labels;
}

std::vector<CrossSectChoice> CrossSectsTY::choices(const QString& label) const
{
    std::vector<CrossSectChoice> found;
    for (const CrossSectTY& section : sections) {
        // front() needs at least one surface.
        if (section.surfaces.empty())
            continue;
        if (const auto* surface =
                label.isEmpty() ? &section.surfaces.front() : section.FindSurfaceByLabel(label))
            found.push_back({&section, surface});
    }
    return found;
}

void CrossSectsTY::read(const XmlElement& element)
{
    readCommon(element);
    readAttributes(element.attributes, *this, kAttributes);
    for (const XmlElement& child : element.children) {
        // Sections add up over several calls, while an attribute that a later element gives
        // replaces the earlier value.
        if (child.is("CrossSect"))
            sections.push_back(CrossSectTY::read(child));
    }
}

void CrossSectsTY::toXml(XmlWriter& out) const
{
    if (sections.empty())
        return;
    writeStart(out, "CrossSects");
    writeAttributes(out, *this, kAttributes);
    for (const CrossSectTY& section : sections)
        section.toXml(out);
    writeEnd(out);
}
