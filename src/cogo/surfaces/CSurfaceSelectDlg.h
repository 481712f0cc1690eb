#pragma once

#include "ui/dialogs/CZVDialog.h"

class SurfaceCombo;

/// Chooses the surface to stake: OK makes it the current surface. The middle button opens the surface
/// manager, which fills the list again when it closes.
class CSurfaceSelectDlg : public CZVDialog {
    Q_OBJECT

public:
    CSurfaceSelectDlg();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnExtra() override { OnManage(); }

private:
    void OnManage();
    SurfaceCombo* m_combo;
};
