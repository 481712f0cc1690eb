#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"

#include <QString>

#include <optional>

// What the measuring tools share about the shots they keep.

/// The point that `shot` reaches from the setup in force; none for an incomplete shot or setup.
[[nodiscard]] std::optional<Pnt> reduceWithSetup(const Shot& shot);

/// The instrument height in force, in the project's unit.
[[nodiscard]] double instrumentHeightNow();

/// "HI..,HR..,AR..,ZE..,SD.." of a kept shot for a journal note, angles in the journal's format; without a
/// distance the SD part is left out.
[[nodiscard]] QString shotNoteText(double instrumentHeight, const Shot& shot);
