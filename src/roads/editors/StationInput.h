#pragma once

#include "platform/base/Status.h"
#include "roads/AlignmentTY.h"

#include <optional>

class QWidget;

/// Reads a station that the user typed into a road dialog. With an alignment the text is a display station,
/// turned into an internal one through the station equations; where it occurs more than once the user is
/// asked which is meant. Without an alignment it is read as a length. A text that gives no station is
/// reported under "Station Error" and gives nothing.
[[nodiscard]] std::optional<double> readStation(const AlignmentTY* alignment, const QString& text);

/// The internal station of a display station typed for `alignment`, asking the user where it occurs more
/// than once. The failure says why the text gives none; nothing is shown.
[[nodiscard]] Result<double> resolveStation(const AlignmentTY& alignment, const QString& text);

/// The display station of an internal one, in the station format; the internal station itself without an
/// alignment. Empty for an undefined station.
[[nodiscard]] QString stationText(const AlignmentTY* alignment, double station);
