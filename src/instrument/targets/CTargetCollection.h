#pragma once

#include "instrument/targets/CTarget.h"

#include <optional>
#include <vector>

class XmlHandle;

enum class TargetSide { Foresight, Backsight };

/// The target list with its two current targets: the built-in targets of all families, then the user's.
///
/// A value: the driver holds the one in force (`T2::targets`); a dialog edits a copy and hands it to
/// `T2::replaceTargets`, which keeps every stored position on its target.
class CTargetCollection {
public:
    /// The built-in targets, the first one current for both sides.
    CTargetCollection();

    [[nodiscard]] int GetCount() const { return static_cast<int>(m_entries.size()); }
    /// An index outside the list gives the first target; the list is never empty.
    [[nodiscard]] const CTarget& GetTarget(int index) const { return m_entries[validIndex(index)].target; }
    [[nodiscard]] CTarget& GetTarget(int index) { return m_entries[validIndex(index)].target; }
    /// The first target of that family and name, in any letter case.
    [[nodiscard]] std::optional<int> FindTarget(const QString& name, TargetFamily family) const;
    [[nodiscard]] QStringList names() const;

    [[nodiscard]] int currentIndex(TargetSide side) const
    {
        return validIndex(side == TargetSide::Foresight ? m_foresight : m_backsight);
    }
    void setCurrentIndex(TargetSide side, int index)
    {
        (side == TargetSide::Foresight ? m_foresight : m_backsight) = index;
    }
    [[nodiscard]] const CTarget& GetCurrentTarget(TargetSide side) const
    {
        return GetTarget(currentIndex(side));
    }
    [[nodiscard]] CTarget& GetCurrentTarget(TargetSide side) { return GetTarget(currentIndex(side)); }

    /// The positions of the targets that the dialogs offer for a family.
    [[nodiscard]] std::vector<int> indicesFor(TargetFamily family) const;
    /// The position of the n-th target, from 0, that the key shortcuts count for a family.
    [[nodiscard]] std::optional<int> GetVisibleTargetIndex(int n, TargetFamily family) const;
    [[nodiscard]] int GetFirstTargetIndex(TargetFamily family) const;
    /// Moves a current target that does not suit the family to the family's first.
    void SyncTargetsToFamily(TargetFamily family);

    /// Appends the target, or merges it into the one of exactly that name and family; a built-in one takes
    /// only what the user may change. Gives its position.
    int AddTarget(const CTarget& target);
    /// False for an index outside the list.
    bool SetTargetAt(const CTarget& target, int index);
    /// The current targets stay the same targets; one that is deleted becomes the first of `family`. False
    /// for a protected target.
    bool removeTarget(int index, TargetFamily family);

    /// Where the target that `earlier` holds at `index` stands in this list, which was made from `earlier` by
    /// copying and editing. None when it was deleted.
    [[nodiscard]] std::optional<int> positionOf(const CTargetCollection& earlier, int index) const;
    /// The list as it will be after a restart: built-in targets that were deleted or renamed are back in
    /// their places.
    [[nodiscard]] CTargetCollection withDefaultsRestored() const;

    /// The section "TargetCollection". Loading leaves the current positions alone.
    void Save(XmlHandle section) const;
    void Load(XmlHandle section, double version);

private:
    struct Entry {
        CTarget target;
        int id; ///< follows the target through copies, renaming and deletions of others
    };

    [[nodiscard]] int validIndex(int index) const { return index >= 0 && index < GetCount() ? index : 0; }
    [[nodiscard]] bool mergesWhole(const CTarget& existing) const;
    void AddDefaultTargets();

    std::vector<Entry> m_entries;
    int m_foresight = 0;
    int m_backsight = 0;
};
