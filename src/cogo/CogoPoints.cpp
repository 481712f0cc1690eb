/*
 * Looks up project points by name and returns them as copies, with takePointField adding the
 * message and clearing that a form field needs.
 */
#include "cogo/CogoPoints.h"

#include "cogo/texts.h"
#include "model/points/CSvPnts.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CPrompt.h"

std::optional<Pnt> projectPoint(const QString& name)
{
    const CSvPnts* store = CSvPnts::find();
    const CgPoint* point = store && !name.isEmpty() ? store->GetPoint(name) : nullptr;
    // A missing store, an empty name and an unknown name all end here, so callers can't tell them
    // apart.
    if (!point)
        return std::nullopt;
    Pnt found = point->getPnt();
    found.name = point->name;
    return found;
}

std::optional<Pnt> takePointField(CEditEx& field, const Caption& title)
{
    const QString name = field.text().trimmed();
    if (name.isEmpty())
        return std::nullopt;
    std::optional<Pnt> point = projectPoint(name);
    if (!point) {
        Prompt::message(title, CLoadStr(Text::CogoNoSuchPoint).arg(name));
        field.clear();
    }
    return point;
}
