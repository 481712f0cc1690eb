#pragma once

#include "ui/dialogs/CZVDialog.h"

/// The default target heights, which the target manager's default buttons give, and whether the program
/// applies the prism constants. Heights are kept in metres and shown in the project's unit.
class CTargetHeightDefaults : public CZVDialog {
    Q_OBJECT

public:
    CTargetHeightDefaults();

protected:
    void OnOK() override;

private:
    double m_prism;
    double m_reflectorless;
    double m_temporary;
    bool m_applyOffsets;
};
