#pragma once

#include "cogo/calc/RpnStack.h"
#include "ui/dialogs/CZVDialog.h"

#include <functional>

class CKeypadControl;
class QLineEdit;
class QListWidget;

/// A reverse-Polish calculator of 20 levels whose values carry a unit, worked from an 8 x 8 key grid or the
/// keyboard. The stack is kept in "CalcStack.bin" in the settings folder between runs; a damaged file starts
/// an empty stack.
class CCalculatorDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `startText` is a field's text, pushed as the first value; with `wantResult` the caller gets x back.
    explicit CCalculatorDlg(const QString& startText = {}, bool wantResult = true);

    /// x with its unit, "3.048_m"; empty after Cancel or when no result was wanted.
    [[nodiscard]] QString GetResultText() const;
    [[nodiscard]] const RpnStack& stack() const { return m_stack; }
    [[nodiscard]] static QString stackFile();

    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    void OnInitDialog() override;

private:
    void BuildKeypad();
    void placeControls();
    void OnKeypadKey(int index);
    void RefreshStack();
    void SetEntryMode(bool open);
    void InsertText(const QString& text);
    bool Enter(bool showError);
    /// Pushes an open entry, then runs `operation` and shows its failure.
    /// Takes an open entry onto the stack first. Returns what the operation reported.
    RpnError operate(const std::function<RpnError()>& operation);
    void ChangeSign();
    void EditTop();
    void Swap();
    void ShowError(RpnError error) const;
    void SaveCalcStack() const;
    void LoadCalcStack();

    RpnStack m_stack;
    QString m_startText;
    bool m_wantResult;
    bool m_entryOpen = false;
    CKeypadControl* m_keypad;
    QListWidget* m_list;
    QLineEdit* m_entry;
};
