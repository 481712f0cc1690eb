#pragma once

#include "services/CTYBaseDoc.h"
#include "ui/dialogs/CZVDialog.h"

class MapGrids;

/// The settings of the 3D map's two reference grids. A change shows in the map at once; Cancel brings the
/// horizontal grid's extent back. Ends with DialogResult::Other when the user wants to pick the origin on the
/// map.
class C3DSettingsDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit C3DSettingsDlg(MapGrids& grids);

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void OnFieldsChanged();

    MapGrids& m_grids;
    MapGridSettings m_saved;
    MapGridSettings m_edited;
};
