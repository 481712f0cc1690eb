#pragma once

#include "ui/dialogs/CZVDialog.h"

#include <QPointer>

class CBtn;
class CGridCtrl;
class CheckBox;
class StkManager;

/// The staking list: the design points that point staking walks through, in their order. The surveyor adds
/// points (through the find dialog or by picking them on the map), removes them, orders them by hand, by id
/// or as a shortest walk, and starts staking at one. The list lives in the project's points; this shows it.
/// It lasts for the run and is modeless.
class CStakeListDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CStakeListDlg(StkManager& manager);

    /// Shows the list afresh with `name` selected; sorted by path, it goes on from the row chosen in it.
    /// `owner` is the dialog that opened the list, shown again when it closes; none for the menu.
    void Refresh(const QString& name = {}, CZVDialog* owner = nullptr);

    /// Whether a point's code passes a code filter: an empty filter passes every code; `exact` asks for the
    /// whole code, else the filter must occur in it; without `matchCase` letter case does not count.
    [[nodiscard]] static bool MatchCodeFilter(const QString& code, const QString& filter, bool exact,
                                              bool matchCase);

protected:
    void OnCancel() override;

private:
    /// Sorts the list as the settings ask, a path from `pathStart` when it is listed, and shows it with
    /// `select` selected.
    void reorder(const QString& pathStart, const QString& select);
    void fill(const QString& select);
    void updateButtons();
    [[nodiscard]] QString selectedName() const;
    void add();
    void OnPickOnMap();
    /// Picks points on the map, by window or one by one, and adds those that pass the find dialog's code
    /// filter.
    void OnSelectArea();
    void remove();
    void clear();
    void move(bool up);
    void OnSortById();
    void OnSortByPath();
    void stake();

    StkManager& m_manager;
    QPointer<CZVDialog> m_owner;
    CGridCtrl* m_grid;
    CheckBox* m_byId;
    CheckBox* m_byPath;
    CBtn* m_remove;
    CBtn* m_up;
    CBtn* m_down;
    CBtn* m_stake;
    CBtn* m_clear;
};
