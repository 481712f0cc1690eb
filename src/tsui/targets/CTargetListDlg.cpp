/*
 * Shows the targets of one family in a grid and lets the user choose, add, edit, copy and delete
 * them. Each row carries its target's index in the whole collection, and selectedIndex turns the
 * selected row back into that index for the handlers. The handlers change the collection first,
 * then m_current where needed, and finally call FillGrid, which rebuilds the rows and selects the
 * one for m_current. Changes take effect at once, not when the dialog closes.
 */
#include "tsui/targets/CTargetListDlg.h"

#include "instrument/targets/texts.h"
#include "tsui/targets/CNewTargetDlg.h"
#include "tsui/targets/TargetConstants.h"
#include "tsui/targets/TargetFamilies.h"
#include "tsui/targets/icons.h"
#include "tsui/targets/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/texts.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/texts.h"

namespace {

// One page serves every instrument family: the constant's convention is shown in its column heading.
constexpr const char* kHelpPage = "screen_target_list.htm";

} // namespace

CTargetListDlg::CTargetListDlg(CTargetCollection& list, int& current, TargetFamily family)
    : CZVDialog(Text::TargetList, kHelpPage), m_list(list), m_current(current), m_family(family)
{
    // The one button keeps the settings file, yet reads and looks like every other screen's Close.
    SetButtonLayout(ButtonLayout::OkOnly);
    SetOkButton(Text::Close, Icon::Cancel);
    okButton().setLook(CBtn::Look::Normal);

    const FamilyGroup group = familyGroup(family);
    // Family 4 shares that make's labels in the target dialog, but the list gives it the plain heading.
    const bool hollinHeading = group == FamilyGroup::Hollin && family != TargetFamily::Flinta;
    QList<Caption> headings{Text::BrowseName, Text::TargetType, Text::TargetPicture,
                            group == FamilyGroup::Leica ? Text::TargetConstantColumnLeica
                            : hollinHeading             ? Text::TargetConstantColumnHollin
                                                        : Text::TargetConstantColumn};
    if (group == FamilyGroup::Leica)
        headings << Text::TargetAbsoluteColumn;
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns(headings);
    // Columns count from 0, so these are the constant and the absolute constant; the latter exists
    // only where its heading was added.
    m_grid->alignRight({3, 4});
    // Records the choice as soon as a row is selected. With no row selected the earlier choice
    // stands, but the buttons are still brought up to date.
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this] {
        if (const std::optional<int> index = selectedIndex())
            m_current = *index;
        UpdateButtons();
    });

    auto* buttons = addContent<ButtonRow>();
    m_new = buttons->add(Text::TargetNewButton, Icon::Add, [this] { OnNew(); });
    m_new->SetTooltipText(Text::TargetNew);
    m_edit = buttons->add(Text::TargetEditButton, Icon::Edit, [this] { OnEdit(); });
    m_edit->SetTooltipText(Text::TargetEdit);
    m_copy = buttons->add(Text::TargetCopyButton, Icon::TargetCopy, [this] { OnCopy(); });
    m_copy->SetTooltipText(Text::TargetCopyTip);
    m_delete = buttons->add(Text::TargetDeleteButton, Icon::Delete, [this] { OnDelete(); });
    m_delete->SetTooltipText(Text::TargetDeleteTitle);
    // Has to come last: it ends in UpdateButtons, which uses the grid and all four buttons.
    FillGrid();
}

// A row number is not a collection index, since the grid leaves out targets of other families. If
// the family's indices are 0, 3 and 5, row 1 stands for target 3.
std::optional<int> CTargetListDlg::selectedIndex() const
{
    const int row = m_grid->selectedRow();
    if (row < 0)
        return std::nullopt;
    return m_grid->GetItemData(row).toInt();
}

void CTargetListDlg::FillGrid()
{
    m_grid->DeleteNonFixedRows();
    const bool absolute = familyGroup(m_family) == FamilyGroup::Leica;
    for (const int index : m_list.indicesFor(m_family)) {
        const CTarget& target = m_list.GetTarget(index);
        QStringList cells{target.Name, target.GetTypeName(), target.GetIconName(),
                          formatPrismConstant(target.PrismConstant)};
        if (absolute)
            cells << formatPrismConstant(target.GetAbsolutePrismConstant());
        const int row = m_grid->InsertRow(cells, index);
        if (index == m_current) {
            m_grid->setSelectedRow(row);
            m_grid->EnsureVisible(row);
        }
    }
    // Needed even when no row was selected above, as when m_current belongs to another family or
    // the family has no targets.
    UpdateButtons();
}

void CTargetListDlg::UpdateButtons()
{
    const std::optional<int> index = selectedIndex();
    // This family's list cannot grow or shrink, so New, Copy and Delete are off, while an
    // unprotected target can still be edited.
    const bool fixedList = m_family == TargetFamily::Tps1100;
    // The test for an index comes first, so the target is looked up only when a row is selected.
    const bool changeable = index && !m_list.GetTarget(*index).IsProtected();
    m_new->setEnabled(!fixedList);
    m_edit->setEnabled(changeable);
    m_delete->setEnabled(changeable && !fixedList);
    // A protected target can still be copied, which gives the user a version that starts from its
    // values.
    m_copy->setEnabled(index && !fixedList);
}

void CTargetListDlg::OnNew()
{
    CNewTargetDlg dialog(m_list, m_family);
    // The dialog adds the target itself on OK, so the count tells whether the list grew. Going
    // from 5 to 6 selects index 5; a merged target leaves both the count and the choice as they
    // were.
    const int before = m_list.GetCount();
    if (dialog.confirmed() && m_list.GetCount() > before)
        m_current = m_list.GetCount() - 1;
    FillGrid();
}

void CTargetListDlg::OnEdit()
{
    const std::optional<int> index = selectedIndex();
    if (!index)
        return;
    // Renaming is off, so the name stays fixed. The dialog works on its own copy, which is why the
    // result has to be put back at the same index.
    CNewTargetDlg dialog(m_list.GetTarget(*index), false, m_family);
    if (dialog.confirmed())
        m_list.SetTargetAt(dialog.GetTarget(), *index);
    FillGrid();
}

void CTargetListDlg::OnCopy()
{
    const std::optional<int> index = selectedIndex();
    if (!index)
        return;
    CTarget copy = m_list.GetTarget(*index);
    // For these families the dialog's picture choice is disabled, so the copy starts with the
    // neutral picture instead of its source's.
    if (m_family != TargetFamily::Generic && m_family != TargetFamily::Pellam)
        copy.Icon = TargetIcon::UserDefined;
    // Opened as an edit with renaming on, so the dialog asks for a name not yet taken but adds
    // nothing; that is done below.
    CNewTargetDlg dialog(copy, true, m_family);
    if (dialog.confirmed()) {
        CTarget added = dialog.GetTarget();
        added.Manufacturer = TargetFamily::Generic;
        // The dialog compares names with those held by T2, or with none if there is no T2, so the
        // name is checked again against the list that will receive the copy.
        if (m_list.names().contains(added.Name)) {
            Prompt::message(Text::TargetNew, CLoadStr(Text::TargetNameInUse).arg(added.Name));
        } else {
            m_list.AddTarget(added);
            m_current = m_list.GetCount() - 1;
        }
    }
    FillGrid();
}

void CTargetListDlg::OnDelete()
{
    const std::optional<int> index = selectedIndex();
    if (!index)
        return;
    // Refers to an entry inside the list, so its name is read for the question before anything is
    // removed.
    const CTarget& target = m_list.GetTarget(*index);
    if (!Prompt::yesNo(Text::TargetDeleteTitle, CLoadStr(Text::TargetDeleteQuestion).arg(target.Name)))
        return;
    // Taken before the removal because an index has meaning only in the list it came from: once
    // target 0 is gone, the former target 2 is found at 1. positionOf needs the earlier list to
    // know which target m_current meant.
    const CTargetCollection earlier = m_list;
    // A refused removal returns before m_current or the grid is touched, so the selection stays as
    // it was.
    if (!m_list.removeTarget(*index, m_family))
        return Prompt::message(Text::TargetDeleteTitle, Text::TargetNotDeleted);
    // The same target stays chosen; a deleted one gives way to the family's first.
    m_current = m_list.positionOf(earlier, m_current).value_or(m_list.GetFirstTargetIndex(m_family));
    FillGrid();
}
