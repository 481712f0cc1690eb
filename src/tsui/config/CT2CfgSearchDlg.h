#pragma once

#include "platform/geometry/Shot.h"
#include "ui/dialogs/CZVDialog.h"

/// The window that a robotic instrument scans for its prism, in the current total-station profile: the
/// search mode, the window's extent and centre, and whether each measurement searches first. The centre, or
/// the whole window from two corners, can be taken from where the instrument points. Changes go into the
/// profile at once.
class CT2CfgSearchDlg : public CZVDialog {
    Q_OBJECT

public:
    CT2CfgSearchDlg();

private:
    void UpdateControls();
    void centreFromInstrument();
    void cornersFromInstrument();
    /// Angles only, or none after a message.
    [[nodiscard]] std::optional<Shot> aim(const Caption& question);

    int m_mode = 0;
    QWidget* m_modeList = nullptr;
    QList<QWidget*> m_ranges;
    QList<QWidget*> m_centre;
    QWidget* m_auto = nullptr;
};
