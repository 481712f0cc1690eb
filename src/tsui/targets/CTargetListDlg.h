#pragma once

#include "instrument/targets/CTargetCollection.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CGridCtrl;

/// The targets offered for the connected family, in a list: new, edit, copy and delete. It edits the list
/// it is given, which the target manager puts in force on its OK.
class CTargetListDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `current` is the list position of the side's target, and follows the target through the edits.
    CTargetListDlg(CTargetCollection& list, int& current, TargetFamily family);

private:
    void FillGrid();
    void UpdateButtons();
    void OnNew();
    void OnEdit();
    void OnCopy();
    void OnDelete();
    [[nodiscard]] std::optional<int> selectedIndex() const;

    CTargetCollection& m_list;
    int& m_current;
    TargetFamily m_family;
    CGridCtrl* m_grid;
    CBtn* m_new;
    CBtn* m_edit;
    CBtn* m_copy;
    CBtn* m_delete;
};
