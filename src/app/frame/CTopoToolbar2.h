#pragma once

#include "ui/controls/CZVToolbar.h"

/// The mini strip: one row, which can also switch the view controls and the instrument strip off.
class CTopoToolbar2 : public CZVToolbar {
public:
    CTopoToolbar2();

    [[nodiscard]] bool wantsViewControl() const;
    [[nodiscard]] bool wantsInstrumentStrip() const;

private:
    CBtn* m_viewControl;
    CBtn* m_instrument;
};
