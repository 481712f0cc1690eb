#pragma once

#include "services/UnitSettings.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CheckBox;
class ValueField;

/// A project's units: distance and angle with their precisions, directions, scale factor and the
/// curvature correction. For an open project the unit families are fixed, and applying journals the mode.
class CPageSettingsMisc : public CZVDialog {
    Q_OBJECT

public:
    /// `units` is what the page starts with.
    CPageSettingsMisc(const UnitSettings& units, bool newProject);

    [[nodiscard]] const UnitSettings& units() const { return m_units; }
    /// Makes the page's units those of the open project; for an open project also journals them.
    void ApplyToApp() const;

    /// Runs the page for the open project and applies what was confirmed.
    static bool EditProjectUnits();

protected:
    void OnOK() override;
    /// Save as Default: the units also become those that new projects start with.
    void OnExtra() override;

private:
    void FillControls(bool full);
    [[nodiscard]] bool scaleIsValid() const;

    UnitSettings m_units;
    bool m_newProject;
    CComboEx* m_lengthFamily;
    CComboEx* m_lengthForm;
    CComboEx* m_lengthPrecision;
    CComboEx* m_angleFamily;
    CComboEx* m_angleForm;
    CComboEx* m_anglePrecision;
    CComboEx* m_direction;
    ValueField* m_scale;
    CheckBox* m_curvature;
};
