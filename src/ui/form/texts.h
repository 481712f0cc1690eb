/*
 * Builds the messages and format hints for typed-in values, pairing a number with an English text.
 * %1 and %2 are places for text supplied at run time, such as the two limits of a range; the
 * numbers are distinct and consecutive.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId FieldNotANumber{41030, "\"%1\" is not a number."};
inline constexpr TextId FieldNotAWholeNumber{41031, "\"%1\" is not a whole number."};
inline constexpr TextId FieldBetween{41032, "Enter a value from %1 to %2."};
inline constexpr TextId FieldAtLeast{41033, "Enter a value of at least %1."};
inline constexpr TextId FieldAtMost{41034, "Enter a value of at most %1."};
inline constexpr TextId FieldBearingForms{41035, "N45E, or 445 for N45W"};
inline constexpr TextId FieldLatitudeForms{41036, "49 07 30.5 N, or 49.073050 N as DDD.MMSS"};
inline constexpr TextId FieldLongitudeForms{41037, "117 07 30.5 W, or 117.073050 W as DDD.MMSS"};
inline constexpr TextId FieldTypedInDms{41038, "%1 (DMS)"};
} // namespace Text
