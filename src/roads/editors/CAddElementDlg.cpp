#include "roads/editors/CAddElementDlg.h"

#include "roads/editors/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/form/Form.h"
#include "ui/icons.h"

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
    ButtonRow* buttons = form().addButtons();
    for (const EntryRow& row : kEntries)
        buttons->add(row.text, Icon::Add, [this, entry = row.entry] {
            m_chosen = entry;
            EndDialog(DialogResult::Ok);
        });
}

std::optional<NewEntry> CAddElementDlg::choose()
{
    m_chosen.reset();
    return DoModal() == DialogResult::Ok ? m_chosen : std::nullopt;
}
