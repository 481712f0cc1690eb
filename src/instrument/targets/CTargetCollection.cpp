/*
 * Holds the list of measuring targets, merges stored or user-made targets into it, and writes it
 * to and reads it from XML. A fresh or loaded list starts with the built-in targets, and each
 * stored one then goes through AddTarget, which finds its twin or appends it. An entry carries an
 * id beside its target; copying a list copies the ids, and positionOf compares them to follow a
 * target into an edited copy. The two current targets are kept as bare positions, so removing an
 * entry has to move them as well.
 */
#include "instrument/targets/CTargetCollection.h"

#include "instrument/targets/DefaultTargets.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "ui/settings/XmlHandle.h"

#include <algorithm>

namespace {

constexpr int kStoredDecimals = 6;
constexpr TargetSide kSides[] = {TargetSide::Foresight, TargetSide::Backsight};

// One count serves all collections, so two lists share an id only when one was copied from the
// other or took the id over, as in withDefaultsRestored.
int newId()
{
    static int last = 0;
    return ++last;
}

/// A number that names no value of the enumeration leaves `value` alone.
template <typename Enum>
void takeUpTo(Enum last, int number, Enum& value)
{
    // The enumeration has to run from 0 to last without gaps; an enumerator added behind it is
    // refused until the callers name the new last one.
    if (number >= 0 && number <= static_cast<int>(last))
        value = static_cast<Enum>(number);
}

template <typename Enum>
void readUpTo(Enum last, XmlHandle element, const QString& name, Enum& value)
{
    if (int number = 0; element.GetIntElement(name, number))
        takeUpTo(last, number, value);
}

void readValues(XmlHandle element, CTarget& target)
{
    int family = 0;
    element.GetIntAttribute(u"Manufacturer"_s, family);
    takeUpTo(TargetFamily::Pellam, family, target.Manufacturer);
    readUpTo(TargetType::Tape, element, u"Type"_s, target.Type);
    element.GetDoubleElement(u"Height"_s, target.Height);
    readUpTo(TargetIcon::MiniZero, element, u"Icon"_s, target.Icon);
    element.GetIntElement(u"Define"_s, target.Define);
    element.GetIntElement(u"EdmMode"_s, target.EdmMode);
}

/// Files without a version name the type, and mark built-in targets, which are skipped.
bool readOlderValues(XmlHandle element, CTarget& target)
{
    int builtIn = 0;
    element.GetIntAttribute(u"IsLeica"_s, builtIn);
    // Lower case lets RL and rl match; any other text keeps the type that CTarget starts with.
    const QString type = element.childText(u"Type"_s).value_or(QString()).toLower();
    if (type == u"rl" || type == u"tape")
        target.Type = type == u"rl" ? TargetType::Reflectorless : TargetType::Tape;
    return builtIn <= 0;
}

std::optional<CTarget> readTarget(XmlHandle element, double version)
{
    CTarget target;
    if (!target.SetName(element.attribute(u"Name"_s).value_or(QString())))
        return std::nullopt;
    if (version > 0)
        readValues(element, target);
    else if (!readOlderValues(element, target))
        return std::nullopt;
    element.GetDoubleElement(u"PrismConstant"_s, target.PrismConstant);
    // The older name of the picture wins.
    readUpTo(TargetIcon::MiniZero, element, u"PrismDefine"_s, target.Icon);
    return target;
}

} // namespace

CTargetCollection::CTargetCollection()
{
    AddDefaultTargets();
}

// Letter case is ignored here but counts in AddTarget, so a list can hold both "Mini" and "mini"
// of one family; this gives the earlier one.
std::optional<int> CTargetCollection::FindTarget(const QString& name, TargetFamily family) const
{
    for (int index = 0; index < GetCount(); ++index) {
        const CTarget& target = GetTarget(index);
        if (target.Manufacturer == family && target.Name.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return std::nullopt;
}

QStringList CTargetCollection::names() const
{
    QStringList all;
    for (const Entry& entry : m_entries)
        all.append(entry.target.Name);
    return all;
}

std::vector<int> CTargetCollection::indicesFor(TargetFamily family) const
{
    std::vector<int> indices;
    for (int index = 0; index < GetCount(); ++index) {
        if (GetTarget(index).suits(family))
            indices.push_back(index);
    }
    return indices;
}

std::optional<int> CTargetCollection::GetVisibleTargetIndex(int n, TargetFamily family) const
{
    for (int index = 0; index < GetCount(); ++index) {
        const CTarget& target = GetTarget(index);
        const bool general =
            target.Icon == TargetIcon::UserDefined && target.Manufacturer != TargetFamily::Tps1100;
        // n counts down only on a match, because && stops before it otherwise. With just the
        // built-in targets, n = 2 for the family of "Mini(JP)" passes the prisms at 24 and 25 and
        // gives 26.
        if ((target.Manufacturer == family || general) && n-- == 0)
            return index;
    }
    return std::nullopt;
}

// Gives 0 when no target suits the family, so the result itself need not suit it.
int CTargetCollection::GetFirstTargetIndex(TargetFamily family) const
{
    const std::vector<int> indices = indicesFor(family);
    return indices.empty() ? 0 : indices.front();
}

void CTargetCollection::SyncTargetsToFamily(TargetFamily family)
{
    for (const TargetSide side : kSides) {
        if (!GetCurrentTarget(side).suits(family))
            setCurrentIndex(side, GetFirstTargetIndex(family));
    }
}

int CTargetCollection::AddTarget(const CTarget& target)
{
    const auto found = std::ranges::find_if(m_entries, [&target](const Entry& entry) {
        return entry.target.Manufacturer == target.Manufacturer && entry.target.Name == target.Name;
    });
    if (found == m_entries.end()) {
        m_entries.push_back({target, newId()});
        return GetCount() - 1;
    }
    // The entry keeps its id and place either way. Without a whole merge only the height and the
    // EDM mode are taken over; a differing type, icon or constant is dropped.
    if (mergesWhole(found->target))
        found->target = target;
    found->target.Height = target.Height;
    found->target.EdmMode = target.EdmMode;
    return static_cast<int>(found - m_entries.begin());
}

bool CTargetCollection::SetTargetAt(const CTarget& target, int index)
{
    // validIndex turns an outside index into 0, so the two differ just when the index is outside:
    // -1 becomes 0 and is refused.
    if (index != validIndex(index))
        return false;
    GetTarget(index) = target;
    return true;
}

bool CTargetCollection::removeTarget(int index, TargetFamily family)
{
    // Refusing the last entry keeps the list from becoming empty, since validIndex falls back to
    // position 0.
    if (index != validIndex(index) || GetTarget(index).IsProtected() || GetCount() == 1)
        return false;
    // Copied before the erase, because the copy still knows which ids the current positions meant.
    // With 5 current and 3 erased, the id is found again at 4.
    const CTargetCollection earlier = *this;
    m_entries.erase(m_entries.begin() + index);
    for (const TargetSide side : kSides)
        setCurrentIndex(
            side, positionOf(earlier, earlier.currentIndex(side)).value_or(GetFirstTargetIndex(family)));
    return true;
}

std::optional<int> CTargetCollection::positionOf(const CTargetCollection& earlier, int index) const
{
    const auto found =
        std::ranges::find(m_entries, earlier.m_entries[earlier.validIndex(index)].id, &Entry::id);
    return found == m_entries.end() ? std::nullopt
                                    : std::optional(static_cast<int>(found - m_entries.begin()));
}

CTargetCollection CTargetCollection::withDefaultsRestored() const
{
    CTargetCollection restored;
    for (const Entry& entry : m_entries) {
        // A built-in target merges into its fresh twin, and a renamed one is appended; handing the
        // old id over lets positionOf find both below.
        const int index = restored.AddTarget(entry.target);
        restored.m_entries[index].id = entry.id;
    }
    for (const TargetSide side : kSides)
        restored.setCurrentIndex(side, restored.positionOf(*this, currentIndex(side)).value_or(0));
    return restored;
}

void CTargetCollection::Save(XmlHandle section) const
{
    for (const Entry& entry : m_entries) {
        const CTarget& target = entry.target;
        const XmlHandle element = section.AddElement(u"Target"_s);
        element.SetStringAttribute(u"Name"_s, target.Name);
        // Enumerations are stored as numbers, so renumbering them would change what existing files
        // mean.
        element.SetIntAttribute(u"Manufacturer"_s, static_cast<int>(target.Manufacturer));
        element.AddIntElement(u"Type"_s, static_cast<int>(target.Type));
        element.AddTextElement(u"Height"_s, formatFixed(target.Height, kStoredDecimals));
        element.AddTextElement(u"PrismConstant"_s, formatFixed(target.PrismConstant, kStoredDecimals));
        element.AddIntElement(u"Icon"_s, static_cast<int>(target.Icon));
        element.AddIntElement(u"Define"_s, target.Define);
        element.AddIntElement(u"EdmMode"_s, target.EdmMode);
    }
}

void CTargetCollection::Load(XmlHandle section, double version)
{
    // The defaults come first so that stored built-in targets merge in their places. All entries
    // get new ids, so positionOf finds none of the targets held before.
    m_entries.clear();
    AddDefaultTargets();
    for (const XmlHandle element : section.children(u"Target"_s)) {
        if (const auto target = readTarget(element, version))
            AddTarget(*target);
    }
}

bool CTargetCollection::mergesWhole(const CTarget& existing) const
{
    switch (existing.Manufacturer) {
    case TargetFamily::Generic:
    case TargetFamily::Pellam: return true;
    // Looks for the name in GeoCom. Among the built-in targets "Reflectorless" is in both families
    // and takes only height and EDM mode, while "Reflective Tape" has no GeoCom twin and is
    // replaced whole.
    case TargetFamily::Gsi: return !FindTarget(existing.Name, TargetFamily::GeoCom);
    default: return existing.isNumberedUserPrism();
    }
}

void CTargetCollection::AddDefaultTargets()
{
    for (const CTarget& target : defaultTargets())
        m_entries.push_back({target, newId()});
}
