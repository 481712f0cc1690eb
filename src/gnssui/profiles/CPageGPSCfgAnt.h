#pragma once

#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CEditEx;
class ValueField;

/// The antenna of the current GNSS profile, the point its height is measured to, and that height; for the
/// user-defined antenna also its offsets. A connected receiver gets each new choice, and the antenna on OK.
class CPageGPSCfgAnt : public CZVDialog {
    Q_OBJECT

public:
    CPageGPSCfgAnt();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void Refresh();
    void ApplyToReceiver();

    CComboEx* m_antenna;
    CComboEx* m_point;
    CEditEx* m_pointName;
    ValueField* m_height;
    ValueField* m_l1;
    ValueField* m_vertical;
    ValueField* m_radius;
};
