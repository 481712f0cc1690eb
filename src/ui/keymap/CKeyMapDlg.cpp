/*
 * Lists the commands with their keys and lets the user rebind them on a working copy of the
 * bindings. The dialog is in one of two states, told by m_capturing: null while the list is shown,
 * or the entry that waits for a key. OnAssignKey enters the second state, PreTranslateMessage
 * hands the next usable key to takeKey, and that or OnCancel leads back. Changes to the copy
 * become visible through refresh and reach ProgramSettings in OnOK.
 */
#include "ui/keymap/CKeyMapDlg.h"

#include "services/ProgramSettings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"
#include "ui/keymap/icons.h"
#include "ui/keymap/texts.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// In the order of the captions given to setColumns.
enum Column { CommandColumn, KeyColumn };

} // namespace

CKeyMapDlg::CKeyMapDlg(QStringList targetNames)
    : CZVDialog(Text::KeyMapTitle, "Keyboard_Shortcuts.htm"), m_targetNames(std::move(targetNames)),
      m_bindings(ProgramSettings::instance().shortcutKeys),
      m_userButton(static_cast<KeyCommand>(ProgramSettings::instance().userButton))
{
    setHeaderIcon(HeaderIcon::Keypad, false);
    m_buttons = addContent<ButtonRow>();
    m_assign = m_buttons->add(Text::KeyMapAssign, Icon::Keypad, [this] { OnAssignKey(); });
    m_clear = m_buttons->add(Text::KeyMapClear, Icon::KeyMapClear, [this] { OnClearKey(); });
    m_buttons->add(Text::KeyMapUserButton, Icon::KeyMapUserButton, [this] { OnSetUserButton(); });
    m_buttons->add(Text::KeyMapDefaults, Icon::KeyMapDefaults, [this] { OnDefaults(); });

    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::KeyMapCommand, Text::KeyMapKey});
    // Rows follow KeyMap::commands(), so a row number is also an index into it; selectedEntry and
    // refresh depend on that.
    for (const KeyMapEntry& entry : KeyMap::commands())
        m_grid->InsertRow({commandText(entry)});
    m_grid->setSelectedRow(0);

    m_prompt = new CStaticEx({}, Theme::FontRole::Title);
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->wrapAnywhere();
    content().addWidget(m_prompt, 1);

    m_disable = addContent<CheckBox>(Text::KeyMapDisable);
    m_disable->setChecked(ProgramSettings::instance().shortcutsDisable);
    connect(m_disable, &CheckBox::clicked, this,
            [](bool disabled) { ProgramSettings::instance().shortcutsDisable = disabled; });

    refresh();
    setCapturing(nullptr);
}

// A Target command is shown by the name of its target: Target3 has number 2 and needs at least
// three names, else it reads as having no target.
QString CKeyMapDlg::commandText(const KeyMapEntry& entry) const
{
    const int target = KeyMap::targetNumber(entry.commandId);
    if (target < 0)
        return CLoadStr(entry.displayName);
    return target < m_targetNames.size() ? CLoadStr(Text::KeyMapTarget) + m_targetNames[target]
                                         : CLoadStr(Text::KeyMapNoTarget);
}

const KeyMapEntry* CKeyMapDlg::selectedEntry() const
{
    const int row = m_grid->selectedRow();
    return row == CGridCtrl::kNoRow ? nullptr : &KeyMap::commands()[row];
}

void CKeyMapDlg::refresh()
{
    for (int row = 0; const KeyMapEntry& entry : KeyMap::commands()) {
        m_grid->SetItemText(row, KeyColumn, KeyMap::GetKeyName(KeyMap::keyOf(entry, m_bindings)));
        m_grid->SetItemImage(row, CommandColumn,
                             entry.commandId == m_userButton ? Icon::KeyMapUserButton : IconId{});
        ++row;
    }
}

void CKeyMapDlg::OnOrientationChanged(bool landscape)
{
    m_assign->setCaption(landscape ? Text::KeyMapAssign : Text::KeyMapAssignShort);
    m_clear->setCaption(landscape ? Text::KeyMapClear : Text::KeyMapClearShort);
}

void CKeyMapDlg::OnAssignKey()
{
    if (const KeyMapEntry* entry = selectedEntry())
        setCapturing(entry);
}

void CKeyMapDlg::OnClearKey()
{
    // Stores 0 instead of removing the name, because a missing name would bring the default key
    // back.
    if (const KeyMapEntry* entry = selectedEntry())
        m_bindings[QLatin1String(entry->commandName)] = 0;
    refresh();
}

void CKeyMapDlg::OnSetUserButton()
{
    if (const KeyMapEntry* entry = selectedEntry())
        m_userButton = entry->commandId;
    refresh();
}

void CKeyMapDlg::OnDefaults()
{
    // With no names listed, each command falls back to its default key. The user button is left as
    // it is.
    if (askYesNo(Text::KeyMapResetQuestion))
        m_bindings.clear();
    refresh();
}

// Switches between the list and the key prompt. The list, the buttons and OK are out of reach
// during a capture, so the selection cannot change under it.
void CKeyMapDlg::setCapturing(const KeyMapEntry* entry)
{
    m_capturing = entry;
    if (entry)
        m_prompt->setText(CLoadStr(Text::KeyMapPressKey).arg(CLoadStr(entry->displayName)));
    m_prompt->setVisible(entry);
    m_grid->setVisible(!entry);
    m_disable->setVisible(!entry);
    m_buttons->setEnabled(!entry);
    okButton().setEnabled(!entry);
    if (!entry)
        m_grid->setFocus();
}

void CKeyMapDlg::takeKey(int keyCode)
{
    // m_capturing must be read before setCapturing(nullptr) clears it.
    m_bindings[QLatin1String(m_capturing->commandName)] = keyCode;
    setCapturing(nullptr);
    refresh();

    // The same key on two commands is reported but kept; KeyMap::commandForKey then answers with
    // the earlier one in the table.
    const auto hasKey = [&](const KeyMapEntry& entry) { return KeyMap::keyOf(entry, m_bindings) == keyCode; };
    if (std::ranges::count_if(KeyMap::commands(), hasKey) > 1)
        Prompt::info(title(), CLoadStr(Text::KeyMapDuplicate).arg(KeyMap::GetKeyName(keyCode)));
}

bool CKeyMapDlg::PreTranslateMessage(QKeyEvent& key)
{
    if (!m_capturing)
        return CZVDialog::PreTranslateMessage(key);
    // A key without a code is swallowed and the capture goes on. Escape has one, so it is bound
    // like the others and does not cancel.
    if (const int code = KeyMap::virtualKeyOf(key); code != 0)
        takeKey(code);
    return true;
}

void CKeyMapDlg::OnOK()
{
    ProgramSettings& settings = ProgramSettings::instance();
    settings.shortcutKeys = m_bindings;
    settings.userButton = static_cast<int>(m_userButton);
    CTYBaseApp::instance().SaveIniSettings();
    CZVDialog::OnOK();
}

void CKeyMapDlg::OnCancel()
{
    // During a capture the first cancel returns to the list; the next one closes the dialog.
    if (m_capturing)
        setCapturing(nullptr);
    else
        CZVDialog::OnCancel();
}
