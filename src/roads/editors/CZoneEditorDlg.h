#pragma once

#include "roads/AlignmentTY.h"
#include "roads/sections/Zone.h"
#include "ui/dialogs/CZVDialog.h"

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

    Zone& m_zone;
    Zone m_backup;
    const AlignmentTY* m_alignment;
    int m_priority;
    QString m_startStation;
    QString m_endStation;
    ZoneVertType m_type;
    double m_cutSlope = kUndefined;
    double m_fillSlope = kUndefined;
    QWidget* m_startStationField;
    QWidget* m_endStationField;
};
