#pragma once

#include "services/MeasureMode.h"

#include <QString>

#include <optional>

/// What the menus, the setup assistant and the instrument link ask of the instrument strip.
namespace InstrumentStrip {

/// Whether this program has the mode; the menu shows the others disabled.
[[nodiscard]] bool hasMeasureMode(MeasureMode mode);

/// The strip's present mode; nothing while there is no strip.
[[nodiscard]] std::optional<MeasureMode> GetMeasureMode();

/// Opens the mode's tool or workflow. `title` is the caption under which the user chose it.
void OnMeasureMode(MeasureMode mode, const QString& title = {});
/// Only changes what the Measure button does.
void SetMeasureMode(MeasureMode mode);

/// Chooses the start mode for the current instrument and setup.
void Initialize();
/// Shows the state of the link again.
void RequestStatusRepaint();

} // namespace InstrumentStrip
