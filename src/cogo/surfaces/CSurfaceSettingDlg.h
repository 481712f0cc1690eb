#pragma once

#include "platform/terrain/TinSurface.h"
#include "ui/dialogs/CZVDialog.h"

class ValueField;

/// The modelling settings of all surfaces (contour interval, minimum elevation, grid or TIN, maximum side)
/// and the two display settings of surfaces. OK keeps them; the caller builds the surfaces again.
class CSurfaceSettingDlg : public CZVDialog {
    Q_OBJECT

public:
    CSurfaceSettingDlg();

protected:
    void OnOK() override;

private:
    TerrainSettings m_model;
    bool m_grid = false;
    bool m_limitSide = false;
    bool m_colours = false;
    bool m_preserve = false;
    ValueField* m_interval;
};
