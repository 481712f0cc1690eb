/*
 * Offers one button for each kind of entry and returns the one tapped. A button stores its kind
 * and closes the dialog with Ok, and choose() reads it after DoModal returns. A new kind needs a
 * row in kEntries and a case in CAlignEditor::insertElement.
 */
#include "roads/editors/CAddElementDlg.h"

#include "roads/editors/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/icons.h"
#include "ui/menus/CMenu2Dlg.h"

namespace {

struct EntryRow {
    TextId text;
    NewEntry entry;
};

constexpr EntryRow kEntries[] = {
    {Text::TypeLine, NewEntry::Line},     {Text::TypeCurve, NewEntry::Curve},
    {Text::TypeSpiral, NewEntry::Spiral}, {Text::TypeScs, NewEntry::SpiralCurveSpiral},
    {Text::TypeChain, NewEntry::Chain},   {Text::TypeEquation, NewEntry::StationEquation},
};

} // namespace

CAddElementDlg::CAddElementDlg() : CZVDialog(Text::AddElementTitle)
{
    SetButtonLayout(ButtonLayout::CancelOnly);
    // The kinds of element are laid out as a menu page: large buttons that fill the page.
    auto* kinds = addContent<CMenu2Dlg>();
    for (const EntryRow& row : kEntries)
        kinds->addButton(row.text, Icon::Add)->onTap([this, entry = row.entry] {
            m_chosen = entry;
            EndDialog(DialogResult::Ok);
        });
}

std::optional<NewEntry> CAddElementDlg::choose()
{
    // Keeps a choice from an earlier run from being returned.
    m_chosen.reset();
    return DoModal() == DialogResult::Ok ? m_chosen : std::nullopt;
}
