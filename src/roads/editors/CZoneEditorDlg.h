#pragma once

#include "roads/AlignmentTY.h"
#include "roads/editors/CZoneRowsDlg.h"
#include "roads/sections/Zone.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;

/// Edits one zone of a template: its name and order, the stations it runs between, its widths, its cross
/// slope or rise at both ends, and the cut and fill slopes beyond it, in percent. Cancel leaves the zone as
/// it was.
class CZoneEditorDlg : public CZVDialog {
    Q_OBJECT

public:
    CZoneEditorDlg(Zone& zone, const AlignmentTY* alignment);

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void changeType();
    void updateRowButtons();
    void editRows(ZoneRows rows);
    /// Refuses a cut or fill slope of the form that is not above 0, putting back the one last taken.
    void refuseFlatSlope(double& slope, double& taken);
    /// The form's cut and fill slopes into the first cut and fill row, made when there is none.
    void storeCutFill();

    Zone& m_zone;
    Zone m_backup;
    const AlignmentTY* m_alignment;
    int m_priority;
    QString m_startStation;
    QString m_endStation;
    ZoneVertType m_type;
    double m_cutSlope = kUndefined;
    double m_fillSlope = kUndefined;
    double m_takenCut = kUndefined;
    double m_takenFill = kUndefined;
    QWidget* m_startStationField;
    QWidget* m_endStationField;
    CBtn* m_slopeRows;
    CBtn* m_widthRows;
    CBtn* m_cutFillRows;
};
