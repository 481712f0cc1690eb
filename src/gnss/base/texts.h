#pragma once

#include "platform/base/TextCatalogue.h"

// Radios behind a receiver's port
namespace Text {
inline constexpr TextId ExternalRadioSilent{49801, "The radio does not answer."};
inline constexpr TextId ExternalRadioUnknownKind{
    49802, "The settings of this radio cannot be read or changed here."};
inline constexpr TextId ExternalRadioBadFrequency{49803, "The radio does not offer the frequency %1 MHz."};
inline constexpr TextId ExternalRadioBadPower{49804, "The radio does not offer this power."};
inline constexpr TextId ExternalRadioRefused{49805, "The radio refused the setting %1."};
} // namespace Text
