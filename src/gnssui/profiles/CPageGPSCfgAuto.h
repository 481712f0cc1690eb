#pragma once

#include "ui/dialogs/CZVDialog.h"

class ValueField;

/// How GNSS points are recorded automatically while moving: every given distance or every given interval.
class CPageGPSCfgAuto : public CZVDialog {
    Q_OBJECT

public:
    CPageGPSCfgAuto();

private:
    ValueField* m_distance;
    ValueField* m_interval;
};
