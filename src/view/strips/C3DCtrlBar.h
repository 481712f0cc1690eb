#pragma once

#include "ui/controls/CZVToolbar.h"
#include "view/strips/MapGrids.h"

class CBtn;

/// The strip of the 3D map: orbit, the two reference grids and their settings, turning the view to a point,
/// and looking along the vertical grid.
class C3DCtrlBar : public CZVToolbar {
    Q_OBJECT

public:
    C3DCtrlBar();

    [[nodiscard]] MapGrids& grids() { return m_grids; }
    /// The point last looked at; empty before that.
    [[nodiscard]] const QString& lookedAt() const { return m_lookedAt; }

    void OnCancel() override;

protected:
    void OnOrientationChanged(bool landscape) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateButtons();
    void OnOrbit();
    void OnLookAtPoint();
    void OnGridSettings();
    void OnViewAlongSection();
    void PickOrigin();

    MapGrids m_grids;
    QString m_lookedAt;
    CBtn* m_orbit;
    CBtn* m_horizontal;
    CBtn* m_vertical;
    CBtn* m_settings;
    CBtn* m_lookAt;
    CBtn* m_alongSection;
    CBtn* m_close;
};
