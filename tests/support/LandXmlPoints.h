#pragma once

#include "model/landxml/LXDocTY.h"

#include <QStringList>

#include <ranges>

/// The names of every point of the document's point groups, sorted.
inline QStringList pointNamesOf(const LXDocTY& document)
{
    QStringList names;
    for (const CgPointsTY& group : document.pointGroups | std::views::values)
        for (const CgPoint* point : group.points())
            names << point->name;
    names.sort();
    return names;
}
