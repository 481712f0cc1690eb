#pragma once

#include "gnss/data/G2Data.h"
#include "gnssui/link/LinkInfoRows.h"
#include "ui/dialogs/CZVDialog.h"

#include <QTimer>

#include <optional>

class CGridCtrl;

/// What the receiver reports about its correction link, refreshed every second: for a radio, modem or
/// internet link the incoming corrections, the reference station and the radio; for an L-band service the
/// beam, the signal and the subscription. The rows follow the link kind, what the driver can report and
/// the receiver's make, and stay as they are once shown.
class CGPSDlgLinkInfo : public CZVDialog {
    Q_OBJECT

public:
    /// `linkKind` is the profile's correction link kind or one of LinkInfoKind. With `transformationNotice`
    /// the screen first tells the user to wait for the transformation messages.
    explicit CGPSDlgLinkInfo(int linkKind, bool transformationNotice = false);

    /// Shows `data` as reported by a driver with `capabilities`; the first call decides the rows.
    void Refresh(const G2Data& data, int capabilities);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void Refresh();
    [[nodiscard]] LinkInfoContext contextFor(int capabilities) const;
    void buildRows(const std::vector<LinkInfoRow>& rows);
    void SetCell(int row, const QString& text);

    int m_linkKind;
    bool m_notice;
    std::optional<LinkInfoContext> m_context; ///< of the first fill
    CGridCtrl* m_grid;
    QTimer m_timer;
};
