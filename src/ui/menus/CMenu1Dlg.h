#pragma once

#include "ui/dialogs/CZVDialog.h"

#include <vector>

class CMenu2Dlg;

/// The button-grid chooser: every menu page, and any short list of choices. Its bottom row holds only Cancel
/// unless another layout is set. Escape cancels it and F1 is its OK.
class CMenu1Dlg : public CZVDialog {
    Q_OBJECT

public:
    static constexpr int kNoSelection = -1;
    static constexpr int kExtraButtonId = 99;

    explicit CMenu1Dlg(const Caption& title = {});

    /// Returns the item's index.
    int AddItem(const Caption& text, int id = 0, IconId icon = {}, bool subMenu = false, bool enabled = true);
    [[nodiscard]] int itemCount() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] QString GetItemText(int index) const;
    [[nodiscard]] IconId GetItemIcon(int index) const;
    [[nodiscard]] bool GetItemEnabled(int index) const;

    /// With two columns, fills the left one first instead of going row by row.
    void setColumnOrder(bool leftColumnFirst);
    /// Lets the keys 1 to 9 and A to C choose the first twelve items.
    void setShortcuts(bool on);

    /// Returns Other when an item was chosen, or else the bottom button that ended the menu.
    DialogResult ShowMenu() { return DoModal(); }
    /// Shows the menu and gives the chosen item's id, or nothing.
    [[nodiscard]] std::optional<int> choose();

    /// The chosen item's id, kExtraButtonId, or kNoSelection.
    [[nodiscard]] int GetSelectedId() const;
    /// The chosen item's index, or kNoSelection.
    [[nodiscard]] int selection() const { return m_selection; }
    /// Ends the menu with this item, if it exists and is enabled.
    void SelectItem(int index);

    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    void OnInitDialog() override;
    void OnExtra() override;

private:
    struct Item {
        int id;
        CBtn* button;
    };

    bool handleShortcut(const QKeyEvent& key);

    CMenu2Dlg* m_panel;
    std::vector<Item> m_items;
    int m_selection = kNoSelection;
    bool m_endedByExtra = false;
    bool m_shortcuts = false;
};
