#pragma once

#include "ui/dialogs/CZVDialog.h"

class CEditEx;
class CNewProjEngine;
class QPlainTextEdit;

/// Names a new project and shows what it will get; Settings changes that through the four project pages.
class CNewProjNameDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CNewProjNameDlg(CNewProjEngine& engine);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    /// Settings: units, coordinate system, files and job, on a copy that OK keeps.
    void OnExtra() override;

private:
    void UpdateSummary();
    /// Hands the typed name to the engine; with `final` it must be a valid one.
    bool Commit(bool final);

    CNewProjEngine& m_engine;
    QString m_name;
    CEditEx* m_nameEdit;
    QPlainTextEdit* m_summary;
};
