#pragma once

#include "ui/dialogs/CZVDialog.h"

/// The distance meter's limits in the current total-station profile: guide-light level, time-out, and the
/// shortest and longest distance accepted. Each change goes into the profile at once; the profiles' owner
/// saves them.
class CT2CfgEDMDlg : public CZVDialog {
    Q_OBJECT

public:
    CT2CfgEDMDlg();

private:
    void UpdateControls();

    int m_guideLight = 3;
    int m_timeout = 0;
    bool m_modelTimeout = true;
    QWidget* m_timeoutField = nullptr;
};
