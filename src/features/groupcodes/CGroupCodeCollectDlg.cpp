/*
 * Lets the user edit a collection of code groups that the dialog holds by value. Most actions
 * follow one path: ApplyGroupSelection carries the combo box's choice into the collection, the
 * current group is changed, and Refresh rebuilds all controls from it. The collection is thus the
 * state that counts, and the controls only mirror it, apart from the bounce button, whose icon
 * also remembers a direction. Changes to the defaults go to GroupCodeDefaults at once and do not
 * wait for OK.
 */
#include "features/groupcodes/CGroupCodeCollectDlg.h"

#include "features/groupcodes/CGroupCodeEngine.h"
#include "features/groupcodes/CGroupCodeGroupDlg.h"
#include "features/groupcodes/CGroupCodeItemDlg.h"
#include "features/groupcodes/GroupCodeDefaults.h"
#include "features/groupcodes/icons.h"
#include "features/groupcodes/texts.h"
#include "model/dialogs/store/icons.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"

namespace {

// The values are the grid's column indexes, so their order has to match the five columns set in
// the constructor and the five cells of each row in Refresh.
enum Column { DeleteColumn, UpColumn, DownColumn, LineColumn, CodeColumn };

IconId lineIcon(LineState state)
{
    // There is no default case, so that a compiler can point out a newly added state that has no
    // icon here.
    switch (state) {
    case LineState::Line: return Icon::JoinByLine;
    case LineState::ArcPoint: return Icon::JoinByArc;
    case LineState::Spline: return Icon::JoinBySpline;
    case LineState::None: break;
    }
    return Icon::GroupNoLine;
}

/// The groups that a new group may copy: the project's, then the defaults.
std::vector<std::pair<QString, CGroupCodeGroup>> templateGroups()
{
    std::vector<std::pair<QString, CGroupCodeGroup>> templates;
    if (const CGroupCodeEngine* engine = CGroupCodeEngine::find()) {
        const CTYBaseDoc* project = CTYBaseDoc::find();
        // The project name or "Settings.xml" in brackets tells apart groups of the same name from
        // the two sources.
        const QString place = project ? project->projectName() : QString();
        for (const CGroupCodeGroup& group : engine->collection().groups())
            templates.emplace_back(u"%1 (%2)"_s.arg(group.name, place), group);
    }
    if (const GroupCodeDefaults* defaults = GroupCodeDefaults::find()) {
        // The copy needs a name of its own: groups() returns a reference into it, and a temporary
        // could be gone before the loop has run through the groups.
        const CGroupCodeCollect unused = defaults->collection().unused();
        for (const CGroupCodeGroup& group : unused.groups())
            templates.emplace_back(u"%1 (Settings.xml)"_s.arg(group.name), group);
    }
    return templates;
}

} // namespace

CGroupCodeCollectDlg::CGroupCodeCollectDlg(CGroupCodeCollect collection)
    : CZVDialog(Text::GroupEditorTitle, "group_codes_editor.htm"), m_collection(std::move(collection))
{
    m_groups = form().addRow(Text::GroupLabel, new CComboEx);
    // The choice has to reach the collection before Refresh, which would otherwise select the old
    // group again.
    connect(m_groups, &CComboEx::chosen, this, [this] {
        ApplyGroupSelection();
        Refresh();
    });

    auto* groupButtons = addContent<ButtonRow>();
    groupButtons->add(Text::GroupNew, Icon::Add, [this] { newGroup(); });
    groupButtons->add(Text::GroupDelete, Icon::Delete, [this] { deleteGroup(); });
    groupButtons->add(Text::GroupNewCode, Icon::Add, [this] { newCode(); });
    groupButtons->add(Text::GroupSaveDefaults, Icon::GroupSaveDefaults, [this] { saveAsDefaults(); });

    auto* patterns = addContent<ButtonRow>();
    // The pattern buttons are checkable but not tied together. Tapping one toggles only itself,
    // and the Refresh after each action then sets all of them from the group's pattern, so that a
    // tap on the active pattern does not leave it unchecked.
    const auto patternButton = [&](TextId caption, IconId icon, std::function<void()> action) {
        CBtn* button = patterns->add(caption, icon, std::move(action));
        button->setCheckable(true);
        return button;
    };
    m_bounce = patternButton(Text::PatternBounce, Icon::PatternBounceForward, [this] { tapBounce(); });
    m_wrapForward = patternButton(Text::PatternForward, Icon::PatternWrapForward,
                                  [this] { setPattern(CodePattern::WrapForward); });
    m_wrapBackward = patternButton(Text::PatternBackward, Icon::PatternWrapBackward,
                                   [this] { setPattern(CodePattern::WrapBackward); });
    m_stay = patternButton(Text::PatternStay, Icon::PatternStay, [this] { setPattern(CodePattern::Stay); });
    m_bounce->SetTooltipText(Text::PatternBounceForwardTip);
    m_wrapForward->SetTooltipText(Text::PatternForwardTip);
    m_wrapBackward->SetTooltipText(Text::PatternBackwardTip);
    m_stay->SetTooltipText(Text::PatternStayTip);
    // By the time the action runs, the tap has toggled the button, so GetCheck() gives the new
    // setting.
    m_panel = patternButton(Text::GroupShowPanel, Icon::GroupShowPanel, [this] {
        if (CGroupCodeGroup* group = m_collection.GetCurrentGroup())
            group->showPanel = m_panel->GetCheck();
        Refresh();
    });

    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({{}, {}, {}, {}, {}});
    for (const int column : {DeleteColumn, UpColumn, DownColumn, LineColumn})
        m_grid->SetColumnWidth(column, 20);
    m_grid->setPlaceholder(Text::GroupNoCodes);
    connect(m_grid, &CGridCtrl::cellTapped, this, &CGroupCodeCollectDlg::tapCell);
}

void CGroupCodeCollectDlg::OnInitDialog()
{
    Refresh();
}

void CGroupCodeCollectDlg::ApplyGroupSelection()
{
    // The item data is the group's index, put there by Refresh. A value out of range leaves the
    // current group as it is.
    const int index = m_groups->GetSelItemData();
    if (index >= CGroupCodeCollect::kNoIndex && index < m_collection.count())
        m_collection.SetCurrentIndex(index);
}

void CGroupCodeCollectDlg::Refresh()
{
    m_groups->clear();
    for (int index = 0; index < m_collection.count(); ++index)
        m_groups->AddItem(m_collection.groups()[index].name, index);
    // The list was emptied and filled anew, so the selection has to be restored from the
    // collection.
    m_groups->SelectItemDataOrFirst(m_collection.GetCurrentIndex());

    const CGroupCodeGroup* group = m_collection.GetCurrentGroup();
    const CodePattern pattern = group ? group->pattern : CodePattern::Stay;
    const bool bounce = pattern == CodePattern::BounceForward || pattern == CodePattern::BounceBackward;
    m_bounce->SetCheck(group && bounce);
    // Under another pattern the button keeps showing the way that zigzag would run when tapped again.
    if (group && bounce) {
        const bool back = pattern == CodePattern::BounceBackward;
        m_bounce->SetIcon(back ? Icon::PatternBounceBackward : Icon::PatternBounceForward);
        m_bounce->SetTooltipText(back ? Text::PatternBounceBackwardTip : Text::PatternBounceForwardTip);
    }
    m_wrapForward->SetCheck(group && pattern == CodePattern::WrapForward);
    m_wrapBackward->SetCheck(group && pattern == CodePattern::WrapBackward);
    m_stay->SetCheck(group && pattern == CodePattern::Stay);
    m_panel->SetCheck(group && group->showPanel);
    for (CBtn* button : {m_bounce, m_wrapForward, m_wrapBackward, m_stay, m_panel})
        button->setEnabled(group != nullptr);

    // The old rows go even when no group is left, so that the codes of a deleted group do not stay
    // on show.
    m_grid->DeleteNonFixedRows();
    if (!group)
        return;
    for (const CGroupCodeItem& item : group->items()) {
        const int row = m_grid->InsertRow({{}, {}, {}, {}, item.code});
        m_grid->SetItemImage(row, DeleteColumn, Icon::Delete);
        m_grid->SetItemImage(row, UpColumn, Icon::GroupCodeUp);
        m_grid->SetItemImage(row, DownColumn, Icon::GroupCodeDown);
        m_grid->SetItemImage(row, LineColumn, lineIcon(item.lineState));
    }
    m_grid->setSelectedRow(group->GetCurrentIndex());
}

void CGroupCodeCollectDlg::newGroup()
{
    ApplyGroupSelection();
    CGroupCodeGroupDlg dialog(m_collection, templateGroups());
    // The answer is not needed, since Refresh shows the collection as it is after either one.
    static_cast<void>(dialog.confirmed());
    Refresh();
}

void CGroupCodeCollectDlg::deleteGroup()
{
    ApplyGroupSelection();
    const CGroupCodeGroup* group = m_collection.GetCurrentGroup();
    if (!group)
        return;
    CPrompt prompt(title());
    if (!prompt.ShowOkCancel(CLoadStr(Text::GroupDeleteQuestion).arg(group->name), CPrompt::Focus::First,
                             Text::GroupDeleteDefaultToo))
        return;
    // The default group is found by its name alone, in any letter case, even if its codes differ
    // from those shown. This has to come before RemoveGroupAt, because `group` points into the
    // collection and its name is still needed.
    if (GroupCodeDefaults* defaults = GroupCodeDefaults::find(); defaults && prompt.isChecked()) {
        // Defaults are replaced as a whole, so the group is taken out of a copy; if it holds no
        // such group, nothing is replaced.
        CGroupCodeCollect kept = defaults->collection();
        if (kept.RemoveGroupByName(group->name))
            defaults->replace(kept);
    }
    m_collection.RemoveGroupAt(m_collection.GetCurrentIndex());
    Refresh();
}

void CGroupCodeCollectDlg::newCode()
{
    ApplyGroupSelection();
    if (CGroupCodeGroup* group = m_collection.GetCurrentGroup()) {
        CGroupCodeItemDlg dialog(*group);
        static_cast<void>(dialog.confirmed());
    }
    Refresh();
}

void CGroupCodeCollectDlg::saveAsDefaults()
{
    ApplyGroupSelection();
    // What the editor shows, as it stands outside a project.
    GroupCodeDefaults* defaults = GroupCodeDefaults::find();
    // The groups go in without their figures and with each first code current, while the
    // collection being edited keeps both. The message appears only when the replacement succeeded.
    if (defaults && defaults->replace(m_collection.unused()))
        showMessage(Text::GroupDefaultsSaved);
}

void CGroupCodeCollectDlg::setPattern(CodePattern pattern)
{
    ApplyGroupSelection();
    if (CGroupCodeGroup* group = m_collection.GetCurrentGroup())
        group->pattern = pattern;
    Refresh();
}

void CGroupCodeCollectDlg::tapBounce()
{
    ApplyGroupSelection();
    CGroupCodeGroup* group = m_collection.GetCurrentGroup();
    if (!group)
        return;
    const bool wasBounce =
        group->pattern == CodePattern::BounceForward || group->pattern == CodePattern::BounceBackward;
    // Coming from another pattern, the tap resumes the direction that the icon shows; only a tap
    // while bouncing reverses it. After BounceBackward and then Stay, the first tap gives
    // BounceBackward again and the next one BounceForward. The icon is the only place where that
    // direction is kept, so Refresh must not reset it under other patterns.
    if (!wasBounce)
        group->pattern = m_bounce->iconId() == Icon::PatternBounceBackward ? CodePattern::BounceBackward
                                                                           : CodePattern::BounceForward;
    else
        group->pattern = group->pattern == CodePattern::BounceForward ? CodePattern::BounceBackward
                                                                      : CodePattern::BounceForward;
    Refresh();
}

void CGroupCodeCollectDlg::tapCell(int row, int column)
{
    CGroupCodeGroup* group = m_collection.GetCurrentGroup();
    // Rows stand in the order of the group's items, so the row serves as the item index once it is
    // known to be in range.
    if (!group || row < 0 || row >= group->count())
        return;
    // The row becomes current first because moving and changing the line state act on the current
    // item. A tap on the code itself does no more than this.
    group->SetCurrentIndex(row);
    switch (column) {
    case DeleteColumn:
        // If the user declines, the code stays and remains the current one.
        if (askYesNo(CLoadStr(Text::GroupDeleteCodeQuestion).arg(group->items()[row].code)))
            group->RemoveItem(row);
        break;
    case UpColumn: group->MoveItemUp(); break;
    case DownColumn: group->MoveItemDown(); break;
    case LineColumn: group->GetCurrentItem()->CycleLineState(); break;
    default: break;
    }
    Refresh();
}

void CGroupCodeCollectDlg::OnOK()
{
    // The selection is taken over before the base class handles OK, so that the collection names
    // the group last chosen as current.
    ApplyGroupSelection();
    CZVDialog::OnOK();
}
