/*
 * Runs a menu of buttons as a dialog and reports which one ended it. Each item pairs an id with a
 * button on the panel, and taps and shortcut keys both end in SelectItem, which records the index
 * and closes the dialog. GetSelectedId then turns that record into the caller's id. Keys are
 * offered to the shortcuts first, then to Escape and F1, the panel and finally the base class.
 */
#include "ui/menus/CMenu1Dlg.h"

#include "ui/controls/CBtn.h"
#include "ui/menus/CMenu2Dlg.h"

#include <QKeyEvent>

namespace {

constexpr QStringView kShortcutKeys = u"123456789ABC";

} // namespace

CMenu1Dlg::CMenu1Dlg(const Caption& title) : CZVDialog(title), m_panel(addContent<CMenu2Dlg>())
{
    SetButtonLayout(ButtonLayout::CancelOnly);
    setHeaderIcon(HeaderIcon::Keypad, false);
}

int CMenu1Dlg::AddItem(const Caption& text, int id, IconId icon, bool subMenu, bool enabled)
{
    const int index = itemCount();
    // The tap handler keeps the index, which stays right because items are only ever appended.
    CBtn* button = m_panel->addButton(text, icon)->onTap([this, index] { SelectItem(index); });
    button->EnableSubMenuIcon(subMenu);
    button->setEnabled(enabled);
    m_items.push_back({id, button});
    return index;
}

QString CMenu1Dlg::GetItemText(int index) const
{
    return m_items.at(index).button->text();
}

IconId CMenu1Dlg::GetItemIcon(int index) const
{
    return m_items.at(index).button->iconId();
}

bool CMenu1Dlg::GetItemEnabled(int index) const
{
    return m_items.at(index).button->isEnabled();
}

void CMenu1Dlg::setColumnOrder(bool leftColumnFirst)
{
    m_panel->setColumnOrder(leftColumnFirst);
}

void CMenu1Dlg::setShortcuts(bool on)
{
    m_shortcuts = on;
}

void CMenu1Dlg::OnInitDialog()
{
    // Clears the result of an earlier showing, so that a reused menu does not report an old
    // choice.
    m_selection = kNoSelection;
    m_endedByExtra = false;
    for (int index = 0; index < qMin(itemCount(), kShortcutKeys.size()); ++index)
        m_items[index].button->setBadge(m_shortcuts ? QString(kShortcutKeys[index]) : QString());
}

std::optional<int> CMenu1Dlg::choose()
{
    return ShowMenu() == DialogResult::Other ? std::optional(GetSelectedId()) : std::nullopt;
}

int CMenu1Dlg::GetSelectedId() const
{
    // The extra button belongs to no item, so its flag is looked at before the selection.
    if (m_endedByExtra)
        return kExtraButtonId;
    return m_selection == kNoSelection ? kNoSelection : m_items[m_selection].id;
}

void CMenu1Dlg::SelectItem(int index)
{
    if (index < 0 || index >= itemCount() || !GetItemEnabled(index))
        return;
    m_selection = index;
    EndDialog(DialogResult::Other);
}

void CMenu1Dlg::OnExtra()
{
    m_endedByExtra = true;
    CZVDialog::OnExtra();
}

bool CMenu1Dlg::handleShortcut(const QKeyEvent& key)
{
    // Qt's special keys have codes far above Key_Z that do not fit a QChar, so they are kept out.
    // Key B gives index 10, the eleventh item.
    const qsizetype index =
        m_shortcuts && key.key() <= Qt::Key_Z ? kShortcutKeys.indexOf(QChar(key.key())) : -1;
    // Index -1 is ignored by SelectItem. A shortcut key whose item is absent or disabled chooses
    // nothing but still counts as used.
    SelectItem(static_cast<int>(index));
    return index >= 0;
}

bool CMenu1Dlg::PreTranslateMessage(QKeyEvent& key)
{
    if (handleShortcut(key))
        return true;

    switch (key.key()) {
    case Qt::Key_Escape: OnCancel(); return true;
    case Qt::Key_F1: OnOK(); return true;
    default: break;
    }
    // Moving down past the last row lands on OK, or on Cancel when the layout hides OK.
    return m_panel->handleKey(key, okButton().isHidden() ? cancelButton() : okButton()) ||
           CZVDialog::PreTranslateMessage(key);
}
