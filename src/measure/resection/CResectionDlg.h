#pragma once

#include "measure/resection/CResection.h"
#include "ui/dialogs/CZVDialog.h"

/// What the resection found: the standard errors of its position, or why it has no result.
[[nodiscard]] QString ResectionMessage(const CResection& resection);
/// A standard error of the position, to a tenth of the project's precision: a millimetre and a half is not a
/// millimetre.
[[nodiscard]] QString FormatResectionError(double error);

class CGridCtrl;
class CStaticEx;

/// The observations of a resection: each can be taken out of the plan or the height solution, one gives the
/// backsight of the setup, and every observation shows its residuals, so that one taken out shows how far it
/// is off. Each change computes again at once.
class CResectionDlg : public CZVDialog {
    Q_OBJECT

public:
    CResectionDlg(CResection& resection, const CResection::Settings& settings);

private:
    void FillGrid();
    void OnCheck(int row, int column, bool checked);

    CResection& m_resection;
    CResection::Settings m_settings;
    CStaticEx* m_result;
    CGridCtrl* m_grid;
};
