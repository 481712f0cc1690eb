#pragma once

#include "ui/dialogs/CZVDialog.h"

class CEditEx;
class CGridCtrl;
class CheckBox;
class MultiSetSession;

/// The targets of a multi-set: the backsight and the foresight targets with their face counts and states.
/// The surveyor adds targets by point id, chooses one and leaves with Measure (turning a motorised
/// instrument to it if asked), or opens its results.
class CMultiSetListDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CMultiSetListDlg(MultiSetSession& session);

protected:
    void OnOK() override;
    void OnExtra() override;
    void OnCancel() override;
    bool PreTranslateMessage(QKeyEvent& key) override;

private:
    void FillGrid();
    void OnAdd();
    void OnNextId();
    void selectRow(int row);
    void turnToSelected();
    /// A robot led by its pole radio searches in a window while it turns to the targets.
    void SwitchSearchSettings();
    void RestoreSearchSettings();

    MultiSetSession& m_session;
    QString m_name;
    CEditEx* m_nameField;
    CheckBox* m_turnBox;
    CGridCtrl* m_grid;
};
