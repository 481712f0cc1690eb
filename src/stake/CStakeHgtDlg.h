#pragma once

#include "ui/dialogs/CZVDialog.h"

class StkManager;

/// Asks for a design elevation, typed or taken from a point, and stakes it: cut and fill anywhere. It
/// lasts for the run, so the last elevation stays in the field, and comes back when elevation staking ends.
class CStakeHgtDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CStakeHgtDlg(StkManager& manager);

    [[nodiscard]] double elevation() const { return m_elevation; }

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void takeFromPoint();

    StkManager& m_manager;
    double m_elevation = 0.0;
};
