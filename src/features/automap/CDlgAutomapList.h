#pragma once

#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CEditEx;
class CGridCtrl;
class CheckBox;

/// The project's code library: choose a code by typing it (completed from the list) or by tapping it, and
/// add, edit and delete codes.
class CDlgAutomapList : public CZVDialog {
    Q_OBJECT

public:
    static constexpr int kLongestTyped = 32;
    static constexpr int kLongestNewCode = 49;

    CDlgAutomapList();

    /// Runs the dialog with `code` preselected; the chosen code after OK, which also becomes the topography
    /// strip's code.
    static std::optional<QString> chooseCode(const QString& code);

    /// Runs the dialog; true on OK, with the code in chosenCode.
    bool ChooseCode(const QString& code);
    [[nodiscard]] const QString& chosenCode() const { return m_chosen; }

    /// Completes `text` from the first code that begins with it, while completion is on.
    void SelectMatching(const QString& text);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(QKeyEvent& key) override;

private:
    void FillGrid();
    void selectCode(const QString& code);
    void OnCodeChanged(const QString& text);
    void takeRow(int row);
    void AcceptTypedCode();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void relinkPoints() const;

    QString m_chosen;
    QString m_initial;
    bool m_completion = true;
    bool m_settingEdit = false;
    CheckBox* m_filter;
    CEditEx* m_code;
    CGridCtrl* m_grid;
    CBtn* m_edit;
    CBtn* m_delete;
};
