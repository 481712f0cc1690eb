#pragma once

#include "measure/setup/structSetupRec.h"
#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;
class CStaticEx;
class MultiSetSession;
struct MultiSetTarget;

/// The results of one multi-set target: its means and deviations, the angle to it from the backsight, and
/// its observations with their residuals, each of which can be taken out of the mean. OK stores a foresight
/// target as a point.
class CMultiSetObsDlg : public CZVDialog {
    Q_OBJECT

public:
    CMultiSetObsDlg(MultiSetSession& session, int target);

protected:
    void OnOK() override;

private:
    [[nodiscard]] MultiSetTarget& shown();
    void Refresh();
    [[nodiscard]] QString resultText();
    bool StoreTarget();
    /// `text` with the backsight's mean, the setup's backsight reading that it replaces when a target is
    /// stored, and the turn that this gives every later shot; none when nothing turns.
    [[nodiscard]] std::optional<QString> reorientation(TextId text);
    /// The sets were read on several circle positions, so the setup keeps its own backsight reading.
    [[nodiscard]] bool keepsOrientation() const;
    /// The backsight's mean as the setup's backsight, with its checks against the known points.
    [[nodiscard]] structSetupRec reciprocalRecord();
    /// The backsight is the last traverse station, and its mean may re-height that station once.
    [[nodiscard]] bool canApplyReciprocal();

    MultiSetSession& m_session;
    int m_target;
    CStaticEx* m_result;
    CGridCtrl* m_grid;
};
