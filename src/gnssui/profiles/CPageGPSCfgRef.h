#pragma once

#include "ui/dialogs/CZVDialog.h"

class ValueField;

/// The observation limits of a reference profile: elevation mask, PDOP and satellites. They are kept in the
/// profile's first tolerance mode.
class CPageGPSCfgRef : public CZVDialog {
    Q_OBJECT

public:
    CPageGPSCfgRef();

protected:
    void OnOK() override;

private:
    ValueField* m_elevation;
    ValueField* m_pdop;
    ValueField* m_satellites;
};
