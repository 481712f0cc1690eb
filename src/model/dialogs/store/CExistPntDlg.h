#pragma once

#include "ui/dialogs/CZVDialog.h"

struct Pnt;

/// Asks what to do with a new point whose name is taken. It ends with Ok to overwrite the stored point, Extra
/// to take the next free name, Other to average the new point into the stored one, and Cancel to go back.
class CExistPntDlg : public CZVDialog {
public:
    /// With `offerAveraging` it also shows how far the new point lies from the stored one.
    CExistPntDlg(const Pnt& stored, const Pnt& fresh, const QString& nextFreeName, bool offerAveraging);
};
