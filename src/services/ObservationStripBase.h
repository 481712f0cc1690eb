#pragma once

#include "services/MeasureMode.h"
#include "services/Service.h"

/// The total-station observation strip, as the measuring workflows below it see it. find() is null while the
/// program has no such strip. UI thread only.
class ObservationStripBase : public Service<ObservationStripBase> {
public:
    virtual ~ObservationStripBase() = default;

    [[nodiscard]] virtual MeasureMode GetMeasureMode() const = 0;
    /// Makes `mode` the strip's mode without running its start; the next Measure hands its shot to the mode.
    virtual void SetMeasureMode(MeasureMode mode) = 0;
    /// Returns to the plain mode that was in force before a special one was entered.
    virtual void RestoreMeasureMode() = 0;
    /// Starts a measurement as the Measure button does; nothing while one runs or Measure is disabled.
    virtual void Measure() = 0;
};
