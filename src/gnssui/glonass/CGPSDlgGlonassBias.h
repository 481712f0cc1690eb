#pragma once

#include "gnss/base/G2Base.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class G2;
class ValueField;

/// How the connected rover treats the GLONASS inter-frequency bias of corrections from a reference receiver
/// of another make: on, automatic or off, the reference's make, and for a manual setting the bias itself.
/// Read from the receiver on opening, sent back on OK.
class CGPSDlgGlonassBias : public CZVDialog {
    Q_OBJECT

public:
    explicit CGPSDlgGlonassBias(G2& manager);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateControls();

    G2& m_manager;
    G2Base::GlonassBias m_bias;
    CComboEx* m_mode;
    CComboEx* m_make;
    ValueField* m_value;
};
