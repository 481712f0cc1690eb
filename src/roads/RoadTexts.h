#pragma once

// What the user reads and types about roads, in the project's units.

#include "platform/base/Status.h"
#include "roads/AlignmentTY.h"

#include <functional>
#include <span>

/// An internal station as the surveyor knows it: through the station equations, in the station format.
[[nodiscard]] QString formatDisplayStation(const AlignmentTY& alignment, double station,
                                           StationSide side = StationSide::Ahead);

/// Asks which of several internal stations a typed display station means; nothing when the user cancels.
using StationChooser =
    std::function<std::optional<double>(double displayStation, std::span<const double> internalStations)>;

/// The internal station of a typed display station. It fails, with a message for the user, for a text that is
/// no station, a station that an equation skips, and one that occurs twice unless `choose` settles it.
Result<double> DisplayTextToInternalStation(const AlignmentTY& alignment, const QString& text,
                                            const StationChooser& choose = {});

// The texts that the map shows for a picked object.

[[nodiscard]] QString getHUDInfo(const AlignmentTY& alignment);
[[nodiscard]] QString getHUDInfo(const AlignmentTY& alignment, const CoordGeomType& element);
[[nodiscard]] QString getHUDInfo(const AlignmentTY& alignment, const ProfAlignTY& profile);
[[nodiscard]] QString getHUDInfo(const AlignmentTY& alignment, const CrossSectTY& section);
[[nodiscard]] QString getHUDInfo(const AlignmentTY& alignment, const CrossSectTY& section,
                                 const CrossSectSurfTY& surface);

/// What the user must know after an alignment was read: which elements were turned, and which spirals are
/// computed as clothoids although the file names another type. Empty when there is nothing to tell.
[[nodiscard]] QString elementCheckReport(const AlignmentTY& alignment,
                                         std::span<const TangentCorrection> turned);
