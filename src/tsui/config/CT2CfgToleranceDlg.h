#pragma once

#include "ui/dialogs/CZVDialog.h"

/// The tolerances of repeated observations in the current total-station profile: the horizontal and
/// vertical angle in arc seconds, and the distance. A change goes into the profile at once.
class CT2CfgToleranceDlg : public CZVDialog {
    Q_OBJECT

public:
    CT2CfgToleranceDlg();
};
