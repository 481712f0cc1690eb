#pragma once

#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;
class CMenu2Dlg;

/// A chooser with OK and Cancel: either a set of buttons, or a list that the caller fills.
class CSmartMenu : public CZVDialog {
    Q_OBJECT

public:
    explicit CSmartMenu(const Caption& title = {}, const QString& helpPage = {});

    /// Button mode: one button for each line. The digit keys move the focus to the first ten.
    void setLines(const QStringList& lines, const QList<IconId>& icons = {});
    /// Grid mode: the list to fill, created on first use. Select a row in it to propose that one.
    CGridCtrl& grid();

    /// Shows the menu and gives the number of the chosen button or row, or nothing when it was cancelled.
    /// OK chooses the button that has the focus, or the selected row.
    [[nodiscard]] std::optional<int> choose();
    /// The caption of the chosen button.
    [[nodiscard]] QString chosenText() const;

    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    void OnOK() override;

private:
    void accept(int choice);

    CMenu2Dlg* m_panel = nullptr;
    CGridCtrl* m_grid = nullptr;
    std::optional<int> m_choice;
};
