#pragma once

#include "services/ObservationStripBase.h"

/// The observation strip as a driver sees it: only its measurement mode, which the test sets.
class StripStandIn : public ObservationStripBase {
public:
    [[nodiscard]] MeasureMode GetMeasureMode() const override { return mode; }
    void SetMeasureMode(MeasureMode to) override { mode = to; }
    void RestoreMeasureMode() override {}
    void Measure() override {}
    void SetStatusText(const QString&, const QString&, bool, bool) override {}
    MeasureMode mode = MeasureMode::GnssStandard;
};
