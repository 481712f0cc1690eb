#pragma once

#include "roadui/RoadDocuments.h"
#include "ui/dialogs/CZVDialog.h"

/// Where an alignment starts: its start station and its start point, typed as coordinates or taken from a
/// project point. Each value is applied as soon as it is entered, and moves the whole road.
class CAlignSettingsStartDlg : public CZVDialog {
    Q_OBJECT

public:
    CAlignSettingsStartDlg(AlignmentTY& alignment, LXDocTY* document);

private:
    void UpdateTexts();
    void apply();
    void applyPoint();
    bool moveStart(Coord2 position);

    AlignmentTY& m_alignment;
    LXDocTY* m_document;
    double m_station;
    double m_elevation = kUndefined;
    double m_north;
    double m_east;
    QString m_point;
};
