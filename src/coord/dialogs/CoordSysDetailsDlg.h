#pragma once

#include "coord/engine/CGeoCoordSys.h"
#include "ui/dialogs/CZVDialog.h"

/// Shows how a coordinate system is defined and how GNSS positions reach its datum.
class CoordSysDetailsDlg : public CZVDialog {
public:
    explicit CoordSysDetailsDlg(const CGeoCoordSys& system);

private:
    void addFields(const QList<CGeocsField>& fields);
};
