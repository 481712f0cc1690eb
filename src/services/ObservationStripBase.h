#pragma once

#include "services/MeasureMode.h"
#include "services/Service.h"

#include <QString>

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
    /// Shows a message once the UI thread gets to it; callable from any thread. A second call before then
    /// replaces the first. Afterwards `openCoordinateSystem` opens the choice of coordinate system and
    /// `openLinkPage` the GNSS correction link page.
    virtual void SetStatusText(const QString& title, const QString& text, bool openCoordinateSystem = false,
                               bool openLinkPage = false) = 0;
};
