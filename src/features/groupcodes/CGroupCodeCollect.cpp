/*
 * Manages an ordered list of named groups together with the index of the current one. AddGroup is
 * the one way in, and it keeps the names trimmed, valid and unique in any letter case, which lets
 * FindGroup stop at its first match. Adding and removing also move the current index, so that it
 * is either kNoIndex or the index of an existing group.
 */
#include "features/groupcodes/CGroupCodeCollect.h"

#include "features/groupcodes/texts.h"
#include "platform/base/Strings.h"

#include <algorithm>

namespace {

Status ValidateGroupName(const QString& name)
{
    // A name has to pass all three checks, and the first that fails decides the message. The
    // doubled backslash in the literal stands for a single forbidden character.
    const QString forbidden = u",.*?\\/:;\"'<>|!()&%"_s;
    if (name.isEmpty())
        return Status::failure(CLoadStr(Text::GroupNameEmpty));
    if (name.size() > CGroupCodeGroup::kLongestText)
        return Status::failure(CLoadStr(Text::GroupNameTooLong).arg(CGroupCodeGroup::kLongestText));
    if (std::ranges::any_of(name, [&](QChar character) { return forbidden.contains(character); }))
        return Status::failure(CLoadStr(Text::GroupNameForbidden).arg(forbidden));
    return Status::ok();
}

struct BuiltInCode {
    const char* code;
    LineState lineState = LineState::None;
};

struct BuiltInGroup {
    const char* name;
    CodePattern pattern;
    bool showPanel;
    std::vector<BuiltInCode> codes;
};

std::vector<BuiltInGroup> builtInGroups()
{
    constexpr LineState line = LineState::Line;
    // clang-format off
    return {
        {"Road-2Lane", CodePattern::BounceForward, false,
         {{"E/ASPH", line}, {"FL", line}, {"C/L", line}, {"FL", line}, {"E/ASPH", line}}},
        {"Road-4Lane", CodePattern::BounceForward, false,
         {{"E/ASPH", line}, {"FL", line}, {"LL", line}, {"C/L", line}, {"LL", line}, {"FL", line},
          {"E/ASPH", line}}},
        {"Structures", CodePattern::Stay, true,
         {{"HOUSE", line}, {"DECK", line}, {"O/HANG"}, {"EAVE"}, {"PEAK"}, {"GARAGE", line}, {"OUTBLDG", line},
          {"B/WALL", line}, {"T/WALL", line}, {"CHLFENCE", line}, {"WOODFENCE", line}, {"FP"}}},
        {"Utilities", CodePattern::Stay, true,
         {{"U/POLE"}, {"ANCHOR"}, {"LAMP"}, {"SIGN"}, {"CB"}, {"DMH"}, {"SMH"}, {"MH"}, {"HYDRANT"},
          {"W/METER"}, {"W/VALVE"}, {"G/VALVE"}}},
    };
    // clang-format on
}

} // namespace

CGroupCodeCollect CGroupCodeCollect::BuildDefaultGroupCodes()
{
    CGroupCodeCollect collection;
    for (const BuiltInGroup& builtIn : builtInGroups()) {
        CGroupCodeGroup group;
        group.pattern = builtIn.pattern;
        group.showPanel = builtIn.showPanel;
        for (const BuiltInCode& code : builtIn.codes)
            static_cast<void>(group.AddItem(QString::fromLatin1(code.code), code.lineState));
        // Each group added becomes the current one, so the last of the built-in groups is current
        // in the result.
        static_cast<void>(collection.AddGroup(QString::fromLatin1(builtIn.name), group));
    }
    return collection;
}

std::optional<int> CGroupCodeCollect::FindGroup(const QString& name) const
{
    for (int index = 0; index < count(); ++index) {
        if (m_groups[index].name.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return std::nullopt;
}

void CGroupCodeCollect::SetCurrentIndex(int index)
{
    if (index >= kNoIndex && index < count())
        m_current = index;
}

Status CGroupCodeCollect::AddGroup(const QString& name, CGroupCodeGroup model)
{
    // Trimming comes before the checks, so " Roads " clashes with "roads", and a name of blanks is
    // refused as empty. A refused group leaves the list and the current index as they were.
    model.name = name.trimmed();
    if (FindGroup(model.name))
        return Status::failure(CLoadStr(Text::GroupNameTaken));
    if (const Status valid = ValidateGroupName(model.name); !valid)
        return valid;
    m_groups.push_back(std::move(model));
    m_current = count() - 1;
    return Status::ok();
}

void CGroupCodeCollect::RemoveGroupAt(int index)
{
    if (index < 0 || index >= count())
        return;
    m_groups.erase(m_groups.begin() + index);
    // With three groups and the last current, removing the first moves the index from 2 to 1, so
    // the same group stays current. Removing the last one also gives 1, the group before it.
    // Removing the only group takes the index from 0 to -1, which means none.
    if (index < m_current || m_current == count())
        --m_current;
}

bool CGroupCodeCollect::RemoveGroupByName(const QString& name)
{
    const std::optional<int> index = FindGroup(name);
    if (index)
        RemoveGroupAt(*index);
    return index.has_value();
}

bool CGroupCodeCollect::releaseFigure(int figure)
{
    bool held = false;
    // The |= calls every group even after one has reported the figure; a short-circuiting || would
    // leave it held in later groups.
    for (CGroupCodeGroup& group : m_groups)
        held |= group.releaseFigure(figure);
    return held;
}

CGroupCodeCollect CGroupCodeCollect::unused() const
{
    // The changes go to a copy, so the codes in use keep their figures and current positions.
    CGroupCodeCollect copy = *this;
    for (CGroupCodeGroup& group : copy.m_groups) {
        group.releaseFigures();
        group.SetCurrentIndex(0);
    }
    return copy;
}
