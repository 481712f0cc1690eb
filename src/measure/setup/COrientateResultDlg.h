#pragma once

#include "measure/setup/SetupRecordDlg.h"

class CComboEx;
class CheckBox;
class CStaticEx;

/// The backsight summary after the backsight was measured: the observation, its checks against the stored
/// points (in red beyond the instrument's tolerances), and what the circle is set to. Ends with Ok (accept),
/// Cancel, or Extra (measure the backsight again); the record comes back in every case.
class COrientateResultDlg : public SetupRecordDlg {
    Q_OBJECT

public:
    explicit COrientateResultDlg(const structSetupRec& record);

protected:
    void OnInitDialog() override;

private:
    void UpdateDisplay();

    CStaticEx* m_summary;
    CStaticEx* m_computedDistance;
    CStaticEx* m_distanceError;
    CStaticEx* m_computedElevation;
    CStaticEx* m_elevationError;
    CStaticEx* m_circleValue;
    CComboEx* m_circle;
    CheckBox* m_reciprocal;
};
