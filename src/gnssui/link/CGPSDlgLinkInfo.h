#pragma once

#include "gnss/data/G2Data.h"
#include "ui/dialogs/CZVDialog.h"

#include <QTimer>

class CGridCtrl;

/// What the receiver reports about its correction link, refreshed every second: the incoming corrections
/// and the reference station they come from. The rows follow what the driver can report.
class CGPSDlgLinkInfo : public CZVDialog {
    Q_OBJECT

public:
    /// Bits of `G2Base::GetCapabilities`: the values this screen can show.
    enum Capability : int {
        Format = 0x1,
        Received = 0x2,
        Age = 0x4,
        Quality = 0x8,
        Status = 0x10,
        StationId = 0x20,
        ReferencePosition = 0x40,
        Health = 0x80,
    };

    /// `linkKind` is the profile's correction link kind.
    explicit CGPSDlgLinkInfo(int linkKind);

    /// Fills the rows from `data` as the driver with `capabilities` reports it.
    void Refresh(const G2Data& data, int capabilities);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void Refresh();
    void buildRows(int capabilities);
    void setCell(const QString& label, const QString& text, bool emptyMark);

    int m_linkKind;
    bool m_firstFill = true;
    CGridCtrl* m_grid;
    QTimer m_timer;
};
