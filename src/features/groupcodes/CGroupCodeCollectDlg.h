#pragma once

#include "features/groupcodes/CGroupCodeCollect.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CComboEx;
class CGridCtrl;

/// Edits code groups: which group is current, its codes with their lines, its pattern and its panel.
/// It works on a copy, so Cancel discards every change; the caller takes collection() after OK.
class CGroupCodeCollectDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CGroupCodeCollectDlg(CGroupCodeCollect collection);

    [[nodiscard]] const CGroupCodeCollect& collection() const { return m_collection; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void Refresh();
    void ApplyGroupSelection();
    void newGroup();
    void deleteGroup();
    void newCode();
    void saveAsDefaults();
    void setPattern(CodePattern pattern);
    void tapBounce();
    void tapCell(int row, int column);

    CGroupCodeCollect m_collection;
    CComboEx* m_groups;
    CGridCtrl* m_grid;
    CBtn* m_bounce;
    CBtn* m_wrapForward;
    CBtn* m_wrapBackward;
    CBtn* m_stay;
    CBtn* m_panel;
};
