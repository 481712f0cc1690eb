/*
 * Reads, writes and shifts the vertical data of one alignment. Reading sorts child elements into
 * two maps by name, and writing walks those maps, with one attribute table serving both
 * directions.
 */
#include "roads/vertical/Profile.h"

#include "platform/landxml/Attribute.h"
#include "roads/StationRange.h"
#include "roads/texts.h"

#include <ranges>

namespace {

// Shared by `read` and `toXml`, so an attribute added here is both read and written.
constexpr std::tuple kAttributes{
    Attribute{"desc", &Profile::desc},
    Attribute{"name", &Profile::name},
    Attribute{"staStart", &Profile::staStart},
    Attribute{"state", &Profile::state},
};

ProfSurf readProfSurf(const XmlElement& element)
{
    ProfSurf surface;
    surface.readCommon(element);
    surface.lines = readPntLists(element);
    return surface;
}

template <typename Element>
void addNamed(NameMap<Element>& map, Element element, TextId defaultName)
{
    if (element.name.isEmpty())
        element.name = CLoadStr(defaultName);
    // The key has to be a copy, because the element is moved away in the same call, its name
    // included.
    const QString key = element.name;
    insertUnderFreeKey(map, key, std::move(element));
}

} // namespace

void Profile::shiftStations(double delta)
{
    shiftStation(staStart, delta);
    // Ground lines and PVIs take the same `delta` as the start, so they keep their distance from
    // it. Elevations are not touched.
    for (ProfSurf& surface : profSurfs | std::views::values) {
        for (SectionVertex& vertex : surface.lines | std::views::join)
            shiftStation(vertex.position, delta);
    }
    for (ProfAlignTY& design : profAligns | std::views::values) {
        for (PviElement& pvi : design.PVIElements)
            shiftStation(pvi.station, delta);
    }
}

void Profile::read(const XmlElement& element)
{
    readAttributes(element.attributes, *this, kAttributes);
    features.keep(element);
    // Children may come in any order; `toXml` writes the ground lines first regardless.
    for (const XmlElement& child : element.children) {
        if (child.is("ProfSurf"))
            addNamed(profSurfs, readProfSurf(child), Text::DefaultProfSurfName);
        else if (child.is("ProfAlign"))
            addNamed(profAligns, ProfAlignTY::read(child), Text::DefaultProfAlignName);
    }
}

void Profile::toXml(XmlWriter& out) const
{
    startElement(out, "Profile", *this, kAttributes);
    for (const ProfSurf& surface : profSurfs | std::views::values) {
        surface.writeStart(out, "ProfSurf");
        writePntLists(out, surface.lines);
        surface.writeEnd(out);
    }
    for (const ProfAlignTY& design : profAligns | std::views::values)
        design.toXml(out);
    writeEnd(out);
}
