#pragma once

#include "gnss/data/G2Data.h"
#include "ui/dialogs/CZVDialog.h"

#include <QTimer>

class CGridCtrl;

/// The receiver's current position, once a second: geodetic and grid coordinates, the systems in use,
/// the solution and its precision, and the epoch's date and time.
class CGPSDlgDatumInfo : public CZVDialog {
    Q_OBJECT

public:
    CGPSDlgDatumInfo();

    /// The rows as the screen shows them; for a given epoch, independently of the receiver.
    void Refresh(const G2Data& data);

protected:
    void OnInitDialog() override;

private:
    enum Row {
        Latitude,
        Longitude,
        EllipsoidHeight,
        AntennaHeight,
        Baseline,
        Coord0,
        Coord1,
        Coord2,
        CoordSys,
        Geoid,
        SolutionRow,
        Horizontal,
        Vertical,
        Pdop,
        Satellites,
        Date,
        Time,
        RowCount
    };
    void Refresh();
    void setValue(Row row, const QString& text, bool warn = false);

    CGridCtrl* m_grid;
    QTimer m_timer;
};
