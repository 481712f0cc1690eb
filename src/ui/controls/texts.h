/*
 * Text identifiers as compile-time constants, each pairing a number from 41020 to 41024 with its
 * English wording.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId FieldTools{41020, "Field tools"};
inline constexpr TextId FieldPickOnMap{41021, "Pick on map"};
inline constexpr TextId FieldPickFromList{41022, "Point list"};
inline constexpr TextId FieldInverse{41023, "Inverse"};
inline constexpr TextId FieldPickPrompt{41024, "Select a point"};
} // namespace Text
