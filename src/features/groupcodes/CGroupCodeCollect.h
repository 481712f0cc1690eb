#pragma once

#include "features/groupcodes/CGroupCodeGroup.h"

#include <optional>

/// Named code groups, one of which is current. A plain value: editors work on a copy.
class CGroupCodeCollect {
public:
    static constexpr int kNoIndex = CGroupCodeGroup::kNoIndex;

    /// The groups that the program is delivered with.
    [[nodiscard]] static CGroupCodeCollect BuildDefaultGroupCodes();

    [[nodiscard]] const std::vector<CGroupCodeGroup>& groups() const { return m_groups; }
    [[nodiscard]] int count() const { return static_cast<int>(m_groups.size()); }
    /// Names match in any letter case.
    [[nodiscard]] std::optional<int> FindGroup(const QString& name) const;

    [[nodiscard]] int GetCurrentIndex() const { return m_current; }
    /// Takes kNoIndex or the index of a group, and ignores anything else.
    void SetCurrentIndex(int index);
    /// Null while none is current. The pointer holds until a group is added or removed.
    [[nodiscard]] CGroupCodeGroup* GetCurrentGroup()
    {
        return m_current < 0 ? nullptr : &m_groups[m_current];
    }

    /// Appends a group with the codes and settings of `model`, and makes it current. The name loses the
    /// blanks around it.
    Status AddGroup(const QString& name, CGroupCodeGroup model = {});
    /// In place of the current group, the one after it becomes current, or else the one before.
    void RemoveGroupAt(int index);
    /// Returns whether there was such a group.
    bool RemoveGroupByName(const QString& name);

    /// No code continues this figure any longer. Returns whether one did.
    bool releaseFigure(int figure);
    /// The groups as they stand outside a project: no code continues a figure, and each first code is
    /// current.
    [[nodiscard]] CGroupCodeCollect unused() const;

    bool operator==(const CGroupCodeCollect&) const = default;

private:
    std::vector<CGroupCodeGroup> m_groups;
    int m_current = kNoIndex;
};
