#pragma once

#include "ui/dialogs/CZVDialog.h"
#include "ui/keymap/KeyMap.h"

class ButtonRow;
class CGridCtrl;
class CheckBox;
class CStaticEx;

/// Edits the keyboard shortcuts and the user button. OK stores them in ProgramSettings and saves that; only
/// the switch that disables all shortcuts acts at once.
class CKeyMapDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `targetNames` are the targets of the instrument's family, which the Target commands select.
    explicit CKeyMapDlg(QStringList targetNames = {});

    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnOrientationChanged(bool landscape) override;

private:
    [[nodiscard]] QString commandText(const KeyMapEntry& entry) const;
    [[nodiscard]] const KeyMapEntry* selectedEntry() const;
    void refresh();
    void OnAssignKey();
    void OnClearKey();
    void OnSetUserButton();
    void OnDefaults();
    void setCapturing(const KeyMapEntry* entry);
    void takeKey(int keyCode);

    QStringList m_targetNames;
    KeyMap::Bindings m_bindings;
    KeyCommand m_userButton;
    const KeyMapEntry* m_capturing = nullptr;
    ButtonRow* m_buttons;
    CBtn* m_assign;
    CBtn* m_clear;
    CGridCtrl* m_grid;
    CStaticEx* m_prompt;
    CheckBox* m_disable;
};
