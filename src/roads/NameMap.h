#pragma once

#include <QString>

#include <map>

/// Road objects by name. They are listed and written in the order of their keys, and a pointer to one stays
/// good until it is erased.
template <typename Element>
using NameMap = std::map<QString, Element>;

/// `name`, or "name (2)" and so on when that is taken.
template <typename Element>
[[nodiscard]] QString freeKey(const NameMap<Element>& map, const QString& name)
{
    QString key = name;
    for (int number = 2; map.contains(key); ++number)
        key = QStringLiteral("%1 (%2)").arg(name, QString::number(number));
    return key;
}

/// Files `element` under `name`, or as "name (2)" and so on when that is taken: a file that uses a name twice
/// loses nothing.
template <typename Element>
Element& insertUnderFreeKey(NameMap<Element>& map, const QString& name, Element element)
{
    return map.emplace(freeKey(map, name), std::move(element)).first->second;
}

/// The element under that key, or null.
template <typename Map>
[[nodiscard]] auto* findByName(Map& map, const QString& name)
{
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}
