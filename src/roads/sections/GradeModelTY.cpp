/*
 * Reads a group of road templates into a map keyed by name and writes them back in the map's
 * order. Every template that is read gets a key of its own: a name already in use leads to another
 * free key instead of replacing the earlier template.
 */
#include "roads/sections/GradeModelTY.h"

#include "roads/texts.h"

#include <ranges>

namespace {

// Counts up from 1 to the first name not in use: with numbers 1 and 2 taken it returns the name
// with 3.
QString firstFreeDefaultName(const NameMap<GradeSurfaceTY>& surfaces)
{
    for (int number = 1;; ++number) {
        if (QString name = CLoadStr(Text::DefaultGradeSurfaceName).arg(number); !surfaces.contains(name))
            return name;
    }
}

} // namespace

GradeModelTY GradeModelTY::read(const XmlElement& element)
{
    GradeModelTY model;
    model.readCommon(element);
    for (const XmlElement& child : element.children) {
        if (!child.is("GradeSurface"))
            continue;
        GradeSurfaceTY surface = GradeSurfaceTY::read(child);
        // A copy of the name, since the surface that holds it is moved in the call below.
        if (const QString name = surface.name; !name.isEmpty()) {
            insertUnderFreeKey(model.surfaces, name, std::move(surface));
            continue;
        }
        // One without a name takes its model's, or a numbered one, and is shown and written back by it.
        surface.name =
            model.name.isEmpty() ? firstFreeDefaultName(model.surfaces) : freeKey(model.surfaces, model.name);
        model.surfaces.emplace(surface.name, std::move(surface));
    }
    return model;
}

void GradeModelTY::toXml(XmlWriter& out) const
{
    writeStart(out, "GradeModel");
    for (const GradeSurfaceTY& surface : surfaces | std::views::values)
        surface.toXml(out);
    writeEnd(out);
}
