#pragma once

#include "measure/checks/CheckComparisons.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;

/// Compares a re-observed backsight with the backsight shot of the setup in force. OK journals the
/// comparison; Reset Backsight first makes the check shot the setup's backsight shot. Cancel journals nothing
/// unless the backsight was reset.
class CDlgCheckBs : public CZVDialog {
    Q_OBJECT

public:
    explicit CDlgCheckBs(const Shot& checkShot);

    [[nodiscard]] bool backsightReset() const { return m_backsightReset; }

protected:
    void OnOK() override;

private:
    void OnResetBacksight();
    void WriteNotes();

    Shot m_check;
    QString m_summary;
    QString m_hzSetup;
    QString m_hzCheck;
    QString m_hzDifference;
    QString m_inverseDistance;
    QString m_measuredDistance;
    QString m_distanceDifference;
    CBtn* m_reset;
    bool m_backsightReset = false;
    bool m_journalled = false;
};
