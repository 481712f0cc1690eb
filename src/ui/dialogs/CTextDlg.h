#pragma once

#include "ui/dialogs/CZVDialog.h"

class CheckBox;
class ReportView;

/// Shows a report or a listing, with an optional check box beneath it.
class CTextDlg : public CZVDialog {
    Q_OBJECT

public:
    enum class Buttons {
        CloseOnly,
        AsSet, ///< OK and Cancel, or the layout and captions given to the dialog beforehand
    };

    CTextDlg();

    DialogResult ShowText(const Caption& title, const QString& text, Buttons buttons = Buttons::CloseOnly,
                          const Caption& checkCaption = {});

    [[nodiscard]] bool isChecked() const;

    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    [[nodiscard]] ReportView& view() const { return *m_view; }
    void focusFirstControl() override;

private:
    ReportView* m_view;
    CheckBox* m_check;
};
