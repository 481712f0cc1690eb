/*
 * Keeps the value of an attribute; several list entries can be selected at once, and the last of
 * them counts.
 */
#include "features/gis/GisFeature.h"

QString GisAttribute::selectedEntry() const
{
    QString chosen;
    for (const ListEntry& item : entries) {
        if (item.selected)
            chosen = item.text;
    }
    return chosen;
}

void GisAttribute::selectEntry(const QString& wanted)
{
    // A text that matches no entry leaves none selected.
    for (ListEntry& item : entries)
        item.selected = item.text == wanted;
}

void GisAttribute::resetToDefault()
{
    number = defaultNumber;
    text = defaultText;
    yes = defaultYes;
    for (ListEntry& item : entries)
        item.selected = item.isDefault;
}
