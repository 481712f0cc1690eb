#pragma once

#include "ui/dialogs/CZVDialog.h"

/// Shows that administrator mode is on, as it always is, and leads to the program settings.
class CAdminDlg : public CZVDialog {
public:
    CAdminDlg();
};
