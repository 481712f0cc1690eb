#pragma once

#include "ui/dialogs/CZVDialog.h"

/// What can be added to an alignment.
enum class NewEntry { Line, Curve, Spiral, SpiralCurveSpiral, Chain, StationEquation };

/// The add menu of the alignment editor: one button for each kind of entry.
class CAddElementDlg : public CZVDialog {
    Q_OBJECT

public:
    CAddElementDlg();

    /// Nothing when the user cancelled.
    [[nodiscard]] std::optional<NewEntry> choose();

private:
    std::optional<NewEntry> m_chosen;
};
