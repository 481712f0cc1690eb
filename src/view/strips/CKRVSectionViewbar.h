#pragma once

#include "ui/controls/CZVToolbar.h"

class CKRVControl;

/// A strip that is one small drawing: the cross section that stakeout draws while the user stakes a slope.
class CKRVSectionViewbar : public CZVToolbar {
    Q_OBJECT

public:
    CKRVSectionViewbar();

    /// The drawing, for the caller to draw into.
    [[nodiscard]] CKRVControl& control() const { return *m_control; }

private:
    CKRVControl* m_control;
};
