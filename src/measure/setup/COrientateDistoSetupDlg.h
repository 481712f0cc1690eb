#pragma once

#include "measure/setup/SetupRecordDlg.h"

class KnownPointField;
class ValueField;

/// The quick station setup of a handheld distance meter: the occupied point, the instrument height and the
/// backsight as an azimuth, typed or one of the four quarters. OK makes it the setup in force at once; a
/// distance meter then takes a reference shot. Modeless, like the setup dialog.
class COrientateDistoSetupDlg : public SetupRecordDlg {
    Q_OBJECT

public:
    explicit COrientateDistoSetupDlg(const structSetupRec& record);

    void SetSetupRecord(const structSetupRec& record);
    /// On a station already set up it asks first; declined, the setup is left and nothing opens.
    void ShowModeless(bool show = true) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void setAzimuth(double azimuth);
    void UpdateDisplay();

    KnownPointField* m_occupied;
    bool m_firstShow = true;
    bool m_declined = false; ///< the surveyor kept the setup in force
};
