#pragma once

#include "cogo/surfaces/VolumeReport.h"
#include "platform/geometry/Pnt.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CheckBox;
class CComboEx;
class SurfaceCombo;
class ValueField;

/// Computes the volume between a surface and another surface or a level elevation, over the whole overlap or
/// inside an area bounded by a picked line. Modeless; it keeps its area and elevation between showings.
class CSurfaceVolumeDlg : public CZVDialog {
    Q_OBJECT

public:
    enum class Reference { Surface, Level };

    CSurfaceVolumeDlg();
    ~CSurfaceVolumeDlg() override;

    /// Fills the lists again and sets the controls to fit; called whenever the dialog comes up.
    void Refresh();

    void ClearBoundary() { m_boundary.clear(); }
    void AddBoundaryPoint(const Pnt& point) { m_boundary.push_back(point); }
    [[nodiscard]] const std::vector<Pnt>& boundary() const { return m_boundary; }
    /// Draws the area's outline on the map, or only clears it.
    void DrawBoundary(bool clearOnly) const;

signals:
    /// The user wants to pick the area's line on the map; the dialog has stepped aside.
    void defineAreaRequested();
    /// The dialog has closed; the surface manager comes back.
    void closed();

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void UpdateControls();
    void OnDefineArea();
    [[nodiscard]] VolumeRequest request() const;

    SurfaceCombo* m_first;
    SurfaceCombo* m_second;
    ValueField* m_elevationField;
    CComboEx* m_referenceField;
    CBtn* m_defineArea;
    Reference m_reference = Reference::Level;
    double m_elevation = 0.0;
    bool m_useBoundary = false;
    std::vector<Pnt> m_boundary;
};
