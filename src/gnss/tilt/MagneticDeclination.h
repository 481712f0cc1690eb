#pragma once

#include "coord/Geodesy.h"

#include <QDateTime>

#include <optional>

/// The magnetic declination, the angle by which magnetic north lies east of true north, from the World
/// Magnetic Model whose coefficients the program ships (resources/magnetic). A receiver's compass reads
/// magnetic headings; adding the declination gives true ones.
namespace MagneticDeclination {

/// The model the program ships.
inline constexpr char kModel[] = "wmm2025";

/// Degrees, positive east, at `position` (height above the ellipsoid) at `time`. Nothing when the model
/// cannot be read or `time` lies outside the years it holds.
[[nodiscard]] std::optional<double> at(const GeoPos& position, const QDateTime& time);

/// The time as a decimal year, as the model counts it: 2025.5 is the middle of 2025.
[[nodiscard]] double decimalYear(const QDateTime& time);

/// The declination a tilt correction applies: the model's when `computed`, else `entered`. The model's
/// failing gives nothing.
[[nodiscard]] std::optional<double> inUse(bool computed, double entered, const GeoPos& position,
                                          const QDateTime& time);

} // namespace MagneticDeclination
