/*
 * Takes the group by reference and changes it only in OnOK(), through AddItem(), so the group must
 * outlive the dialog and a cancelled dialog leaves it untouched.
 */
#pragma once

#include "features/groupcodes/CGroupCodeCollect.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CEditEx;

/// Adds a code to a group.
class CGroupCodeItemDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CGroupCodeItemDlg(CGroupCodeGroup& group);

protected:
    void OnOK() override;

private:
    void UpdateControls();
    void pickCode();

    CGroupCodeGroup& m_group;
    QString m_code;
    LineState m_lineState = LineState::None;
    CEditEx* m_codeField;
    CBtn* m_none;
    CBtn* m_line;
    CBtn* m_spline;
};
