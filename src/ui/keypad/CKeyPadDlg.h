#pragma once

#include "ui/dialogs/CZVDialog.h"
#include "ui/keypad/KeypadLayouts.h"

class QLineEdit;

struct KeypadOptions {
    bool numericOnly = false; ///< nothing but digits can be entered
    bool password = false;
    int limit = -1; ///< the most characters, when above 0
};

/// The full-screen touch keyboard, which edits one text. Its numeric layout also adds, subtracts, multiplies
/// and divides.
class CKeyPadDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CKeyPadDlg(const QString& text, KeypadOptions options = {});

    [[nodiscard]] QString GetText() const;

    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    void OnOK() override;
    void OnOrientationChanged(bool landscape) override;

private:
    void OnKeypadKey(int index);
    void showAlphanumeric();
    void showNumeric();
    void showLayout(const KeypadLayout& layout);
    void placeEdit();
    void insert(const QString& text);
    void runCalculator();
    [[nodiscard]] std::optional<double> number() const;
    void startOperation(KeypadCode operation);
    /// True when no operation is left pending.
    bool finishOperation();

    CKeypadControl* m_keypad;
    QLineEdit* m_edit;
    bool m_numericOnly;
    bool m_alphaLayout = true;
    std::optional<KeypadCode> m_pendingOperation;
    double m_operand = 0;
};
