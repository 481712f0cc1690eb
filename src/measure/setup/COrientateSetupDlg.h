#pragma once

#include "measure/setup/SetupRecordDlg.h"

class CEditEx;
class CStaticEx;
class ValueField;

/// The first screen of a station setup: the occupied point, the backsight as a point or an azimuth, and the
/// heights. Modeless; OK hands the record to the traverse control to have the backsight measured, Cancel
/// ends the setup. The map shows the setup as it is edited.
class COrientateSetupDlg : public SetupRecordDlg {
    Q_OBJECT

public:
    explicit COrientateSetupDlg(const structSetupRec& record);

    void SetSetupRecord(const structSetupRec& record);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    enum class Method { ByPoint, ByAzimuth };

    void takeName(bool occupied);
    void UpdateDisplay();

    Method m_method = Method::ByPoint;
    CEditEx* m_occupied;
    CEditEx* m_backsight;
    ValueField* m_azimuth;
    CStaticEx* m_distance;
    CStaticEx* m_targetHeight;
};
